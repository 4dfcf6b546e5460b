#include "face/DialGeometry.h"

#include <gtest/gtest.h>

namespace {

// The dial as the clock designs it: 121 x 30 with a one-pixel border, positions 0..59.
constexpr int kHalfWidth = 121 / 2;
constexpr int kInnerBottom = 29;

TEST(DialGeometry, PercentTruncatesOverTheRange) {
    const std::pair<int, int> cases[] = {{0, 0}, {1, 1}, {29, 49}, {30, 50}, {58, 98}, {59, 100}};
    for (const auto& [position, percent] : cases) {
        EXPECT_EQ(DialPercent(position, 59), percent) << position;
    }
    EXPECT_EQ(DialPercent(5, 0), 0) << "a dial with one position shows nothing";
}

TEST(DialGeometry, NeedleEndsWhereTheAngleSays) {
    struct Case {
        int progress;
        int percent;
        NeedlePoint end;
    };
    // x = round((1 - cos(pi p / 100)) * 60), y = round((1 - sin(pi p / 100)) * 28), worked out by hand.
    const Case cases[] = {
        {0, 0, {0, 28}},     // lying to the left on the base line (not drawn at 0 %)
        {1, 1, {0, 27}},     // x 0.0296, y 27.12
        {29, 49, {58, 0}},   // x 58.12, y 0.0138
        {30, 50, {60, 0}},   // straight up
        {59, 100, {120, 28}} // to the right on the base line
    };
    for (const auto& c : cases) {
        const int percent = DialPercent(c.progress, 59);
        EXPECT_EQ(percent, c.percent) << c.progress;
        const NeedlePoint end = NeedleEnd(percent, kHalfWidth, kInnerBottom);
        EXPECT_EQ(end.x, c.end.x) << c.progress;
        EXPECT_EQ(end.y, c.end.y) << c.progress;
    }
}

TEST(DialGeometry, HalvesRoundToTheEvenNeighbour) {
    const std::pair<double, int> cases[] = {{0.5, 0},   {1.5, 2},    {2.5, 2},    {3.5, 4},    {-0.5, 0},
                                            {-1.5, -2}, {2.4999, 2}, {2.5001, 3}, {27.12, 27}, {0.0, 0}};
    for (const auto& [value, expected] : cases) {
        EXPECT_EQ(RoundHalfEven(value), expected) << value;
    }
}

} // namespace
