#include "desktop/DesktopWatch.h"

#include "platform/win32/Monitors.h"
#include "platform/win32/SystemLibrary.h"

#include <algorithm>
#include <vector>

namespace {

// How long after the last of a burst of desktop changes the window looks where it is: Windows sends several (the mode,
// the work area, the resolution) for one change of the screen.
constexpr UINT kDesktopSettleMs = 250;

bool HighContrastOn() {
    HIGHCONTRASTW contrast{};
    contrast.cbSize = sizeof contrast;
    return SystemParametersInfoW(SPI_GETHIGHCONTRAST, sizeof contrast, &contrast, 0) &&
           (contrast.dwFlags & HCF_HIGHCONTRASTON) != 0;
}

// The windows that follow the foreground: a win event comes with its hook's handle, not with a window.
std::vector<DesktopWatch*>& Followers() {
    static std::vector<DesktopWatch*> followers;
    return followers;
}

constexpr DWORD kWinEventFlags = WINEVENT_OUTOFCONTEXT | WINEVENT_SKIPOWNPROCESS;
constexpr DWORD kDwmCloaked = 14; // DWMWA_CLOAKED

// The desktop's and the shell's own windows, which cover a monitor without being a program in full screen.
bool IsShellWindow(HWND window) {
    if (window == GetDesktopWindow() || window == GetShellWindow()) {
        return true;
    }
    wchar_t name[32] = {};
    GetClassNameW(window, name, 32);
    for (const wchar_t* shell : {L"Progman", L"WorkerW", L"Shell_TrayWnd", L"Shell_SecondaryTrayWnd"}) {
        if (lstrcmpW(name, shell) == 0) {
            return true;
        }
    }
    return false;
}

// A window Windows keeps out of sight (on another virtual desktop, say) though it counts as shown.
bool IsCloaked(HWND window) {
    using GetAttribute = HRESULT(WINAPI*)(HWND, DWORD, void*, DWORD);
    static const auto get = SystemFunction<GetAttribute>(L"dwmapi.dll", "DwmGetWindowAttribute");
    DWORD cloaked = 0;
    return get != nullptr && SUCCEEDED(get(window, kDwmCloaked, &cloaked, sizeof cloaked)) && cloaked != 0;
}

// Whether a window's client area covers the whole monitor that another window is on.
bool CoversMonitorOf(HWND window, HWND other) {
    if (window == nullptr || !IsWindowVisible(window) || IsIconic(window) || IsShellWindow(window) ||
        IsCloaked(window)) {
        return false;
    }
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    RECT client{};
    if (!GetMonitorInfoW(MonitorFromWindow(other, MONITOR_DEFAULTTONEAREST), &monitor) ||
        !GetClientRect(window, &client)) {
        return false;
    }
    MapWindowPoints(window, nullptr, reinterpret_cast<POINT*>(&client), 2);
    const RECT& area = monitor.rcMonitor;
    return client.left <= area.left && client.top <= area.top && client.right >= area.right &&
           client.bottom >= area.bottom;
}

} // namespace

void DesktopWatch::Start(HWND window, UINT_PTR settleTimer) {
    window_ = window;
    settleTimer_ = settleTimer;
    highContrast_ = HighContrastOn();
    screen_.Start(window);
    taskbarCreated_ = RegisterWindowMessageW(L"TaskbarCreated");
    foregroundHook_.Reset(
        SetWinEventHook(EVENT_SYSTEM_FOREGROUND, EVENT_SYSTEM_FOREGROUND, nullptr, WinEvent, 0, 0, kWinEventFlags));
    Followers().push_back(this);
}

void DesktopWatch::Stop() {
    screen_.Stop();
    foregroundHook_.Reset();
    foregroundMoves_.Reset();
    auto& followers = Followers();
    followers.erase(std::remove(followers.begin(), followers.end(), this), followers.end());
}

void CALLBACK DesktopWatch::WinEvent(HWINEVENTHOOK hook, DWORD event, HWND window, LONG object, LONG, DWORD, DWORD) {
    for (DesktopWatch* follower : Followers()) {
        if (hook == follower->foregroundHook_.Get() || hook == follower->foregroundMoves_.Get()) {
            follower->ForegroundEvent(hook, event, window, object);
            return;
        }
    }
}

void DesktopWatch::ForegroundEvent(HWINEVENTHOOK hook, DWORD event, HWND window, LONG object) {
    if (hook == foregroundHook_.Get()) {
        FollowForeground();
        return;
    }
    if (object != OBJID_WINDOW || window != foreground_) {
        return;
    }
    if (event == EVENT_OBJECT_DESTROY || event == EVENT_OBJECT_HIDE) {
        foreground_ = nullptr; // gone: the next window to take the foreground says so
        StepAside(false);
    } else if (event == EVENT_OBJECT_LOCATIONCHANGE || event == EVENT_OBJECT_SHOW) {
        StepAside(CoversMonitorOf(foreground_, window_));
    }
}

