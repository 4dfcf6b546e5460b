#include "platform/win32/Timer.h"

#include "platform/core/Clock.h"
#include "platform/win32/OSError.h"
#include "platform/win32/SystemLibrary.h"

namespace {

// How long after a full second an aligned tick is due: enough to stay clear of the second's start even with
// the system timer's coarse resolution.
constexpr unsigned kAfterSecondMargin = 30;
// How much later than aimed Windows may let an aligned tick come, to wake the machine for it together with others.
constexpr ULONG kCoalescingTolerance = 10;

// Milliseconds from a wall-clock reading at `millisecond` within its second to just after the next second.
unsigned DelayToNextSecond(int millisecond) {
    return 1000u - static_cast<unsigned>(millisecond % 1000) + kAfterSecondMargin;
}

} // namespace

WindowTimer::WindowTimer(UINT_PTR id)
    : id_(id), setCoalescable_(SystemFunction<SetCoalescableTimerFunction>(L"user32.dll", "SetCoalescableTimer")) {}

WindowTimer::~WindowTimer() {
    if (window_ != nullptr) {
        KillTimer(window_, id_);
    }
}

void WindowTimer::Configure(unsigned intervalMs, bool alignToWallClockSeconds) {
    interval_ = intervalMs;
    aligned_ = alignToWallClockSeconds && intervalMs == 1000;
    if (enabled_) {
        Arm();
    }
}

void WindowTimer::Attach(HWND window) {
    window_ = window;
    if (enabled_) {
        Arm();
    }
}

void WindowTimer::SetEnabled(bool enabled) {
    enabled_ = enabled;
    if (enabled_) {
        Arm();
    } else if (window_ != nullptr) {
        KillTimer(window_, id_);
    }
}

void WindowTimer::Restart() {
    if (enabled_) {
        Arm();
    }
}

// An aligned timer is aimed at just after the next full second, and may be batched with others by a few
// milliseconds where Windows can (8 and later); any other fires every interval.
bool WindowTimer::Aim() {
    if (!aligned_) {
        return SetTimer(window_, id_, interval_, nullptr) != 0;
    }
    const unsigned delay = DelayToNextSecond(Now().millisecond);
    return setCoalescable_ != nullptr ? setCoalescable_(window_, id_, delay, nullptr, kCoalescingTolerance) != 0
                                      : SetTimer(window_, id_, delay, nullptr) != 0;
}

[[noreturn]] void WindowTimer::RaiseAimError() const {
    RaiseLastOSError(aligned_ && setCoalescable_ != nullptr ? L"SetCoalescableTimer" : L"SetTimer");
}

void WindowTimer::Arm() {
    // A timer that cannot be set would leave a window that never ticks. Armed once it has its window.
    if (window_ != nullptr && !Aim()) {
        RaiseAimError();
    }
}

DWORD WindowTimer::AimNext() {
    return !aligned_ || Aim() ? ERROR_SUCCESS : GetLastError();
}

void WindowTimer::RaiseIfMissed(DWORD aimError) const {
    if (aimError != ERROR_SUCCESS) {
        SetLastError(aimError);
        RaiseAimError();
    }
}
