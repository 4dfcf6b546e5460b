#pragma once

#include "platform/core/Rgb.h"
#include "platform/win32/Handles.h"

#include <windows.h>

#include <cstdint>
#include <functional>
#include <optional>

// Pictures drawn in code, pixel by pixel, at the size they are shown: each pixel's colour comes from a function of its
// place (x, y) in the picture.

// Draws a picture at a rectangle of a device context; where a pixel is nothing, what lies beneath shows.
void DrawPicture(HDC dc, const RECT& at, const std::function<std::optional<Rgb>(int x, int y)>& pixel);

// A top-down 32-bit bitmap whose pixels (0x00RRGGBB, top row first) can be written and read directly, once GDI has
// finished what it was drawing into it (GdiFlush). A bitmap that cannot be made raises EOSError.
struct PixelBitmap {
    PixelBitmap(HDC compatibleWith, int pixelsWide, int pixelsHigh);
    // Writes the picture's pixels; those that are nothing are left as they are.
    void Draw(const std::function<std::optional<Rgb>(int x, int y)>& pixel);

    int width;
    int height;
    UniqueGdiObject bitmap;
    uint32_t* pixels = nullptr;
};
