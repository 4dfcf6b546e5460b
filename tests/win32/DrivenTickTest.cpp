// The real clock window, driven tick by tick with a stand-in wall clock.
#include "DrivenClockTest.h"
#include "ImportPatch.h"
#include "WinTest.h"

#include "platform/win32/LocaleSettings.h"

#include <shellapi.h>

#include <set>

#include <gtest/gtest.h>

namespace {

using namespace wintest;

class DrivenTicks : public DrivenClockTest {
protected:
    static void SetUpTestSuite() {
        DrivenClockTest::SetUpTestSuite();
        guiobjects::Install();
    }
};

// A tick copies onto the window the time line and the dial, and of what shows a value nothing else; and afterwards
// the window shows the face of that tick whole, nothing left of the one before.
TEST_F(DrivenTicks, ATickRepaintsOnlyTheTimeLineAndTheDial) {
    DrivenClock driven;
    EXPECT_EQ(driven.StaleAt(), std::nullopt) << "the face as shown";
    for (int tick = 0; tick < 3; ++tick) {
        driven.Tick();
        EXPECT_EQ(driven.Painted(), (std::set<FacePart>{FacePart::TimeLine, FacePart::SecondsDial})) << tick;
        EXPECT_FALSE(driven.PaintedWholeFace());
        const std::optional<POINT> stale = driven.StaleAt();
        EXPECT_FALSE(stale) << "left over at " << stale->x << ", " << stale->y;
    }
}

// The face shows the time from the moment the window is shown, not the design's text until the first tick.
TEST_F(DrivenTicks, TheFirstFaceShowsTheTime) {
    DrivenClock driven({2026, 12, 15, 9, 41, 7, 30}); // shown as the clock is
    EXPECT_EQ(driven.ShownFace().time, L" 09:41:07 ");
    EXPECT_EQ(driven.ShownFace().dial, 0) << "the dial counts ticks only";
}

// The first two chimes make the multimedia system set up what it keeps for playing (64 KB of memory, once); from
// then on an hour of ticks and its chime leave the clock holding exactly what it held.
TEST_F(DrivenTicks, ThreeHoursOfTicksChimeEachHourCountTheHoursAndHoldNothingMore) {
    DrivenClock driven;
    DrivenClock::Holdings afterSecondHour;
    for (int tick = 1; tick <= 3 * 3600; ++tick) {
        driven.Tick();
        if (tick == 2 * 3600) {
            ASSERT_EQ(driven.Chimes(2), 2) << "at 01:00:00 and 02:00:00";
            afterSecondHour = DrivenClock::Now();
        }
    }
    EXPECT_EQ(driven.Chimes(3), 3) << "and at 03:00:00";
    const DrivenClock::Holdings afterThirdHour = DrivenClock::Now();
    EXPECT_EQ(TextOf(LayoutOf(FacePart::HourCounter), driven.ShownFace()), L"3");
    EXPECT_EQ(TextOf(LayoutOf(FacePart::MinuteCounter), driven.ShownFace()), L"0");
    EXPECT_EQ(driven.ShownFace().time, L" 03:00:00 ");
    // Counted from the calls that make and free them: Wine answers 0 to GetGuiResources (scripts/bench prints it).
    EXPECT_GT(afterThirdHour.gdi, 0);
    EXPECT_EQ(afterThirdHour.gdi, afterSecondHour.gdi) << "GDI objects made in a tick are freed in it";
    EXPECT_EQ(afterThirdHour.user, afterSecondHour.user);
    EXPECT_GT(afterThirdHour.privateBytes, 0u);
    EXPECT_EQ(afterThirdHour.privateBytes, afterSecondHour.privateBytes) << "an hour uses no more memory";
}

// What Windows says of the user now, as a stand-in of the shell's answer (Wine's is always the same).
QUERY_USER_NOTIFICATION_STATE notificationState = QUNS_ACCEPTS_NOTIFICATIONS;
HRESULT WINAPI SHQueryUserNotificationStateStandIn(QUERY_USER_NOTIFICATION_STATE* state) {
    *state = notificationState;
    return S_OK;
}

// An hour when the user must not be disturbed passes without the chime, and is not chimed late; the next hour that
// accepts notifications chimes.
TEST_F(DrivenTicks, NoChimeWhileTheUserMustNotBeDisturbed) {
    LookupPatch standIn("SHQueryUserNotificationState", reinterpret_cast<void*>(&SHQueryUserNotificationStateStandIn));
    DrivenClock driven;
    int hour = 0;
    auto tickIntoNextHour = [&](QUERY_USER_NOTIFICATION_STATE state) {
        notificationState = state;
        ++hour;
        driven.SetWallClock({2026, 12, 15, hour - 1, 59, 58, 30});
        driven.Tick(); // hh:59:59
        driven.Tick(); // (hh + 1):00:00
        driven.Tick();
    };
    for (const auto quiet : {QUNS_BUSY, QUNS_RUNNING_D3D_FULL_SCREEN, QUNS_PRESENTATION_MODE, QUNS_QUIET_TIME}) {
        tickIntoNextHour(quiet);
    }
    tickIntoNextHour(QUNS_ACCEPTS_NOTIFICATIONS);
    tickIntoNextHour(QUNS_ACCEPTS_NOTIFICATIONS);
    // Each play ends in one notification, a cut-short one too; the quiet hours' would have come before the last.
    EXPECT_EQ(driven.Chimes(2), 2) << "the two hours that accept notifications chime, and they alone";
    notificationState = QUNS_ACCEPTS_NOTIFICATIONS;
}

} // namespace
