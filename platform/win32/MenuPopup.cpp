#include "platform/win32/MenuPopup.h"

#include "platform/win32/OSError.h"

UniqueMenu BuildPopupMenu(const TPopupMenu& menu) {
    UniqueMenu built(CheckOS(CreatePopupMenu(), L"CreatePopupMenu"));
    for (size_t i = 0; i < menu.Items.size(); ++i) {
        const TMenuItem& item = *menu.Items[i];
        const UINT id = static_cast<UINT>(i + 1);
        UINT flags = item.IsSeparator() ? MF_SEPARATOR : MF_STRING;
        flags |= item.Checked ? MF_CHECKED : 0;
        flags |= item.Enabled ? 0 : MF_GRAYED;
        if (menu.OwnerDraw) {
            CheckOS(AppendMenuW(built.Get(), flags | MF_OWNERDRAW, id, reinterpret_cast<LPCWSTR>(&item)),
                    L"AppendMenu");
        } else {
            CheckOS(AppendMenuW(built.Get(), flags, id, item.Caption.c_str()), L"AppendMenu");
        }
        if (item.Default) {
            SetMenuDefaultItem(built.Get(), id, FALSE);
        }
    }
    return built;
}

void ShowPopupMenu(const TPopupMenu& menu, HWND owner, POINT at) {
    const UniqueMenu shown = BuildPopupMenu(menu);
    // A menu only closes when the user clicks elsewhere if its owner is the foreground window.
    SetForegroundWindow(owner);
    const UINT chosen =
        static_cast<UINT>(TrackPopupMenuEx(shown.Get(), TPM_RETURNCMD | TPM_RIGHTBUTTON, at.x, at.y, owner, nullptr));
    PostMessageW(owner, WM_NULL, 0, 0);
    if (chosen >= 1 && chosen <= menu.Items.size()) {
        menu.Items[chosen - 1]->Click();
    }
}
