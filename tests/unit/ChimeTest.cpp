#include "clock/Chime.h"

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

class ChimeTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetNowSource([this] { return now; });
    }
    void TearDown() override { SetNowSource(nullptr); }
    LocalTime now{2026, 12, 15, 14, 0, 0, 30};
};

// Decided on the reading of the clock, not on the time's text: whatever the locale writes (a 12-hour time, an hour
// without its leading zero), which the end-to-end test on a 12-hour locale shows.
TEST_F(ChimeTest, OnlyTheFirstSecondOfEachHourChimes) {
    struct Reading {
        int hour, minute, second;
        bool chimes;
    };
    const Reading readings[] = {
        {13, 59, 59, false}, {14, 0, 0, true}, {14, 0, 1, false}, {23, 59, 59, false}, {0, 0, 0, true},
        {9, 0, 0, true},     {12, 0, 0, true}, {9, 1, 0, false},  {10, 0, 59, false},
    };
    for (const auto& r : readings) {
        now.hour = r.hour;
        now.minute = r.minute;
        now.second = r.second;
        FakePlayer player;
        ChimeAtFullHour(player.Never, player.Chime);
        const std::vector<std::string> expected =
            r.chimes ? std::vector<std::string>{"Stop", "Play"} : std::vector<std::string>{};
        EXPECT_EQ(player.calls, expected) << r.hour << ":" << r.minute << ":" << r.second;
    }
}

TEST_F(ChimeTest, AQuietHourIsSkippedAndAFailingPlayIsRaised) {
    FakePlayer quiet;
    ChimeAtFullHour([] { return true; }, quiet.Chime);
    EXPECT_TRUE(quiet.calls.empty()) << "skipped, not played";

    FakePlayer failing;
    failing.failPlay = true;
    EXPECT_THROW(ChimeAtFullHour(failing.Never, failing.Chime), EMCIDeviceError);
    EXPECT_EQ(failing.calls, (std::vector<std::string>{"Stop", "Play"}));
}

} // namespace
