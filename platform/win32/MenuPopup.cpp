#include "platform/win32/Handles.h"
#include "platform/core/Menus.h"

void TPopupMenu::Popup(HWND owner, int x, int y) {
    UniqueMenu menu(CreatePopupMenu());
    for (size_t i = 0; i < Items.size(); ++i) {
        const TMenuItem& item = *Items[i];
        const UINT id = static_cast<UINT>(i + 1);
        UINT flags = item.IsSeparator() ? MF_SEPARATOR : MF_STRING;
        flags |= item.Checked ? MF_CHECKED : 0;
        flags |= item.Enabled ? 0 : MF_GRAYED;
        if (OwnerDraw) {
            AppendMenuW(menu.Get(), flags | MF_OWNERDRAW, id, reinterpret_cast<LPCWSTR>(Items[i]));
        } else {
            AppendMenuW(menu.Get(), flags, id, item.Caption.c_str());
        }
        if (item.Default) {
            SetMenuDefaultItem(menu.Get(), id, FALSE);
        }
    }
    // A menu only closes when the user clicks elsewhere if its owner is the foreground window.
    SetForegroundWindow(owner);
    const UINT chosen =
        static_cast<UINT>(TrackPopupMenuEx(menu.Get(), TPM_RETURNCMD | TPM_RIGHTBUTTON, x, y, owner, nullptr));
    PostMessageW(owner, WM_NULL, 0, 0);
    if (chosen >= 1 && chosen <= Items.size()) {
        Items[chosen - 1]->Click();
    }
}
