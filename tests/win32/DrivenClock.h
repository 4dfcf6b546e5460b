#pragma once

#include "GuiObjects.h"
#include "TimerAims.h"

#include "face/FaceLayout.h"
#include "platform/core/Clock.h"
#include "ui/ClockWindow.h"

#include <optional>
#include <set>
#include <vector>

// The real clock window driven tick by tick through its front door: each tick is the WM_TIMER the clock's timer would
// bring, followed by the paint of what it invalidated (noted part by part, from the region Windows is to paint), with a
// stand-in wall clock that advances one second per tick and can be set. The clock's own timer aims through a stand-in
// that notes each aim and sets nothing, so only the driven ticks come. Its hourly chime really plays; each play ends in
// one notification from the multimedia system, which is how the chimes are counted.
class DrivenClock {
public:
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
        aims_.setReal = false; // only the driven ticks come
        clock_.emplace();
        Clock().Show();
        Pump();
    }
    ~DrivenClock() {
        clock_.reset();
        SetNowSource({});
    }
    DrivenClock(const DrivenClock&) = delete;
    DrivenClock& operator=(const DrivenClock&) = delete;

    ClockWindow& Clock() { return *clock_; }
    HWND Window() { return Clock().Handle(); }
    const Face& ShownFace() { return Clock().ShownFace(); }
    // The parts painted by the last tick or message.
    const std::set<FacePart>& Painted() const { return painted_; }
    // Every delay the clock's tick timer was aimed at since the last driven tick, in milliseconds.
    std::vector<UINT>& TickAims() { return aims_.delays; }

    // A tick's own aim is let go of (its room kept): an hour of ticks holds no more memory than one.
    void Tick() {
        now_ = Later(now_, 1);
        Send(WM_TIMER, ClockWindow::kTickTimer);
        aims_.delays.clear();
    }

    // Sets the stand-in wall clock, as a user, a time sync or a night asleep would: no tick, no message.
    void SetWallClock(const LocalTime& time) { now_ = time; }
    const LocalTime& WallClock() const { return now_; }

    // Sends the clock's window a message as Windows would, and lets it paint what that invalidated.
    LRESULT Send(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
        const LRESULT result = SendMessageW(Window(), message, wParam, lParam);
        PaintNow();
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

    // The chimes played so far, counted once the last one has played to its end: a play cut short by the next one
    // notifies as the next begins, so a chime too many is counted too. Waits up to thirty seconds for `expected`: a
    // play ends as late as the audio stack of a busy machine lets it.
    int Chimes(int expected) {
        const DWORD start = GetTickCount();
        while ((chimesEnded_ < expected || lastEnd_ != MCI_NOTIFY_SUCCESSFUL) && GetTickCount() - start < 30000) {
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

    void Pump() {
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            if (message.message == MM_MCINOTIFY && message.hwnd == Window()) {
                ++chimesEnded_;
                lastEnd_ = message.wParam;
            }
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }

    // Notes which parts lie in the region Windows is to paint, as the window's paint does, then has it painted.
    void PaintNow() {
        painted_.clear();
        const HWND window = Window();
        const auto region = static_cast<HRGN>(updateRegion_.Get());
        if (GetUpdateRgn(window, region, FALSE) > NULLREGION) {
            for (const FacePartLayout& part : FaceLayout()) {
                const RECT bounds = PartBounds(part, Clock().Dpi());
                if (IsShown(part, ShownFace()) && RectInRegion(region, &bounds)) {
                    painted_.insert(part.part);
                }
            }
        }
        UpdateWindow(window);
    }

    LocalTime now_;
    TimerAims aims_{ClockWindow::kTickTimer};
    std::optional<ClockWindow> clock_;
    std::set<FacePart> painted_;
    UniqueGdiObject updateRegion_{CreateRectRgn(0, 0, 0, 0)}; // made once: a tick's count of GDI objects is exact
    int chimesEnded_ = 0;
    WPARAM lastEnd_ = 0;
};
