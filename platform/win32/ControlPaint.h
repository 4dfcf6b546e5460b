#pragma once

#include "platform/core/Controls.h"
#include "platform/core/Picture.h"
#include "platform/win32/Handles.h"
#include "platform/win32/ResolveColor.h"

#include <map>
#include <memory>
#include <optional>
#include <string>

// Paints windowless controls at a screen resolution. Keeps the fonts, brushes and pens it has made and the pictures
// it has drawn until it is destroyed, so that painting a tick makes no GDI object. One that cannot be made raises
// EOSError (and nothing is kept for it).
class ControlPainter {
public:
    // In high contrast, controls are drawn in the system's window colours: texts, the dial's lines and its figure in
    // the window text colour on the window colour, and no pictures.
    void SetHighContrast(bool on) { highContrast_ = on; }
    // The colour of lines and text, and of what lies beneath them: as designed, or in high contrast the system's.
    TColor Ink(TColor designed) const { return highContrast_ ? clWindowText : designed; }
    TColor Paper(TColor designed) const { return highContrast_ ? clWindow : designed; }

    void Paint(HDC dc, const FaceItem& control, int dpi);
    HFONT Font(const TFont& font, int dpi);
    HBRUSH Brush(TColor color);
    HPEN Pen(TColor color, int width);

private:
    void PaintLabel(HDC dc, const FaceText& label, int dpi);
    void PaintImage(HDC dc, const FacePicture& image, int dpi);
    void PaintGauge(HDC dc, const FaceDial& gauge, int dpi);
    void PaintGaugeFrame(HDC dc, const FaceDial& gauge, const RECT& outer, const RECT& inner);
    void PaintGaugeDial(HDC dc, const FaceDial& gauge, const RECT& inner, int line, int halfWidth);
    void PaintGaugeText(HDC dc, const FaceDial& gauge, const RECT& inner, int dpi);

    struct DrawnPicture {
        int width = 0;
        int height = 0;
        UniqueGdiObject bitmap;
        UniqueMemoryDc source;
        std::optional<ScopedSelect> selected; // the bitmap in the source, put back before either goes
    };

    std::map<std::wstring, UniqueGdiObject> fonts_;
    std::map<COLORREF, UniqueGdiObject> brushes_;
    std::map<std::pair<COLORREF, int>, UniqueGdiObject> pens_;
    std::map<const FacePicture*, DrawnPicture> pictures_;
    std::unique_ptr<OffscreenSurface> textSurface_; // the gauge's percentage is drawn here
    int textWidth_ = 0;
    int textHeight_ = 0;
    bool highContrast_ = false;
};

// Draws a picture at a rectangle of a device context; its transparent pixels leave what is there.
void DrawPicture(HDC dc, const RECT& at, const TPicture& picture);
// The same into a new bitmap of the picture's own, which must have no transparent pixel.
UniqueGdiObject RenderPicture(HDC compatibleWith, int width, int height, const TPicture& picture);
