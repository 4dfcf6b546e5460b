#pragma once

#include "platform/core/Rgb.h"

// How well a text reads on its background, in WCAG 2's terms: each colour's relative luminance, and the contrast ratio
// of two colours (1 for equal ones, 21 for black and white). Text a user must read wants 4.5:1, a disabled item's
// 3:1. And the least change to a colour of the system's that makes a text read so.

inline constexpr double kTextContrast = 4.5;
inline constexpr double kDisabledTextContrast = 3.0;

// 0 for black to 1 for white: the sRGB levels made linear and weighed as the eye weighs red, green and blue.
double RelativeLuminance(Rgb color);

// (the lighter's luminance + 0.05) / (the darker's + 0.05).
double ContrastRatio(Rgb one, Rgb other);

// A background, darkened just enough for a text lighter than it to reach the ratio on it: its levels of red, green and
// blue scaled down together (its hue kept), by as little as does it; the background as it is where the text already
// reaches the ratio, and black where nothing lighter does.
Rgb DarkenedUnder(Rgb background, Rgb text, double ratio);

// A text's colour, moved towards another (the colour of the texts beside it, say) just far enough to reach the ratio on
// the background; as it is where it already does, and the other where nothing short of it does.
Rgb ReadableOn(Rgb text, Rgb background, double ratio, Rgb towards);

// A colour under a text drawn as its inverse (exclusive-or with white), moved towards white or black (the end it lies
// nearer to, which takes its inverse the other way) just far enough for the two to reach the ratio; as it is where
// they already do.
Rgb ReadableUnderItsInverse(Rgb color, double ratio);

// Each level of the colour taken from 255.
constexpr Rgb Inverse(Rgb color) {
    return {static_cast<uint8_t>(255 - color.red), static_cast<uint8_t>(255 - color.green),
            static_cast<uint8_t>(255 - color.blue)};
}
