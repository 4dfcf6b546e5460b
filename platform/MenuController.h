#pragma once

#include "Controls.h"
#include "Handles.h"
#include "Menus.h"

#include <commctrl.h>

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

    void MeasureItem(MEASUREITEMSTRUCT& measure, const TImageList* images);
    void DrawItem(const DRAWITEMSTRUCT& draw, const TImageList* images);

private:
    HIMAGELIST ImageListFor(const TImageList& images);
    HFONT MenuFont(bool bold);

    HIMAGELIST imageList_ = nullptr;
    UniqueGdiObject font_;
    UniqueGdiObject boldFont_;
};
