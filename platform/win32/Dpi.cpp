#include "platform/win32/Dpi.h"

#include "platform/core/Scale.h"
#include "platform/win32/Handles.h"
#include "platform/win32/SystemLibrary.h"

int SystemDpi() noexcept {
    const ScreenDc screen;
    const int dpi = screen.Get() != nullptr ? GetDeviceCaps(screen.Get(), LOGPIXELSX) : kDesignDpi;
    return dpi > 0 ? dpi : kDesignDpi;
}

void BecomePerMonitorDpiAware() noexcept {
    using SetContext = BOOL(WINAPI*)(HANDLE);
    if (const auto set = SystemFunction<SetContext>(L"user32.dll", "SetProcessDpiAwarenessContext")) {
        set(reinterpret_cast<HANDLE>(-4)); // DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2; refused if already set
    }
}

int DpiOfWindow(HWND window) noexcept {
    using GetForWindow = UINT(WINAPI*)(HWND);
    static const auto get = SystemFunction<GetForWindow>(L"user32.dll", "GetDpiForWindow");
    const UINT dpi = get != nullptr && window != nullptr ? get(window) : 0;
    return dpi > 0 ? static_cast<int>(dpi) : SystemDpi();
}

NONCLIENTMETRICSW NonClientMetricsAtDpi(int dpi) noexcept {
    using GetForDpi = BOOL(WINAPI*)(UINT, UINT, void*, UINT, UINT);
    static const auto get = SystemFunction<GetForDpi>(L"user32.dll", "SystemParametersInfoForDpi");
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    if (get != nullptr && get(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0, static_cast<UINT>(dpi))) {
        return metrics;
    }
    SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
    // The system's metrics are for the system's resolution: bring the menu's and the hints' fonts to the one asked for.
    metrics.lfMenuFont.lfHeight = MulDiv(metrics.lfMenuFont.lfHeight, dpi, SystemDpi());
    metrics.lfStatusFont.lfHeight = MulDiv(metrics.lfStatusFont.lfHeight, dpi, SystemDpi());
    return metrics;
}
