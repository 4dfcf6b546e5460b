#include "platform/win32/Timer.h"

#include "WinTest.h"

#include "platform/core/Clock.h"

#include <vector>

#include <gtest/gtest.h>

namespace {

using namespace wintest;

int SecondOfDay(const LocalTime& t) {
    return (t.hour * 60 + t.minute) * 60 + t.second;
}

// Read at any millisecond of a second, the tick lands in the next second (not at its very edge, where a timer that
// fires a millisecond early would read the same second again) and early in it, so the face shows a new second
// within a tenth of one.
TEST(AlignedTimer, AimsEarlyInTheNextSecondFromAnyMillisecond) {
    for (int millisecond = 0; millisecond < 1000; ++millisecond) {
        const int lands = millisecond + static_cast<int>(WindowTimer::DelayToNextSecond(millisecond));
        ASSERT_GE(lands, 1010) << millisecond;
        ASSERT_LE(lands, 1100) << millisecond;
    }
}

// How late each tick comes depends on how busy the machine is (scripts/bench measures it); that no two ticks fall in
// the same second does not: each is aimed at the second after the one it reads.
TEST(AlignedTimer, TicksOnceInEachSecondItTicksIn) {
    InitializeApplication();
    // Start in the middle of a second, where a plain one-second timer would keep ticking.
    while (Now().millisecond < 400 || Now().millisecond > 600) {
        Sleep(5);
    }
    std::vector<LocalTime> ticks;
    TickingWindow window([&] {
        ticks.push_back(Now());
        if (ticks.size() == 4) {
            PostQuitMessage(0);
        }
    });
    window.Timer.Configure(1000, true);
    window.Timer.Attach(window.Handle());
    window.Timer.SetEnabled(true);
    const bool inTime = RunMessagesUntilQuit(15000);
    window.Timer.SetEnabled(false);

    ASSERT_TRUE(inTime);
    ASSERT_EQ(ticks.size(), 4u);
    for (size_t i = 1; i < ticks.size(); ++i) {
        EXPECT_GE((SecondOfDay(ticks[i]) - SecondOfDay(ticks[i - 1]) + 86400) % 86400, 1) << "tick " << i;
    }
}

} // namespace
