#pragma once

#include <string>

// The date line: day, " ч.  ", month, " міс.   ", year, all three from one reading of the clock.
std::wstring DateLineText();
