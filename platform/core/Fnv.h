#pragma once

#include <cstdint>
#include <string_view>
#include <type_traits>

inline constexpr uint64_t kFnv1aStart = 14695981039346656037ull;

// The 64-bit FNV-1a hash of a text's units: for names made of a longer text, and for telling a text changed. Given the
// hash of what came before it, the hash of the two texts one after the other.
template <typename Unit> uint64_t Fnv1a(std::basic_string_view<Unit> text, uint64_t hash = kFnv1aStart) {
    for (const Unit unit : text) {
        hash = (hash ^ static_cast<std::make_unsigned_t<Unit>>(unit)) * 1099511628211ull;
    }
    return hash;
}
