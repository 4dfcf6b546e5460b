// The real clock window across a day and the events of a real desktop, driven with a stand-in wall clock: the date
// line at midnight, the wall clock set or jumping, sleep and resume, a display that goes off and a session that is
// locked. Wine sends none of these messages, so the tests send them as Windows does.
#include "DrivenClockTest.h"
#include "ImportPatch.h"
#include "WinTest.h"

#include "platform/win32/LocaleSettings.h"

#include <cstring>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

using namespace wintest;

constexpr GUID kConsoleDisplayState = {0x6fe69556, 0x704a, 0x47a0, {0x8f, 0x24, 0xc2, 0x8d, 0x93, 0x6f, 0xda, 0x47}};

class WallClock : public DrivenClockTest {
protected:
    static std::set<FacePart> Painted(DrivenClock& driven) { return driven.Painted(); }
    // Nothing left over on the window from a face before the one the clock holds.
    static void ExpectNothingStale(DrivenClock& driven) {
        const std::optional<POINT> stale = driven.StaleAt();
        EXPECT_FALSE(stale) << "left over at " << stale->x << ", " << stale->y;
    }

    // The display's state as WM_POWERBROADCAST brings it: 0 off, 1 on, 2 dimmed.
    static LRESULT SendDisplayState(DrivenClock& driven, DWORD state) {
        struct {
            POWERBROADCAST_SETTING setting;
            BYTE rest[sizeof(DWORD)];
        } message{};
        message.setting.PowerSetting = kConsoleDisplayState;
        message.setting.DataLength = sizeof state;
        std::memcpy(message.setting.Data, &state, sizeof state);
        return driven.Send(WM_POWERBROADCAST, PBT_POWERSETTINGCHANGE, reinterpret_cast<LPARAM>(&message.setting));
    }
};

TEST_F(WallClock, TheDateLineTurnsOverAtMidnight) {
    struct Case {
        LocalTime before;
        const wchar_t* dateBefore;
        const wchar_t* dateAfter;
    };
    const Case cases[] = {
        {{2026, 12, 15, 23, 59, 57, 30}, L"15 ч.  12 міс.   2026", L"16 ч.  12 міс.   2026"},
        {{2026, 12, 31, 23, 59, 57, 30}, L"31 ч.  12 міс.   2026", L"01 ч.  01 міс.   2027"},
        {{2028, 2, 28, 23, 59, 57, 30}, L"28 ч.  02 міс.   2028", L"29 ч.  02 міс.   2028"},
    };
    for (const Case& c : cases) {
        DrivenClock driven(c.before);
        driven.Tick();
        driven.Tick(); // 23:59:59
        EXPECT_EQ(driven.ShownFace().date, c.dateBefore);
        EXPECT_EQ(Painted(driven).count(FacePart::DateLine), 0u) << "an unchanged date is not painted again";
        driven.Tick(); // 00:00:00
        EXPECT_EQ(driven.ShownFace().time, L" 00:00:00 ");
        EXPECT_EQ(driven.ShownFace().date, c.dateAfter);
        EXPECT_EQ(Painted(driven).count(FacePart::DateLine), 1u) << "the new date is painted with the tick";
        ExpectNothingStale(driven);
    }
}

// A wall clock set by hand or by a time sync, and a wake from sleep, all show the true time and date at once and aim
// the timer at the next second, without a tick: the dial and the counters count ticks and do not move.
TEST_F(WallClock, ASetClockOrAWakeShowsTheTrueTimeAndDateAtOnceWithoutATick) {
    struct Case {
        const char* name;
        UINT message;
        WPARAM wParam;
    };
    const Case cases[] = {{"WM_TIMECHANGE", WM_TIMECHANGE, 0},
                          {"resumed automatically", WM_POWERBROADCAST, PBT_APMRESUMEAUTOMATIC},
                          {"resumed by the user", WM_POWERBROADCAST, PBT_APMRESUMESUSPEND}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DrivenClock driven({2026, 12, 15, 14, 5, 0, 30});
        for (int i = 0; i < 3; ++i) {
            driven.Tick();
        }
        ASSERT_EQ(driven.ShownFace().dial, 3);
        driven.TickAims().clear();

        driven.SetWallClock({2026, 12, 17, 9, 30, 15, 400});
        driven.Send(c.message, c.wParam);
        EXPECT_EQ(driven.ShownFace().time, L" 09:30:15 ");
        EXPECT_EQ(driven.ShownFace().date, L"17 ч.  12 міс.   2026");
        EXPECT_EQ(Painted(driven), (std::set<FacePart>{FacePart::TimeLine, FacePart::DateLine}))
            << "the time and date lines, and nothing else that shows a value";
        ExpectNothingStale(driven);
        EXPECT_EQ(driven.ShownFace().dial, 3) << "no tick is added";
        EXPECT_EQ(driven.ShownFace().minutes, 0);
        ASSERT_EQ(driven.TickAims().size(), 1u) << "aimed once";
        driven.SetWallClock(DrivenClock::Later(driven.WallClock(), 0, driven.TickAims().front()));
        driven.Send(WM_TIMER, ClockWindow::kTickTimer);
        EXPECT_EQ(driven.ShownFace().time, L" 09:30:16 ") << "the tick, come as aimed, reads the next second";
    }
}

