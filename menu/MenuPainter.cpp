#include "menu/MenuPainter.h"

#include "platform/core/Contrast.h"
#include "platform/core/Scale.h"
#include "platform/win32/ColorRef.h"
#include "platform/win32/Dpi.h"
#include "platform/win32/DrawnPicture.h"
#include "platform/win32/OSError.h"

#include <algorithm>

namespace {

constexpr int kPictureSize = 16;
constexpr int kPictureColumnPadding = 3;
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

// A left-to-right gradient, one column at a time; from a column on, where a text lies over it, no lighter than the text
// needs to read on it.
void FillGradient(HDC dc, const RECT& rect, COLORREF from, COLORREF to, LONG textFrom, COLORREF text) {
    const int width = rect.right - rect.left;
    for (int x = 0; x < width; ++x) {
        const RECT column{rect.left + x, rect.top, rect.left + x + 1, rect.bottom};
        const COLORREF shade = Blend(from, to, x, width - 1);
        FillSolid(dc, column,
                  column.left < textFrom ? shade : ColorRefOf(DarkenedUnder(RgbOf(shade), RgbOf(text), kTextContrast)));
    }
}

// The height (and twice the width) of a submenu's arrow, in an item of a height.
int ArrowSize(int itemHeight) {
    return std::max(4, itemHeight / 3);
}

// A choice's picture follows its tick.
MenuPicture PictureOf(const MenuItem& item, bool ticked) {
    if (item.kind != ItemKind::Choice) {
        return item.picture;
    }
    return ticked ? MenuPicture::TickedBox : MenuPicture::EmptyBox;
}

} // namespace

