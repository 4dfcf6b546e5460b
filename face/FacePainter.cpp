#include "face/FacePainter.h"

#include "face/DialGeometry.h"
#include "face/FacePictures.h"
#include "platform/core/Contrast.h"
#include "platform/core/Formatting.h"
#include "platform/core/Scale.h"
#include "platform/win32/ColorRef.h"
#include "platform/win32/DrawnPicture.h"
#include "platform/win32/OSError.h"

namespace {

// Faces that are often missing, with the installed face drawn in their place.
const std::pair<const wchar_t*, const wchar_t*> kFaceSubstitutes[] = {
    {L"Quadrangle", L"Tahoma"},
};

int CALLBACK NoteFaceFound(const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM found) {
    *reinterpret_cast<bool*>(found) = true;
    return 0;
}

bool IsFaceInstalled(const std::wstring& face) {
    LOGFONTW query{};
    query.lfCharSet = DEFAULT_CHARSET;
    face.copy(query.lfFaceName, LF_FACESIZE - 1);
    bool found = false;
    const ScreenDc screen;
    EnumFontFamiliesExW(screen.Get(), &query, NoteFaceFound, reinterpret_cast<LPARAM>(&found), 0);
    return found;
}

// The face name used for a font: the requested one when installed, otherwise a close substitute.
std::wstring InstalledFaceName(const std::wstring& requested) {
    for (const auto& [face, substitute] : kFaceSubstitutes) {
        if (requested == face && !IsFaceInstalled(requested)) {
            return substitute;
        }
    }
    return requested;
}

COLORREF Resolve(const FaceColor& color) {
    return color.system >= 0 ? GetSysColor(color.system) : color.rgb;
}

} // namespace

COLORREF FacePainter::Ink(const FaceColor& designed) const {
    return highContrast_ ? GetSysColor(COLOR_WINDOWTEXT) : Resolve(designed);
}

COLORREF FacePainter::Paper(const FaceColor& designed) const {
    return highContrast_ ? GetSysColor(COLOR_WINDOW) : Resolve(designed);
}

HFONT FacePainter::Font(const FaceFont& font, int dpi) {
    const int height = ScaleToDpi(font.height, dpi);
    UniqueGdiObject& made = fonts_[{font.name, height, font.bold, font.ansiCharset}];
    if (!made) {
        LOGFONTW description{};
        description.lfHeight = height;
        description.lfWeight = font.bold ? FW_BOLD : FW_NORMAL;
        description.lfCharSet = font.ansiCharset ? ANSI_CHARSET : DEFAULT_CHARSET;
        InstalledFaceName(font.name).copy(description.lfFaceName, LF_FACESIZE - 1);
        made.Reset(CheckOS(CreateFontIndirectW(&description), L"CreateFontIndirect"));
    }
    return static_cast<HFONT>(made.Get());
}

HBRUSH FacePainter::Brush(COLORREF color) {
    UniqueGdiObject& brush = brushes_[color];
    if (!brush) {
        brush.Reset(CheckOS(CreateSolidBrush(color), L"CreateSolidBrush"));
    }
    return static_cast<HBRUSH>(brush.Get());
}

HPEN FacePainter::Pen(COLORREF color, int width) {
    UniqueGdiObject& pen = pens_[{color, width}];
    if (!pen) {
        pen.Reset(CheckOS(CreatePen(PS_SOLID, width, color), L"CreatePen"));
    }
    return static_cast<HPEN>(pen.Get());
}

void FacePainter::Paint(HDC dc, const Face& face, int dpi, const RECT& area, HDC windowDc) {
    const SavedDcState saved(dc);
    IntersectClipRect(dc, area.left, area.top, area.right, area.bottom);
    FillRect(dc, &area, Brush(Paper(kFacePaper)));
    for (const FacePartLayout& part : FaceLayout()) {
        const RECT bounds = PartBounds(part, dpi);
        if (IsShown(part, face) && (windowDc == nullptr || RectVisible(windowDc, &bounds))) {
            PaintPart(dc, part, face, dpi);
        }
    }
}

void FacePainter::PaintThroughBuffer(HDC windowDc, const RECT& area, const Face& face, int dpi) {
    const int width = area.right - area.left;
    const int height = area.bottom - area.top;
    if (windowDc == nullptr || width <= 0 || height <= 0) {
        return;
    }
    const SIZE size = FaceSize(dpi);
    if (!buffer_ || !buffer_->IsOfSize(size.cx, size.cy)) {
        buffer_ = std::make_unique<OffscreenSurface>(windowDc, size.cx, size.cy);
    }
    Paint(buffer_->Dc(), face, dpi, area, windowDc);
    BitBlt(windowDc, area.left, area.top, width, height, buffer_->Dc(), area.left, area.top, SRCCOPY);
}

void FacePainter::PaintPart(HDC dc, const FacePartLayout& part, const Face& face, int dpi) {
    switch (part.shows) {
    case Shows::Background:
    case Shows::Rule:
        PaintPicture(dc, part, dpi);
        break;
    case Shows::Dial:
        PaintDial(dc, part, face, dpi);
        break;
    default:
        PaintText(dc, PartBounds(part, dpi), TextOf(part, face), part.font, part.alignment, Ink(part.ink), dpi);
        break;
    }
}

