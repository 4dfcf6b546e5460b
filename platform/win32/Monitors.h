#pragma once

#include <windows.h>

#include <vector>

// Where a window lies among the monitors, in screen pixels.

// The window's rectangle on the screen.
RECT WindowRect(HWND window);

// Whether any part of the rectangle lies on a monitor.
bool IsOnAnyMonitor(const RECT& rect);

// Whether every part of the rectangle lies in the work area of some monitor (the monitor less its taskbars); a
// rectangle across two monitors side by side is wholly visible too.
bool IsWhollyVisible(const RECT& rect);

// The rectangle moved the shortest way until it lies wholly inside the work area of the monitor nearest to it (its
// top-left corner first, for one larger than that area).
RECT IntoNearestWorkArea(const RECT& rect);

// The rectangles of the monitors, and of the primary one.
std::vector<RECT> MonitorRects();
RECT PrimaryMonitorRect();
