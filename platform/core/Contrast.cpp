#include "platform/core/Contrast.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace {

// How finely a colour is moved: in steps of 1/256 of the way.
constexpr int kSteps = 256;

double Linear(uint8_t level) {
    const double c = level / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

uint8_t Between(uint8_t from, uint8_t to, int step) {
    return static_cast<uint8_t>(from + ((to - from) * step + (to >= from ? kSteps / 2 : -kSteps / 2)) / kSteps);
}

// `step` 256ths of the way from one colour to another, each level rounded to the nearest.
Rgb Mixed(Rgb from, Rgb to, int step) {
    return {Between(from.red, to.red, step), Between(from.green, to.green, step), Between(from.blue, to.blue, step)};
}

// The first step from 0 to 256 at which a colour on the way passes, or 256.
int FirstStepThat(const std::function<bool(int step)>& passes) {
    for (int step = 0; step < kSteps; ++step) {
        if (passes(step)) {
            return step;
        }
    }
    return kSteps;
}

constexpr Rgb kWhite = Grey(255);
constexpr Rgb kBlack = Grey(0);

} // namespace

double RelativeLuminance(Rgb color) {
    return 0.2126 * Linear(color.red) + 0.7152 * Linear(color.green) + 0.0722 * Linear(color.blue);
}

double ContrastRatio(Rgb one, Rgb other) {
    const double a = RelativeLuminance(one);
    const double b = RelativeLuminance(other);
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

// Scaled towards black: every level by the same factor, so the hue stays.
Rgb DarkenedUnder(Rgb background, Rgb text, double ratio) {
    const int step = FirstStepThat([&](int s) { return ContrastRatio(Mixed(background, kBlack, s), text) >= ratio; });
    return Mixed(background, kBlack, step);
}

Rgb ReadableOn(Rgb text, Rgb background, double ratio, Rgb towards) {
    const int step = FirstStepThat([&](int s) { return ContrastRatio(Mixed(text, towards, s), background) >= ratio; });
    return Mixed(text, towards, step);
}

Rgb ReadableUnderItsInverse(Rgb color, double ratio) {
    const Rgb end = RelativeLuminance(color) >= RelativeLuminance(Inverse(color)) ? kWhite : kBlack;
    const int step = FirstStepThat([&](int s) {
        const Rgb moved = Mixed(color, end, s);
        return ContrastRatio(moved, Inverse(moved)) >= ratio;
    });
    return Mixed(color, end, step);
}
