#pragma once

#include <windows.h>

// A timer of a window: each tick comes to that window as WM_TIMER with the timer's id, and the window hands it to
// Fire. With a one-second interval it may be aligned to the wall clock: each tick then falls just after a full second,
// so a clock driven by it shows every second once and on time.
class WindowTimer {
public:
    explicit WindowTimer(UINT_PTR id);
    ~WindowTimer();
    WindowTimer(const WindowTimer&) = delete;
    WindowTimer& operator=(const WindowTimer&) = delete;

    UINT_PTR Id() const { return id_; }
    void Configure(unsigned intervalMs, bool alignToWallClockSeconds);
    // The window the ticks come to; an enabled timer starts now. A timer that cannot be set raises EOSError.
    void Attach(HWND window);
    void SetEnabled(bool enabled);
    // Aims an enabled timer afresh from now, as when it was enabled: after the wall clock has jumped.
    void Restart();

    // One tick: the next one aimed first, so that a slow or failing tick cannot stop the timer; then the tick. An aim
    // that fails leaves the timer as it was, so the tick still runs, and is raised after it.
    template <typename Tick> void Fire(Tick&& tick) {
        const DWORD aimError = AimNext();
        tick();
        RaiseIfMissed(aimError);
    }

private:
    using SetCoalescableTimerFunction = UINT_PTR(WINAPI*)(HWND, UINT_PTR, UINT, TIMERPROC, ULONG);

    bool Aim();
    void Arm();
    DWORD AimNext();
    void RaiseIfMissed(DWORD aimError) const;
    [[noreturn]] void RaiseAimError() const;

    UINT_PTR id_;
    HWND window_ = nullptr;
    unsigned interval_ = 1000;
    bool aligned_ = false;
    bool enabled_ = false;
    SetCoalescableTimerFunction setCoalescable_; // Windows 8 and later
};
