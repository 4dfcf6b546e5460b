#include "platform/win32/Timer.h"

#include "platform/core/Clock.h"

namespace {

constexpr wchar_t kTimerWindowClass[] = L"TClockTimer";
constexpr UINT_PTR kTimerId = 1;
// How long after a full second an aligned tick is due: enough to stay clear of the second's start even with
// the system timer's coarse resolution.
constexpr unsigned kAfterSecondMargin = 30;

} // namespace

TTimer::TTimer() : MessageWindow(kTimerWindowClass) {}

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

void TTimer::Arm() {
    const unsigned delay = aligned_ ? DelayToNextSecond(Now().millisecond) : interval_;
    SetTimer(Handle(), kTimerId, delay, nullptr);
}

void TTimer::Fire() {
    if (aligned_) {
        Arm(); // re-armed before the handler runs, so a slow or failing handler cannot stop the clock
    }
    if (OnTimer) {
        OnTimer(this);
    }
}

LRESULT TTimer::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_TIMER && wParam == kTimerId) {
        Fire();
        return 0;
    }
    return DefaultHandling(message, wParam, lParam);
}
