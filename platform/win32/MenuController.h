#pragma once

#include "platform/core/Controls.h"
#include "platform/win32/Handles.h"
#include "platform/core/Menus.h"

#include <map>
#include <utility>

// Paints the owner-drawn items of a window's menus: item background, a plain image column, a gradient over
// the highlighted item, the default item in bold, the disabled one greyed, separators as lines. In high contrast it
// paints them in the system's menu colours instead of its own.
class TRzMenuController : public TObject {
public:
    TRzMenuController();
    ~TRzMenuController() override;

    TColor SelectionColorStart = clRed;
    TColor SelectionColorStop = clMaroon;
    TColor SelectionFrameColor = clMenuBar;
    TColor IconBarColorStart = clMenu;
    TColor IconBarColorStop = clMenu;
    TColor MenuColor = clGradientActiveCaption;
    TColor MenuFontColor = clWhite;

    // Both at the screen resolution of the window the menu belongs to; the design is at 96 DPI.
    void MeasureItem(MEASUREITEMSTRUCT& measure, const TImageList* images, int dpi);
    void DrawItem(const DRAWITEMSTRUCT& draw, const TImageList* images, int dpi, bool highContrast = false);

private:
    struct ItemLayout;
    struct Colors;

    Colors ColorsFor(bool highContrast) const;

    HFONT MenuFont(bool bold, int dpi);
    static void DrawBackground(HDC dc, const ItemLayout& layout, const Colors& colors);
    static void DrawSeparator(HDC dc, const ItemLayout& layout, const Colors& colors);
    static void DrawSelection(HDC dc, const ItemLayout& layout, const Colors& colors);
    static void DrawImage(HDC dc, const ItemLayout& layout, const TMenuItem& item, const TImageList* images,
                          COLORREF under);
    static void DrawCheckFrame(HDC dc, const ItemLayout& layout, COLORREF color);
    void DrawCaption(HDC dc, const ItemLayout& layout, const TMenuItem& item, int dpi, COLORREF color);

    std::map<std::pair<int, bool>, UniqueGdiObject> fonts_; // by resolution and boldness
};
