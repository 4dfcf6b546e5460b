#include "clock/DateLine.h"

#include "platform/core/Clock.h"
#include "platform/core/Formatting.h"

// One reading of the clock for all three pieces: read apart, a line built across midnight could mix two days (the 31st
// of the new year's month).
std::wstring DateLineText() {
    return DateLineText(Now());
}

std::wstring DateLineText(const LocalTime& now) {
    std::wstring text = FormatDateTime(L"dd", now);
    text += L" ч.  ";
    text += FormatDateTime(L"mm", now);
    text += L" міс.   ";
    text += FormatDateTime(L"yyyy", now);
    return text;
}
