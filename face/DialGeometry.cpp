#include "face/DialGeometry.h"

#include <cmath>

namespace {

constexpr double kPi = 3.14159265358979323846;

} // namespace

int RoundHalfEven(double value) {
    const double floor = std::floor(value);
    const double fraction = value - floor;
    if (fraction > 0.5) {
        return static_cast<int>(floor) + 1;
    }
    if (fraction < 0.5) {
        return static_cast<int>(floor);
    }
    const int lower = static_cast<int>(floor);
    return lower % 2 == 0 ? lower : lower + 1;
}

int DialPercent(int position, int last) {
    return last <= 0 ? 0 : static_cast<int>(100LL * position / last);
}

NeedlePoint NeedleEnd(int percent, int halfWidth, int innerBottom) {
    const double angle = kPi * percent / 100.0;
    return {RoundHalfEven((1.0 - std::cos(angle)) * halfWidth),
            RoundHalfEven((1.0 - std::sin(angle)) * (innerBottom - 1))};
}
