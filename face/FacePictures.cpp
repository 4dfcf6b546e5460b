#include "face/FacePictures.h"

#include "face/DialGeometry.h"
#include "platform/core/Scale.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

constexpr Rgb kFrame{213, 213, 219};
constexpr Rgb kDarkLine = Grey(52);
constexpr Rgb kLightLine = Grey(73);
constexpr Rgb kBottomLine = Grey(6);

} // namespace

Rgb BackgroundPixel(int x, int y, int width, int height) {
    const int band = BandFor(height, kFaceDesignHeight);
    if (y < band) {
        return kDarkLine;
    }
    if (y >= height - band) {
        return kBottomLine;
    }
    const bool frameRow = y < 2 * band || y >= height - 2 * band;
    const bool frameColumn = (x >= band && x < 2 * band) || (x >= width - 2 * band && x < width - band);
    if (frameRow || frameColumn) {
        return kFrame;
    }
    // Grey from 73 just below the top to 5 at the bottom, a little darker towards the bottom centre.
    const double w = kFaceDesignWidth;
    const double h = kFaceDesignHeight;
    const double t = (DesignCoordinate(y, height, kFaceDesignHeight) - 1) / (h - 3);
    double level = 73 - (73 - 5) * t;
    const double centre = 1 - std::abs(DesignCoordinate(x, width, kFaceDesignWidth) - (w - 1) / 2) / ((w - 1) / 2);
    level -= 8 * t * t * centre;
    return Grey(std::clamp(RoundHalfEven(level), 5, 73));
}

Rgb SeparatorPixel(int, int y, int, int height) {
    const int band = std::max(1, height / 3);
    return y < band ? kDarkLine : y < 2 * band ? kFrame : kLightLine;
}
