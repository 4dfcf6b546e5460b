/*
 * Measures and paints owner-drawn menu rows. Windows asks for an item's size before it asks for
 * its drawing, and the form passes both requests on with the TMenuItem pointer held in the item
 * data. Both steps must use the same font, image size and gaps, or captions would not fit their
 * rows. Fonts and the image list are made on first use and kept until the controller is destroyed,
 * while colours are resolved again for each row drawn.
 */
#include "MenuController.h"

#include "ControlPaint.h"

#include <algorithm>

namespace {

constexpr int kImageColumnPadding = 3;
constexpr int kTextGap = 8;
constexpr int kItemMinHeight = 22;
constexpr int kSeparatorHeight = 7;

COLORREF Blend(COLORREF from, COLORREF to, int step, int steps) {
    // Multiplying before dividing keeps the fraction in integer arithmetic: from 0 to 200, step 3
    // of 10 gives 60. steps is 0 for a gradient one column wide, which then takes the first
    // colour.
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
        // Counting width - 1 steps makes the last column exactly the end colour: five columns from
        // 0 to 200 get 0, 50, 100, 150 and 200.
        FillSolid(dc, column, Blend(from, to, x, width - 1));
    }
}

} // namespace

TRzMenuController::TRzMenuController() = default;

TRzMenuController::~TRzMenuController() {
    if (imageList_ != nullptr) {
        ImageList_Destroy(imageList_);
    }
}

HIMAGELIST TRzMenuController::ImageListFor(const TImageList& images) {
    // After a failed load the member is still null, so the next call tries again. CLR_DEFAULT
    // makes the colour of the bitmap's top-left pixel transparent.
    if (imageList_ == nullptr) {
        imageList_ = ImageList_LoadImageW(GetModuleHandleW(nullptr), images.BitmapResource.c_str(), images.Width, 0,
                                          CLR_DEFAULT, IMAGE_BITMAP, LR_CREATEDIBSECTION);
    }
    return imageList_;
}

HFONT TRzMenuController::MenuFont(bool bold) {
    // A reference to one of the two cached fonts, so the Reset below fills the matching member.
    UniqueGdiObject& font = bold ? boldFont_ : font_;
    if (!font) {
        NONCLIENTMETRICSW metrics{};
        metrics.cbSize = sizeof metrics;
        SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
        if (bold) {
            metrics.lfMenuFont.lfWeight = FW_BOLD;
        }
        font.Reset(CreateFontIndirectW(&metrics.lfMenuFont));
    }
    return static_cast<HFONT>(font.Get());
}

void TRzMenuController::MeasureItem(MEASUREITEMSTRUCT& measure, const TImageList* images) {
    const auto* item = reinterpret_cast<const TMenuItem*>(measure.itemData);
    if (item == nullptr) {
        return;
    }
    if (item->IsSeparator()) {
        measure.itemWidth = 10;
        measure.itemHeight = kSeparatorHeight;
        return;
    }
    const int imageWidth = images != nullptr ? images->Width : 16;
    HDC screen = GetDC(nullptr);
    SIZE text{};
    {
        // The block ends the selection before the screen DC is released.
        ScopedSelect font(screen, MenuFont(item->Default));
        GetTextExtentPoint32W(screen, item->Caption.c_str(), static_cast<int>(item->Caption.size()), &text);
    }
    ReleaseDC(nullptr, screen);
    // A 16-pixel image and a caption 60 wide give 16 + 6 + 8 + 60 + 8 = 98; a caption 15 high
    // gives the larger of 22 and 23.
    measure.itemWidth = imageWidth + 2 * kImageColumnPadding + kTextGap + text.cx + kTextGap;
    measure.itemHeight = std::max(kItemMinHeight, static_cast<int>(text.cy) + 8);
}

void TRzMenuController::DrawItem(const DRAWITEMSTRUCT& draw, const TImageList* images) {
    const auto* item = reinterpret_cast<const TMenuItem*>(draw.itemData);
    if (item == nullptr) {
        return;
    }
    HDC dc = draw.hDC;
    const RECT& r = draw.rcItem;
    const int imageWidth = images != nullptr ? images->Width : 16;
    const int imageHeight = images != nullptr ? images->Height : 16;
    const int columnWidth = imageWidth + 2 * kImageColumnPadding;

    FillSolid(dc, r, ResolveColor(MenuColor));
    const RECT column{r.left, r.top, r.left + columnWidth, r.bottom};
    FillGradient(dc, column, ResolveColor(IconBarColorStart), ResolveColor(IconBarColorStop));

    if (item->IsSeparator()) {
        const int y = (r.top + r.bottom) / 2;
        FillSolid(dc, RECT{r.left + columnWidth + 2, y, r.right - 2, y + 1}, ResolveColor(SelectionFrameColor));
        return;
    }

    // Windows can highlight a disabled item as well; it is drawn here without the selection.
    const bool selected = (draw.itemState & ODS_SELECTED) != 0 && item->Enabled;
    if (selected) {
        // Covers the image column too, so it has to come before the picture, the check mark and
        // the caption.
        FillGradient(dc, r, ResolveColor(SelectionColorStart), ResolveColor(SelectionColorStop));
        UniqueGdiObject frame(CreateSolidBrush(ResolveColor(SelectionFrameColor)));
        FrameRect(dc, &r, static_cast<HBRUSH>(frame.Get()));
    }

    const int imageLeft = r.left + kImageColumnPadding;
    // A 16-pixel picture in a 22-pixel row starts 3 pixels down; the check frame reaches 2 pixels
    // further out and so stays 1 pixel inside the row.
    const int imageTop = r.top + (r.bottom - r.top - imageHeight) / 2;
    if (images != nullptr && item->ImageIndex >= 0) {
        ImageList_Draw(ImageListFor(*images), item->ImageIndex, dc, imageLeft, imageTop,
                       item->Enabled ? ILD_TRANSPARENT : ILD_TRANSPARENT | ILD_BLEND50);
    }
    if (item->Checked) {
        // A checked item is marked by a frame around its picture.
        UniqueGdiObject frame(CreateSolidBrush(ResolveColor(MenuFontColor)));
        const RECT mark{imageLeft - 2, imageTop - 2, imageLeft + imageWidth + 2, imageTop + imageHeight + 2};
        FrameRect(dc, &mark, static_cast<HBRUSH>(frame.Get()));
    }

    ScopedSelect font(dc, MenuFont(item->Default));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, item->Enabled ? ResolveColor(MenuFontColor) : GetSysColor(COLOR_GRAYTEXT));
    RECT text{r.left + columnWidth + kTextGap, r.top, r.right - kTextGap, r.bottom};
    DrawTextW(dc, item->Caption.c_str(), static_cast<int>(item->Caption.size()), &text,
              DT_SINGLELINE | DT_VCENTER | DT_LEFT | DT_NOPREFIX);
}
