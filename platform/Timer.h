#pragma once

#include "Controls.h"
#include "Handles.h"

// A timer delivering OnTimer on the GUI thread through its own message-only window.
class TTimer : public TObject {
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
    bool Enabled() const { return enabled_; }

    // Milliseconds from a wall-clock reading at `millisecond` within its second to just after the next second.
    static unsigned DelayToNextSecond(int millisecond);

private:
    static LRESULT CALLBACK WindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) noexcept;
    void Arm();
    void Fire();

    UniqueWindow window_;
    unsigned interval_ = 1000;
    bool aligned_ = false;
    bool enabled_ = false;
};
