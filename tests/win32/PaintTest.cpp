#include "DrivenClock.h"
#include "WinTest.h"

#include "platform/core/GaugeGeometry.h"

#include <cmath>

#include <gtest/gtest.h>

namespace {

using namespace wintest;

// The clock's needle dial as it designs it, painted with its face into a bitmap.
class PaintedDial : public ::testing::Test {
protected:
    static void SetUpTestSuite() { InitializeApplication(); }

    // Paints the face and returns the pixel at a point of the dial.
    COLORREF DialPixel(int x, int y) {
        HDC screen = GetDC(nullptr);
        OffscreenSurface surface(screen, 134, 98);
        ReleaseDC(nullptr, screen);
        clock_.PaintTo(surface.Dc());
        return GetPixel(surface.Dc(), clock_.SecondsDial.Left + x, clock_.SecondsDial.Top + y) & 0xFFFFFF;
    }

    // Whether any pixel within one pixel of (x, y) has the colour.
    bool Near(int x, int y, COLORREF colour) {
        for (int dy = -1; dy <= 1; ++dy) {
            for (int dx = -1; dx <= 1; ++dx) {
                if (DialPixel(x + dx, y + dy) == colour) {
                    return true;
                }
            }
        }
        return false;
    }

    DrivenClock driven_;
    ClockWindow& clock_ = driven_.Clock();
    FaceDial& dial_ = clock_.SecondsDial;
};

TEST_F(PaintedDial, InnerAreaHalfEllipseAndBorder) {
    const COLORREF menubar = GetSysColor(COLOR_MENUBAR);
    EXPECT_EQ(DialPixel(0, 10), RGB(0, 0, 0)) << "single border";
    EXPECT_EQ(DialPixel(2, 2), RGB(255, 255, 255)) << "inner area outside the ellipse";
    EXPECT_EQ(DialPixel(90, 20), menubar) << "inside the half ellipse";
    EXPECT_EQ(DialPixel(60, 1), RGB(0, 0, 0)) << "top of the ellipse outline";
    EXPECT_EQ(DialPixel(30, 28), RGB(0, 0, 0)) << "base line";
}

TEST_F(PaintedDial, NeedleFollowsTheProgress) {
    const COLORREF menubar = GetSysColor(COLOR_MENUBAR);
    // Three quarters of the way along the needle from (60, 28) to its end, clear of the percentage text.
    for (int progress : {15, 30, 45}) {
        dial_.SetProgress(progress);
        const NeedlePoint end = NeedleEnd(dial_.PercentDone(), 60, 29);
        const int x = (60 + 3 * end.x) / 4;
        const int y = (28 + 3 * end.y) / 4;
        EXPECT_TRUE(Near(x, y, RGB(0, 0, 0))) << "needle at progress " << progress;
    }
    dial_.SetProgress(0);
    EXPECT_EQ(DialPixel(60, 10), menubar) << "no needle at 0 %";
    dial_.SetProgress(30);
    EXPECT_EQ(DialPixel(60, 8), RGB(0, 0, 0)) << "straight up at 50 %";
}

TEST_F(PaintedDial, PercentTextIsInvertedOverTheDial) {
    const COLORREF menubar = GetSysColor(COLOR_MENUBAR);
    const COLORREF inverted = ~menubar & 0xFFFFFF;
    ASSERT_NE(menubar, inverted);
    int invertedPixels = 0;
    for (int y = 8; y < 22; ++y) {
        for (int x = 45; x < 76; ++x) {
            invertedPixels += DialPixel(x, y) == inverted;
        }
    }
    EXPECT_GT(invertedPixels, 10) << "the \"0%\" text shows as the inverse of the dial's colour";
}

} // namespace
