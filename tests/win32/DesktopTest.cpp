// The clock on a desktop that changes under it: Wine sends none of these messages on its own when a test needs them, so
// the tests send them as Windows does, with the clock put where a changed desktop would leave it.
#include "ImportPatch.h"
#include "TimerAims.h"
#include "WinTest.h"

#include "platform/win32/Monitors.h"
#include "ui/ClockWindow.h"

#include <functional>
#include <string>

#include <gtest/gtest.h>

namespace {

using namespace wintest;

// The clock's calls of SetWindowPos while it lives: those that move the window, and those that put it on top, which
// the clock does when it has looked where it is after a change of the desktop.
class Placements {
public:
    Placements() : patch_("SetWindowPos", reinterpret_cast<void*>(&Note)) { current = this; }
    ~Placements() { current = nullptr; }
    int moves = 0;
    int onTop = 0;

private:
    static BOOL WINAPI Note(HWND window, HWND after, int x, int y, int cx, int cy, UINT flags) {
        current->moves += (flags & SWP_NOMOVE) == 0;
        current->onTop += after == HWND_TOPMOST;
        return current->patch_.Original<decltype(&SetWindowPos)>()(window, after, x, y, cx, cy, flags);
    }
    static inline Placements* current = nullptr;
    ImportPatch patch_;
};

// Runs the message loop until the condition holds or thirty seconds have passed; whether it held.
bool PumpUntil(const std::function<bool()>& condition) {
    const DWORD start = GetTickCount();
    MSG message;
    while (!condition()) {
        if (GetTickCount() - start > 30000) {
            return false;
        }
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            DispatchMessageW(&message);
        }
    }
    return true;
}

class Desktop : public ::testing::Test {
protected:
    static void SetUpTestSuite() { InitializeApplication(); }

    // Shown at a place (where the clock notes whether it is wholly in view), then left at another by the desktop.
    void ShownAtThenLeftAt(POINT shown, POINT left) {
        SetWindowPos(clock_.Handle(), nullptr, shown.x, shown.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        clock_.Show();
        SetWindowPos(clock_.Handle(), nullptr, left.x, left.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }

    // What Windows sends for one change of the screen: the mode, the work area, and again.
    void BurstOfChanges() {
        for (int i = 0; i < 2; ++i) {
            SendMessageW(clock_.Handle(), WM_DISPLAYCHANGE, 32, MAKELPARAM(1024, 768));
            SendMessageW(clock_.Handle(), WM_SETTINGCHANGE, SPI_SETWORKAREA, 0);
        }
    }

    POINT Where() const {
        const RECT at = WindowRect(clock_.Handle());
        return POINT{at.left, at.top};
    }

    ClockWindow clock_;
};

TEST_F(Desktop, AClockThatWasWhollyInViewComesBackTheShortestWayOnceForABurst) {
    struct Case {
        const char* name;
        POINT shown;
        POINT left;
        POINT expected;
    };
    const Case cases[] = {
        {"off the right and bottom", {850, 600}, {2000, 1500}, {1024 - 134, 768 - 98}},
        {"partly off the bottom", {100, 600}, {100, 700}, {100, 768 - 98}},
        {"off the left", {10, 300}, {-500, 300}, {0, 300}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ShownAtThenLeftAt(c.shown, c.left);
        Placements placements;
        BurstOfChanges();
        EXPECT_TRUE(PumpUntil([&] { return placements.onTop > 0; })) << "the clock has looked where it is";
        EXPECT_EQ(Where().x, c.expected.x);
        EXPECT_EQ(Where().y, c.expected.y);
        EXPECT_EQ(placements.moves, 1) << "one move for the burst";
        EXPECT_EQ(placements.onTop, 1) << "one look";
    }
}

// Where Windows sets no timer to gather the burst (out of its quota), the clock looks at once, at each change: a clock
// the changes left off the screen comes back all the same, and no box is shown for the timer it can do without.
TEST_F(Desktop, WhereNoTimerCanGatherTheBurstTheClockLooksAtOnce) {
    ShownAtThenLeftAt({850, 600}, {2000, 1500});
    TimerAims aims(ClockWindow::kDesktopSettledTimer);
    aims.refuse = true;
    Placements placements;
    std::wstring boxText;
    const BoxAnswerer answerer(L"Час - Лумвар", boxText);
    BurstOfChanges();
    ASSERT_FALSE(aims.delays.empty()) << "the timer was asked for";
    EXPECT_EQ(Where().x, 1024 - 134) << "back in view, without waiting for a timer";
    EXPECT_EQ(Where().y, 768 - 98);
    EXPECT_EQ(placements.moves, 1) << "moved once: in view, the looks after the first leave it";
    EXPECT_EQ(placements.onTop, static_cast<int>(aims.delays.size())) << "a look for each change";
    EXPECT_EQ(boxText, L"") << "no box: one would have shown inside the messages sent";
}

TEST_F(Desktop, AClockItsUserLeftPartlyOffTheScreenStaysUnlessItIsOffEveryMonitor) {
    ShownAtThenLeftAt({-50, 300}, {-60, 300});
    {
        Placements placements;
        BurstOfChanges();
        EXPECT_TRUE(PumpUntil([&] { return placements.onTop > 0; })) << "the clock has looked where it is";
        EXPECT_EQ(placements.moves, 0);
        EXPECT_EQ(Where().x, -60);
    }
    SetWindowPos(clock_.Handle(), nullptr, -5000, 300, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    BurstOfChanges();
    EXPECT_TRUE(PumpUntil([&] { return Where().x == 0 && Where().y == 300; })) << Where().x << ", " << Where().y;
}

// The clock's window is owned (by the hidden window that keeps it off the taskbar), and under Wine 8 HWND_NOTOPMOST
// does not take it out of the top-most band: what is seen is the clock putting itself on top again.
TEST_F(Desktop, ATaskbarThatRestartsOrADisplayChangePutsTheClockOnTopAgain) {
    clock_.Show();
    const UINT taskbarCreated = RegisterWindowMessageW(L"TaskbarCreated");
    const std::function<void()> changes[] = {
        [&] { SendMessageW(clock_.Handle(), taskbarCreated, 0, 0); },
        [&] { SendMessageW(clock_.Handle(), WM_DISPLAYCHANGE, 32, MAKELPARAM(1024, 768)); },
    };
    for (const auto& change : changes) {
        Placements placements;
        change();
        EXPECT_TRUE(PumpUntil([&] { return placements.onTop > 0; }));
        EXPECT_TRUE(GetWindowLongW(clock_.Handle(), GWL_EXSTYLE) & WS_EX_TOPMOST);
    }
}

} // namespace
