#include "platform/win32/ControlPaint.h"

#include "platform/core/Formatting.h"
#include "platform/core/GaugeGeometry.h"
#include "platform/core/Scale.h"
#include "platform/win32/Layout.h"

#include <cstdint>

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

UINT TextAlignmentFlags(TextAlignment alignment) {
    switch (alignment) {
    case TextAlignment::Centre:
        return DT_CENTER;
    case TextAlignment::Right:
        return DT_RIGHT;
    default:
        return DT_LEFT;
    }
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

// A top-down 32-bit bitmap whose pixels can be written directly.
struct PixelBitmap {
    PixelBitmap(HDC compatibleWith, int pixelsWide, int pixelsHigh) : width(pixelsWide), height(pixelsHigh) {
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
    // Writes the picture's pixels; transparent ones are left as they are.
    void Draw(const TPicture& picture) {
        GdiFlush();
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                const TColor color = picture(x, y, width, height);
                if (color != clNone) {
                    const COLORREF rgb = ResolveColor(color);
                    pixels[y * width + x] = (GetRValue(rgb) << 16) | (GetGValue(rgb) << 8) | GetBValue(rgb);
                }
            }
        }
    }
    int width;
    int height;
    UniqueGdiObject bitmap;
    uint32_t* pixels = nullptr;
};

} // namespace

UniqueGdiObject RenderPicture(HDC compatibleWith, int width, int height, const TPicture& picture) {
    PixelBitmap drawn(compatibleWith, width, height);
    drawn.Draw(picture);
    return std::move(drawn.bitmap);
}

void DrawPicture(HDC dc, const RECT& at, const TPicture& picture) {
    const int width = at.right - at.left;
    const int height = at.bottom - at.top;
    if (width <= 0 || height <= 0) {
        return;
    }
    PixelBitmap drawn(dc, width, height);
    UniqueMemoryDc source(CheckOS(CreateCompatibleDC(dc), L"CreateCompatibleDC"));
    ScopedSelect selected(source.Get(), drawn.bitmap.Get());
    BitBlt(source.Get(), 0, 0, width, height, dc, at.left, at.top, SRCCOPY); // what shows through
    drawn.Draw(picture);
    BitBlt(dc, at.left, at.top, width, height, source.Get(), 0, 0, SRCCOPY);
}

HFONT ControlPainter::Font(const TFont& font, int dpi) {
    const int height = ScaleToDpi(font.Height, dpi);
    const std::wstring key =
        font.Name + L"|" + IntToStr(height) + (font.Bold ? L"|b" : L"|n") + (font.AnsiCharset ? L"|a" : L"|d");
    auto found = fonts_.find(key);
    if (found == fonts_.end()) {
        LOGFONTW description{};
        description.lfHeight = height;
        description.lfWeight = font.Bold ? FW_BOLD : FW_NORMAL;
        description.lfCharSet = font.AnsiCharset ? ANSI_CHARSET : DEFAULT_CHARSET;
        InstalledFaceName(font.Name).copy(description.lfFaceName, LF_FACESIZE - 1);
        found = fonts_.emplace(key, UniqueGdiObject(CheckOS(CreateFontIndirectW(&description), L"CreateFontIndirect")))
                    .first;
    }
    return static_cast<HFONT>(found->second.Get());
}

void ControlPainter::Paint(HDC dc, const FaceItem& control, int dpi) {
    if (const auto* label = dynamic_cast<const FaceText*>(&control)) {
        PaintLabel(dc, *label, dpi);
    } else if (const auto* image = dynamic_cast<const FacePicture*>(&control)) {
        PaintImage(dc, *image, dpi);
    } else if (const auto* gauge = dynamic_cast<const FaceDial*>(&control)) {
        PaintGauge(dc, *gauge, dpi);
    }
}

void ControlPainter::PaintLabel(HDC dc, const FaceText& label, int dpi) {
    RECT bounds = ScaledBounds(label, dpi);
    if (!label.Transparent) {
        FillRect(dc, &bounds, Brush(Paper(label.Color)));
    }
    ScopedSelect font(dc, Font(label.Font, dpi));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, ResolveColor(Ink(label.Font.Color)));
    std::wstring text = label.Caption();
    DrawTextW(dc, text.data(), static_cast<int>(text.size()), &bounds,
              DT_NOPREFIX | DT_EXPANDTABS | TextAlignmentFlags(label.Alignment));
}

void ControlPainter::PaintImage(HDC dc, const FacePicture& image, int dpi) {
    if (!image.Picture || highContrast_) {
        return;
    }
    const RECT bounds = ScaledBounds(image, dpi);
    const int width = bounds.right - bounds.left;
    const int height = bounds.bottom - bounds.top;
    DrawnPicture& drawn = pictures_[&image];
    if (!drawn.bitmap || drawn.width != width || drawn.height != height) {
        drawn.selected.reset(); // the bitmap is taken out of the device context before either goes
        drawn.source.Reset();
        drawn.bitmap.Reset();
        drawn.width = drawn.height = 0;
        UniqueGdiObject bitmap = RenderPicture(dc, width, height, image.Picture);
        drawn.source.Reset(CheckOS(CreateCompatibleDC(dc), L"CreateCompatibleDC"));
        drawn.bitmap = std::move(bitmap);
        drawn.selected.emplace(drawn.source.Get(), drawn.bitmap.Get());
        drawn.width = width;
        drawn.height = height;
    }
    BitBlt(dc, bounds.left, bounds.top, width, height, drawn.source.Get(), 0, 0, SRCCOPY);
}

