#pragma once

#include <cstdint>

// A colour as its levels of red, green and blue (0 to 255): what a picture drawn in code is made of, where no window
// is.
struct Rgb {
    uint8_t red = 0;
    uint8_t green = 0;
    uint8_t blue = 0;
    bool operator==(const Rgb& other) const = default;
};

constexpr Rgb Grey(int level) {
    return {static_cast<uint8_t>(level), static_cast<uint8_t>(level), static_cast<uint8_t>(level)};
}
