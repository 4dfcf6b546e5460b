#include "face/FacePictures.h"

#include "menu/MenuPictures.h"
#include "platform/core/Scale.h"

#include <set>

#include <gtest/gtest.h>

namespace {

constexpr Rgb kFrame{213, 213, 219};
constexpr Rgb kDark = Grey(52);
constexpr Rgb kLight = Grey(73);
constexpr Rgb kBottom = Grey(6);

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
std::set<int> RowsOf(Rgb colour, int x, int width, int height) {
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
            const int level = BackgroundPixel(mid, y, c.width, c.height).red;
            EXPECT_LE(level, previous) << c.width << " row " << y;
            previous = level;
        }
        EXPECT_NEAR(BackgroundPixel(mid, 2 * c.band, c.width, c.height).red, 72, 1) << c.width;
        EXPECT_EQ(BackgroundPixel(mid, c.height - 2 * c.band - 1, c.width, c.height), Grey(5)) << c.width;
    }
}

TEST(Separator, ThreeBandsOfAThirdOfItsHeightEach) {
    for (const int band : {1, 2, 3}) {
        const Rgb expected[] = {kDark, kFrame, kLight};
        for (int y = 0; y < 3 * band; ++y) {
            EXPECT_EQ(SeparatorPixel(0, y, 119 * band, 3 * band), expected[y / band]) << band << " row " << y;
        }
    }
}

TEST(MenuPictures, AFramedBoxAtEverySizeWithItsMarkInside) {
    const MenuPicture pictures[] = {MenuPicture::EmptyBox, MenuPicture::TickedBox, MenuPicture::CrossedBox,
                                    MenuPicture::Portrait};
    for (const int size : {16, 20, 24, 32}) {
        const int band = (size + 8) / 16;
        for (const MenuPicture picture : pictures) {
            EXPECT_EQ(MenuPicturePixel(picture, 0, size / 2, size), std::nullopt) << "transparent edge";
            EXPECT_EQ(MenuPicturePixel(picture, band, size / 2, size), (Rgb{0, 64, 192})) << "blue frame";
        }
        auto count = [size](MenuPicture picture, Rgb colour) {
            int found = 0;
            for (int y = 0; y < size; ++y) {
                for (int x = 0; x < size; ++x) {
                    found += MenuPicturePixel(picture, x, y, size) == colour;
                }
            }
            return found;
        };
        EXPECT_EQ(count(MenuPicture::EmptyBox, Rgb{0, 128, 0}) + count(MenuPicture::EmptyBox, Rgb{192, 0, 0}), 0)
            << "the empty box at " << size;
        EXPECT_GE(count(MenuPicture::TickedBox, Rgb{0, 128, 0}), size / 2) << "the tick at " << size;
        EXPECT_GE(count(MenuPicture::CrossedBox, Rgb{192, 0, 0}), size / 2) << "the cross at " << size;
        EXPECT_GE(count(MenuPicture::Portrait, Rgb{96, 64, 32}), size) << "the portrait at " << size;
    }
    EXPECT_EQ(MenuPicturePixel(MenuPicture::None, 8, 8, 16), std::nullopt) << "no picture";
}

} // namespace
