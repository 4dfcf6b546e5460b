/*
 * Draws labels, pictures and gauges, which have no window of their own, onto a device context
 * supplied by the caller. Paint picks a routine from the control's runtime type; a control of
 * another type draws nothing. Colours are resolved at each call, but fonts and pictures come from
 * two caches that last as long as the painter. Handles handed out from those caches stay the
 * painter's, so callers must not delete them. Gauges are composed off-screen and copied over in
 * one step, while labels and images draw straight onto the target.
 */
#include "ControlPaint.h"

#include "GaugeGeometry.h"

namespace {

// Faces that are often missing, with the installed face drawn in their place.
const std::pair<const wchar_t*, const wchar_t*> kFaceSubstitutes[] = {
    {L"Quadrangle", L"Tahoma"},
};

int CALLBACK NoteFaceFound(const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM found) {
    *reinterpret_cast<bool*>(found) = true;
    // Zero ends the enumeration, as one match is enough.
    return 0;
}

bool IsFaceInstalled(const std::wstring& face) {
    LOGFONTW query{};
    query.lfCharSet = DEFAULT_CHARSET;
    // copy adds no terminator; the zeroed query supplies it, because at most LF_FACESIZE - 1
    // characters are written.
    face.copy(query.lfFaceName, LF_FACESIZE - 1);
    bool found = false;
    HDC screen = GetDC(nullptr);
    EnumFontFamiliesExW(screen, &query, NoteFaceFound, reinterpret_cast<LPARAM>(&found), 0);
    ReleaseDC(nullptr, screen);
    return found;
}

UINT TextAlignmentFlags(TAlignment alignment) {
    switch (alignment) {
    case TAlignment::taCenter:
        return DT_CENTER;
    case TAlignment::taRightJustify:
        return DT_RIGHT;
    default:
        return DT_LEFT;
    }
}

} // namespace

// The top bit marks a system colour whose index is in the low byte, so 0x80000005 becomes
// GetSysColor(5). Other values are taken as a COLORREF already.
COLORREF ResolveColor(TColor color) {
    return (color & 0x80000000u) != 0 ? GetSysColor(static_cast<int>(color & 0xFFu)) : static_cast<COLORREF>(color);
}

std::wstring InstalledFaceName(const std::wstring& requested) {
    for (const auto& [face, substitute] : kFaceSubstitutes) {
        // Only faces in the table are looked up; other names go back unchecked.
        if (requested == face && !IsFaceInstalled(requested)) {
            return substitute;
        }
    }
    return requested;
}

HFONT ControlPainter::Font(const TFont& font) {
    // Each property that shapes the font has to be in the key, or two different fonts would share
    // one entry. Tahoma at height -11, not bold, with the ANSI set gives "Tahoma|-11|n|a". The
    // text colour stays out because it belongs to the device context.
    const std::wstring key = font.Name + L"|" + std::to_wstring(font.Height) + (font.Bold ? L"|b" : L"|n") +
                             (font.AnsiCharset ? L"|a" : L"|d");
    auto found = fonts_.find(key);
    if (found == fonts_.end()) {
        LOGFONTW description{};
        description.lfHeight = font.Height;
        description.lfWeight = font.Bold ? FW_BOLD : FW_NORMAL;
        description.lfCharSet = font.AnsiCharset ? ANSI_CHARSET : DEFAULT_CHARSET;
        InstalledFaceName(font.Name).copy(description.lfFaceName, LF_FACESIZE - 1);
        found = fonts_.emplace(key, UniqueGdiObject(CreateFontIndirectW(&description))).first;
    }
    return static_cast<HFONT>(found->second.Get());
}

HBITMAP ControlPainter::Picture(const std::wstring& resourceName) {
    auto found = pictures_.find(resourceName);
    if (found == pictures_.end()) {
        HANDLE picture = LoadImageW(GetModuleHandleW(nullptr), resourceName.c_str(), IMAGE_BITMAP, 0, 0, 0);
        // A failed load is stored too, as a null handle, so a missing resource is tried once and
        // PaintImage skips it from then on.
        found = pictures_.emplace(resourceName, UniqueGdiObject(picture)).first;
    }
    return static_cast<HBITMAP>(found->second.Get());
}

void ControlPainter::Paint(HDC dc, const TControl& control) {
    if (const auto* label = dynamic_cast<const TLabel*>(&control)) {
        PaintLabel(dc, *label);
    } else if (const auto* image = dynamic_cast<const TImage*>(&control)) {
        PaintImage(dc, *image);
    } else if (const auto* gauge = dynamic_cast<const TGauge*>(&control)) {
        PaintGauge(dc, *gauge);
    }
}

