#include "platform/core/Formatting.h"

#include "platform/core/Exceptions.h"
#include "platform/core/TextTrim.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

FormatSettings& MutableSettings() {
    static FormatSettings settings;
    return settings;
}

std::wstring TwoDigits(int value) {
    std::wstring text = IntToStr(value);
    return text.size() < 2 ? L"0" + text : text;
}

bool IsDigit(wchar_t c) {
    return c >= L'0' && c <= L'9';
}

} // namespace

std::wstring IntToStr(long long value) {
    // Written by hand rather than with the C library's wide formatting, which would take more room in the
    // executable than the whole clock's logic.
    unsigned long long magnitude = value < 0 ? 0ull - static_cast<unsigned long long>(value) : value;
    std::wstring digits;
    do {
        digits.insert(digits.begin(), static_cast<wchar_t>(L'0' + magnitude % 10));
        magnitude /= 10;
    } while (magnitude != 0);
    return value < 0 ? L"-" + digits : digits;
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

std::wstring FloatToStr(double value, const FormatSettings& settings) {
    if (std::isnan(value)) {
        return L"NAN";
    }
    if (std::isinf(value)) {
        return value > 0 ? L"INF" : L"-INF";
    }
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.15G", value);
    std::string raw(buffer);
    std::wstring text;
    const size_t exponentAt = raw.find('E');
    for (size_t i = 0; i < std::min(exponentAt, raw.size()); ++i) {
        text += raw[i] == '.' ? settings.decimalSeparator : static_cast<wchar_t>(raw[i]);
    }
    if (exponentAt != std::string::npos) {
        // "1E+015" and "1E+15" both become "1E15"; negative exponents keep their sign.
        const int exponent = std::atoi(raw.c_str() + exponentAt + 1);
        text += L"E" + IntToStr(exponent);
    }
    return text;
}

std::wstring FloatToStr(double value) {
    return FloatToStr(value, CurrentFormatSettings());
}

double StrToFloat(const std::wstring& text, const FormatSettings& settings) {
    const std::wstring trimmed = TrimBlanks(text);
    const size_t end = trimmed.size();
    std::string plain;
    size_t i = 0;
    if (i < end && (trimmed[i] == L'+' || trimmed[i] == L'-')) {
        plain += static_cast<char>(trimmed[i++]);
    }
    size_t digits = 0;
    for (; i < end && IsDigit(trimmed[i]); ++i, ++digits) {
        plain += static_cast<char>(trimmed[i]);
    }
    if (i < end && trimmed[i] == settings.decimalSeparator) {
        plain += '.';
        for (++i; i < end && IsDigit(trimmed[i]); ++i, ++digits) {
            plain += static_cast<char>(trimmed[i]);
        }
    }
    bool valid = digits > 0;
    if (valid && i < end && (trimmed[i] == L'e' || trimmed[i] == L'E')) {
        plain += 'E';
        ++i;
        if (i < end && (trimmed[i] == L'+' || trimmed[i] == L'-')) {
            plain += static_cast<char>(trimmed[i++]);
        }
        size_t exponentDigits = 0;
        for (; i < end && IsDigit(trimmed[i]); ++i, ++exponentDigits) {
            plain += static_cast<char>(trimmed[i]);
        }
        valid = exponentDigits > 0;
    }
    if (!valid || i != end) {
        throw EConvertError(L"'" + text + L"' is not a valid floating point value");
    }
    return std::strtod(plain.c_str(), nullptr);
}

double StrToFloat(const std::wstring& text) {
    return StrToFloat(text, CurrentFormatSettings());
}