void FacePainter::PaintText(HDC dc, const RECT& bounds, const std::wstring& text, const FaceFont& font, UINT alignment,
                            COLORREF color, int dpi) {
    const ScopedSelect selected(dc, Font(font, dpi));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, color);
    RECT area = bounds;
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &area, DT_NOPREFIX | DT_EXPANDTABS | alignment);
}

// Drawn once at the size it is shown, and copied from then on; in high contrast the face has no pictures.
void FacePainter::PaintPicture(HDC dc, const FacePartLayout& part, int dpi) {
    if (highContrast_) {
        return;
    }
    const RECT bounds = PartBounds(part, dpi);
    const int width = bounds.right - bounds.left;
    const int height = bounds.bottom - bounds.top;
    std::unique_ptr<OffscreenSurface>& drawn = pictures_[part.shows]; // the two rules share theirs
    if (!drawn || !drawn->IsOfSize(width, height)) {
        drawn.reset(); // the old one goes before the new is made
        auto made = std::make_unique<OffscreenSurface>(dc, width, height);
        const auto pixel = part.shows == Shows::Background ? BackgroundPixel : SeparatorPixel;
        DrawPicture(made->Dc(), RECT{0, 0, width, height},
                    [&](int x, int y) { return std::optional<Rgb>(pixel(x, y, width, height)); });
        drawn = std::move(made);
    }
    BitBlt(dc, bounds.left, bounds.top, width, height, drawn->Dc(), 0, 0, SRCCOPY);
}

// The dial is drawn in its own coordinates: a single border, the inner area, the half ellipse with its base line and
// the needle, and the percentage over them.
void FacePainter::PaintDial(HDC dc, const FacePartLayout& part, const Face& face, int dpi) {
    const RECT bounds = PartBounds(part, dpi);
    const SavedDcState saved(dc);
    OffsetViewportOrgEx(dc, bounds.left, bounds.top, nullptr);
    const int line = LineWidthAtDpi(dpi);
    const int width = bounds.right - bounds.left;
    const int height = bounds.bottom - bounds.top;
    const RECT outer{0, 0, width, height};
    const RECT inner{line, line, width - line, height - line};
    FillRect(dc, &outer, Brush(Ink(part.ink)));
    FillRect(dc, &inner, Brush(Paper(part.ground)));
    PaintDialFigure(dc, part, face, inner, line, width / 2);
    PaintDialPercent(dc, part, face, inner, dpi);
}

// The upper half of an ellipse as wide as the inner area and twice its height, centred on its bottom edge, with a
// base line; the needle from the middle of the base, when the percentage is above 0.
void FacePainter::PaintDialFigure(HDC dc, const FacePartLayout& part, const Face& face, const RECT& inner, int line,
                                  int halfWidth) {
    const int innerHeight = inner.bottom - inner.top;
    const int baseY = inner.bottom - line;
    // The percentage over it shows as its inverse: a colour of the system's too near the middle for that to read is
    // moved towards the end it lies nearer to, just far enough.
    const COLORREF paper = highContrast_ ? Paper(part.paper)
                                         : ColorRefOf(ReadableUnderItsInverse(RgbOf(Paper(part.paper)), kTextContrast));
    const ScopedSelect pen(dc, Pen(Ink(part.ink), line));
    const ScopedSelect brush(dc, Brush(paper));
    // Pens wider than a pixel are centred on the path: keep the outline inside the inner area.
    const int inset = line / 2;
    Pie(dc, inner.left + inset, inner.top + inset, inner.right - inset, baseY + innerHeight, inner.right, baseY + inset,
        inner.left, baseY + inset);
    MoveToEx(dc, inner.left, baseY + inset, nullptr);
    LineTo(dc, inner.right, baseY + inset);

    const int percent = DialPercent(face.dial, Face::kDialLast);
    if (percent > 0) {
        const NeedlePoint end = NeedleEnd(percent, halfWidth, inner.bottom);
        MoveToEx(dc, halfWidth, inner.bottom - 1, nullptr);
        LineTo(dc, end.x, end.y);
    }
}

// The percentage in white on black, combined by exclusive-or so that it shows as the inverse of the dial beneath; in
// high contrast plainly in the window text colour.
void FacePainter::PaintDialPercent(HDC dc, const FacePartLayout& part, const Face& face, const RECT& inner, int dpi) {
    const std::wstring percent = IntToStr(DialPercent(face.dial, Face::kDialLast)) + L"%";
    constexpr UINT kCentred = DT_CENTER | DT_VCENTER | DT_SINGLELINE;
    if (highContrast_) {
        PaintText(dc, inner, percent, part.font, kCentred, GetSysColor(COLOR_WINDOWTEXT), dpi);
        return;
    }
    const int width = inner.right - inner.left;
    const int height = inner.bottom - inner.top;
    if (!percentSurface_ || !percentSurface_->IsOfSize(width, height)) {
        percentSurface_.reset();
        percentSurface_ = std::make_unique<OffscreenSurface>(dc, width, height);
    }
    HDC text = percentSurface_->Dc();
    const RECT all{0, 0, width, height};
    FillRect(text, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    PaintText(text, all, percent, part.font, kCentred, RGB(255, 255, 255), dpi);
    BitBlt(dc, inner.left, inner.top, width, height, text, 0, 0, SRCINVERT);
}
