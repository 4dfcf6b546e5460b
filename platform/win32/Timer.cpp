#include "platform/win32/Timer.h"

#include "platform/core/Clock.h"
#include "platform/win32/OSError.h"
#include "platform/win32/SystemLibrary.h"

namespace {

constexpr wchar_t kTimerWindowClass[] = L"TClockTimer";
constexpr UINT_PTR kTimerId = 1;
// How long after a full second an aligned tick is due: enough to stay clear of the second's start even with
// the system timer's coarse resolution.
constexpr unsigned kAfterSecondMargin = 30;
// How much later than aimed Windows may let an aligned tick come, to wake the machine for it together with others.
constexpr ULONG kCoalescingTolerance = 10;

} // namespace

TTimer::TTimer()
    : MessageWindow(kTimerWindowClass),
      setCoalescable_(SystemFunction<SetCoalescableTimerFunction>(L"user32.dll", "SetCoalescableTimer")) {}

TTimer::~TTimer() {
    KillTimer(Handle(), kTimerId);
}

unsigned TTimer::DelayToNextSecond(int millisecond) {
    return 1000u - static_cast<unsigned>(millisecond % 1000) + kAfterSecondMargin;
}

void TTimer::Configure(unsigned intervalMs, bool alignToWallClockSeconds) {
    interval_ = intervalMs;
    aligned_ = alignToWallClockSeconds && intervalMs == 1000;
    if (enabled_) {
        Arm();
    }
}

void TTimer::SetEnabled(bool enabled) {
    enabled_ = enabled;
    if (enabled_) {
        Arm();
    } else {
        KillTimer(Handle(), kTimerId);
    }
}

void TTimer::Restart() {
    if (enabled_) {
        Arm();
    }
}

// An aligned timer is aimed at just after the next full second, and may be batched with others by a few
// milliseconds where Windows can (8 and later); any other fires every interval.
bool TTimer::Aim() {
    if (!aligned_) {
        return SetTimer(Handle(), kTimerId, interval_, nullptr) != 0;
    }
    const unsigned delay = DelayToNextSecond(Now().millisecond);
    return setCoalescable_ != nullptr ? setCoalescable_(Handle(), kTimerId, delay, nullptr, kCoalescingTolerance) != 0
                                      : SetTimer(Handle(), kTimerId, delay, nullptr) != 0;
}

[[noreturn]] void TTimer::RaiseAimError() const {
    RaiseLastOSError(aligned_ && setCoalescable_ != nullptr ? L"SetCoalescableTimer" : L"SetTimer");
}

void TTimer::Arm() {
    // A timer that cannot be set would leave a clock that never ticks.
    if (!Aim()) {
        RaiseAimError();
    }
}

void TTimer::Fire() {
    // Aimed at the next second before the handler runs, so that a slow or failing handler cannot stop the clock. An
    // aim that fails leaves the timer as it was, so the tick still runs; the failure is raised after it.
    const bool aimed = !aligned_ || Aim();
    const DWORD aimError = aimed ? ERROR_SUCCESS : GetLastError();
    if (OnTimer) {
        OnTimer(this);
    }
    if (!aimed) {
        SetLastError(aimError);
        RaiseAimError();
    }
}

LRESULT TTimer::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_TIMER && wParam == kTimerId) {
        Fire();
        return 0;
    }
    return DefaultHandling(message, wParam, lParam);
}
