#pragma once

#include "platform/core/Color.h"

#include <functional>

// A picture drawn in code at whatever size it is shown, so that it stays sharp at every screen scale: the colour
// of pixel (x, y) of a picture drawn width x height pixels, or clNone where it lets what lies beneath show.
using TPicture = std::function<TColor(int x, int y, int width, int height)>;
