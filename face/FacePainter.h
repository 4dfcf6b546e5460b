#pragma once

#include "clock/Face.h"
#include "face/FaceLayout.h"
#include "platform/win32/Handles.h"

#include <windows.h>

#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <utility>

// Paints a face at a screen resolution, each part as the layout table designs it. Keeps the fonts, brushes and pens it
// has made and the pictures it has drawn until it is destroyed, so that painting a tick makes no GDI object. One that
// cannot be made raises EOSError (and nothing is kept for it).
class FacePainter {
public:
    // In high contrast the face is drawn in the system's window colours: the texts, the dial's lines and its figure in
    // the window text colour on the window colour, and no pictures.
    void SetHighContrast(bool on) { highContrast_ = on; }

    // Paints the parts that lie in the area, clipped to it, over the face's own colour: every shown part, or, with a
    // window's device context given, those in the region it is to paint.
    void Paint(HDC dc, const Face& face, int dpi, const RECT& area, HDC windowDc);
    // Paints a window's area (what its paint is to paint) through a buffer the size of the face, kept from paint to
    // paint (made again at a new size), so that the face never flickers and a tick makes no bitmap.
    void PaintThroughBuffer(HDC windowDc, const RECT& area, const Face& face, int dpi);

    // A text of the face as the face draws it, in a rectangle at a resolution.
    void PaintText(HDC dc, const RECT& bounds, const std::wstring& text, const FaceFont& font, UINT alignment,
                   COLORREF color, int dpi);

private:
    COLORREF Ink(const FaceColor& designed) const;
    COLORREF Paper(const FaceColor& designed) const;
    HFONT Font(const FaceFont& font, int dpi);
    HBRUSH Brush(COLORREF color);
    HPEN Pen(COLORREF color, int width);

    void PaintPart(HDC dc, const FacePartLayout& part, const Face& face, int dpi);
    void PaintPicture(HDC dc, const FacePartLayout& part, int dpi);
    void PaintDial(HDC dc, const FacePartLayout& part, const Face& face, int dpi);
    void PaintDialFigure(HDC dc, const FacePartLayout& part, const Face& face, const RECT& inner, int line,
                         int halfWidth);
    void PaintDialPercent(HDC dc, const FacePartLayout& part, const Face& face, const RECT& inner, int dpi);

    std::map<std::tuple<std::wstring, int, bool, bool>, UniqueGdiObject> fonts_;
    std::map<COLORREF, UniqueGdiObject> brushes_;
    std::map<std::pair<COLORREF, int>, UniqueGdiObject> pens_;
    std::map<Shows, std::unique_ptr<OffscreenSurface>> pictures_; // each drawn at the size it was last shown
    std::unique_ptr<OffscreenSurface> percentSurface_;            // the dial's percentage is drawn here
    std::unique_ptr<OffscreenSurface> buffer_;                    // what the window shows, painted before it is shown
    bool highContrast_ = false;
};
