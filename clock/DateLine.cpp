#include "clock/DateLine.h"

#include "platform/core/Clock.h"

std::wstring DateLineText() {
    std::wstring text = FormatDateTime(L"dd", Now());
    text += L" ч.  ";
    text += FormatDateTime(L"mm", Now());
    text += L" міс.   ";
    text += FormatDateTime(L"yyyy", Now());
    return text;
}
