#include "platform/win32/LocaleSettings.h"

#include <windows.h>

namespace {

std::wstring LocaleText(LCTYPE type, const std::wstring& fallback) {
    wchar_t buffer[64] = {};
    const int length = GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, type, buffer, static_cast<int>(std::size(buffer)));
    return length > 1 ? std::wstring(buffer, length - 1) : fallback;
}

} // namespace

FormatSettings LoadUserFormatSettings() {
    FormatSettings settings;
    settings.hourLeadingZero = LocaleText(LOCALE_ITLZERO, L"1") != L"0";
    settings.timeSeparator = LocaleText(LOCALE_STIME, L":");
    settings.twelveHourClock = LocaleText(LOCALE_ITIME, L"1") == L"0";
    settings.markerBeforeTime = LocaleText(LOCALE_ITIMEMARKPOSN, L"0") == L"1";
    settings.morningText = LocaleText(LOCALE_S1159, L"AM");
    settings.afternoonText = LocaleText(LOCALE_S2359, L"PM");
    return settings;
}
