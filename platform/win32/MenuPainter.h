#pragma once

#include "platform/core/Controls.h"
#include "platform/core/Menus.h"
#include "platform/win32/Handles.h"

#include <map>
#include <utility>

// Paints the owner-drawn items of a window's menus: item background, a plain image column, a gradient over
// the highlighted item, the default item in bold, the disabled one greyed, separators as lines. In high contrast it
// paints them in the system's menu colours instead of its own.
class MenuItemPainter {
public:
    // The colours of the items; the image column and the highlight are gradients from left to right.
    struct MenuColors {
        TColor Item = clMenu;
        TColor Text = clMenuText;
        TColor IconBarStart = clMenu;
        TColor IconBarStop = clMenu;
        TColor SelectionStart = clHighlight;
        TColor SelectionStop = clHighlight;
        TColor SelectionFrame = clHighlight; // and the separators
    };
    MenuColors Colors;

    // Both at the screen resolution of the window the menu belongs to; the design is at 96 DPI.
    void MeasureItem(MEASUREITEMSTRUCT& measure, const MenuImageList* images, int dpi);
    void DrawItem(const DRAWITEMSTRUCT& draw, const MenuImageList* images, int dpi, bool highContrast = false);

private:
    struct ItemLayout;
    struct PaintColors;

    PaintColors ColorsFor(bool highContrast) const;

    HFONT MenuFont(bool bold, int dpi);
    static void DrawBackground(HDC dc, const ItemLayout& layout, const PaintColors& colors);
    static void DrawSeparator(HDC dc, const ItemLayout& layout, const PaintColors& colors);
    static void DrawSelection(HDC dc, const ItemLayout& layout, const PaintColors& colors);
    static void DrawImage(HDC dc, const ItemLayout& layout, const MenuItem& item, const MenuImageList* images,
                          COLORREF under);
    static void DrawCheckFrame(HDC dc, const ItemLayout& layout, COLORREF color);
    void DrawCaption(HDC dc, const ItemLayout& layout, const MenuItem& item, int dpi, COLORREF color);

    std::map<std::pair<int, bool>, UniqueGdiObject> fonts_; // by resolution and boldness
};
