#pragma once

#include <string>

// The date line: day, " ч.  ", month, " міс.   ", year, each date piece read from the clock on its own.
std::wstring DateLineText();
