#include "platform/win32/MenuPainter.h"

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

// With the device context's own brush: a gradient, a column at a time, makes no brush.
void FillSolid(HDC dc, const RECT& rect, COLORREF colour) {
    SetDCBrushColor(dc, colour);
    FillRect(dc, &rect, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
}

void Frame(HDC dc, const RECT& rect, COLORREF colour) {
    SetDCBrushColor(dc, colour);
    FrameRect(dc, &rect, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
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

HFONT MenuItemPainter::MenuFont(bool bold, int dpi) {
    UniqueGdiObject& font = fonts_[{dpi, bold}];
    if (!font) {
        NONCLIENTMETRICSW metrics = NonClientMetricsAtDpi(dpi);
        if (bold) {
            metrics.lfMenuFont.lfWeight = FW_BOLD;
        }
        font.Reset(CheckOS(CreateFontIndirectW(&metrics.lfMenuFont), L"CreateFontIndirect"));
    }
    return static_cast<HFONT>(font.Get());
}

// Where the parts of an item go, at a resolution.
struct MenuItemPainter::ItemLayout {
    ItemLayout(const RECT& bounds, const MenuImageList* images, int dpi)
        : item(bounds), line(LineWidthAtDpi(dpi)), gap(ScaleToDpi(kTextGap, dpi)) {
        const int imageWidth = ScaleToDpi(images != nullptr ? images->Width : 16, dpi);
        const int imageHeight = ScaleToDpi(images != nullptr ? images->Height : 16, dpi);
        const int padding = ScaleToDpi(kImageColumnPadding, dpi);
        column = RECT{item.left, item.top, item.left + imageWidth + 2 * padding, item.bottom};
        const int imageTop = item.top + (item.bottom - item.top - imageHeight) / 2;
        image = RECT{item.left + padding, imageTop, item.left + padding + imageWidth, imageTop + imageHeight};
        text = RECT{column.right + gap, item.top, item.right - gap, item.bottom};
    }
    RECT item;
    int line;
    int gap;
    RECT column{}; // the image column
    RECT image{};
    RECT text{};
};

void MenuItemPainter::MeasureItem(MEASUREITEMSTRUCT& measure, const MenuImageList* images, int dpi) {
    const auto* item = reinterpret_cast<const MenuItem*>(measure.itemData);
    if (item == nullptr) {
        return;
    }
    if (item->IsSeparator()) {
        measure.itemWidth = ScaleToDpi(10, dpi);
        measure.itemHeight = ScaleToDpi(kSeparatorHeight, dpi);
        return;
    }
    const ScreenDc screen;
    SIZE text{};
    {
        const ScopedSelect font(screen.Get(), MenuFont(item->Default, dpi));
        GetTextExtentPoint32W(screen.Get(), item->Caption.c_str(), static_cast<int>(item->Caption.size()), &text);
    }
    const ItemLayout empty(RECT{}, images, dpi); // the image column and the gaps around the text
    measure.itemWidth = empty.column.right + empty.gap + text.cx + empty.gap;
    measure.itemHeight = std::max(ScaleToDpi(kItemMinHeight, dpi), static_cast<int>(text.cy) + ScaleToDpi(8, dpi));
}

// The colours an item is painted in, resolved for this paint.
struct MenuItemPainter::PaintColors {
    COLORREF item;
    COLORREF text;
    COLORREF disabledText;
    COLORREF iconBarStart;
    COLORREF iconBarStop;
    COLORREF selectionStart;
    COLORREF selectionStop;
    COLORREF selectionFrame;
    COLORREF selectedText;
    COLORREF separator;
};

MenuItemPainter::PaintColors MenuItemPainter::ColorsFor(bool highContrast) const {
    if (highContrast) {
        const COLORREF menu = ResolveColor(clMenu);
        const COLORREF highlight = ResolveColor(clHighlight);
        return {menu,      ResolveColor(clMenuText),      ResolveColor(clGrayText), menu, menu, highlight, highlight,
                highlight, ResolveColor(clHighlightText), ResolveColor(clMenuText)};
    }
    const COLORREF text = ResolveColor(Colors.Text);
    return {ResolveColor(Colors.Item),
            text,
            GetSysColor(COLOR_GRAYTEXT),
            ResolveColor(Colors.IconBarStart),
            ResolveColor(Colors.IconBarStop),
            ResolveColor(Colors.SelectionStart),
            ResolveColor(Colors.SelectionStop),
            ResolveColor(Colors.SelectionFrame),
            text,
            ResolveColor(Colors.SelectionFrame)};
}

void MenuItemPainter::DrawItem(const DRAWITEMSTRUCT& draw, const MenuImageList* images, int dpi, bool highContrast) {
    const auto* item = reinterpret_cast<const MenuItem*>(draw.itemData);
    if (item == nullptr) {
        return;
    }
    const ItemLayout layout(draw.rcItem, images, dpi);
    const PaintColors colors = ColorsFor(highContrast);
    DrawBackground(draw.hDC, layout, colors);
    if (item->IsSeparator()) {
        DrawSeparator(draw.hDC, layout, colors);
        return;
    }
    const bool selected = (draw.itemState & ODS_SELECTED) != 0 && item->Enabled;
    if (selected) {
        DrawSelection(draw.hDC, layout, colors);
    }
    DrawImage(draw.hDC, layout, *item, images, selected ? colors.selectionStart : colors.iconBarStart);
    if (item->Checked) {
        DrawCheckFrame(draw.hDC, layout, selected ? colors.selectedText : colors.text);
    }
    DrawCaption(draw.hDC, layout, *item, dpi,
                !item->Enabled ? colors.disabledText
                : selected     ? colors.selectedText
                               : colors.text);
}

// The item's background and the plain image column.
void MenuItemPainter::DrawBackground(HDC dc, const ItemLayout& layout, const PaintColors& colors) {
    FillSolid(dc, layout.item, colors.item);
    FillGradient(dc, layout.column, colors.iconBarStart, colors.iconBarStop);
}

void MenuItemPainter::DrawSeparator(HDC dc, const ItemLayout& layout, const PaintColors& colors) {
    const int y = (layout.item.top + layout.item.bottom) / 2;
    FillSolid(dc, RECT{layout.column.right + 2 * layout.line, y, layout.item.right - 2 * layout.line, y + layout.line},
              colors.separator);
}

// A gradient over the whole highlighted item, in a frame.
void MenuItemPainter::DrawSelection(HDC dc, const ItemLayout& layout, const PaintColors& colors) {
    FillGradient(dc, layout.item, colors.selectionStart, colors.selectionStop);
    Frame(dc, layout.item, colors.selectionFrame);
}

// The item's picture; a disabled item's is half washed out into what lies beneath.
void MenuItemPainter::DrawImage(HDC dc, const ItemLayout& layout, const MenuItem& item, const MenuImageList* images,
                                COLORREF under) {
    if (images == nullptr || !images->Pixel || item.ImageIndex < 0 || item.ImageIndex >= images->Count) {
        return;
    }
    DrawPicture(dc, layout.image, [&](int x, int y, int width, int) -> TColor {
        const TColor color = images->Pixel(item.ImageIndex, x, y, width);
        if (item.Enabled || color == clNone) {
            return color;
        }
        const COLORREF rgb = ResolveColor(color);
        return RgbColor((GetRValue(rgb) + GetRValue(under)) / 2, (GetGValue(rgb) + GetGValue(under)) / 2,
                        (GetBValue(rgb) + GetBValue(under)) / 2);
    });
}

// A checked item is marked by a frame around its picture.
void MenuItemPainter::DrawCheckFrame(HDC dc, const ItemLayout& layout, COLORREF color) {
    const RECT& image = layout.image;
    const int line = layout.line;
    for (int i = 0; i < line; ++i) {
        const RECT mark{image.left - 2 * line + i, image.top - 2 * line + i, image.right + 2 * line - i,
                        image.bottom + 2 * line - i};
        Frame(dc, mark, color);
    }
}

// The caption, in bold for the default item.
void MenuItemPainter::DrawCaption(HDC dc, const ItemLayout& layout, const MenuItem& item, int dpi, COLORREF color) {
    const ScopedSelect font(dc, MenuFont(item.Default, dpi));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, color);
    RECT text = layout.text;
    DrawTextW(dc, item.Caption.c_str(), static_cast<int>(item.Caption.size()), &text,
              DT_SINGLELINE | DT_VCENTER | DT_LEFT | DT_NOPREFIX);
}
