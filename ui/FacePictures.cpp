#include "ui/FacePictures.h"

#include "platform/core/GaugeGeometry.h"
#include "platform/core/Picture.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

constexpr int kDesignWidth = 134;
constexpr int kDesignHeight = 98;
constexpr TColor kFrame = RgbColor(213, 213, 219);
constexpr TColor kDarkLine = RgbColor(52, 52, 52);
constexpr TColor kLightLine = RgbColor(73, 73, 73);
constexpr TColor kBottomLine = RgbColor(6, 6, 6);

TColor Grey(int level) {
    return RgbColor(level, level, level);
}

// How many pixels wide a design line is in a picture drawn `size` pixels for `designSize`.
int BandFor(int size, int designSize) {
    return std::max(1, static_cast<int>(std::floor(static_cast<double>(size) / designSize + 0.5)));
}

// The design coordinate of the centre of pixel i of a picture drawn `size` pixels for `designSize`.
double DesignCoordinate(int i, int size, int designSize) {
    return size == designSize ? i : (i + 0.5) * designSize / size - 0.5;
}

double DistanceToSegment(double px, double py, double ax, double ay, double bx, double by) {
    const double dx = bx - ax;
    const double dy = by - ay;
    const double t = std::clamp(((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
    return std::hypot(px - (ax + t * dx), py - (ay + t * dy));
}

} // namespace

TColor BackgroundPixel(int x, int y, int width, int height) {
    const int band = BandFor(height, kDesignHeight);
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
    const double w = kDesignWidth;
    const double h = kDesignHeight;
    const double t = (DesignCoordinate(y, height, kDesignHeight) - 1) / (h - 3);
    double level = 73 - (73 - 5) * t;
    const double centre = 1 - std::abs(DesignCoordinate(x, width, kDesignWidth) - (w - 1) / 2) / ((w - 1) / 2);
    level -= 8 * t * t * centre;
    return Grey(std::clamp(RoundHalfEven(level), 5, 73));
}

TColor SeparatorPixel(int, int y, int, int height) {
    const int band = std::max(1, height / 3);
    return y < band ? kDarkLine : y < 2 * band ? kFrame : kLightLine;
}

TColor MenuImagePixel(int index, int x, int y, int size) {
    const int band = BandFor(size, 16);
    const int edge = std::min({x, y, size - 1 - x, size - 1 - y});
    if (edge < band) {
        return clNone;
    }
    if (edge < 2 * band) {
        return RgbColor(0, 64, 192);
    }
    if (edge < 3 * band) {
        return RgbColor(40, 40, 40);
    }
    // Inside the box, in design units of the 16-pixel picture.
    const double dx = DesignCoordinate(x, size, 16);
    const double dy = DesignCoordinate(y, size, 16);
    switch (index) {
    case 1: // a tick from the lower left up to the right
        if (std::min(DistanceToSegment(dx, dy, 4, 7.5, 6, 9.5), DistanceToSegment(dx, dy, 6, 9.5, 11, 4.5)) < 0.8) {
            return RgbColor(0, 128, 0);
        }
        break;
    case 2: // a cross
        if (std::min(DistanceToSegment(dx, dy, 4.5, 4, 11, 10.5), DistanceToSegment(dx, dy, 11, 4, 4.5, 10.5)) < 0.8) {
            return RgbColor(192, 0, 0);
        }
        break;
    case 3: { // a head and shoulders
        const bool head = (dx - 7.5) * (dx - 7.5) + (dy - 6) * (dy - 6) <= 5;
        const bool shoulders = dy >= 10 && (dx - 7.5) * (dx - 7.5) / 16 + (dy - 13) * (dy - 13) / 9 <= 1;
        if (dy >= 3 && dy <= 12.5 && (head || shoulders)) {
            return RgbColor(96, 64, 32);
        }
        break;
    }
    default:
        break;
    }
    return clWhite;
}
