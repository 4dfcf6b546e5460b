#pragma once

#include "Controls.h"

#include <string>
#include <vector>

struct HWND__;

// A list of same-sized pictures cut from one bitmap resource; the colour of its top-left pixel is transparent.
class TImageList : public TObject {
public:
    std::wstring BitmapResource;
    int Width = 16;
    int Height = 16;
};

class TMenuItem : public TObject {
public:
    std::wstring Name;
    std::wstring Caption; // "-" makes the item a separator
    bool Checked = false;
    bool AutoCheck = false; // a click toggles Checked before OnClick runs
    bool Default = false;
    bool Enabled = true;
    int ImageIndex = -1;
    TNotifyEvent OnClick;

    bool IsSeparator() const { return Caption == L"-"; }
    void Click();
};

class TPopupMenu : public TObject {
public:
    std::vector<TMenuItem*> Items;
    TImageList* Images = nullptr;
    bool OwnerDraw = false;

    // Shows the menu at a screen point, owned by the window, and clicks the item the user chooses.
    void Popup(HWND__* owner, int x, int y);
};
