#pragma once

#include "platform/core/Rgb.h"
#include "platform/win32/Handles.h"

#include <windows.h>

#include <functional>
#include <optional>

// Pictures drawn in code, pixel by pixel, at the size they are shown: each pixel's colour comes from a function of its
// place (x, y) in the picture.

// A new bitmap of a picture with no transparent pixel, compatible with the device context. A bitmap that cannot be made
// raises EOSError.
UniqueGdiObject RenderPicture(HDC compatibleWith, int width, int height, const std::function<Rgb(int x, int y)>& pixel);

// Draws a picture at a rectangle of a device context; where a pixel is nothing, what lies beneath shows.
void DrawPicture(HDC dc, const RECT& at, const std::function<std::optional<Rgb>(int x, int y)>& pixel);
