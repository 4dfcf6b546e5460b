#pragma once

#include "platform/core/Color.h"

#include <windows.h>

// The RGB value a colour stands for now: itself, or the user's current system colour of that number.
inline COLORREF ResolveColor(TColor color) {
    return (color & 0x80000000u) != 0 ? GetSysColor(static_cast<int>(color & 0xFFu)) : static_cast<COLORREF>(color);
}
