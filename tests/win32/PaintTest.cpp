#include "WinTest.h"

#include "platform/core/GaugeGeometry.h"

#include <cmath>

#include <gtest/gtest.h>

namespace {

using namespace wintest;

// A form holding one needle dial as the clock designs it, painted into a bitmap.
class DialForm : public TForm {
public:
    DialForm() : TForm(SmallForm()) {
        Dial.SetBounds(6, 51, 121, 30);
        Dial.MinValue = 0;
        Dial.MaxValue = 59;
        Dial.BackColor = clMenuBar;
        Dial.ForeColor = clBlack;
        Dial.Color = clWhite;
        Dial.Font.Bold = true;
        InsertControl(Dial);
    }
    TGauge Dial;
};

class PaintedDial : public ::testing::Test {
protected:
    void SetUp() override { InitializeApplication(); }

    // Paints the form and returns the pixel at a point of the dial.
    COLORREF DialPixel(DialForm& form, int x, int y) {
        HDC screen = GetDC(nullptr);
        OffscreenSurface surface(screen, 134, 98);
        ReleaseDC(nullptr, screen);
        form.PaintTo(surface.Dc());
        return GetPixel(surface.Dc(), form.Dial.Left + x, form.Dial.Top + y) & 0xFFFFFF;
    }

    // Whether any pixel within one pixel of (x, y) has the colour.
    bool Near(DialForm& form, int x, int y, COLORREF colour) {
        for (int dy = -1; dy <= 1; ++dy) {
            for (int dx = -1; dx <= 1; ++dx) {
                if (DialPixel(form, x + dx, y + dy) == colour) {
                    return true;
                }
            }
        }
        return false;
    }
};

TEST_F(PaintedDial, InnerAreaHalfEllipseAndBorder) {
    DialForm form;
    const COLORREF menubar = GetSysColor(COLOR_MENUBAR);
    EXPECT_EQ(DialPixel(form, 0, 10), RGB(0, 0, 0)) << "single border";
    EXPECT_EQ(DialPixel(form, 2, 2), RGB(255, 255, 255)) << "inner area outside the ellipse";
    EXPECT_EQ(DialPixel(form, 90, 20), menubar) << "inside the half ellipse";
    EXPECT_EQ(DialPixel(form, 60, 1), RGB(0, 0, 0)) << "top of the ellipse outline";
    EXPECT_EQ(DialPixel(form, 30, 28), RGB(0, 0, 0)) << "base line";
}

TEST_F(PaintedDial, NeedleFollowsTheProgress) {
    DialForm form;
    const COLORREF menubar = GetSysColor(COLOR_MENUBAR);
    // Three quarters of the way along the needle from (60, 28) to its end, clear of the percentage text.
    for (int progress : {15, 30, 45}) {
        form.Dial.SetProgress(progress);
        const NeedlePoint end = NeedleEnd(form.Dial.PercentDone(), 60, 29);
        const int x = (60 + 3 * end.x) / 4;
        const int y = (28 + 3 * end.y) / 4;
        EXPECT_TRUE(Near(form, x, y, RGB(0, 0, 0))) << "needle at progress " << progress;
    }
    form.Dial.SetProgress(0);
    EXPECT_EQ(DialPixel(form, 60, 10), menubar) << "no needle at 0 %";
    form.Dial.SetProgress(30);
    EXPECT_EQ(DialPixel(form, 60, 8), RGB(0, 0, 0)) << "straight up at 50 %";
}

TEST_F(PaintedDial, PercentTextIsInvertedOverTheDial) {
    DialForm form;
    const COLORREF menubar = GetSysColor(COLOR_MENUBAR);
    const COLORREF inverted = ~menubar & 0xFFFFFF;
    ASSERT_NE(menubar, inverted);
    int invertedPixels = 0;
    for (int y = 8; y < 22; ++y) {
        for (int x = 45; x < 76; ++x) {
            invertedPixels += DialPixel(form, x, y) == inverted;
        }
    }
    EXPECT_GT(invertedPixels, 10) << "the \"0%\" text shows as the inverse of the dial's colour";
}

} // namespace
