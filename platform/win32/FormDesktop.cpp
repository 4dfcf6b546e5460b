// What the form does about the desktop around it: monitors, screen modes and work areas that change, a taskbar that
// restarts, a display that goes off, a session that is locked, high contrast turned on or off.
#include "platform/win32/Form.h"

#include "platform/win32/Monitors.h"
#include "platform/win32/OSError.h"

namespace {

constexpr UINT_PTR kDesktopCheckTimer = 1;
// How long after the last of a burst of desktop changes the form looks where it is: Windows sends several (the mode,
// the work area, the resolution) for one change of the screen.
constexpr UINT kDesktopSettleMs = 250;

RECT WindowRect(HWND window) {
    RECT rect{};
    GetWindowRect(window, &rect);
    return rect;
}

} // namespace

LRESULT TForm::WMPowerBroadcast(WPARAM event, LPARAM setting) {
    if (event == PBT_APMRESUMEAUTOMATIC || event == PBT_APMRESUMESUSPEND) {
        WallClockChanged(); // the time asleep has passed on the wall clock
    } else if (event == PBT_POWERSETTINGCHANGE && setting != 0) {
        const bool seen = screen_.Seen();
        screen_.DisplaySettingChanged(*reinterpret_cast<const POWERBROADCAST_SETTING*>(setting));
        RepaintIfSeenAgain(seen);
    }
    return TRUE;
}

LRESULT TForm::WMSessionChange(WPARAM change) {
    const bool seen = screen_.Seen();
    screen_.SessionChanged(change);
    RepaintIfSeenAgain(seen);
    return 0;
}

void TForm::RepaintIfSeenAgain(bool seenBefore) {
    if (!seenBefore && screen_.Seen()) {
        InvalidateRect(Handle(), nullptr, FALSE);
        UpdateWindow(Handle());
    }
}

LRESULT TForm::WMDisplayChange(WPARAM, LPARAM) {
    CheckDesktopSoon();
    return 0;
}

LRESULT TForm::WMSettingChange(WPARAM action, LPARAM area) {
    if (action == SPI_SETWORKAREA) {
        CheckDesktopSoon();
    }
    FollowContrast();
    return DefaultHandling(WM_SETTINGCHANGE, action, area);
}

// The system's colours have changed: the face is drawn in some of them (and in high contrast in nothing else).
LRESULT TForm::WMSysColorChange() {
    FollowContrast();
    InvalidateRect(Handle(), nullptr, FALSE);
    return 0;
}

bool TForm::HighContrastOn() {
    HIGHCONTRASTW contrast{};
    contrast.cbSize = sizeof contrast;
    return SystemParametersInfoW(SPI_GETHIGHCONTRAST, sizeof contrast, &contrast, 0) &&
           (contrast.dwFlags & HCF_HIGHCONTRASTON) != 0;
}

void TForm::FollowContrast() {
    const bool on = HighContrastOn();
    if (on == highContrast_) {
        return;
    }
    highContrast_ = on;
    painter_.SetHighContrast(on);
    SetOpacity();
    InvalidateRect(Handle(), nullptr, FALSE);
}

void TForm::SetOpacity() {
    if (GetWindowLongW(Handle(), GWL_EXSTYLE) & WS_EX_LAYERED) {
        const BYTE alpha = highContrast_ ? 255 : static_cast<BYTE>(design_.AlphaBlendValue);
        CheckOS(SetLayeredWindowAttributes(Handle(), 0, alpha, LWA_ALPHA), L"SetLayeredWindowAttributes");
    }
}

LRESULT TForm::WMTimer(WPARAM id, LPARAM procedure) {
    if (id != kDesktopCheckTimer) {
        return DefaultHandling(WM_TIMER, id, procedure);
    }
    KillTimer(Handle(), kDesktopCheckTimer);
    KeepInView();
    PutOnTopAgain();
    return 0;
}

// Explorer has restarted, and with it the taskbar, which is top-most too.
LRESULT TForm::WMTaskbarCreated() {
    PutOnTopAgain();
    return 0;
}

void TForm::NoteWhereItIs() {
    whollyVisible_ = IsWhollyVisible(WindowRect(Handle()));
}

void TForm::CheckDesktopSoon() {
    SetTimer(Handle(), kDesktopCheckTimer, kDesktopSettleMs, nullptr); // set again, it starts again
}

// A form that was wholly visible and no longer is comes back the shortest way; one that lies wholly off every
// monitor, too; one still wholly visible, or one its user left partly off the screen, stays where it is.
void TForm::KeepInView() {
    const RECT now = WindowRect(Handle());
    if (!IsWhollyVisible(now) && (whollyVisible_ || !IsOnAnyMonitor(now))) {
        const RECT inView = IntoNearestWorkArea(now);
        SetWindowPos(Handle(), nullptr, inView.left, inView.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    NoteWhereItIs();
}

void TForm::PutOnTopAgain() {
    if (design_.StayOnTop) {
        SetWindowPos(Handle(), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }
}
