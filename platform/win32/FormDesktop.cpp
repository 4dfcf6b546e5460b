#include "platform/win32/FormDesktop.h"

#include "platform/win32/Monitors.h"

namespace {

// The one timer of the form's window that the desktop uses.
constexpr UINT_PTR kDesktopCheckTimer = 1;
// How long after the last of a burst of desktop changes the form looks where it is: Windows sends several (the mode,
// the work area, the resolution) for one change of the screen.
constexpr UINT kDesktopSettleMs = 250;

bool HighContrastOn() {
    HIGHCONTRASTW contrast{};
    contrast.cbSize = sizeof contrast;
    return SystemParametersInfoW(SPI_GETHIGHCONTRAST, sizeof contrast, &contrast, 0) &&
           (contrast.dwFlags & HCF_HIGHCONTRASTON) != 0;
}

} // namespace

void FormDesktop::Start(HWND window, bool stayOnTop) {
    window_ = window;
    stayOnTop_ = stayOnTop;
    highContrast_ = HighContrastOn();
    screen_.Start(window);
    taskbarCreated_ = RegisterWindowMessageW(L"TaskbarCreated");
}

LRESULT FormDesktop::PowerBroadcast(WPARAM event, LPARAM setting) {
    if (event == PBT_APMRESUMEAUTOMATIC || event == PBT_APMRESUMESUSPEND) {
        listener_.WallClockJumped(); // the time asleep has passed on the wall clock
    } else if (event == PBT_POWERSETTINGCHANGE && setting != 0) {
        const bool seen = screen_.Seen();
        screen_.DisplaySettingChanged(*reinterpret_cast<const POWERBROADCAST_SETTING*>(setting));
        RepaintIfSeenAgain(seen);
    }
    return TRUE;
}

LRESULT FormDesktop::SessionChange(WPARAM change) {
    const bool seen = screen_.Seen();
    screen_.SessionChanged(change);
    RepaintIfSeenAgain(seen);
    return 0;
}

void FormDesktop::RepaintIfSeenAgain(bool seenBefore) {
    if (!seenBefore && screen_.Seen()) {
        listener_.SeenAgain();
    }
}

void FormDesktop::SettingChange(WPARAM action) {
    if (action == SPI_SETWORKAREA) {
        CheckSoon();
    }
    FollowContrast();
}

// The system's colours have changed: the face is drawn in some of them (and in high contrast in nothing else).
void FormDesktop::SysColorChange() {
    FollowContrast();
}

void FormDesktop::FollowContrast() {
    const bool on = HighContrastOn();
    if (on != highContrast_) {
        highContrast_ = on;
        listener_.ContrastChanged();
    }
}

bool FormDesktop::Timer(UINT_PTR id) {
    if (id != kDesktopCheckTimer) {
        return false;
    }
    KillTimer(window_, kDesktopCheckTimer);
    KeepInView();
    PutOnTopAgain();
    return true;
}

bool FormDesktop::TaskbarCreated(UINT message) {
    if (message != taskbarCreated_ || taskbarCreated_ == 0) {
        return false;
    }
    PutOnTopAgain();
    return true;
}

void FormDesktop::NoteWhereItIs() {
    whollyVisible_ = IsWhollyVisible(WindowRect(window_));
}

void FormDesktop::CheckSoon() {
    SetTimer(window_, kDesktopCheckTimer, kDesktopSettleMs, nullptr); // set again, it starts again
}

// A form that was wholly visible and no longer is comes back the shortest way; one that lies wholly off every
// monitor, too; one still wholly visible, or one its user left partly off the screen, stays where it is.
void FormDesktop::KeepInView() {
    const RECT now = WindowRect(window_);
    if (!IsWhollyVisible(now) && (whollyVisible_ || !IsOnAnyMonitor(now))) {
        const RECT inView = IntoNearestWorkArea(now);
        SetWindowPos(window_, nullptr, inView.left, inView.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    NoteWhereItIs();
}

void FormDesktop::PutOnTopAgain() {
    if (stayOnTop_) {
        SetWindowPos(window_, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }
}
