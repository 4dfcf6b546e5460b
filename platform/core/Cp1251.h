#pragma once

#include <string>

// The Windows-1251 (Cyrillic) code page, on its own so that settings files hold the same bytes whatever the
// system's ANSI code page is.
std::wstring DecodeCp1251(const std::string& bytes);
// Characters outside the code page become '?'.
std::string EncodeCp1251(const std::wstring& text);
