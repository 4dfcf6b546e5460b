#include "platform/win32/Monitors.h"

#include "platform/win32/Handles.h"

#include <algorithm>

namespace {

BOOL CALLBACK CutWorkArea(HMONITOR monitor, HDC, LPRECT, LPARAM rest) {
    MONITORINFO info{};
    info.cbSize = sizeof info;
    if (GetMonitorInfoW(monitor, &info)) {
        const UniqueGdiObject area(CreateRectRgnIndirect(&info.rcWork));
        CombineRgn(reinterpret_cast<HRGN>(rest), reinterpret_cast<HRGN>(rest), static_cast<HRGN>(area.Get()), RGN_DIFF);
    }
    return TRUE;
}

BOOL CALLBACK AddMonitor(HMONITOR, HDC, LPRECT area, LPARAM monitors) {
    reinterpret_cast<std::vector<RECT>*>(monitors)->push_back(*area);
    return TRUE;
}

} // namespace

std::vector<RECT> MonitorRects() {
    std::vector<RECT> monitors;
    EnumDisplayMonitors(nullptr, nullptr, AddMonitor, reinterpret_cast<LPARAM>(&monitors));
    return monitors;
}

RECT PrimaryMonitorRect() {
    return RECT{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
}

RECT WindowRect(HWND window) {
    RECT rect{};
    GetWindowRect(window, &rect);
    return rect;
}

bool IsOnAnyMonitor(const RECT& rect) {
    return MonitorFromRect(&rect, MONITOR_DEFAULTTONULL) != nullptr;
}

bool IsWhollyVisible(const RECT& rect) {
    // What is left of the rectangle once every work area is cut out of it.
    const UniqueGdiObject rest(CreateRectRgnIndirect(&rect));
    if (!rest) {
        return true; // cannot tell: leave the window where it is
    }
    EnumDisplayMonitors(nullptr, nullptr, CutWorkArea, reinterpret_cast<LPARAM>(rest.Get()));
    RECT left{};
    return GetRgnBox(static_cast<HRGN>(rest.Get()), &left) == NULLREGION;
}

RECT IntoNearestWorkArea(const RECT& rect) {
    MONITORINFO info{};
    info.cbSize = sizeof info;
    if (!GetMonitorInfoW(MonitorFromRect(&rect, MONITOR_DEFAULTTONEAREST), &info)) {
        return rect;
    }
    const RECT& area = info.rcWork;
    const LONG width = rect.right - rect.left;
    const LONG height = rect.bottom - rect.top;
    const LONG left = std::max(area.left, std::min(rect.left, area.right - width));
    const LONG top = std::max(area.top, std::min(rect.top, area.bottom - height));
    return RECT{left, top, left + width, top + height};
}
