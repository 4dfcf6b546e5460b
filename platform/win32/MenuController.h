#pragma once

#include "platform/core/Controls.h"
#include "platform/win32/Handles.h"
#include "platform/core/Menus.h"

#include <map>
#include <utility>

// Paints the owner-drawn items of a window's menus: item background, a plain image column, a gradient over
// the highlighted item, the default item in bold, the disabled one greyed, separators as lines.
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
    void DrawItem(const DRAWITEMSTRUCT& draw, const TImageList* images, int dpi);

private:
    struct ItemLayout;

    HFONT MenuFont(bool bold, int dpi);
    void DrawBackground(HDC dc, const ItemLayout& layout);
    void DrawSeparator(HDC dc, const ItemLayout& layout);
    void DrawSelection(HDC dc, const ItemLayout& layout);
    void DrawImage(HDC dc, const ItemLayout& layout, const TMenuItem& item, const TImageList* images, bool selected);
    void DrawCheckFrame(HDC dc, const ItemLayout& layout);
    void DrawCaption(HDC dc, const ItemLayout& layout, const TMenuItem& item, int dpi);

    std::map<std::pair<int, bool>, UniqueGdiObject> fonts_; // by resolution and boldness
};
