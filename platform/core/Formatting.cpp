#include "platform/core/Formatting.h"

#include "platform/core/Exceptions.h"
#include "platform/core/TextTrim.h"

#include <cmath>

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

// Decimal numbers are read and written here rather than by the C library, whose conversions (MinGW-w64 brings C99's
// own) would take more room in the executable than the clock's logic. Counters are whole numbers, for which both
// directions are exact; any other number is read and written to within a unit in its last digit.

// 10^exponent in extended precision.
long double PowerOfTen(int exponent) {
    long double power = 1;
    long double base = 10;
    for (int left = exponent < 0 ? -exponent : exponent; left > 0; left >>= 1, base *= base) {
        if (left & 1) {
            power *= base;
        }
    }
    return exponent < 0 ? 1 / power : power;
}

// Up to 19 significant digits and a power of ten, as a double: correctly rounded where both the digits and the power
// fit a double exactly (every counter does).
double FromDecimal(unsigned long long digits, int exponent) {
    constexpr unsigned long long kExactDigits = 1ull << 53;
    if (digits == 0) {
        return 0;
    }
    if (digits < kExactDigits && exponent >= -22 && exponent <= 22) {
        const auto power = static_cast<double>(PowerOfTen(exponent < 0 ? -exponent : exponent));
        return exponent < 0 ? static_cast<double>(digits) / power : static_cast<double>(digits) * power;
    }
    return static_cast<double>(static_cast<long double>(digits) * PowerOfTen(exponent));
}

// A positive finite number as 15 significant digits (100000000000000 to 999999999999999) and the power of ten of the
// first.
void ToDecimal(double value, unsigned long long& digits, int& exponent) {
    constexpr unsigned long long kLowest = 100000000000000ull;
    const long double v = value;
    exponent = 0;
    while (v >= PowerOfTen(exponent + 1)) {
        ++exponent;
    }
    while (v < PowerOfTen(exponent)) {
        --exponent;
    }
    digits = static_cast<unsigned long long>(v * PowerOfTen(14 - exponent) + 0.5L);
    if (digits >= kLowest * 10) { // rounded up to the next power of ten
        digits /= 10;
        ++exponent;
    }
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
    // The general format with 15 significant digits (C's "%.15G"): fixed-point for powers of ten from -4 to 14,
    // else one digit before the point and an exponent; trailing zeros of the fraction left out.
    std::wstring text = std::signbit(value) ? L"-" : L"";
    if (value == 0) {
        return text + L"0";
    }
    unsigned long long digits = 0;
    int exponent = 0;
    ToDecimal(std::fabs(value), digits, exponent);
    std::wstring figures(15, L'0');
    for (int i = 14; i >= 0; --i, digits /= 10) {
        figures[static_cast<size_t>(i)] = static_cast<wchar_t>(L'0' + digits % 10);
    }
    figures.erase(figures.find_last_not_of(L'0') + 1);
    const bool scientific = exponent < -4 || exponent >= 15;
    const int before = scientific ? 1 : exponent + 1; // figures before the point
    if (before <= 0) {
        text +=
            std::wstring(L"0") + settings.decimalSeparator + std::wstring(static_cast<size_t>(-before), L'0') + figures;
    } else {
        const auto whole = static_cast<size_t>(before);
        text += figures.substr(0, whole) + std::wstring(whole > figures.size() ? whole - figures.size() : 0, L'0');
        if (figures.size() > whole) {
            text += settings.decimalSeparator + figures.substr(whole);
        }
    }
    return scientific ? text + L"E" + IntToStr(exponent) : text;
}

std::wstring FloatToStr(double value) {
    return FloatToStr(value, CurrentFormatSettings());
}

double StrToFloat(const std::wstring& text, const FormatSettings& settings) {
    const std::wstring trimmed = TrimBlanks(text);
    const size_t end = trimmed.size();
    size_t i = 0;
    const bool negative = i < end && trimmed[i] == L'-';
    if (i < end && (trimmed[i] == L'+' || trimmed[i] == L'-')) {
        ++i;
    }
    unsigned long long digits = 0;
    int exponent = 0;
    size_t read = 0;
    auto take = [&](wchar_t c, bool fraction) {
        ++read;
        if (digits < 1000000000000000000ull) { // 19 digits kept; the rest only count their place
            digits = digits * 10 + static_cast<unsigned>(c - L'0');
            exponent -= fraction ? 1 : 0;
        } else {
            exponent += fraction ? 0 : 1;
        }
    };
    for (; i < end && IsDigit(trimmed[i]); ++i) {
        take(trimmed[i], false);
    }
    if (i < end && trimmed[i] == settings.decimalSeparator) {
        for (++i; i < end && IsDigit(trimmed[i]); ++i) {
            take(trimmed[i], true);
        }
    }
    bool valid = read > 0;
    if (valid && i < end && (trimmed[i] == L'e' || trimmed[i] == L'E')) {
        ++i;
        const bool negativeExponent = i < end && trimmed[i] == L'-';
        if (i < end && (trimmed[i] == L'+' || trimmed[i] == L'-')) {
            ++i;
        }
        int written = 0;
        size_t exponentDigits = 0;
        for (; i < end && IsDigit(trimmed[i]); ++i, ++exponentDigits) {
            written = written < 100000 ? written * 10 + (trimmed[i] - L'0') : written;
        }
        exponent += negativeExponent ? -written : written;
        valid = exponentDigits > 0;
    }
    if (!valid || i != end) {
        throw EConvertError(L"'" + text + L"' is not a valid floating point value");
    }
    const double value = FromDecimal(digits, exponent);
    return negative ? -value : value;
}

double StrToFloat(const std::wstring& text) {
    return StrToFloat(text, CurrentFormatSettings());
}
