#include "ui/FacePictures.h"

#include "platform/core/Picture.h"
#include "platform/core/Scale.h"

#include <set>

#include <gtest/gtest.h>

namespace {

constexpr TColor kFrame = RgbColor(213, 213, 219);
constexpr TColor kDark = RgbColor(52, 52, 52);
constexpr TColor kLight = RgbColor(73, 73, 73);
constexpr TColor kBottom = RgbColor(6, 6, 6);

TEST(ScreenScale, LengthsRoundHalvesAwayFromZeroAsMulDivDoes) {
    struct Case {
        int value, dpi, expected;
    };
    const Case cases[] = {{134, 96, 134},  {134, 120, 168}, {98, 120, 123}, {134, 144, 201}, {98, 144, 147},
                          {134, 192, 268}, {1, 120, 1},     {1, 144, 2},    {-16, 144, -24}, {-11, 120, -14}};
    for (const auto& c : cases) {
        EXPECT_EQ(ScaleToDpi(c.value, c.dpi), c.expected) << c.value << " at " << c.dpi;
    }
    EXPECT_EQ(LineWidthAtDpi(96), 1);
    EXPECT_EQ(LineWidthAtDpi(120), 1);
    EXPECT_EQ(LineWidthAtDpi(144), 2);
    EXPECT_EQ(LineWidthAtDpi(192), 2);
}

// Which rows of a column of the background have the colour.
std::set<int> RowsOf(TColor colour, int x, int width, int height) {
    std::set<int> rows;
    for (int y = 0; y < height; ++y) {
        if (BackgroundPixel(x, y, width, height) == colour) {
            rows.insert(y);
        }
    }
    return rows;
}

TEST(Background, LinesAreBandsOfWholePixelsAtEveryScale) {
    struct Case {
        int width, height, band;
    };
    for (const Case c : {Case{134, 98, 1}, Case{168, 123, 1}, Case{201, 147, 2}, Case{268, 196, 2}}) {
        const int mid = c.width / 2;
        std::set<int> frame;
        for (int i = 0; i < c.band; ++i) {
            frame.insert(c.band + i);
            frame.insert(c.height - 2 * c.band + i);
        }
        EXPECT_EQ(RowsOf(kFrame, mid, c.width, c.height), frame) << c.width;
        for (int i = 0; i < c.band; ++i) {
            EXPECT_EQ(BackgroundPixel(mid, i, c.width, c.height), kDark) << c.width;
            EXPECT_EQ(BackgroundPixel(mid, c.height - 1 - i, c.width, c.height), kBottom) << c.width;
            EXPECT_EQ(BackgroundPixel(c.band + i, c.height / 2, c.width, c.height), kFrame) << c.width;
            EXPECT_EQ(BackgroundPixel(c.width - 2 * c.band + i, c.height / 2, c.width, c.height), kFrame) << c.width;
        }
        EXPECT_NE(BackgroundPixel(2 * c.band, c.height / 2, c.width, c.height), kFrame) << "sharp edge " << c.width;
        // The gradient darkens from top to bottom.
        int previous = 255;
        for (int y = 2 * c.band; y < c.height - 2 * c.band; ++y) {
            const int level = static_cast<int>(BackgroundPixel(mid, y, c.width, c.height) & 0xFF);
            EXPECT_LE(level, previous) << c.width << " row " << y;
            previous = level;
        }
        EXPECT_NEAR(static_cast<int>(BackgroundPixel(mid, 2 * c.band, c.width, c.height) & 0xFF), 72, 1) << c.width;
        EXPECT_EQ(BackgroundPixel(mid, c.height - 2 * c.band - 1, c.width, c.height), RgbColor(5, 5, 5)) << c.width;
    }
}

TEST(Separator, ThreeBandsOfAThirdOfItsHeightEach) {
    for (const int band : {1, 2, 3}) {
        const TColor expected[] = {kDark, kFrame, kLight};
        for (int y = 0; y < 3 * band; ++y) {
            EXPECT_EQ(SeparatorPixel(0, y, 119 * band, 3 * band), expected[y / band]) << band << " row " << y;
        }
    }
}

TEST(MenuImages, AFramedBoxAtEverySizeWithItsMarkInside) {
    for (const int size : {16, 20, 24, 32}) {
        const int band = (size + 8) / 16;
        for (int index = 0; index < kMenuImageCount; ++index) {
            EXPECT_EQ(MenuImagePixel(index, 0, size / 2, size), clNone) << "transparent edge";
            EXPECT_EQ(MenuImagePixel(index, band, size / 2, size), RgbColor(0, 64, 192)) << "blue frame";
        }
        auto count = [size](int index, TColor colour) {
            int found = 0;
            for (int y = 0; y < size; ++y) {
                for (int x = 0; x < size; ++x) {
                    found += MenuImagePixel(index, x, y, size) == colour;
                }
            }
            return found;
        };
        EXPECT_EQ(count(0, RgbColor(0, 128, 0)) + count(0, RgbColor(192, 0, 0)), 0) << "the empty box at " << size;
        EXPECT_GE(count(1, RgbColor(0, 128, 0)), size / 2) << "the tick at " << size;
        EXPECT_GE(count(2, RgbColor(192, 0, 0)), size / 2) << "the cross at " << size;
        EXPECT_GE(count(3, RgbColor(96, 64, 32)), size) << "the portrait at " << size;
    }
}

} // namespace
