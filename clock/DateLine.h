#pragma once

#include "platform/core/Clock.h"

#include <string>

// The date line: day, " ч.  ", month, " міс.   ", year, all three from one reading of the clock (now, or the one
// given).
std::wstring DateLineText();
std::wstring DateLineText(const LocalTime& now);