void ControlPainter::PaintLabel(HDC dc, const TLabel& label) {
    RECT bounds{label.Left, label.Top, label.Left + label.Width, label.Top + label.Height};
    if (!label.Transparent) {
        UniqueGdiObject brush(CreateSolidBrush(ResolveColor(label.Color)));
        FillRect(dc, &bounds, static_cast<HBRUSH>(brush.Get()));
    }
    ScopedSelect font(dc, Font(label.Font));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, ResolveColor(label.Font.Color));
    std::wstring text = label.Caption();
    DrawTextW(dc, text.data(), static_cast<int>(text.size()), &bounds,
              DT_NOPREFIX | DT_EXPANDTABS | TextAlignmentFlags(label.Alignment));
}

void ControlPainter::PaintImage(HDC dc, const TImage& image) {
    HBITMAP picture = Picture(image.PictureResource);
    if (picture == nullptr) {
        return;
    }
    BITMAP info{};
    GetObjectW(picture, sizeof info, &info);
    UniqueMemoryDc source(CreateCompatibleDC(dc));
    ScopedSelect selected(source.Get(), picture);
    if (image.Stretch) {
        SetStretchBltMode(dc, COLORONCOLOR);
        StretchBlt(dc, image.Left, image.Top, image.Width, image.Height, source.Get(), 0, 0, info.bmWidth,
                   info.bmHeight, SRCCOPY);
    } else {
        // Crops instead of scaling: a 32 by 32 picture in a control 20 wide and 40 high copies 20
        // by 32 pixels.
        BitBlt(dc, image.Left, image.Top, std::min<int>(image.Width, info.bmWidth),
               std::min<int>(image.Height, info.bmHeight), source.Get(), 0, 0, SRCCOPY);
    }
}

void ControlPainter::PaintGauge(HDC dc, const TGauge& gauge) {
    const int width = gauge.Width;
    const int height = gauge.Height;
    OffscreenSurface surface(dc, width, height);
    HDC canvas = surface.Dc();

    // Single border, then the inner area in Color.
    RECT outer{0, 0, width, height};
    UniqueGdiObject frameBrush(CreateSolidBrush(ResolveColor(gauge.ForeColor)));
    FrameRect(canvas, &outer, static_cast<HBRUSH>(frameBrush.Get()));
    RECT inner{1, 1, width - 1, height - 1};
    UniqueGdiObject fill(CreateSolidBrush(ResolveColor(gauge.Color)));
    FillRect(canvas, &inner, static_cast<HBRUSH>(fill.Get()));

    // The upper half of an ellipse as wide as the inner area and twice its height, centred on its bottom edge.
    const int innerWidth = inner.right - inner.left;
    const int innerHeight = inner.bottom - inner.top;
    const int baseY = inner.bottom - 1;
    UniqueGdiObject pen(CreatePen(PS_SOLID, 1, ResolveColor(gauge.ForeColor)));
    UniqueGdiObject back(CreateSolidBrush(ResolveColor(gauge.BackColor)));
    {
        // The inner block ends these selections while pen and back still exist.
        ScopedSelect selectedPen(canvas, pen.Get());
        ScopedSelect selectedBrush(canvas, back.Get());
        // Pie runs counter-clockwise from the first radial point to the second, here from the
        // right end of the base line to the left, which keeps the upper half. For a gauge of 100
        // by 52, innerHeight and baseY are both 50, so the ellipse's box goes from (1, 1) to (99,
        // 100).
        Pie(canvas, inner.left, baseY - innerHeight + 1, inner.left + innerWidth, baseY + innerHeight, inner.right,
            baseY, inner.left, baseY);
        MoveToEx(canvas, inner.left, baseY, nullptr);
        LineTo(canvas, inner.right, baseY);

        const int percent = gauge.PercentDone();
        if (percent > 0) {
            const int halfWidth = width / 2;
            const NeedlePoint end = NeedleEnd(percent, halfWidth, inner.bottom);
            MoveToEx(canvas, halfWidth, inner.bottom - 1, nullptr);
            LineTo(canvas, end.x, end.y);
        }
    }

    if (gauge.ShowText) {
        // The percentage in white, combined by exclusive-or so it shows as the inverse of the dial beneath.
        OffscreenSurface text(dc, width, height);
        RECT all{0, 0, width, height};
        // Under SRCINVERT black leaves the dial as it is and white flips it: a red pixel (255, 0,
        // 0) turns into (0, 255, 255).
        FillRect(text.Dc(), &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
        ScopedSelect font(text.Dc(), Font(gauge.Font));
        SetBkMode(text.Dc(), TRANSPARENT);
        SetTextColor(text.Dc(), RGB(255, 255, 255));
        std::wstring caption = std::to_wstring(gauge.PercentDone()) + L"%";
        DrawTextW(text.Dc(), caption.data(), static_cast<int>(caption.size()), &inner,
                  DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
        BitBlt(canvas, 0, 0, width, height, text.Dc(), 0, 0, SRCINVERT);
    }

    // All drawing above starts at (0, 0); the gauge's position on the form enters only here.
    BitBlt(dc, gauge.Left, gauge.Top, width, height, canvas, 0, 0, SRCCOPY);
}
