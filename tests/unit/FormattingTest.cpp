#include "platform/core/Formatting.h"

#include "platform/core/Exceptions.h"

#include <gtest/gtest.h>

namespace {

FormatSettings TwentyFourHour() {
    return FormatSettings{};
}

FormatSettings NoLeadingZero() {
    FormatSettings s;
    s.hourLeadingZero = false;
    return s;
}

FormatSettings DotSeparator() {
    FormatSettings s;
    s.timeSeparator = L".";
    return s;
}

FormatSettings TwelveHourAfter() {
    FormatSettings s;
    s.hourLeadingZero = false;
    s.twelveHourClock = true;
    return s;
}

FormatSettings TwelveHourBefore() {
    FormatSettings s;
    s.twelveHourClock = true;
    s.markerBeforeTime = true;
    s.morningText = L"上午";
    s.afternoonText = L"下午";
    return s;
}

struct TimeCase {
    const char* name;
    FormatSettings settings;
    int hour, minute, second;
    const wchar_t* expected;
};

TEST(LongTimeFormat, FollowsTheLocale) {
    const TimeCase cases[] = {
        {"24h morning", TwentyFourHour(), 9, 5, 7, L"09:05:07"},
        {"24h midnight", TwentyFourHour(), 0, 0, 0, L"00:00:00"},
        {"24h afternoon", TwentyFourHour(), 14, 0, 0, L"14:00:00"},
        {"no leading zero", NoLeadingZero(), 9, 0, 0, L"9:00:00"},
        {"no leading zero two digits", NoLeadingZero(), 23, 59, 59, L"23:59:59"},
        {"dot separator", DotSeparator(), 14, 5, 9, L"14.05.09"},
        {"12h after, midnight", TwelveHourAfter(), 0, 0, 0, L"12:00:00 AM"},
        {"12h after, noon", TwelveHourAfter(), 12, 0, 0, L"12:00:00 PM"},
        {"12h after, afternoon", TwelveHourAfter(), 14, 5, 9, L"2:05:09 PM"},
        {"12h after, morning", TwelveHourAfter(), 9, 30, 0, L"9:30:00 AM"},
        {"12h before, morning", TwelveHourBefore(), 9, 30, 0, L"上午 09:30:00"},
        {"12h before, evening", TwelveHourBefore(), 23, 1, 2, L"下午 11:01:02"},
    };
    for (const auto& c : cases) {
        LocalTime time;
        time.hour = c.hour;
        time.minute = c.minute;
        time.second = c.second;
        EXPECT_EQ(FormatLongTime(time, c.settings), c.expected) << c.name;
    }
}

TEST(FormatDateTime, DayMonthYearSpecifiers) {
    LocalTime time;
    time.year = 2026;
    time.month = 3;
    time.day = 5;
    EXPECT_EQ(FormatDateTime(L"dd", time), L"05");
    EXPECT_EQ(FormatDateTime(L"mm", time), L"03");
    EXPECT_EQ(FormatDateTime(L"yyyy", time), L"2026");
    EXPECT_EQ(FormatDateTime(L"d.m.yy", time), L"5.3.26");
}

TEST(FloatText, WholeNumbersHaveNoFraction) {
    const std::pair<double, const wchar_t*> cases[] = {
        {0.0, L"0"},
        {1.0, L"1"},
        {59.0, L"59"},
        {60.0, L"60"},
        {1.5, L"1.5"},
        {-3.0, L"-3"},
        {123456789012345.0, L"123456789012345"},
        {1e15, L"1E15"},
        {2.5e-7, L"2.5E-7"},
        // Written by the clock's own conversion, as C's "%.15G" writes them: rounding that carries into a new
        // digit, the edges of the fixed form, the largest and the smallest doubles.
        {9.999999999999998, L"10"},
        {999999999999999.4, L"999999999999999"},
        {999999999999999.6, L"1E15"},
        {0.0001, L"0.0001"},
        {1e-5, L"1E-5"},
        {123.456, L"123.456"},
        {-0.5, L"-0.5"},
        {1.7976931348623157e308, L"1.79769313486232E308"},
        {5e-324, L"4.94065645841247E-324"},
    };
    for (const auto& [value, expected] : cases) {
        EXPECT_EQ(FloatToStr(value, FormatSettings{}), expected) << value;
    }
    FormatSettings comma;
    comma.decimalSeparator = L',';
    EXPECT_EQ(FloatToStr(2.25, comma), L"2,25");
}

TEST(FloatText, ParsesNumbersAndRejectsTheRest) {
    EXPECT_EQ(StrToFloat(L"0", FormatSettings{}), 0.0);
    EXPECT_EQ(StrToFloat(L"59", FormatSettings{}), 59.0);
    EXPECT_EQ(StrToFloat(L" -2.5 ", FormatSettings{}), -2.5);
    EXPECT_EQ(StrToFloat(L"1E3", FormatSettings{}), 1000.0);
    EXPECT_EQ(StrToFloat(L"1.5E-3", FormatSettings{}), 1.5e-3);
    EXPECT_EQ(StrToFloat(L"+123456789012345", FormatSettings{}), 123456789012345.0);
    EXPECT_EQ(StrToFloat(L"12345678901234567890", FormatSettings{}), 12345678901234567890.0) << "20 digits";
    EXPECT_EQ(StrToFloat(L"0.000001", FormatSettings{}), 1e-6);
    for (const wchar_t* bad : {L"", L" ", L"abc", L"1.2.3", L"12abc", L"E5", L"1E", L"-", L"."}) {
        EXPECT_THROW(StrToFloat(bad, FormatSettings{}), EConvertError) << std::wstring(bad).size();
    }
    try {
        StrToFloat(L"x1", FormatSettings{});
        FAIL();
    } catch (const EConvertError& error) {
        EXPECT_EQ(error.Message(), L"'x1' is not a valid floating point value");
    }
}

} // namespace

namespace {

TEST(IntToStr, DecimalTextOfWholeNumbers) {
    const std::pair<long long, const wchar_t*> cases[] = {{0, L"0"},
                                                          {7, L"7"},
                                                          {-7, L"-7"},
                                                          {2026, L"2026"},
                                                          {-2147483648LL, L"-2147483648"},
                                                          {9223372036854775807LL, L"9223372036854775807"},
                                                          {-9223372036854775807LL - 1, L"-9223372036854775808"}};
    for (const auto& [value, text] : cases) {
        EXPECT_EQ(IntToStr(value), text) << value;
    }
}

} // namespace
