#include "WinTest.h"

#include <gtest/gtest.h>

namespace {

using namespace wintest;

// A form with one line of text, as the clock's face has them.
class TextForm : public TForm {
public:
    TextForm() : TForm(SmallForm()) {
        Line.SetBounds(7, 28, 120, 19);
        Line.SetCaption(L"12:34:56");
        Line.Font.Height = -16;
        Line.Font.Bold = true;
        Line.Font.Color = clWhite;
        Line.Alignment = TAlignment::taCenter;
        InsertControl(Line);
    }
    TLabel Line;
};

// The height of the white text painted by the form, in pixels.
int InkHeight(TForm& form, int width, int height) {
    HDC screen = GetDC(nullptr);
    OffscreenSurface surface(screen, width, height);
    ReleaseDC(nullptr, screen);
    form.PaintTo(surface.Dc());
    int top = height;
    int bottom = -1;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if ((GetPixel(surface.Dc(), x, y) & 0xFFFFFF) == RGB(255, 255, 255)) {
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    }
    return bottom - top + 1;
}

// Wine never sends WM_DPICHANGED, so the test sends it as Windows does when the window moves to a monitor of
// another resolution: the new resolution and the rectangle Windows suggests.
TEST(MovingToAnotherResolution, TakesTheSuggestedRectangleAndRescalesTheFontsAndRepaints) {
    InitializeApplication();
    TextForm form;
    form.CreateWindowFor(FormOwner{});
    ASSERT_EQ(form.Dpi(), 96) << "the test bed runs at 96 DPI";
    ASSERT_EQ(form.Width(), 134);
    ShowWindow(form.Handle(), SW_SHOWNOACTIVATE);
    UpdateWindow(form.Handle());
    const int inkAt96 = InkHeight(form, 134, 98);
    ASSERT_GT(inkAt96, 5);

    RECT suggested{40, 30, 40 + 268, 30 + 196};
    SendMessageW(form.Handle(), WM_DPICHANGED, MAKEWPARAM(192, 192), reinterpret_cast<LPARAM>(&suggested));

    EXPECT_EQ(form.Dpi(), 192);
    EXPECT_EQ(std::make_pair(form.Left(), form.Top()), std::make_pair(40, 30));
    EXPECT_EQ(std::make_pair(form.Width(), form.Height()), std::make_pair(268, 196));
    RECT update{};
    EXPECT_TRUE(GetUpdateRect(form.Handle(), &update, FALSE)) << "the whole face is to be repainted";
    EXPECT_EQ(update.right - update.left, 268);
    const int inkAt192 = InkHeight(form, 268, 196);
    EXPECT_NEAR(inkAt192, 2 * inkAt96, 2) << "the text is drawn twice as high";

    RECT back{40, 30, 40 + 134, 30 + 98};
    SendMessageW(form.Handle(), WM_DPICHANGED, MAKEWPARAM(96, 96), reinterpret_cast<LPARAM>(&back));
    EXPECT_EQ(std::make_pair(form.Width(), form.Height()), std::make_pair(134, 98));
    EXPECT_EQ(InkHeight(form, 134, 98), inkAt96);
}

} // namespace
