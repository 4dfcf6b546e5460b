#include "platform/core/Formatting.h"

namespace {

FormatSettings& MutableSettings() {
    static FormatSettings settings;
    return settings;
}

std::wstring TwoDigits(int value) {
    std::wstring text = IntToStr(value);
    return text.size() < 2 ? L"0" + text : text;
}

} // namespace

std::wstring IntToStr(long long value) {
    // Written by hand rather than with the C library's wide formatting, which would take more room in the
    // executable than the whole program's logic.
    unsigned long long magnitude = value < 0 ? 0ull - static_cast<unsigned long long>(value) : value;
    std::wstring digits;
    do {
        digits.insert(digits.begin(), static_cast<wchar_t>(L'0' + magnitude % 10));
        magnitude /= 10;
    } while (magnitude != 0);
    return value < 0 ? L"-" + digits : digits;
}

PluralForm UkrainianPluralForm(long long count) {
    const unsigned long long magnitude = count < 0 ? 0ull - static_cast<unsigned long long>(count) : count;
    const unsigned long long lastTwo = magnitude % 100;
    const unsigned long long last = magnitude % 10;
    if (lastTwo >= 11 && lastTwo <= 14) {
        return PluralForm::Many;
    }
    return last == 1 ? PluralForm::One : last >= 2 && last <= 4 ? PluralForm::Few : PluralForm::Many;
}

std::wstring CountWithNoun(long long count, const CountedNoun& noun) {
    const PluralForm form = UkrainianPluralForm(count);
    return IntToStr(count) + L" " +
           (form == PluralForm::One   ? noun.one
            : form == PluralForm::Few ? noun.few
                                      : noun.many);
}

const FormatSettings& CurrentFormatSettings() {
    return MutableSettings();
}

void SetCurrentFormatSettings(const FormatSettings& settings) {
    MutableSettings() = settings;
}

std::wstring FormatLongTime(const LocalTime& time, const FormatSettings& settings) {
    int hour = time.hour;
    if (settings.twelveHourClock) {
        hour %= 12;
        if (hour == 0) {
            hour = 12;
        }
    }
    std::wstring text = settings.hourLeadingZero ? TwoDigits(hour) : IntToStr(hour);
    text += settings.timeSeparator + TwoDigits(time.minute) + settings.timeSeparator + TwoDigits(time.second);
    if (!settings.twelveHourClock) {
        return text;
    }
    const std::wstring& marker = time.hour < 12 ? settings.morningText : settings.afternoonText;
    return settings.markerBeforeTime ? marker + L" " + text : text + L" " + marker;
}

std::wstring TimeToStr(const LocalTime& time) {
    return FormatLongTime(time, CurrentFormatSettings());
}

std::wstring FormatDateTime(std::wstring_view format, const LocalTime& time) {
    std::wstring text;
    size_t i = 0;
    while (i < format.size()) {
        const wchar_t c = format[i];
        const wchar_t lower = (c >= L'A' && c <= L'Z') ? static_cast<wchar_t>(c - L'A' + L'a') : c;
        size_t run = 1;
        while (i + run < format.size() && (format[i + run] == c)) {
            ++run;
        }
        if (lower == L'd' && run <= 2) {
            text += run == 2 ? TwoDigits(time.day) : IntToStr(time.day);
        } else if (lower == L'm' && run <= 2) {
            text += run == 2 ? TwoDigits(time.month) : IntToStr(time.month);
        } else if (lower == L'y' && (run == 2 || run == 4)) {
            text += run == 4 ? IntToStr(time.year) : TwoDigits(time.year % 100);
        } else {
            text.append(format.substr(i, run));
        }
        i += run;
    }
    return text;
}
