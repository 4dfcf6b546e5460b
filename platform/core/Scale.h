#pragma once

// Screen scale. The design is in pixels of a 96-DPI screen; on a screen of another resolution every length is
// multiplied by dpi / 96 and rounded to the nearest pixel, halves away from zero (as MulDiv does).
constexpr int kDesignDpi = 96;

constexpr int ScaleToDpi(int value, int dpi) {
    const long long product = static_cast<long long>(value) * dpi;
    return static_cast<int>(product >= 0 ? (product + kDesignDpi / 2) / kDesignDpi
                                         : -((-product + kDesignDpi / 2) / kDesignDpi));
}

// A one-pixel line of the design becomes a band this many pixels wide.
constexpr int LineWidthAtDpi(int dpi) {
    return ScaleToDpi(1, dpi) < 1 ? 1 : ScaleToDpi(1, dpi);
}

// Pictures drawn in code at the size they are shown. How many pixels wide a design line is in a picture drawn `size`
// pixels for `designSize`: a band of whole pixels, at least one.
inline int BandFor(int size, int designSize) {
    const int band = (2 * size + designSize) / (2 * designSize); // size / designSize, rounded half up
    return band < 1 ? 1 : band;
}

// The design coordinate of the centre of pixel i of a picture drawn `size` pixels for `designSize`.
constexpr double DesignCoordinate(int i, int size, int designSize) {
    return size == designSize ? i : (i + 0.5) * designSize / size - 0.5;
}
