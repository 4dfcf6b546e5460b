#include "platform/win32/MenuController.h"

#include "platform/core/Scale.h"
#include "platform/win32/ControlPaint.h"
#include "platform/win32/Dpi.h"
#include "platform/win32/ResolveColor.h"

#include <algorithm>

namespace {

constexpr int kImageColumnPadding = 3;
constexpr int kTextGap = 8;
constexpr int kItemMinHeight = 22;
constexpr int kSeparatorHeight = 7;

COLORREF Blend(COLORREF from, COLORREF to, int step, int steps) {
    auto mix = [&](int a, int b) { return steps <= 0 ? a : a + (b - a) * step / steps; };
    return RGB(mix(GetRValue(from), GetRValue(to)), mix(GetGValue(from), GetGValue(to)),
               mix(GetBValue(from), GetBValue(to)));
}

void FillSolid(HDC dc, const RECT& rect, COLORREF colour) {
    UniqueGdiObject brush(CreateSolidBrush(colour));
    FillRect(dc, &rect, static_cast<HBRUSH>(brush.Get()));
}

// A left-to-right gradient, one column at a time.
void FillGradient(HDC dc, const RECT& rect, COLORREF from, COLORREF to) {
    const int width = rect.right - rect.left;
    for (int x = 0; x < width; ++x) {
        const RECT column{rect.left + x, rect.top, rect.left + x + 1, rect.bottom};
        FillSolid(dc, column, Blend(from, to, x, width - 1));
    }
}

} // namespace

TRzMenuController::TRzMenuController() = default;

TRzMenuController::~TRzMenuController() = default;

HFONT TRzMenuController::MenuFont(bool bold, int dpi) {
    UniqueGdiObject& font = fonts_[{dpi, bold}];
    if (!font) {
        NONCLIENTMETRICSW metrics = NonClientMetricsAtDpi(dpi);
        if (bold) {
            metrics.lfMenuFont.lfWeight = FW_BOLD;
        }
        font.Reset(CreateFontIndirectW(&metrics.lfMenuFont));
    }
    return static_cast<HFONT>(font.Get());
}

void TRzMenuController::MeasureItem(MEASUREITEMSTRUCT& measure, const TImageList* images, int dpi) {
    const auto* item = reinterpret_cast<const TMenuItem*>(measure.itemData);
    if (item == nullptr) {
        return;
    }
    if (item->IsSeparator()) {
        measure.itemWidth = ScaleToDpi(10, dpi);
        measure.itemHeight = ScaleToDpi(kSeparatorHeight, dpi);
        return;
    }
    const int imageWidth = ScaleToDpi(images != nullptr ? images->Width : 16, dpi);
    const int padding = ScaleToDpi(kImageColumnPadding, dpi);
    const int gap = ScaleToDpi(kTextGap, dpi);
    HDC screen = GetDC(nullptr);
    SIZE text{};
    {
        ScopedSelect font(screen, MenuFont(item->Default, dpi));
        GetTextExtentPoint32W(screen, item->Caption.c_str(), static_cast<int>(item->Caption.size()), &text);
    }
    ReleaseDC(nullptr, screen);
    measure.itemWidth = imageWidth + 2 * padding + gap + text.cx + gap;
    measure.itemHeight = std::max(ScaleToDpi(kItemMinHeight, dpi), static_cast<int>(text.cy) + ScaleToDpi(8, dpi));
}

void TRzMenuController::DrawItem(const DRAWITEMSTRUCT& draw, const TImageList* images, int dpi) {
    const auto* item = reinterpret_cast<const TMenuItem*>(draw.itemData);
    if (item == nullptr) {
        return;
    }
    HDC dc = draw.hDC;
    const RECT& r = draw.rcItem;
    const int imageWidth = ScaleToDpi(images != nullptr ? images->Width : 16, dpi);
    const int imageHeight = ScaleToDpi(images != nullptr ? images->Height : 16, dpi);
    const int padding = ScaleToDpi(kImageColumnPadding, dpi);
    const int gap = ScaleToDpi(kTextGap, dpi);
    const int line = LineWidthAtDpi(dpi);
    const int columnWidth = imageWidth + 2 * padding;

    FillSolid(dc, r, ResolveColor(MenuColor));
    const RECT column{r.left, r.top, r.left + columnWidth, r.bottom};
    FillGradient(dc, column, ResolveColor(IconBarColorStart), ResolveColor(IconBarColorStop));

    if (item->IsSeparator()) {
        const int y = (r.top + r.bottom) / 2;
        FillSolid(dc, RECT{r.left + columnWidth + 2 * line, y, r.right - 2 * line, y + line},
                  ResolveColor(SelectionFrameColor));
        return;
    }

    const bool selected = (draw.itemState & ODS_SELECTED) != 0 && item->Enabled;
    if (selected) {
        FillGradient(dc, r, ResolveColor(SelectionColorStart), ResolveColor(SelectionColorStop));
        UniqueGdiObject frame(CreateSolidBrush(ResolveColor(SelectionFrameColor)));
        FrameRect(dc, &r, static_cast<HBRUSH>(frame.Get()));
    }

    const int imageLeft = r.left + padding;
    const int imageTop = r.top + (r.bottom - r.top - imageHeight) / 2;
    if (images != nullptr && images->Pixel && item->ImageIndex >= 0 && item->ImageIndex < images->Count) {
        const RECT at{imageLeft, imageTop, imageLeft + imageWidth, imageTop + imageHeight};
        const COLORREF under = selected ? ResolveColor(SelectionColorStart) : ResolveColor(IconBarColorStart);
        DrawPicture(dc, at, [&](int x, int y, int width, int) -> TColor {
            const TColor color = images->Pixel(item->ImageIndex, x, y, width);
            if (item->Enabled || color == clNone) {
                return color;
            }
            // A disabled item's picture is half washed out into what lies beneath.
            const COLORREF rgb = ResolveColor(color);
            return RgbColor((GetRValue(rgb) + GetRValue(under)) / 2, (GetGValue(rgb) + GetGValue(under)) / 2,
                            (GetBValue(rgb) + GetBValue(under)) / 2);
        });
    }
    if (item->Checked) {
        // A checked item is marked by a frame around its picture.
        UniqueGdiObject frame(CreateSolidBrush(ResolveColor(MenuFontColor)));
        for (int i = 0; i < line; ++i) {
            const RECT mark{imageLeft - 2 * line + i, imageTop - 2 * line + i, imageLeft + imageWidth + 2 * line - i,
                            imageTop + imageHeight + 2 * line - i};
            FrameRect(dc, &mark, static_cast<HBRUSH>(frame.Get()));
        }
    }

    ScopedSelect font(dc, MenuFont(item->Default, dpi));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, item->Enabled ? ResolveColor(MenuFontColor) : GetSysColor(COLOR_GRAYTEXT));
    RECT text{r.left + columnWidth + gap, r.top, r.right - gap, r.bottom};
    DrawTextW(dc, item->Caption.c_str(), static_cast<int>(item->Caption.size()), &text,
              DT_SINGLELINE | DT_VCENTER | DT_LEFT | DT_NOPREFIX);
}
