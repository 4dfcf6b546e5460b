#pragma once

#include <string>
#include <string_view>

// A reading of the local wall clock.
struct LocalTime {
    int year = 2000;
    int month = 1;
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;
    int millisecond = 0;
};

// The parts of the user's regional settings that shape the texts a program writes. Built once at start-up.
struct FormatSettings {
    bool hourLeadingZero = true; // "09:05:00" rather than "9:05:00"
    std::wstring timeSeparator = L":";
    bool twelveHourClock = false;  // hour 1..12 with the morning or afternoon text
    bool markerBeforeTime = false; // "PM 2:05:00" rather than "2:05:00 PM"
    std::wstring morningText = L"AM";
    std::wstring afternoonText = L"PM";
};

// The settings every formatting routine below uses; the default is the 24-hour form "hh:mm:ss".
const FormatSettings& CurrentFormatSettings();
void SetCurrentFormatSettings(const FormatSettings& settings);

// The long time format: hour (leading zero as the locale says), separator, minutes, separator, seconds,
// and on a 12-hour clock the morning or afternoon text after or before it.
std::wstring FormatLongTime(const LocalTime& time, const FormatSettings& settings);
std::wstring TimeToStr(const LocalTime& time);

// The decimal text of a whole number, with a minus sign when negative.
std::wstring IntToStr(long long value);

// The form a Ukrainian noun takes after a whole number: "one" after 1, 21, 31, 101...; "few" after 2 to 4, 22 to 24...;
// "many" after 0, 5 to 20, 25 to 30, 111 to 114... (the last two digits 11 to 14 always take "many").
enum class PluralForm { One, Few, Many };
PluralForm UkrainianPluralForm(long long count);

// A noun's three forms after a number, as in "1 хвилина", "3 хвилини", "15 хвилин".
struct CountedNoun {
    const wchar_t* one;
    const wchar_t* few;
    const wchar_t* many;
};
// A count said with its noun in the form the count takes: "21 година", "12 годин".
std::wstring CountWithNoun(long long count, const CountedNoun& noun);

// Date formatting with the specifiers d, dd, m, mm, yy and yyyy; any other character is copied.
std::wstring FormatDateTime(std::wstring_view format, const LocalTime& time);
