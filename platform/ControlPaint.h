#pragma once

#include "Controls.h"
#include "Handles.h"

#include <map>
#include <string>

COLORREF ResolveColor(TColor color);

// Paints windowless controls. Keeps the fonts and pictures it has made until it is destroyed.
class ControlPainter {
public:
    void Paint(HDC dc, const TControl& control);
    HFONT Font(const TFont& font);
    HBITMAP Picture(const std::wstring& resourceName);

private:
    void PaintLabel(HDC dc, const TLabel& label);
    void PaintImage(HDC dc, const TImage& image);
    void PaintGauge(HDC dc, const TGauge& gauge);

    std::map<std::wstring, UniqueGdiObject> fonts_;
    std::map<std::wstring, UniqueGdiObject> pictures_;
};

// The face name used for a font: the requested one when installed, otherwise a close substitute.
std::wstring InstalledFaceName(const std::wstring& requested);
