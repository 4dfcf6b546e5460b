#include "Timer.h"

#include "Application.h"
#include "Clock.h"

namespace {

constexpr wchar_t kTimerWindowClass[] = L"TClockTimer";
constexpr UINT_PTR kTimerId = 1;
// How long after a full second an aligned tick is due: enough to stay clear of the second's start even with
// the system timer's coarse resolution.
constexpr unsigned kAfterSecondMargin = 30;

void RegisterTimerClass() {
    WNDCLASSEXW windowClass{};
    if (GetClassInfoExW(GetModuleHandleW(nullptr), kTimerWindowClass, &windowClass)) {
        return;
    }
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = DefWindowProcW;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = kTimerWindowClass;
    RegisterClassExW(&windowClass);
}

} // namespace

TTimer::TTimer() {
    RegisterTimerClass();
    window_.Reset(CreateWindowExW(0, kTimerWindowClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                  GetModuleHandleW(nullptr), nullptr));
    SetWindowLongPtrW(window_.Get(), GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    SetWindowLongPtrW(window_.Get(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&TTimer::WindowProcedure));
}

TTimer::~TTimer() {
    KillTimer(window_.Get(), kTimerId);
    SetWindowLongPtrW(window_.Get(), GWLP_USERDATA, 0);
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
        KillTimer(window_.Get(), kTimerId);
    }
}

void TTimer::Arm() {
    const unsigned delay = aligned_ ? DelayToNextSecond(Now().millisecond) : interval_;
    SetTimer(window_.Get(), kTimerId, delay, nullptr);
}

void TTimer::Fire() {
    if (aligned_) {
        Arm(); // re-armed before the handler runs, so a slow or failing handler cannot stop the clock
    }
    if (OnTimer) {
        OnTimer(this);
    }
}

LRESULT CALLBACK TTimer::WindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) noexcept {
    auto* timer = reinterpret_cast<TTimer*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (timer != nullptr && message == WM_TIMER && wParam == kTimerId) {
        try {
            timer->Fire();
        } catch (...) {
            Application.HandleException();
        }
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}
