#pragma once

#include "platform/core/Rgb.h"

#include <windows.h>

// A colour in Windows' words (a COLORREF, what GetSysColor gives) as red, green and blue, and back.
inline Rgb RgbOf(COLORREF color) {
    return {GetRValue(color), GetGValue(color), GetBValue(color)};
}

inline COLORREF ColorRefOf(Rgb color) {
    return RGB(color.red, color.green, color.blue);
}
