#pragma once

#include "platform/core/Controls.h"

#include <functional>
#include <string>
#include <vector>

// A list of same-sized square pictures, drawn in code at the size they are shown.
class MenuImageList {
public:
    int Width = 16; // at 96 DPI
    int Height = 16;
    int Count = 0;
    // The colour of pixel (x, y) of picture `index` drawn `size` pixels square, or clNone where it is transparent.
    std::function<TColor(int index, int x, int y, int size)> Pixel;
};

class MenuItem {
public:
    std::wstring Name;
    std::wstring Caption; // "-" makes the item a separator
    bool Checked = false;
    bool Default = false;
    bool Enabled = true;
    int ImageIndex = -1;

    bool IsSeparator() const { return Caption == L"-"; }
};

class PopupMenu {
public:
    std::vector<MenuItem*> Items;
    MenuImageList* Images = nullptr;
    bool OwnerDraw = false;
};
