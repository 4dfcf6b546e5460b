#include "platform/core/Contrast.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include <gtest/gtest.h>

namespace {

constexpr Rgb kWhite = Grey(255);
constexpr Rgb kBlack = Grey(0);

// No further than it needs: the ratio reached is within 2 % of the one asked for (a colour is moved in 256ths of the
// way, each a step of about 1 % or less).
constexpr double kJustEnough = 1.02;

// Every level of a channel is as much light as WCAG 2's formula says, worked out here with the C library's pow: a
// grey's luminance is its level's light, and a colour's the channels' weighted as the formula weighs them.
TEST(Contrast, EachLevelIsTheLightTheFormulaGives) {
    for (int level = 0; level < 256; ++level) {
        const double c = level / 255.0;
        const double light = c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
        const auto l = static_cast<uint8_t>(level);
        EXPECT_DOUBLE_EQ(RelativeLuminance({l, 0, 0}), 0.2126 * light) << level;
        EXPECT_DOUBLE_EQ(RelativeLuminance({0, l, 0}), 0.7152 * light) << level;
        EXPECT_DOUBLE_EQ(RelativeLuminance({0, 0, l}), 0.0722 * light) << level;
    }
}

TEST(Contrast, LuminanceAndRatioAsWcagDefinesThem) {
    EXPECT_DOUBLE_EQ(RelativeLuminance(kBlack), 0.0);
    EXPECT_DOUBLE_EQ(RelativeLuminance(kWhite), 1.0);
    EXPECT_DOUBLE_EQ(ContrastRatio(kWhite, kBlack), 21.0);
    EXPECT_DOUBLE_EQ(ContrastRatio(kBlack, kWhite), 21.0) << "either order";
    EXPECT_DOUBLE_EQ(ContrastRatio(Grey(109), Grey(109)), 1.0);
    // The figures a user of each scheme meets, two decimals as WCAG's checkers print them.
    const struct {
        Rgb text, background;
        double ratio;
    } cases[] = {
        {kWhite, {185, 209, 234}, 1.57},       // a new Windows 10/11 profile's caption colour
        {Grey(109), {185, 209, 234}, 3.29},    // and its grey text on it
        {kWhite, {50, 150, 250}, 3.05},        // Wine's
        {Grey(166), {50, 150, 250}, 1.25},     // and Wine's grey text on it
        {kWhite, {255, 0, 0}, 4.00},           // pure red
        {kWhite, {238, 0, 0}, 4.53},           // the lightest red white text reads on at 4.5:1
        {kWhite, {239, 0, 0}, 4.50},           // just short of it: 4.497
        {kWhite, {0, 120, 212}, 4.53},         // Windows 11's highlight
        {Grey(240), Inverse(Grey(240)), 16.82} // the dial's percentage over a new profile's menu bar colour
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(ContrastRatio(c.text, c.background), c.ratio, 0.005)
            << int(c.background.red) << " " << int(c.background.green) << " " << int(c.background.blue);
    }
    EXPECT_LT(ContrastRatio(kWhite, {239, 0, 0}), kTextContrast);
}

// Under each caption colour: white text reaches 4.5:1 on what the menu is painted in, with no more darkening than it
// needs, in the caption colour's hue; a colour that is dark enough stays as it is.
TEST(Contrast, ACaptionColourIsDarkenedJustEnoughForWhiteText) {
    const struct {
        const char* scheme;
        Rgb caption, expected;
    } cases[] = {
        {"Windows 10/11", {185, 209, 234}, {106, 120, 134}},
        {"Wine", {50, 150, 250}, {40, 120, 200}},
        {"a dark accent colour", {0, 99, 177}, {0, 99, 177}},
        {"black", kBlack, kBlack},
        {"white", kWhite, {118, 118, 118}},
    };
    for (const auto& c : cases) {
        const Rgb darkened = DarkenedUnder(c.caption, kWhite, kTextContrast);
        EXPECT_EQ(darkened, c.expected) << c.scheme;
        EXPECT_GE(ContrastRatio(kWhite, darkened), kTextContrast) << c.scheme;
        if (darkened != c.caption) {
            EXPECT_LT(ContrastRatio(kWhite, darkened), kTextContrast * kJustEnough) << c.scheme << ": no darker";
            // The same hue: each level scaled by the same factor, to within the rounding of one level.
            const double factor = double(std::max({darkened.red, darkened.green, darkened.blue})) /
                                  std::max({c.caption.red, c.caption.green, c.caption.blue});
            for (const auto& [d, o] : {std::pair{darkened.red, c.caption.red},
                                       {darkened.green, c.caption.green},
                                       {darkened.blue, c.caption.blue}}) {
                EXPECT_NEAR(d, o * factor, 1.0) << c.scheme;
            }
        }
    }
    EXPECT_EQ(DarkenedUnder(Grey(200), Grey(250), 21.0), kBlack) << "black where nothing lighter does";
}

// The disabled line's grey, on the menu as painted: as it is where it reads 3:1, else moved towards the white of the
// other items just enough.
TEST(Contrast, GreyTextIsMovedTowardsTheOtherTextsJustEnough) {
    const struct {
        const char* scheme;
        Rgb grey, background, expected;
    } cases[] = {
        {"Windows 10/11", Grey(109), {106, 120, 134}, Grey(211)},
        {"Wine", Grey(166), {40, 120, 200}, Grey(210)},
        {"a dark accent colour", Grey(109), {0, 99, 177}, Grey(182)},
        {"black", Grey(109), kBlack, Grey(109)},
    };
    for (const auto& c : cases) {
        const Rgb readable = ReadableOn(c.grey, c.background, kDisabledTextContrast, kWhite);
        EXPECT_EQ(readable, c.expected) << c.scheme;
        EXPECT_GE(ContrastRatio(readable, c.background), kDisabledTextContrast) << c.scheme;
        if (readable != c.grey) {
            EXPECT_LT(ContrastRatio(readable, c.background), kDisabledTextContrast * kJustEnough)
                << c.scheme << ": no lighter";
        }
        EXPECT_LT(ContrastRatio(readable, c.background), ContrastRatio(kWhite, c.background))
            << c.scheme << ": still dimmer than the items that can be chosen";
    }
    EXPECT_EQ(ReadableOn(Grey(128), Grey(120), 21.0, kWhite), kWhite) << "the other colour where nothing short does";
}

// The dial's percentage shows as the inverse of the menu bar colour beneath it: a colour whose inverse reads 4.5:1 on
// it stays, one too near the middle goes towards the end it is nearer to.
TEST(Contrast, AColourUnderItsInverseIsMovedAwayFromTheMiddle) {
    const struct {
        const char* what;
        Rgb color, expected;
    } cases[] = {
        {"a new profile's menu bar", Grey(240), Grey(240)},
        {"Wine's", kWhite, kWhite},
        {"mid grey", Grey(128), Grey(183)},
        {"Windows' highlight blue", {0, 120, 215}, {0, 80, 144}},
        {"black", kBlack, kBlack},
    };
    for (const auto& c : cases) {
        const Rgb moved = ReadableUnderItsInverse(c.color, kTextContrast);
        EXPECT_EQ(moved, c.expected) << c.what;
        EXPECT_GE(ContrastRatio(moved, Inverse(moved)), kTextContrast) << c.what;
        if (moved != c.color) {
            EXPECT_LT(ContrastRatio(moved, Inverse(moved)), kTextContrast * kJustEnough) << c.what << ": no further";
        }
    }
}

} // namespace
