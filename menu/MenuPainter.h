#pragma once

#include "menu/ContextMenu.h"
#include "platform/win32/Handles.h"

#include <windows.h>

#include <map>
#include <utility>

// Paints the context menu's owner-drawn items at the resolution the face is drawn at (the screen's, grown by the size
// the user chose): the item's background in the title bar's gradient colour with white text (that colour darkened just
// enough where white does not read on it at 4.5:1, the greyed text made light enough to read on it at 3:1), a plain
// picture column in the menu's colour, a gradient from red to maroon over the highlighted item in a frame of the menu
// bar's colour (under its text no lighter than white reads on at 4.5:1), the default item in bold, the disabled one
// greyed, a ticked choice's picture framed, a submenu's chosen value marked by a dot, a submenu's item with an arrow,
// and separators as lines. In high contrast it paints them in the system's menu colours instead. Each item is the row
// of the menu's table it carries (ContextMenu.h); whether it is ticked, highlighted or disabled comes from Windows.
class MenuPainter {
public:
    void MeasureItem(MEASUREITEMSTRUCT& measure, int dpi);
    void DrawItem(const DRAWITEMSTRUCT& draw, int dpi, bool highContrast);

private:
    struct ItemLayout;
    struct PaintColors;

    HFONT MenuFont(bool bold, int dpi);
    static void DrawBackground(HDC dc, const ItemLayout& layout, const PaintColors& colors);
    static void DrawSeparator(HDC dc, const ItemLayout& layout, const PaintColors& colors);
    static void DrawSelection(HDC dc, const ItemLayout& layout, const PaintColors& colors);
    static void DrawItemPicture(HDC dc, const ItemLayout& layout, MenuPicture picture, bool enabled, COLORREF under);
    static void DrawTickFrame(HDC dc, const ItemLayout& layout, COLORREF color);
    static void DrawRadioMark(HDC dc, const ItemLayout& layout, COLORREF color);
    static void DrawSubmenuArrow(HDC dc, const ItemLayout& layout, COLORREF color);
    void DrawWords(HDC dc, const ItemLayout& layout, const MenuItem& item, int dpi, COLORREF color);

    std::map<std::pair<int, bool>, UniqueGdiObject> fonts_; // by resolution and boldness
};
