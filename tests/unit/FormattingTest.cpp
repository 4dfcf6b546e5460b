#include "platform/core/Formatting.h"

#include "platform/core/Exceptions.h"

#include <ostream>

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

// A form as a failure names it.
void PrintTo(PluralForm form, std::ostream* out) {
    *out << (form == PluralForm::One ? "one" : form == PluralForm::Few ? "few" : "many");
}

namespace {

TEST(UkrainianPluralForm, OneFewOrManyByTheLastTwoDigits) {
    struct Case {
        long long count;
        PluralForm form;
    };
    // 5 to 20, the 11 to 14 that end in 1 to 4 among them, below.
    const Case cases[] = {
        {0, PluralForm::Many},    {1, PluralForm::One},    {2, PluralForm::Few},    {3, PluralForm::Few},
        {4, PluralForm::Few},     {21, PluralForm::One},   {22, PluralForm::Few},   {24, PluralForm::Few},
        {25, PluralForm::Many},   {100, PluralForm::Many}, {101, PluralForm::One},  {102, PluralForm::Few},
        {111, PluralForm::Many},  {112, PluralForm::Many}, {114, PluralForm::Many}, {121, PluralForm::One},
        {1011, PluralForm::Many}, {-1, PluralForm::One},   {-12, PluralForm::Many},
    };
    for (int count = 5; count <= 20; ++count) {
        EXPECT_EQ(UkrainianPluralForm(count), PluralForm::Many) << count;
    }
    for (const Case& c : cases) {
        EXPECT_EQ(UkrainianPluralForm(c.count), c.form) << c.count;
    }
}

TEST(CountWithNoun, TheCountAndTheNounInTheFormTheCountTakes) {
    constexpr CountedNoun minutes{L"хвилина", L"хвилини", L"хвилин"};
    const std::pair<long long, const wchar_t*> cases[] = {
        {0, L"0 хвилин"},    {1, L"1 хвилина"},    {2, L"2 хвилини"},  {4, L"4 хвилини"},
        {5, L"5 хвилин"},    {11, L"11 хвилин"},   {15, L"15 хвилин"}, {21, L"21 хвилина"},
        {22, L"22 хвилини"}, {111, L"111 хвилин"}, {59, L"59 хвилин"}};
    for (const auto& [count, said] : cases) {
        EXPECT_EQ(CountWithNoun(count, minutes), said) << count;
    }
}

} // namespace
