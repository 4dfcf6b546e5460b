#include "desktop/ScreenWatch.h"

#include "platform/win32/SystemLibrary.h"

#include <cstring>

namespace {

// GUID_CONSOLE_DISPLAY_STATE: the console's display, whose data is 0 while it is off, 1 on and 2 dimmed.
constexpr GUID kConsoleDisplayState = {0x6fe69556, 0x704a, 0x47a0, {0x8f, 0x24, 0xc2, 0x8d, 0x93, 0x6f, 0xda, 0x47}};
constexpr DWORD kDisplayOff = 0;
constexpr DWORD kNotifyForThisSession = 0; // NOTIFY_FOR_THIS_SESSION

// The session notifications come from wtsapi32.dll, which is not always loaded from the system folder: looked up.
using RegisterSession = BOOL(WINAPI*)(HWND, DWORD);
using UnregisterSession = BOOL(WINAPI*)(HWND);

} // namespace

ScreenWatch::~ScreenWatch() {
    Stop();
}

void ScreenWatch::Start(HWND window) {
    window_ = window;
    display_.Reset(RegisterPowerSettingNotification(window, &kConsoleDisplayState, DEVICE_NOTIFY_WINDOW_HANDLE));
    if (const auto watch = SystemFunction<RegisterSession>(L"wtsapi32.dll", "WTSRegisterSessionNotification")) {
        sessionWatched_ = watch(window, kNotifyForThisSession) != FALSE;
    }
}

void ScreenWatch::Stop() {
    display_.Reset();
    if (sessionWatched_) {
        if (const auto stop = SystemFunction<UnregisterSession>(L"wtsapi32.dll", "WTSUnRegisterSessionNotification")) {
            stop(window_);
        }
        sessionWatched_ = false;
    }
}

void ScreenWatch::DisplaySettingChanged(const POWERBROADCAST_SETTING& setting) {
    if (std::memcmp(&setting.PowerSetting, &kConsoleDisplayState, sizeof(GUID)) == 0 &&
        setting.DataLength >= sizeof(DWORD)) {
        DWORD state = 0;
        std::memcpy(&state, setting.Data, sizeof state);
        displayOn_ = state != kDisplayOff; // a dimmed display is still seen
    }
}

void ScreenWatch::SessionChanged(WPARAM change) {
    if (change == WTS_SESSION_LOCK) {
        locked_ = true;
    } else if (change == WTS_SESSION_UNLOCK) {
        locked_ = false;
    }
}