void DesktopWatch::FollowForeground() {
    if (!foregroundHook_) {
        return;
    }
    const HWND foreground = GetForegroundWindow();
    if (foreground != foreground_) {
        foreground_ = foreground;
        foregroundMoves_.Reset();
        DWORD process = 0;
        const DWORD thread = foreground != nullptr ? GetWindowThreadProcessId(foreground, &process) : 0;
        if (thread != 0 && process != GetCurrentProcessId()) {
            // The events of the foreground's own thread; where Windows cannot hook one thread's (Wine), every
            // thread's, of which only the foreground's count.
            foregroundMoves_.Reset(SetWinEventHook(EVENT_OBJECT_DESTROY, EVENT_OBJECT_LOCATIONCHANGE, nullptr, WinEvent,
                                                   process, thread, kWinEventFlags));
            if (!foregroundMoves_) {
                foregroundMoves_.Reset(SetWinEventHook(EVENT_OBJECT_DESTROY, EVENT_OBJECT_LOCATIONCHANGE, nullptr,
                                                       WinEvent, 0, 0, kWinEventFlags));
            }
        }
    }
    StepAside(CoversMonitorOf(foreground_, window_));
}

// Out of sight, or back on top where it was: hidden rather than put below the full-screen window, which Windows and
// Wine both carry out alike whatever else is top-most.
void DesktopWatch::StepAside(bool aside) {
    if (aside == steppedAside_) {
        return;
    }
    steppedAside_ = aside;
    if (aside) {
        ShowWindow(window_, SW_HIDE);
    } else {
        ShowWindow(window_, SW_SHOWNOACTIVATE);
        PutOnTopAgain();
    }
}

DesktopWatch::Change DesktopWatch::PowerBroadcast(WPARAM event, LPARAM setting) {
    if (event == PBT_APMRESUMEAUTOMATIC || event == PBT_APMRESUMESUSPEND) {
        return Change::Resumed;
    }
    if (event == PBT_POWERSETTINGCHANGE && setting != 0) {
        const bool seen = screen_.Seen();
        screen_.DisplaySettingChanged(*reinterpret_cast<const POWERBROADCAST_SETTING*>(setting));
        return SeenAgainAfter(seen);
    }
    return Change::None;
}

DesktopWatch::Change DesktopWatch::SessionChange(WPARAM change) {
    const bool seen = screen_.Seen();
    screen_.SessionChanged(change);
    return SeenAgainAfter(seen);
}

DesktopWatch::Change DesktopWatch::SeenAgainAfter(bool seenBefore) const {
    return !seenBefore && screen_.Seen() ? Change::SeenAgain : Change::None;
}

DesktopWatch::Change DesktopWatch::SettingChange(WPARAM action) {
    if (action == SPI_SETWORKAREA) {
        CheckSoon();
    }
    return FollowContrast();
}

// The system's colours have changed: the face is drawn in some of them (and in high contrast in nothing else).
DesktopWatch::Change DesktopWatch::SysColorChange() {
    return FollowContrast();
}

DesktopWatch::Change DesktopWatch::FollowContrast() {
    const bool on = HighContrastOn();
    if (on == highContrast_) {
        return Change::None;
    }
    highContrast_ = on;
    return Change::ContrastChanged;
}

void DesktopWatch::Settled() {
    KillTimer(window_, settleTimer_);
    KeepInView();
    PutOnTopAgain();
}

void DesktopWatch::TaskbarCreated() {
    PutOnTopAgain();
}

void DesktopWatch::NoteWhereItIs() {
    whollyVisible_ = IsWhollyVisible(WindowRect(window_));
}

// Set again, the timer starts again: a burst of changes leads to one look, once it is over. Where no timer can be set,
// the look is taken now (each change of the burst then looks), so that a clock a change left off the screen still
// comes back; nothing is shown, as the clock does as well without the timer.
void DesktopWatch::CheckSoon() {
    if (SetTimer(window_, settleTimer_, kDesktopSettleMs, nullptr) == 0) {
        Settled();
    }
}

void DesktopWatch::KeepInView() {
    const RECT now = WindowRect(window_);
    if (!IsWhollyVisible(now) && (whollyVisible_ || !IsOnAnyMonitor(now))) {
        const RECT inView = IntoNearestWorkArea(now);
        SetWindowPos(window_, nullptr, inView.left, inView.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    NoteWhereItIs();
}

void DesktopWatch::PutOnTopAgain() {
    SetWindowPos(window_, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}
