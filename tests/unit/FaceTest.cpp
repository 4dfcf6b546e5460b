// The face as a value: what each tick makes of it, from one reading of the wall clock.
#include "clock/Face.h"

#include "clock/Chime.h"
#include "platform/core/Formatting.h"

#include <gtest/gtest.h>

namespace {

// The face as the clock is shown at 14:05:09, ticked on with the wall clock standing still (each tick reads it).
class FaceTest : public ::testing::Test {
protected:
    void SetUp() override { SetCurrentFormatSettings(FormatSettings{}); }

    void Tick(long long count = 1) {
        for (long long i = 0; i < count; ++i) {
            face = NextFace(face, now);
        }
    }

    LocalTime now{2026, 12, 15, 14, 5, 9, 30};
    Face face = FirstFace(now);
};

TEST_F(FaceTest, ShownItReadsTheTimeAndDateOfNowWithNothingCounted) {
    EXPECT_EQ(face.time, L" 14:05:09 ");
    EXPECT_EQ(face.date, L"15 ч.  12 міс.   2026");
    EXPECT_EQ(face.dial, 0);
    EXPECT_EQ(face.minutes, 0);
    EXPECT_FALSE(face.HoursShown());
    EXPECT_EQ(Face{}.time, L"00:00:00") << "before it is shown";
    EXPECT_EQ(Face{}.date, L"");
}

TEST_F(FaceTest, EachTickReadsTheClockAfreshAndMovesTheDialOneStep) {
    now.second = 10;
    Tick();
    EXPECT_EQ(face.time, L" 14:05:10 ");
    EXPECT_EQ(face.dial, 1);
    EXPECT_EQ(face.minutes, 0);
}

TEST_F(FaceTest, TheDialWrapsEverySixtyTicksAndCountsAMinute) {
    Tick(59);
    EXPECT_EQ(face.dial, 59);
    EXPECT_EQ(face.minutes, 0);
    Tick();
    EXPECT_EQ(face.dial, 0);
    EXPECT_EQ(face.minutes, 1);
}

// The tick that counts the sixtieth minute shows 0 minutes and one hour more: 60 is never on the face.
TEST_F(FaceTest, TheSixtiethMinuteCarriesIntoTheHours) {
    Tick(60 * 60 - 1);
    EXPECT_EQ(face.minutes, 59);
    EXPECT_FALSE(face.HoursShown());
    Tick();
    EXPECT_EQ(face.minutes, 0);
    EXPECT_EQ(face.hours, 1);
    EXPECT_TRUE(face.HoursShown());
}

TEST_F(FaceTest, HoursCountOnPastADayWithoutWrapping) {
    Tick(24 * 60 * 60);
    EXPECT_EQ(face.hours, 24);
    EXPECT_EQ(face.minutes, 0);
    EXPECT_EQ(face.dial, 0);
}

TEST_F(FaceTest, ASetClockShowsTheNewTimeAndDateAndCountsNothing) {
    Tick(61);
    const Face set = FaceAtReading(face, LocalTime{2026, 12, 17, 9, 30, 15, 400});
    EXPECT_EQ(set.time, L" 09:30:15 ");
    EXPECT_EQ(set.date, L"17 ч.  12 міс.   2026");
    EXPECT_EQ(set.dial, face.dial);
    EXPECT_EQ(set.minutes, face.minutes);
}

// The counters are whole numbers written in decimal, as many as a clock can count: the hours of a clock left running
// for centuries too.
TEST(CounterText, DecimalDigitsOfTheCount) {
    const std::pair<long long, const wchar_t*> cases[] = {
        {0, L"0"},
        {9, L"9"},
        {24, L"24"},
        {59, L"59"},
        {1000000, L"1000000"},
        {876000, L"876000"},
        {999999999999999LL, L"999999999999999"},
    };
    for (const auto& [count, text] : cases) {
        EXPECT_EQ(CounterText(count), text);
    }
}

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
        EXPECT_EQ(DateLineText(c.date), c.expected);
    }
}

// Decided on the reading of the clock, not on the time's text: whatever the locale writes (a 12-hour time, an hour
// without its leading zero), which the end-to-end test on a 12-hour locale shows.
TEST(Chime, OnlyTheFirstSecondOfEachHourIsAFullHour) {
    struct Reading {
        int hour, minute, second;
        bool fullHour;
    };
    const Reading readings[] = {
        {13, 59, 59, false}, {14, 0, 0, true}, {14, 0, 1, false}, {23, 59, 59, false}, {0, 0, 0, true},
        {9, 0, 0, true},     {12, 0, 0, true}, {9, 1, 0, false},  {10, 0, 59, false},
    };
    for (const auto& r : readings) {
        EXPECT_EQ(IsFullHour(LocalTime{2026, 12, 15, r.hour, r.minute, r.second, 30}), r.fullHour)
            << r.hour << ":" << r.minute << ":" << r.second;
    }
}

} // namespace