HBRUSH ControlPainter::Brush(TColor color) {
    const COLORREF rgb = ResolveColor(color);
    UniqueGdiObject& brush = brushes_[rgb];
    if (!brush) {
        brush.Reset(CheckOS(CreateSolidBrush(rgb), L"CreateSolidBrush"));
    }
    return static_cast<HBRUSH>(brush.Get());
}

HPEN ControlPainter::Pen(TColor color, int width) {
    const COLORREF rgb = ResolveColor(color);
    UniqueGdiObject& pen = pens_[{rgb, width}];
    if (!pen) {
        pen.Reset(CheckOS(CreatePen(PS_SOLID, width, rgb), L"CreatePen"));
    }
    return static_cast<HPEN>(pen.Get());
}

// The dial is drawn in the gauge's own coordinates: a single border, the inner area, the half ellipse with its base
// line and the needle, and the percentage over them.
void ControlPainter::PaintGauge(HDC dc, const FaceDial& gauge, int dpi) {
    const RECT bounds = ScaledBounds(gauge, dpi);
    const SavedDcState saved(dc);
    OffsetViewportOrgEx(dc, bounds.left, bounds.top, nullptr);
    const int line = LineWidthAtDpi(dpi);
    const int width = bounds.right - bounds.left;
    const int height = bounds.bottom - bounds.top;
    const RECT inner{line, line, width - line, height - line};
    PaintGaugeFrame(dc, gauge, RECT{0, 0, width, height}, inner);
    PaintGaugeDial(dc, gauge, inner, line, width / 2);
    if (gauge.ShowText) {
        PaintGaugeText(dc, gauge, inner, dpi);
    }
}

void ControlPainter::PaintGaugeFrame(HDC dc, const FaceDial& gauge, const RECT& outer, const RECT& inner) {
    FillRect(dc, &outer, Brush(Ink(gauge.ForeColor)));
    FillRect(dc, &inner, Brush(Paper(gauge.Color)));
}

// The upper half of an ellipse as wide as the inner area and twice its height, centred on its bottom edge, with a
// base line; the needle from the middle of the base, when the percentage is above 0.
void ControlPainter::PaintGaugeDial(HDC dc, const FaceDial& gauge, const RECT& inner, int line, int halfWidth) {
    const int innerHeight = inner.bottom - inner.top;
    const int baseY = inner.bottom - line;
    const ScopedSelect pen(dc, Pen(Ink(gauge.ForeColor), line));
    const ScopedSelect brush(dc, Brush(Paper(gauge.BackColor)));
    // Pens wider than a pixel are centred on the path: keep the outline inside the inner area.
    const int inset = line / 2;
    Pie(dc, inner.left + inset, inner.top + inset, inner.right - inset, baseY + innerHeight, inner.right, baseY + inset,
        inner.left, baseY + inset);
    MoveToEx(dc, inner.left, baseY + inset, nullptr);
    LineTo(dc, inner.right, baseY + inset);

    const int percent = gauge.PercentDone();
    if (percent > 0) {
        const NeedlePoint end = NeedleEnd(percent, halfWidth, inner.bottom);
        MoveToEx(dc, halfWidth, inner.bottom - 1, nullptr);
        LineTo(dc, end.x, end.y);
    }
}

// The percentage in white on black, combined by exclusive-or so that it shows as the inverse of the dial beneath; in
// high contrast plainly in the window text colour.
void ControlPainter::PaintGaugeText(HDC dc, const FaceDial& gauge, const RECT& inner, int dpi) {
    std::wstring caption = IntToStr(gauge.PercentDone()) + L"%";
    if (highContrast_) {
        const ScopedSelect font(dc, Font(gauge.Font, dpi));
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, ResolveColor(clWindowText));
        RECT area = inner;
        DrawTextW(dc, caption.data(), static_cast<int>(caption.size()), &area,
                  DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
        return;
    }
    const int width = inner.right - inner.left;
    const int height = inner.bottom - inner.top;
    if (!textSurface_ || width != textWidth_ || height != textHeight_) {
        textSurface_.reset();
        textSurface_ = std::make_unique<OffscreenSurface>(dc, width, height);
        textWidth_ = width;
        textHeight_ = height;
    }
    HDC text = textSurface_->Dc();
    RECT all{0, 0, width, height};
    FillRect(text, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    const ScopedSelect font(text, Font(gauge.Font, dpi));
    SetBkMode(text, TRANSPARENT);
    SetTextColor(text, RGB(255, 255, 255));
    DrawTextW(text, caption.data(), static_cast<int>(caption.size()), &all,
              DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    BitBlt(dc, inner.left, inner.top, width, height, text, 0, 0, SRCINVERT);
}
