#include "platform/win32/Timer.h"

#include "TimerAims.h"
#include "WinTest.h"

#include "platform/core/Clock.h"

#include <vector>

#include <gtest/gtest.h>

namespace {

using namespace wintest;

// A wall clock of the test's own, in milliseconds since midnight of one day.
LocalTime At(long long millisecondOfDay) {
    return {2026,
            12,
            15,
            static_cast<int>(millisecondOfDay / 3600000),
            static_cast<int>(millisecondOfDay / 60000 % 60),
            static_cast<int>(millisecondOfDay / 1000 % 60),
            static_cast<int>(millisecondOfDay % 1000)};
}

// Started at any moment of a second, and however each tick comes against its aim (a coarse system timer fires up to
// 15 ms early, Windows may let a coalesced one come 10 ms late, a busy machine far later), each tick of a one-second
// aligned timer reads the second after the last tick's: a clock it drives shows every second once, none twice and
// none skipped. The wall clock here moves on by exactly what the timer aimed at, plus that lateness, from tick to tick;
// a tick that comes no more than a little late reads its second within the first tenth of it. How late ticks really
// come on a busy machine is a timing, which scripts/bench measures.
TEST(AlignedTimer, EverySecondComesOnceWhateverMomentItStartsAndHoweverLateItComes) {
    InitializeApplication();
    const long long start = (14 * 3600 + 5 * 60 + 9) * 1000LL;
    for (const int startMillisecond : {0, 1, 29, 30, 31, 400, 969, 970, 999}) {
        for (const int lateness : {-15, 0, 10, 16, 100}) {
            SCOPED_TRACE(testing::Message()
                         << "started at ." << startMillisecond << ", each tick " << lateness << " ms against its aim");
            long long now = start + startMillisecond;
            SetNowSource([&] { return At(now); });
            TimerAims aims(1);
            aims.setReal = false; // the ticks are sent below, as late as the case says
            std::vector<LocalTime> read;
            TickingWindow window([&] { read.push_back(Now()); });
            window.Timer.Configure(1000, true);
            window.Timer.Attach(window.Handle());
            window.Timer.SetEnabled(true);
            for (int tick = 0; tick < 20; ++tick) {
                ASSERT_FALSE(aims.delays.empty());
                now += static_cast<long long>(aims.delays.back()) + lateness;
                SendMessageW(window.Handle(), WM_TIMER, window.Timer.Id(), 0);
            }
            window.Timer.SetEnabled(false);
            SetNowSource({});
            ASSERT_EQ(read.size(), 20u);
            for (size_t tick = 0; tick < read.size(); ++tick) {
                EXPECT_EQ(read[tick].second, (10 + static_cast<int>(tick)) % 60)
                    << "tick " << tick << " read " << read[tick].minute << ":" << read[tick].second << "."
                    << read[tick].millisecond;
                if (lateness <= 16) {
                    EXPECT_LT(read[tick].millisecond, 100) << "tick " << tick << ": early in its second";
                }
            }
        }
    }
}

} // namespace
