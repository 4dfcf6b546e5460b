#pragma once

#include <cstdint>
#include <string>

// A number as so many lower-case hexadecimal digits, leading zeros included: for names made of numbers.
inline std::wstring HexDigits(uint64_t value, int count) {
    std::wstring digits(static_cast<size_t>(count), L'0');
    for (int i = count - 1; i >= 0; --i, value >>= 4) {
        digits[static_cast<size_t>(i)] = L"0123456789abcdef"[value & 0xF];
    }
    return digits;
}
