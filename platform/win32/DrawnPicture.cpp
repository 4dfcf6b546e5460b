#include "platform/win32/DrawnPicture.h"

#include "platform/win32/OSError.h"

#include <cstdint>

PixelBitmap::PixelBitmap(HDC compatibleWith, int pixelsWide, int pixelsHigh) : width(pixelsWide), height(pixelsHigh) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    bitmap.Reset(
        CheckOS(CreateDIBSection(compatibleWith, &info, DIB_RGB_COLORS, &bits, nullptr, 0), L"CreateDIBSection"));
    pixels = static_cast<uint32_t*>(bits);
}

void PixelBitmap::Draw(const std::function<std::optional<Rgb>(int x, int y)>& pixel) {
    GdiFlush();
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if (const std::optional<Rgb> color = pixel(x, y)) {
                pixels[y * width + x] = (uint32_t{color->red} << 16) | (uint32_t{color->green} << 8) | color->blue;
            }
        }
    }
}

void DrawPicture(HDC dc, const RECT& at, const std::function<std::optional<Rgb>(int x, int y)>& pixel) {
    const int width = at.right - at.left;
    const int height = at.bottom - at.top;
    if (width <= 0 || height <= 0) {
        return;
    }
    PixelBitmap drawn(dc, width, height);
    UniqueMemoryDc source(CheckOS(CreateCompatibleDC(dc), L"CreateCompatibleDC"));
    ScopedSelect selected(source.Get(), drawn.bitmap.Get());
    BitBlt(source.Get(), 0, 0, width, height, dc, at.left, at.top, SRCCOPY); // what shows through
    drawn.Draw(pixel);
    BitBlt(dc, at.left, at.top, width, height, source.Get(), 0, 0, SRCCOPY);
}
