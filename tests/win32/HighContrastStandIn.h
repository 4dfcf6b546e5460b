#pragma once

#include "ImportPatch.h"

#include <windows.h>

namespace wintest {

// High contrast as the system would report it: Wine always says it is off. A test points this program's import of
// SystemParametersInfoW at ReportHighContrast (keeping the patch in settingsPatch), and sets highContrastOn; every
// other question goes on to Windows.
inline bool highContrastOn = false;
inline ImportPatch* settingsPatch = nullptr;

inline BOOL WINAPI ReportHighContrast(UINT action, UINT size, PVOID value, UINT flags) {
    if (action == SPI_GETHIGHCONTRAST && value != nullptr) {
        auto& contrast = *static_cast<HIGHCONTRASTW*>(value);
        contrast.dwFlags = highContrastOn ? HCF_HIGHCONTRASTON | HCF_AVAILABLE : HCF_AVAILABLE;
        contrast.lpszDefaultScheme = nullptr;
        return TRUE;
    }
    return settingsPatch->Original<decltype(&SystemParametersInfoW)>()(action, size, value, flags);
}

} // namespace wintest
