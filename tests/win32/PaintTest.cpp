// The seconds dial as the real clock paints it (WM_PRINTCLIENT), driven tick by tick to its positions.
#include "DrivenClockTest.h"
#include "WinTest.h"

#include <cstdlib>

#include <gtest/gtest.h>

namespace {

using namespace wintest;

constexpr int kDialLeft = 6; // where the dial lies on the face, at 96 DPI
constexpr int kDialTop = 51;

class PaintedDial : public DrivenClockTest {
protected:
    // The colour of a pixel of the dial, in its own coordinates, as the face is painted now.
    COLORREF DialPixel(int x, int y) {
        const PaintedFace face(driven_.Window());
        return face.At(kDialLeft + x, kDialTop + y);
    }

    // Whether any pixel within one pixel of (x, y) has the colour.
    bool Near(int x, int y, COLORREF colour) {
        const PaintedFace face(driven_.Window());
        for (int dy = -1; dy <= 1; ++dy) {
            for (int dx = -1; dx <= 1; ++dx) {
                if (face.At(kDialLeft + x + dx, kDialTop + y + dy) == colour) {
                    return true;
                }
            }
        }
        return false;
    }

    void TicksTo(int position) {
        while (driven_.ShownFace().dial != position) {
            driven_.Tick();
        }
    }

    DrivenClock driven_{LocalTime{2026, 12, 15, 14, 5, 0, 30}};
};

TEST_F(PaintedDial, InnerAreaHalfEllipseAndBorder) {
    const COLORREF menubar = GetSysColor(COLOR_MENUBAR);
    EXPECT_EQ(DialPixel(0, 10), RGB(0, 0, 0)) << "single border";
    EXPECT_EQ(DialPixel(2, 2), RGB(255, 255, 255)) << "inner area outside the ellipse";
    EXPECT_EQ(DialPixel(90, 20), menubar) << "inside the half ellipse";
    EXPECT_EQ(DialPixel(60, 1), RGB(0, 0, 0)) << "top of the ellipse outline";
    EXPECT_EQ(DialPixel(30, 28), RGB(0, 0, 0)) << "base line";
}

// The needle runs from the middle of the base (60, 28) to a point on the half ellipse: at 25 % (position 15) a quarter
// of the way round from the left, straight up at 50 %, at 76 % (position 45) a quarter from the right, worked out here
// from the dial's design (half width 60, inner bottom 29, the angle pi times the percentage).
TEST_F(PaintedDial, TheNeedlePointsWhereThePositionSays) {
    struct Case {
        int position;
        POINT end;
    };
    const Case cases[] = {{15, {18, 8}}, {30, {60, 0}}, {45, {104, 9}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.position);
        TicksTo(c.position);
        // Three quarters of the way along the needle, clear of the percentage in the middle.
        const int x = (60 + 3 * c.end.x) / 4;
        const int y = (28 + 3 * c.end.y) / 4;
        EXPECT_TRUE(Near(x, y, RGB(0, 0, 0))) << "on the needle at " << x << ", " << y;
        // Mirrored about the upright, where the needle is not (but for the one straight up).
        if (std::abs(c.end.x - 60) > 10) {
            EXPECT_FALSE(Near(120 - x, y, RGB(0, 0, 0))) << "off the needle at " << 120 - x << ", " << y;
        }
    }
    TicksTo(0);
    EXPECT_EQ(DialPixel(60, 10), GetSysColor(COLOR_MENUBAR)) << "no needle at 0 %";
}

TEST_F(PaintedDial, PercentTextIsInvertedOverTheDial) {
    const COLORREF menubar = GetSysColor(COLOR_MENUBAR);
    const COLORREF inverted = ~menubar & 0xFFFFFF;
    ASSERT_NE(menubar, inverted);
    const PaintedFace face(driven_.Window());
    int invertedPixels = 0;
    for (int y = 8; y < 22; ++y) {
        for (int x = 45; x < 76; ++x) {
            invertedPixels += face.At(kDialLeft + x, kDialTop + y) == inverted;
        }
    }
    EXPECT_GT(invertedPixels, 10) << "the \"0%\" text shows as the inverse of the dial's colour";
}

} // namespace
