#pragma once

#include <string>

// The encodings of a settings file's text.
enum class TextEncoding {
    Cp1251, // Windows-1251 (Cyrillic), on its own so that files hold the same bytes whatever the system's code page
    Utf8,
    Utf16, // little-endian
};

// Bytes that are not valid UTF-8 each become U+FFFD; the last odd byte of UTF-16 is left out.
std::wstring Decode(TextEncoding encoding, const std::string& bytes);
// Characters outside Windows-1251 become '?'.
std::string Encode(TextEncoding encoding, const std::wstring& text);

std::wstring DecodeCp1251(const std::string& bytes);
std::string EncodeCp1251(const std::wstring& text);