// The chime follows the ticks' readings: a jump forward past a full hour never plays it late, a jump back over one
// lets that hour chime again.
TEST_F(WallClock, AJumpForwardPastTheHourDoesNotChimeLateAndAJumpBackChimesAgain) {
    DrivenClock driven({2026, 12, 15, 13, 59, 57, 30});
    driven.Tick(); // 13:59:58
    driven.SetWallClock({2026, 12, 15, 14, 0, 5, 30});
    driven.Send(WM_TIMECHANGE);
    driven.Tick(); // 14:00:06
    EXPECT_EQ(driven.ShownFace().time, L" 14:00:06 ");

    driven.SetWallClock({2026, 12, 15, 13, 59, 58, 30});
    driven.Send(WM_TIMECHANGE);
    driven.Tick(); // 13:59:59
    driven.Tick(); // 14:00:00
    EXPECT_EQ(driven.Chimes(1), 1) << "14:00 again, once: not at 14:00:06 before it";
}

// While the display is off or the session locked, the ticks go on (time, dial, counters) but nothing is painted;
// once the screen can be seen again, the whole face is painted at once with what the ticks left.
TEST_F(WallClock, NothingIsPaintedWhileNobodyCanSeeTheScreenAndAllOnceTheyCan) {
    struct Case {
        const char* name;
        std::function<void(DrivenClock&)> hide;
        std::function<void(DrivenClock&)> show;
    };
    const Case cases[] = {
        {"display off, then on", [](DrivenClock& d) { SendDisplayState(d, 0); },
         [](DrivenClock& d) { SendDisplayState(d, 1); }},
        {"display off, then dimmed", [](DrivenClock& d) { SendDisplayState(d, 0); },
         [](DrivenClock& d) { SendDisplayState(d, 2); }},
        {"session locked, then unlocked", [](DrivenClock& d) { d.Send(WM_WTSSESSION_CHANGE, WTS_SESSION_LOCK); },
         [](DrivenClock& d) { d.Send(WM_WTSSESSION_CHANGE, WTS_SESSION_UNLOCK); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DrivenClock driven({2026, 12, 15, 14, 5, 0, 30});
        driven.Tick();
        c.hide(driven);
        for (int i = 0; i < 61; ++i) {
            driven.Tick();
            ASSERT_TRUE(driven.Painted().empty()) << "tick " << i;
        }
        EXPECT_EQ(driven.ShownFace().time, L" 14:06:02 ");
        EXPECT_EQ(driven.ShownFace().dial, 2);
        EXPECT_EQ(driven.ShownFace().minutes, 1);

        c.show(driven);
        EXPECT_TRUE(driven.PaintedWholeFace()) << "at once, without waiting for a tick";
        ExpectNothingStale(driven);
        driven.Tick();
        EXPECT_EQ(Painted(driven), (std::set<FacePart>{FacePart::TimeLine, FacePart::SecondsDial}))
            << "and ticks as before";
        ExpectNothingStale(driven);
    }
}

HPOWERNOTIFY WINAPI NoteDisplayWatch(HANDLE, LPCGUID, DWORD);
BOOL WINAPI NoteDisplayUnwatch(HPOWERNOTIFY);
BOOL WINAPI NoteSessionWatch(HWND, DWORD);
BOOL WINAPI NoteSessionUnwatch(HWND);

// What the window asked Windows to tell it, and when it stopped: whether the window still existed then.
struct Watches {
    HANDLE displayWindow = nullptr;
    HWND sessionWindow = nullptr;
    bool displayStoppedWhileWindowLived = false;
    bool sessionStoppedWhileWindowLived = false;
} watches;

HPOWERNOTIFY WINAPI NoteDisplayWatch(HANDLE window, LPCGUID setting, DWORD flags) {
    if (IsEqualGUID(*setting, kConsoleDisplayState) && flags == DEVICE_NOTIFY_WINDOW_HANDLE) {
        watches.displayWindow = window;
    }
    return reinterpret_cast<HPOWERNOTIFY>(&watches);
}
BOOL WINAPI NoteDisplayUnwatch(HPOWERNOTIFY notify) {
    watches.displayStoppedWhileWindowLived =
        notify == reinterpret_cast<HPOWERNOTIFY>(&watches) && IsWindow(static_cast<HWND>(watches.displayWindow));
    return TRUE;
}
BOOL WINAPI NoteSessionWatch(HWND window, DWORD) {
    watches.sessionWindow = window;
    return TRUE;
}
BOOL WINAPI NoteSessionUnwatch(HWND window) {
    watches.sessionStoppedWhileWindowLived = window == watches.sessionWindow && IsWindow(window);
    return TRUE;
}

TEST_F(WallClock, TheWindowAsksForTheDisplayAndSessionAndStopsBeforeItGoes) {
    ImportPatch display("RegisterPowerSettingNotification", reinterpret_cast<void*>(&NoteDisplayWatch));
    ImportPatch displayEnd("UnregisterPowerSettingNotification", reinterpret_cast<void*>(&NoteDisplayUnwatch));
    LookupPatch session("WTSRegisterSessionNotification", reinterpret_cast<void*>(&NoteSessionWatch));
    LookupPatch sessionEnd("WTSUnRegisterSessionNotification", reinterpret_cast<void*>(&NoteSessionUnwatch));
    watches = {};
    HWND window = nullptr;
    {
        DrivenClock driven;
        window = driven.Window();
        EXPECT_EQ(watches.displayWindow, window);
        EXPECT_EQ(watches.sessionWindow, window);
    }
    EXPECT_FALSE(IsWindow(window));
    EXPECT_TRUE(watches.displayStoppedWhileWindowLived);
    EXPECT_TRUE(watches.sessionStoppedWhileWindowLived);
}

} // namespace
