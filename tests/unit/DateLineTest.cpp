#include "clock/DateLine.h"

#include "platform/core/Clock.h"

#include <gtest/gtest.h>

namespace {

TEST(DateLine, DayMonthAndYearWithTheirAbbreviations) {
    struct Case {
        LocalTime date;
        const wchar_t* expected;
    };
    const Case cases[] = {
        {{2026, 3, 5, 10, 0, 0, 0}, L"05 ч.  03 міс.   2026"},
        {{2026, 1, 1, 0, 0, 0, 0}, L"01 ч.  01 міс.   2026"},
        {{2026, 12, 31, 23, 59, 59, 999}, L"31 ч.  12 міс.   2026"},
        {{2027, 10, 9, 12, 0, 0, 0}, L"09 ч.  10 міс.   2027"},
    };
    for (const auto& c : cases) {
        SetNowSource([&] { return c.date; });
        EXPECT_EQ(DateLineText(), c.expected);
    }
    SetNowSource(nullptr);
}

TEST(DateLine, BuiltFromOneReadingEvenWhenTheClockPassesMidnightMeanwhile) {
    int reads = 0;
    SetNowSource(
        [&] { return ++reads == 1 ? LocalTime{2026, 12, 31, 23, 59, 59, 999} : LocalTime{2027, 1, 1, 0, 0, 0, 0}; });
    EXPECT_EQ(DateLineText(), L"31 ч.  12 міс.   2026");
    SetNowSource(nullptr);
}

} // namespace
