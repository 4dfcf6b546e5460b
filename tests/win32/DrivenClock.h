#pragma once

#include "GuiObjects.h"

#include "platform/core/Clock.h"
#include "platform/win32/Application.h"
#include "ui/ClockForm.h"

#include <string>
#include <vector>

// The real clock window driven tick by tick, each tick followed by the paint of what it invalidated, with a
// stand-in wall clock that advances one second per tick and can be set. Its hourly chime really plays; each play ends
// in one notification from the multimedia system, which is how the chimes are counted.
class DrivenClock {
public:
    // The window with its painting noted, control by control.
    class Window : public ClockForm {
    public:
        std::vector<std::wstring> painted;

    protected:
        void PaintControl(HDC dc, const TControl& control) override {
            painted.push_back(control.Name);
            ClockForm::PaintControl(dc, control);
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
    explicit DrivenClock(const LocalTime& start = LocalTime{2026, 12, 15, 0, 0, 0, 30}) : now_(start) {
        SetNowSource([this] { return Reading(); });
        clock_.CreateWindowFor(
            FormOwner{Application.Handle(), {}}); // owned by the application's window, as the clock is
        clock_.Loaded();
        clock_.TickTimer.SetEnabled(false); // only the driven ticks count
        clock_.Chime.OnNotify = [this](WPARAM) { ++chimesEnded_; };
        clock_.FormShow(); // the date line, as when the window is first shown
        ShowWindow(clock_.Handle(), SW_SHOWNOACTIVATE);
        UpdateWindow(clock_.Handle());
        Pump();
    }
    ~DrivenClock() { SetNowSource({}); }
    DrivenClock(const DrivenClock&) = delete;
    DrivenClock& operator=(const DrivenClock&) = delete;

    Window& Clock() { return clock_; }

    void Tick() {
        now_ = Later(now_, 1);
        clock_.painted.clear();
        clock_.Tick();
        UpdateWindow(clock_.Handle());
        Pump();
    }

    // Sets the stand-in wall clock, as a user, a time sync or a night asleep would: no tick, no message.
    void SetWallClock(const LocalTime& time) { now_ = time; }
    const LocalTime& WallClock() const { return now_; }

    // Sends the clock's window a message as Windows would, and lets it paint what that invalidated.
    LRESULT Send(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
        clock_.painted.clear();
        const LRESULT result = SendMessageW(clock_.Handle(), message, wParam, lParam);
        UpdateWindow(clock_.Handle());
        Pump();
        return result;
    }

    // A wall-clock reading so many seconds later, across days, months and years.
    static LocalTime Later(const LocalTime& time, long long seconds) {
        SYSTEMTIME system{
            static_cast<WORD>(time.year),   static_cast<WORD>(time.month),      0,
            static_cast<WORD>(time.day),    static_cast<WORD>(time.hour),       static_cast<WORD>(time.minute),
            static_cast<WORD>(time.second), static_cast<WORD>(time.millisecond)};
        FILETIME file{};
        SystemTimeToFileTime(&system, &file);
        ULARGE_INTEGER ticks{};
        ticks.LowPart = file.dwLowDateTime;
        ticks.HighPart = file.dwHighDateTime;
        ticks.QuadPart += static_cast<ULONGLONG>(seconds * 10000000LL);
        file.dwLowDateTime = ticks.LowPart;
        file.dwHighDateTime = ticks.HighPart;
        FileTimeToSystemTime(&file, &system);
        return {system.wYear,   system.wMonth,  system.wDay,         system.wHour,
                system.wMinute, system.wSecond, system.wMilliseconds};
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
    LocalTime Reading() const { return now_; }

    static void Pump() {
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }

    LocalTime now_;
    Window clock_;
    int chimesEnded_ = 0;
};
