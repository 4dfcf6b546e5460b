#include "platform/win32/Timer.h"

#include "TimerAims.h"
#include "WinTest.h"

#include "platform/core/Clock.h"

#include <vector>

#include <gtest/gtest.h>

namespace {

using namespace wintest;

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

// Each aim is taken from the wall clock's reading at that moment: started in the middle of a second, the timer is
// first aimed at just after the next one (not a whole second on, as a plain timer is), and each tick aims the next at
// just after the second that follows its own reading. How late a tick comes on a busy machine is a timing, which
// scripts/bench measures.
TEST(AlignedTimer, EachAimIsAtTheSecondAfterTheReadingItIsAimedFrom) {
    InitializeApplication();
    LocalTime reading{2026, 12, 15, 14, 5, 9, 400};
    SetNowSource([&] { return reading; });
    TimerAims aims(1);
    aims.setReal = false; // the ticks are sent below
    int ticks = 0;
    TickingWindow window([&] { ++ticks; });
    window.Timer.Configure(1000, true);
    window.Timer.Attach(window.Handle());
    window.Timer.SetEnabled(true);
    for (const int millisecond : {37, 999, 0}) {
        reading.millisecond = millisecond;
        ++reading.second;
        SendMessageW(window.Handle(), WM_TIMER, window.Timer.Id(), 0);
    }
    window.Timer.SetEnabled(false);
    SetNowSource({});
    EXPECT_EQ(ticks, 3);
    EXPECT_EQ(aims.delays, (std::vector<UINT>{630, 993, 31, 1030}));
}

} // namespace
