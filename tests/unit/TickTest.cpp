#include "clock/Tick.h"

#include "platform/core/Clock.h"
#include "platform/core/Exceptions.h"

#include <gtest/gtest.h>

namespace {

// The face as the clock starts: "00:00:00", dial at 0, counters "0", hour labels hidden.
class TickTest : public ::testing::Test {
protected:
    void SetUp() override {
        dial.MinValue = 0;
        dial.MaxValue = 59;
        timeLine.SetCaption(L"00:00:00");
        minutes.SetCaption(L"0");
        hours.SetCaption(L"0");
        hourUnit.SetCaption(L"г.");
        hours.SetVisible(false);
        hourUnit.SetVisible(false);
        SetNowSource([this] { return now; });
    }
    void TearDown() override { SetNowSource(nullptr); }

    void Tick(int count = 1, const std::function<void()>& chime = nullptr) {
        for (int i = 0; i < count; ++i) {
            RunTick(Face(), Now(), chime);
        }
    }
    TickFace Face() { return {timeLine, dial, minutes, hours, hourUnit}; }

    LocalTime now{2026, 12, 15, 14, 5, 9, 30};
    FaceText timeLine, minutes, hours, hourUnit;
    FaceDial dial;
};

TEST_F(TickTest, FirstTickShowsTheTimeAndAdvancesTheDial) {
    Tick();
    EXPECT_EQ(timeLine.Caption(), L" 14:05:09 ");
    EXPECT_EQ(dial.Progress(), 1);
    EXPECT_EQ(minutes.Caption(), L"0");
    EXPECT_FALSE(hours.Visible());
    EXPECT_EQ(minutes.Hint, L"Пройшло хвилин: 0");
    EXPECT_EQ(hours.Hint, L"Пройшло годин: 0");
}

TEST_F(TickTest, TheDialWrapsEverySixtyTicksAndCountsAMinute) {
    Tick(59);
    EXPECT_EQ(dial.Progress(), 59);
    EXPECT_EQ(dial.PercentDone(), 100);
    EXPECT_EQ(minutes.Caption(), L"0");
    Tick();
    EXPECT_EQ(dial.Progress(), 0);
    EXPECT_EQ(dial.PercentDone(), 0);
    EXPECT_EQ(minutes.Caption(), L"1");
    EXPECT_EQ(minutes.Hint, L"Пройшло хвилин: 1");
}

TEST_F(TickTest, TheSixtiethMinuteCarriesIntoTheHour) {
    Tick(60 * 60 - 1);
    EXPECT_EQ(minutes.Caption(), L"59");
    EXPECT_FALSE(hours.Visible());
    EXPECT_FALSE(hourUnit.Visible());
    Tick();
    EXPECT_EQ(minutes.Caption(), L"0");
    EXPECT_EQ(hours.Caption(), L"1");
    EXPECT_TRUE(hours.Visible());
    EXPECT_TRUE(hourUnit.Visible());
    EXPECT_EQ(minutes.Hint, L"Пройшло хвилин: 0");
    EXPECT_EQ(hours.Hint, L"Пройшло годин: 1");
}

TEST_F(TickTest, HoursCountOnPastADayWithoutWrapping) {
    Tick(24 * 60 * 60);
    EXPECT_EQ(hours.Caption(), L"24");
    EXPECT_EQ(minutes.Caption(), L"0");
    EXPECT_EQ(dial.Progress(), 0);
    EXPECT_EQ(hours.Hint, L"Пройшло годин: 24");
}

TEST_F(TickTest, EachTickReadsTheClockAfresh) {
    Tick();
    now.second = 10;
    Tick();
    EXPECT_EQ(timeLine.Caption(), L" 14:05:10 ");
}

TEST_F(TickTest, ChimeTestRunsAfterTheCountersAndBeforeTheHints) {
    Tick(59);
    std::wstring seenMinutes;
    std::wstring seenHint;
    Tick(1, [&] {
        seenMinutes = minutes.Caption();
        seenHint = minutes.Hint;
    });
    EXPECT_EQ(seenMinutes, L"1");
    EXPECT_EQ(seenHint, L"Пройшло хвилин: 0") << "hints are written after the chime test";
}

TEST_F(TickTest, AFailingChimeSkipsOnlyThatTicksHints) {
    Tick(59);
    EXPECT_THROW(Tick(1, [] { throw EMCIDeviceError(L"device failed"); }), EMCIDeviceError);
    EXPECT_EQ(timeLine.Caption(), L" 14:05:09 ") << "the time line was written before the chime";
    EXPECT_EQ(dial.Progress(), 0) << "and the dial moved";
    EXPECT_EQ(minutes.Caption(), L"1");
    EXPECT_EQ(minutes.Hint, L"Пройшло хвилин: 0");
    Tick();
    EXPECT_EQ(minutes.Hint, L"Пройшло хвилин: 1");
    EXPECT_EQ(dial.Progress(), 1);
}

TEST(CounterText, IncrementsAsDecimalText) {
    const std::pair<const wchar_t*, const wchar_t*> cases[] = {
        {L"0", L"1"}, {L"9", L"10"}, {L"23", L"24"}, {L"59", L"60"}, {L"999999", L"1000000"}, {L"1.5", L"2.5"},
    };
    for (const auto& [before, after] : cases) {
        EXPECT_EQ(IncrementCounterText(before), after);
    }
    EXPECT_THROW(IncrementCounterText(L"abc"), EConvertError);
}

} // namespace
