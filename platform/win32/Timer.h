#pragma once

#include "platform/core/Controls.h"
#include "platform/win32/Window.h"

// A timer delivering OnTimer on the GUI thread through its own message-only window.
class TTimer : public TObject, private MessageWindow {
public:
    TTimer();
    ~TTimer() override;
    TTimer(const TTimer&) = delete;
    TTimer& operator=(const TTimer&) = delete;

    TNotifyEvent OnTimer;

    // With a one-second interval the timer may be aligned to the wall clock: each tick then falls just after a
    // full second, so a clock driven by it shows every second once and on time.
    void Configure(unsigned intervalMs, bool alignToWallClockSeconds);
    void SetEnabled(bool enabled);
    // Aims an enabled timer afresh from now, as when it was enabled: after the wall clock has jumped.
    void Restart();

    // Milliseconds from a wall-clock reading at `millisecond` within its second to just after the next second.
    static unsigned DelayToNextSecond(int millisecond);

private:
    using SetCoalescableTimerFunction = UINT_PTR(WINAPI*)(HWND, UINT_PTR, UINT, TIMERPROC, ULONG);

    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    bool Aim();
    [[noreturn]] void RaiseAimError() const;
    void Arm();
    void Fire();

    unsigned interval_ = 1000;
    bool aligned_ = false;
    bool enabled_ = false;
    SetCoalescableTimerFunction setCoalescable_; // Windows 8 and later
};
