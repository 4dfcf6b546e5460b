#pragma once

#include "platform/win32/Handles.h"

#include <windows.h>

// Whether anyone can see the window's screen: the display is on and the session is not locked. Windows tells a window
// that asks (RegisterPowerSettingNotification for the console display, Windows 8 and later;
// WTSRegisterSessionNotification for the session); the registrations must end before the window goes.
class ScreenWatch {
public:
    ScreenWatch() = default;
    ScreenWatch(const ScreenWatch&) = delete;
    ScreenWatch& operator=(const ScreenWatch&) = delete;
    ~ScreenWatch();

    void Start(HWND window);
    void Stop();
    bool Seen() const { return displayOn_ && !locked_; }

    // Takes what WM_POWERBROADCAST's PBT_POWERSETTINGCHANGE says of the display.
    void DisplaySettingChanged(const POWERBROADCAST_SETTING& setting);
    // Takes what WM_WTSSESSION_CHANGE says of the session.
    void SessionChanged(WPARAM change);

private:
    HWND window_ = nullptr;
    UniquePowerNotification display_;
    bool sessionWatched_ = false;
    bool displayOn_ = true;
    bool locked_ = false;
};
