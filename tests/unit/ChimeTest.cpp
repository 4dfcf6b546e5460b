#include "clock/Chime.h"

#include "clock/Tick.h"
#include "platform/core/Exceptions.h"

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

// Records the commands the chime test gives, as the clock's chime does (stop, then play from the start); Play may be
// told to fail.
struct FakePlayer {
    std::vector<std::string> calls;
    bool failPlay = false;
    void Stop() { calls.push_back("Stop"); }
    void Play() {
        calls.push_back("Play");
        if (failPlay) {
            throw EMCIDeviceError(L"The device is not ready.");
        }
    }
    // The quiet test that never holds the chime back, and the chime itself.
    std::function<bool()> Never = [] { return false; };
    std::function<void()> Chime = [this] {
        Stop();
        Play();
    };
};

FormatSettings Locale(bool twelveHour, bool leadingZero) {
    FormatSettings settings;
    settings.twelveHourClock = twelveHour;
    settings.hourLeadingZero = leadingZero;
    return settings;
}

class ChimeTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetNowSource([this] { return now; });
    }
    void TearDown() override {
        SetNowSource(nullptr);
        SetCurrentFormatSettings(FormatSettings{});
    }
    LocalTime now{2026, 12, 15, 14, 0, 0, 30};
};

TEST_F(ChimeTest, OnlyTheFirstSecondOfEachHourChimesOnEveryLocale) {
    struct Reading {
        int hour, minute, second;
        bool chimes;
    };
    const Reading readings[] = {
        {13, 59, 59, false}, {14, 0, 0, true}, {14, 0, 1, false}, {23, 59, 59, false}, {0, 0, 0, true},
        {9, 0, 0, true},     {12, 0, 0, true}, {9, 1, 0, false},  {10, 0, 59, false},
    };
    const std::pair<const char*, FormatSettings> locales[] = {
        {"24-hour", Locale(false, true)},
        {"12-hour", Locale(true, false)},
        {"no leading zero", Locale(false, false)},
    };
    for (const auto& [name, settings] : locales) {
        SetCurrentFormatSettings(settings);
        for (const auto& r : readings) {
            now.hour = r.hour;
            now.minute = r.minute;
            now.second = r.second;
            FakePlayer player;
            ChimeAtFullHour(player.Never, player.Chime);
            const std::vector<std::string> expected =
                r.chimes ? std::vector<std::string>{"Stop", "Play"} : std::vector<std::string>{};
            EXPECT_EQ(player.calls, expected) << name << " " << r.hour << ":" << r.minute << ":" << r.second;
        }
    }
}

TEST_F(ChimeTest, AFailingPlaySkipsTheHintsOfThatTickOnly) {
    FaceText timeLine, minutes, hours, hourUnit;
    FaceDial dial;
    dial.MaxValue = 59;
    minutes.SetCaption(L"0");
    hours.SetCaption(L"0");
    const TickFace face{timeLine, dial, minutes, hours, hourUnit};
    FakePlayer player;
    player.failPlay = true;

    EXPECT_THROW(RunTick(face, Now(), [&] { ChimeAtFullHour(player.Never, player.Chime); }), EMCIDeviceError);
    EXPECT_EQ(player.calls, (std::vector<std::string>{"Stop", "Play"}));
    EXPECT_EQ(timeLine.Caption(), L" 14:00:00 ") << "the time line was written before the chime";
    EXPECT_EQ(dial.Progress(), 1);
    EXPECT_EQ(minutes.Hint, L"") << "the hint step was skipped";

    now.second = 1;
    RunTick(face, Now(), [&] { ChimeAtFullHour(player.Never, player.Chime); });
    EXPECT_EQ(player.calls.size(), 2u) << "no chime a second past the hour";
    EXPECT_EQ(minutes.Hint, L"Пройшло хвилин: 0");
    EXPECT_EQ(dial.Progress(), 2);
}

} // namespace
