#pragma once

#include <string>

// Blanks around a value typed by hand: spaces, tabs and stray line-control characters.
inline bool IsBlankCharacter(wchar_t c) {
    return c == L' ' || c == L'\t' || c == L'\r' || c == L'\v' || c == L'\f';
}

inline std::wstring TrimBlanks(const std::wstring& text) {
    size_t begin = 0;
    size_t end = text.size();
    while (begin < end && IsBlankCharacter(text[begin])) {
        ++begin;
    }
    while (end > begin && IsBlankCharacter(text[end - 1])) {
        --end;
    }
    return text.substr(begin, end - begin);
}
