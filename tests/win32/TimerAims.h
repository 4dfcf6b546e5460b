#pragma once

#include "ImportPatch.h"

#include <windows.h>

#include <vector>

// While it lives, a timer made meanwhile aims through stand-ins of SetTimer and SetCoalescableTimer (whichever this
// Windows gives it) that note each delay of the timer of that id (of every timer, for 0). They set the real timer
// unless told not to, and fail as Windows does when out of quota while told to refuse. A timer of another id is set as
// ever.
class TimerAims {
public:
    explicit TimerAims(UINT_PTR onlyId = 0)
        : onlyId_(onlyId), setTimer_("SetTimer", reinterpret_cast<void*>(&StandInSetTimer)),
          setCoalescable_("SetCoalescableTimer", reinterpret_cast<void*>(&StandInSetCoalescable)) {
        Current() = this;
    }
    ~TimerAims() { Current() = nullptr; }
    TimerAims(const TimerAims&) = delete;
    TimerAims& operator=(const TimerAims&) = delete;

    std::vector<UINT> delays; // of every aim, refused ones too
    bool setReal = true;
    bool refuse = false;

private:
    using SetCoalescable = UINT_PTR(WINAPI*)(HWND, UINT_PTR, UINT, TIMERPROC, ULONG);

    static TimerAims*& Current() {
        static TimerAims* current = nullptr;
        return current;
    }
    // Notes the aim; true when the real timer is to be set.
    static bool Aim(UINT delay) {
        TimerAims& self = *Current();
        self.delays.push_back(delay);
        if (self.refuse) {
            SetLastError(ERROR_NOT_ENOUGH_QUOTA);
        }
        return !self.refuse && self.setReal;
    }
    static bool Watched(UINT_PTR id) { return Current()->onlyId_ == 0 || Current()->onlyId_ == id; }
    static UINT_PTR WINAPI StandInSetTimer(HWND window, UINT_PTR id, UINT delay, TIMERPROC procedure) {
        if (Watched(id) && !Aim(delay)) {
            return Current()->refuse ? 0 : id;
        }
        return Current()->setTimer_.Original<decltype(&SetTimer)>()(window, id, delay, procedure);
    }
    static UINT_PTR WINAPI StandInSetCoalescable(HWND window, UINT_PTR id, UINT delay, TIMERPROC procedure,
                                                 ULONG tolerance) {
        if (Watched(id) && !Aim(delay)) {
            return Current()->refuse ? 0 : id;
        }
        return LookupPatch::Real<SetCoalescable>(L"user32.dll", "SetCoalescableTimer")(window, id, delay, procedure,
                                                                                       tolerance);
    }

    UINT_PTR onlyId_;
    ImportPatch setTimer_;
    LookupPatch setCoalescable_;
};
