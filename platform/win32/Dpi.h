#pragma once

#include <windows.h>

// Screen resolution, per monitor where Windows offers it (Windows 10 1607 and later), else the system's.

// Asks for per-monitor awareness (version 2) where the manifest's request has not already been granted.
void BecomePerMonitorDpiAware() noexcept;
// The resolution the window is drawn at: that of its monitor, for a per-monitor aware program.
int DpiOfWindow(HWND window) noexcept;
// The resolution of the primary monitor, the first guess for a window not made yet.
int SystemDpi() noexcept;
// The system's metrics of menus, captions and messages as they are at that resolution.
NONCLIENTMETRICSW NonClientMetricsAtDpi(int dpi) noexcept;
