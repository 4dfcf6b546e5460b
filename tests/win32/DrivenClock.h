#pragma once

#include "GuiObjects.h"
#include "ImportPatch.h"
#include "TimerAims.h"

#include "face/FaceLayout.h"
#include "face/FacePainter.h"
#include "platform/core/Clock.h"
#include "ui/ClockWindow.h"

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <vector>

// The real clock window driven tick by tick through its front door: each tick is the WM_TIMER the clock's timer would
// bring, followed by the paint of what it invalidated, with a stand-in wall clock that advances one second per tick and
// can be set. What the paint really copies onto the window is seen through a stand-in of BitBlt, which notes each copy
// whose destination is the window and keeps a picture of what the window then shows. The clock's own timer aims through
// a stand-in that notes each aim and sets nothing, so only the driven ticks come. Its hourly chime really plays; each
// play ends in one notification from the multimedia system, which is how the chimes are counted.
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
        Current() = this;
        SetNowSource([this] { return Reading(); });
        aims_.setReal = false; // only the driven ticks come
        clock_.emplace();
        Clock().Show();
        Pump();
    }
    ~DrivenClock() {
        clock_.reset();
        SetNowSource({});
        Current() = nullptr;
    }
    DrivenClock(const DrivenClock&) = delete;
    DrivenClock& operator=(const DrivenClock&) = delete;

    ClockWindow& Clock() { return *clock_; }
    HWND Window() { return Clock().Handle(); }
    const Face& ShownFace() { return Clock().ShownFace(); }
    // The parts that show a value (the time, the dial, the counters, the date) whose pixels the last tick or message
    // copied onto the window: a part is found by its pixels, those where two faces that differ only in its value differ
    // as the clock's painter draws them at the clock's resolution.
    std::set<FacePart> Painted() {
        std::set<FacePart> painted;
        for (const auto& [part, pixels] : PixelsOfParts()) {
            for (const POINT& pixel : pixels) {
                if (Received(pixel)) {
                    painted.insert(part);
                    break;
                }
            }
        }
        return painted;
    }
    // Whether the last tick or message copied the whole face onto the window.
    bool PaintedWholeFace() const {
        RECT client{};
        GetClientRect(clock_->Handle(), &client);
        for (int y = 0; y < client.bottom; ++y) {
            for (int x = 0; x < client.right; ++x) {
                if (!Received({x, y})) {
                    return false;
                }
            }
        }
        return true;
    }
    // Whether what the window shows (every copy onto it so far) is the face the clock holds now, pixel for pixel, as
    // the window paints it whole: nothing left over from an earlier face. The first pixel that differs, if one does.
    std::optional<POINT> StaleAt() {
        RECT client{};
        GetClientRect(Window(), &client);
        const ScreenDc screen;
        OffscreenSurface whole(screen.Get(), client.right, client.bottom);
        SendMessageW(Window(), WM_PRINTCLIENT, reinterpret_cast<WPARAM>(whole.Dc()), PRF_CLIENT);
        if (!shown_ || !shown_->IsOfSize(client.right, client.bottom)) {
            return POINT{0, 0};
        }
        for (int y = 0; y < client.bottom; ++y) {
            for (int x = 0; x < client.right; ++x) {
                if (GetPixel(whole.Dc(), x, y) != GetPixel(shown_->Dc(), x, y)) {
                    return POINT{x, y};
                }
            }
        }
        return std::nullopt;
    }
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

    // A wall-clock reading so many seconds (and milliseconds) later, across days, months and years.
    static LocalTime Later(const LocalTime& time, long long seconds, long long milliseconds = 0) {
        SYSTEMTIME system{
            static_cast<WORD>(time.year),   static_cast<WORD>(time.month),      0,
            static_cast<WORD>(time.day),    static_cast<WORD>(time.hour),       static_cast<WORD>(time.minute),
            static_cast<WORD>(time.second), static_cast<WORD>(time.millisecond)};
        FILETIME file{};
        SystemTimeToFileTime(&system, &file);
        ULARGE_INTEGER ticks{};
        ticks.LowPart = file.dwLowDateTime;
        ticks.HighPart = file.dwHighDateTime;
        ticks.QuadPart += static_cast<ULONGLONG>(seconds * 10000000LL + milliseconds * 10000LL);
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

    static DrivenClock*& Current() {
        static DrivenClock* current = nullptr;
        return current;
    }

    bool Received(POINT pixel) const {
        for (const RECT& copied : received_) {
            if (PtInRect(&copied, pixel)) {
                return true;
            }
        }
        return false;
    }

    // The real copy, noted where it goes onto the clock's window.
    static BOOL WINAPI StandInBitBlt(HDC to, int x, int y, int width, int height, HDC from, int fromX, int fromY,
                                     DWORD operation) {
        DrivenClock* self = Current();
        const auto real = self->bitBlt_.Original<decltype(&BitBlt)>();
        if (self->clock_ && self->clock_->Handle() != nullptr && WindowFromDC(to) == self->clock_->Handle()) {
            self->received_.push_back(RECT{x, y, x + width, y + height});
            RECT client{};
            GetClientRect(self->clock_->Handle(), &client);
            if (!self->shown_ || !self->shown_->IsOfSize(client.right, client.bottom)) {
                const ScreenDc screen;
                self->shown_ = std::make_unique<OffscreenSurface>(screen.Get(), client.right, client.bottom);
            }
            real(self->shown_->Dc(), x, y, width, height, from, fromX, fromY, operation);
        }
        return real(to, x, y, width, height, from, fromX, fromY, operation);
    }

    // Each part that shows a value, and its pixels at the clock's resolution: where a face and another that differs
    // only in that part's value differ, as a painter of the clock's draws them.
    const std::map<FacePart, std::vector<POINT>>& PixelsOfParts() {
        const int dpi = Clock().Dpi();
        if (partsDpi_ == dpi) {
            return partPixels_;
        }
        partPixels_.clear();
        partsDpi_ = dpi;
        const SIZE size = FaceSize(dpi);
        const Face base{L" 10:10:10 ", L"1 ч.  1 міс.   2000", 0, 0, 1};
        std::map<FacePart, Face> others{{FacePart::TimeLine, base},
                                        {FacePart::DateLine, base},
                                        {FacePart::SecondsDial, base},
                                        {FacePart::MinuteCounter, base},
                                        {FacePart::HourCounter, base}};
        others[FacePart::TimeLine].time = L" 23:58:47 ";
        others[FacePart::DateLine].date = L"28 ч.  12 міс.   2026";
        others[FacePart::SecondsDial].dial = 37;
        others[FacePart::MinuteCounter].minutes = 48;
        others[FacePart::HourCounter].hours = 37;
        FacePainter painter;
        const ScreenDc screen;
        const auto painted = [&](const Face& face) {
            auto surface = std::make_unique<OffscreenSurface>(screen.Get(), size.cx, size.cy);
            painter.Paint(surface->Dc(), face, dpi, RECT{0, 0, size.cx, size.cy}, nullptr);
            return surface;
        };
        const auto one = painted(base);
        for (const auto& [part, other] : others) {
            const auto two = painted(other);
            std::vector<POINT>& pixels = partPixels_[part];
            for (int y = 0; y < size.cy; ++y) {
                for (int x = 0; x < size.cx; ++x) {
                    if (GetPixel(one->Dc(), x, y) != GetPixel(two->Dc(), x, y)) {
                        pixels.push_back({x, y});
                    }
                }
            }
        }
        return partPixels_;
    }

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

    // Has the window paint what the message invalidated, noting what that paint copies onto the window.
    void PaintNow() {
        received_.clear();
        UpdateWindow(Window());
    }

    LocalTime now_;
    ImportPatch bitBlt_{"BitBlt", reinterpret_cast<void*>(&StandInBitBlt)};
    TimerAims aims_{ClockWindow::kTickTimer};
    std::optional<ClockWindow> clock_;
    std::vector<RECT> received_;              // the copies onto the window since the last message, each its area
    std::unique_ptr<OffscreenSurface> shown_; // what the window shows: every copy onto it so far
    std::map<FacePart, std::vector<POINT>> partPixels_;
    int partsDpi_ = 0;
    int chimesEnded_ = 0;
    WPARAM lastEnd_ = 0;
};
