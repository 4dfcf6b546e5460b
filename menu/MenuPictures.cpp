#include "menu/MenuPictures.h"

#include "platform/core/Scale.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kDesignSize = 16;

double DistanceToSegment(double px, double py, double ax, double ay, double bx, double by) {
    const double dx = bx - ax;
    const double dy = by - ay;
    const double t = std::clamp(((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
    return std::hypot(px - (ax + t * dx), py - (ay + t * dy));
}

} // namespace

std::optional<Rgb> MenuPicturePixel(MenuPicture picture, int x, int y, int size) {
    if (picture == MenuPicture::None) {
        return std::nullopt;
    }
    const int band = BandFor(size, kDesignSize);
    const int edge = std::min({x, y, size - 1 - x, size - 1 - y});
    if (edge < band) {
        return std::nullopt;
    }
    if (edge < 2 * band) {
        return Rgb{0, 64, 192};
    }
    if (edge < 3 * band) {
        return Grey(40);
    }
    // Inside the box, in design units of the 16-pixel picture.
    const double dx = DesignCoordinate(x, size, kDesignSize);
    const double dy = DesignCoordinate(y, size, kDesignSize);
    switch (picture) {
    case MenuPicture::TickedBox: // a tick from the lower left up to the right
        if (std::min(DistanceToSegment(dx, dy, 4, 7.5, 6, 9.5), DistanceToSegment(dx, dy, 6, 9.5, 11, 4.5)) < 0.8) {
            return Rgb{0, 128, 0};
        }
        break;
    case MenuPicture::CrossedBox:
        if (std::min(DistanceToSegment(dx, dy, 4.5, 4, 11, 10.5), DistanceToSegment(dx, dy, 11, 4, 4.5, 10.5)) < 0.8) {
            return Rgb{192, 0, 0};
        }
        break;
    case MenuPicture::Portrait: { // a head and shoulders
        const bool head = (dx - 7.5) * (dx - 7.5) + (dy - 6) * (dy - 6) <= 5;
        const bool shoulders = dy >= 10 && (dx - 7.5) * (dx - 7.5) / 16 + (dy - 13) * (dy - 13) / 9 <= 1;
        if (dy >= 3 && dy <= 12.5 && (head || shoulders)) {
            return Rgb{96, 64, 32};
        }
        break;
    }
    default:
        break;
    }
    return Rgb{255, 255, 255};
}
