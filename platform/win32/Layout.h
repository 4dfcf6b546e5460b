#pragma once

#include "platform/core/Controls.h"

#include <windows.h>

// A control's bounds in pixels at a screen resolution (its design bounds are at 96 DPI). A picture that is not
// stretched is as many bands high as it has rows.
RECT ScaledBounds(const FaceItem& control, int dpi);
