#include "DrivenClock.h"
#include "WinTest.h"

#include "platform/win32/Monitors.h"

#include <algorithm>

#include <gtest/gtest.h>

namespace {

using namespace wintest;

// The height of the white text of the time line as the clock paints its face, in pixels.
int TimeLineInkHeight(ClockWindow& clock) {
    const PaintedFace face(clock.Handle());
    const RECT line = PartBounds(LayoutOf(FacePart::TimeLine), clock.Dpi());
    int top = line.bottom;
    int bottom = line.top - 1;
    for (int y = line.top; y < line.bottom; ++y) {
        for (int x = line.left; x < line.right; ++x) {
            if (face.At(x, y) == RGB(255, 255, 255)) {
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
    DrivenClock driven;
    ClockWindow& clock = driven.Clock();
    ASSERT_EQ(clock.Dpi(), 96) << "the test bed runs at 96 DPI";
    const auto size = [&] {
        const RECT face = WindowRect(clock.Handle());
        return std::make_pair(static_cast<int>(face.right - face.left), static_cast<int>(face.bottom - face.top));
    };
    ASSERT_EQ(size(), std::make_pair(134, 98));
    const int inkAt96 = TimeLineInkHeight(clock);
    ASSERT_GT(inkAt96, 5);

    RECT suggested{40, 30, 40 + 268, 30 + 196};
    SendMessageW(clock.Handle(), WM_DPICHANGED, MAKEWPARAM(192, 192), reinterpret_cast<LPARAM>(&suggested));

    EXPECT_EQ(clock.Dpi(), 192);
    const RECT at = WindowRect(clock.Handle());
    EXPECT_EQ(std::make_pair(static_cast<int>(at.left), static_cast<int>(at.top)), std::make_pair(40, 30));
    EXPECT_EQ(size(), std::make_pair(268, 196));
    RECT update{};
    EXPECT_TRUE(GetUpdateRect(clock.Handle(), &update, FALSE)) << "the whole face is to be repainted";
    EXPECT_EQ(update.right - update.left, 268);
    const int inkAt192 = TimeLineInkHeight(clock);
    EXPECT_NEAR(inkAt192, 2 * inkAt96, 2) << "the text is drawn twice as high";

    RECT back{40, 30, 40 + 134, 30 + 98};
    SendMessageW(clock.Handle(), WM_DPICHANGED, MAKEWPARAM(96, 96), reinterpret_cast<LPARAM>(&back));
    EXPECT_EQ(size(), std::make_pair(134, 98));
    EXPECT_EQ(TimeLineInkHeight(clock), inkAt96);
}

} // namespace