HFONT MenuPainter::MenuFont(bool bold, int dpi) {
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
struct MenuPainter::ItemLayout {
    ItemLayout(const RECT& bounds, int dpi) : item(bounds), line(LineWidthAtDpi(dpi)), gap(ScaleToDpi(kTextGap, dpi)) {
        const int size = ScaleToDpi(kPictureSize, dpi);
        const int padding = ScaleToDpi(kPictureColumnPadding, dpi);
        column = RECT{item.left, item.top, item.left + size + 2 * padding, item.bottom};
        const int pictureTop = item.top + (item.bottom - item.top - size) / 2;
        picture = RECT{item.left + padding, pictureTop, item.left + padding + size, pictureTop + size};
        text = RECT{column.right + gap, item.top, item.right - gap, item.bottom};
    }
    RECT item;
    int line;
    int gap;
    RECT column{}; // the picture column
    RECT picture{};
    RECT text{};
};

void MenuPainter::MeasureItem(MEASUREITEMSTRUCT& measure, int dpi) {
    const auto* item = reinterpret_cast<const MenuItem*>(measure.itemData);
    if (item == nullptr) {
        return;
    }
    if (item->kind == ItemKind::Separator) {
        measure.itemWidth = ScaleToDpi(10, dpi);
        measure.itemHeight = ScaleToDpi(kSeparatorHeight, dpi);
        return;
    }
    const ScreenDc screen;
    SIZE text{};
    {
        const ScopedSelect font(screen.Get(), MenuFont(item->kind == ItemKind::Action, dpi));
        GetTextExtentPoint32W(screen.Get(), item->text, lstrlenW(item->text), &text);
    }
    const ItemLayout empty(RECT{}, dpi); // the picture column and the gaps around the text
    measure.itemHeight = std::max(ScaleToDpi(kItemMinHeight, dpi), static_cast<int>(text.cy) + ScaleToDpi(8, dpi));
    measure.itemWidth = empty.column.right + empty.gap + text.cx + empty.gap;
    if (item->kind == ItemKind::Submenu) {
        measure.itemWidth += ArrowSize(static_cast<int>(measure.itemHeight)) + empty.gap;
    }
}

// The colours an item is painted in, read for this paint.
struct MenuPainter::PaintColors {
    COLORREF item;
    COLORREF text;
    COLORREF disabledText;
    COLORREF pictureColumn;
    COLORREF selectionStart;
    COLORREF selectionStop;
    COLORREF selectionFrame;
    COLORREF selectedText;
    COLORREF separator;
    COLORREF columnMark;     // a mark drawn on the picture column
    bool asTheSystemHasThem; // the system's own colours, every one as it is (high contrast)

    static PaintColors For(bool highContrast) {
        if (highContrast) {
            const COLORREF menu = GetSysColor(COLOR_MENU);
            const COLORREF highlight = GetSysColor(COLOR_HIGHLIGHT);
            return {menu,
                    GetSysColor(COLOR_MENUTEXT),
                    GetSysColor(COLOR_GRAYTEXT),
                    menu,
                    highlight,
                    highlight,
                    highlight,
                    GetSysColor(COLOR_HIGHLIGHTTEXT),
                    GetSysColor(COLOR_MENUTEXT),
                    GetSysColor(COLOR_MENUTEXT),
                    true};
        }
        // As designed wherever white text reads on the title bar's gradient colour; where it does not, that colour
        // darkened just enough, and the greyed text moved towards the white just enough to read on it.
        const COLORREF white = RGB(255, 255, 255);
        const COLORREF menuBar = GetSysColor(COLOR_MENUBAR);
        const Rgb item = DarkenedUnder(RgbOf(GetSysColor(COLOR_GRADIENTACTIVECAPTION)), RgbOf(white), kTextContrast);
        return {ColorRefOf(item),
                white,
                ColorRefOf(ReadableOn(RgbOf(GetSysColor(COLOR_GRAYTEXT)), item, kDisabledTextContrast, RgbOf(white))),
                GetSysColor(COLOR_MENU),
                RGB(255, 0, 0),
                RGB(128, 0, 0),
                menuBar,
                white,
                menuBar,
                GetSysColor(COLOR_MENUTEXT),
                false};
    }
};

void MenuPainter::DrawItem(const DRAWITEMSTRUCT& draw, int dpi, bool highContrast) {
    const auto* item = reinterpret_cast<const MenuItem*>(draw.itemData);
    if (item == nullptr) {
        return;
    }
    const ItemLayout layout(draw.rcItem, dpi);
    const PaintColors colors = PaintColors::For(highContrast);
    DrawBackground(draw.hDC, layout, colors);
    if (item->kind == ItemKind::Separator) {
        DrawSeparator(draw.hDC, layout, colors);
        return;
    }
    const bool enabled = (draw.itemState & (ODS_DISABLED | ODS_GRAYED)) == 0;
    const bool ticked = (draw.itemState & ODS_CHECKED) != 0;
    const bool selected = (draw.itemState & ODS_SELECTED) != 0 && enabled;
    if (selected) {
        DrawSelection(draw.hDC, layout, colors);
    }
    DrawItemPicture(draw.hDC, layout, PictureOf(*item, ticked), enabled,
                    selected ? colors.selectionStart : colors.pictureColumn);
    const COLORREF mark = selected ? colors.selectedText : colors.text;
    if (ticked && item->kind == ItemKind::Radio) {
        DrawRadioMark(draw.hDC, layout, selected ? colors.selectedText : colors.columnMark);
    } else if (ticked) {
        DrawTickFrame(draw.hDC, layout, mark);
    }
    DrawWords(draw.hDC, layout, *item, dpi,
              !enabled   ? colors.disabledText
              : selected ? colors.selectedText
                         : colors.text);
    if (item->kind == ItemKind::Submenu) {
        DrawSubmenuArrow(draw.hDC, layout, mark);
        // Windows draws its own arrow over a submenu's item once the owner has drawn it; the item is whole as it is.
        ExcludeClipRect(draw.hDC, layout.item.left, layout.item.top, layout.item.right, layout.item.bottom);
    }
}

// The item's background and the plain picture column.
void MenuPainter::DrawBackground(HDC dc, const ItemLayout& layout, const PaintColors& colors) {
    FillSolid(dc, layout.item, colors.item);
    FillSolid(dc, layout.column, colors.pictureColumn);
}

void MenuPainter::DrawSeparator(HDC dc, const ItemLayout& layout, const PaintColors& colors) {
    const int y = (layout.item.top + layout.item.bottom) / 2;
    FillSolid(dc, RECT{layout.column.right + 2 * layout.line, y, layout.item.right - 2 * layout.line, y + layout.line},
              colors.separator);
}

// A gradient over the whole highlighted item, in a frame; the system's own highlight as it is.
void MenuPainter::DrawSelection(HDC dc, const ItemLayout& layout, const PaintColors& colors) {
    FillGradient(dc, layout.item, colors.selectionStart, colors.selectionStop,
                 colors.asTheSystemHasThem ? layout.item.right : layout.text.left, colors.selectedText);
    Frame(dc, layout.item, colors.selectionFrame);
}

// The item's picture; a disabled item's is half washed out into what lies beneath.
void MenuPainter::DrawItemPicture(HDC dc, const ItemLayout& layout, MenuPicture picture, bool enabled, COLORREF under) {
    if (picture == MenuPicture::None) {
        return;
    }
    const int size = layout.picture.right - layout.picture.left;
    ::DrawPicture(dc, layout.picture, [&](int x, int y) -> std::optional<Rgb> {
        const std::optional<Rgb> color = MenuPicturePixel(picture, x, y, size);
        if (enabled || !color) {
            return color;
        }
        return Rgb{static_cast<uint8_t>((color->red + GetRValue(under)) / 2),
                   static_cast<uint8_t>((color->green + GetGValue(under)) / 2),
                   static_cast<uint8_t>((color->blue + GetBValue(under)) / 2)};
    });
}

// A ticked choice is marked by a frame around its picture.
void MenuPainter::DrawTickFrame(HDC dc, const ItemLayout& layout, COLORREF color) {
    const RECT& picture = layout.picture;
    const int line = layout.line;
    for (int i = 0; i < line; ++i) {
        const RECT mark{picture.left - 2 * line + i, picture.top - 2 * line + i, picture.right + 2 * line - i,
                        picture.bottom + 2 * line - i};
        Frame(dc, mark, color);
    }
}

// The value a submenu's radio item chooses is marked, when chosen, by a dot in the picture column.
void MenuPainter::DrawRadioMark(HDC dc, const ItemLayout& layout, COLORREF color) {
    const RECT& picture = layout.picture;
    const int size = picture.right - picture.left;
    const int dot = std::max(3, size / 2 - 1);
    const int left = picture.left + (size - dot) / 2;
    const int top = picture.top + (size - dot) / 2;
    SetDCBrushColor(dc, color);
    SetDCPenColor(dc, color);
    const ScopedSelect brush(dc, GetStockObject(DC_BRUSH));
    const ScopedSelect pen(dc, GetStockObject(DC_PEN));
    Ellipse(dc, left, top, left + dot, top + dot);
}

// A submenu's item ends in an arrow that points to where the submenu opens.
void MenuPainter::DrawSubmenuArrow(HDC dc, const ItemLayout& layout, COLORREF color) {
    const int height = ArrowSize(static_cast<int>(layout.item.bottom - layout.item.top));
    const int right = layout.item.right - layout.gap;
    const int middle = (layout.item.top + layout.item.bottom) / 2;
    const POINT corners[] = {
        {right - height / 2, middle - height / 2}, {right, middle}, {right - height / 2, middle + height / 2}};
    SetDCBrushColor(dc, color);
    SetDCPenColor(dc, color);
    const ScopedSelect brush(dc, GetStockObject(DC_BRUSH));
    const ScopedSelect pen(dc, GetStockObject(DC_PEN));
    Polygon(dc, corners, 3);
}

// The text, in bold for the default item.
void MenuPainter::DrawWords(HDC dc, const ItemLayout& layout, const MenuItem& item, int dpi, COLORREF color) {
    const ScopedSelect font(dc, MenuFont(item.kind == ItemKind::Action, dpi));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, color);
    RECT text = layout.text;
    DrawTextW(dc, item.text, lstrlenW(item.text), &text, DT_SINGLELINE | DT_VCENTER | DT_LEFT | DT_NOPREFIX);
}
