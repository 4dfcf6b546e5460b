#pragma once

#include "GuiObjects.h"

#include "platform/core/Clock.h"
#include "ui/Unit1.h"

#include <string>
#include <vector>

// The real clock window driven tick by tick, each tick followed by the paint of what it invalidated, with a
// stand-in wall clock that advances one second per tick. Its hourly chime really plays; each play ends in one
// notification from the multimedia system, which is how the chimes are counted.
class DrivenClock {
public:
    // The window with its painting noted, control by control.
    class Window : public TForm1 {
    public:
        std::vector<std::wstring> painted;

    protected:
        void PaintControl(HDC dc, const TControl& control) override {
            painted.push_back(control.Name);
            TForm1::PaintControl(dc, control);
        }
    };

    // What the process holds: GDI and USER objects as counted here and as Windows reports them, private memory.
    struct Holdings {
        long gdi = 0;
        long user = 0;
        DWORD windowsGdi = 0;
        DWORD windowsUser = 0;
        SIZE_T privateBytes = 0;
    };

    // Starts at 00:00:00 of a day: the first tick reads 00:00:01.
    DrivenClock() {
        SetNowSource([this] { return Reading(); });
        clock_.CreateWindowFor(FormOwner{});
        clock_.Loaded();
        clock_.Timer1.SetEnabled(false); // only the driven ticks count
        clock_.MediaPlayer1.OnNotify = [this](WPARAM) { ++chimesEnded_; };
        ShowWindow(clock_.Handle(), SW_SHOWNOACTIVATE);
        UpdateWindow(clock_.Handle());
        Pump();
    }
    ~DrivenClock() { SetNowSource({}); }
    DrivenClock(const DrivenClock&) = delete;
    DrivenClock& operator=(const DrivenClock&) = delete;

    Window& Clock() { return clock_; }

    void Tick() {
        ++seconds_;
        clock_.painted.clear();
        clock_.Timer1Timer(&clock_.Timer1);
        UpdateWindow(clock_.Handle());
        Pump();
    }

    // The chimes played so far, once their notifications have come (waiting up to five seconds for `expected`).
    int Chimes(int expected) {
        const DWORD start = GetTickCount();
        while (chimesEnded_ < expected && GetTickCount() - start < 5000) {
            Pump();
            Sleep(10);
        }
        return chimesEnded_;
    }

    static Holdings Now() {
        Holdings now;
        now.gdi = guiobjects::gdi;
        now.user = guiobjects::user;
        now.windowsGdi = GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS);
        now.windowsUser = GetGuiResources(GetCurrentProcess(), GR_USEROBJECTS);
        now.privateBytes = PrivateCommittedBytes();
        return now;
    }

    // The memory committed to this process alone, walked region by region. (GetProcessMemoryInfo's PrivateUsage
    // would say the same on Windows, but Wine leaves it at 0.)
    static SIZE_T PrivateCommittedBytes() {
        SIZE_T total = 0;
        MEMORY_BASIC_INFORMATION region{};
        for (const char* at = nullptr; VirtualQuery(at, &region, sizeof region) == sizeof region;
             at = static_cast<const char*>(region.BaseAddress) + region.RegionSize) {
            if (region.State == MEM_COMMIT && region.Type == MEM_PRIVATE) {
                total += region.RegionSize;
            }
        }
        return total;
    }

private:
    LocalTime Reading() const {
        LocalTime time;
        time.year = 2026;
        time.month = 12;
        time.day = 15 + seconds_ / 86400;
        time.hour = seconds_ / 3600 % 24;
        time.minute = seconds_ / 60 % 60;
        time.second = seconds_ % 60;
        time.millisecond = 30;
        return time;
    }

    static void Pump() {
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }

    Window clock_;
    long seconds_ = 0;
    int chimesEnded_ = 0;
};
