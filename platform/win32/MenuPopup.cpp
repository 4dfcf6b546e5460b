#include "platform/win32/MenuPopup.h"

#include "platform/win32/OSError.h"

UniqueMenu BuildPopupMenu(const PopupMenu& menu) {
    UniqueMenu built(CheckOS(CreatePopupMenu(), L"CreatePopupMenu"));
    for (size_t i = 0; i < menu.Items.size(); ++i) {
        const MenuItem& item = *menu.Items[i];
        // An owner-drawn item carries its text too, so that a screen reader can name it.
        MENUITEMINFOW info{};
        info.cbSize = sizeof info;
        info.fMask = MIIM_FTYPE | MIIM_STATE | MIIM_ID | MIIM_DATA | (item.IsSeparator() ? 0 : MIIM_STRING);
        info.fType = (item.IsSeparator() ? MFT_SEPARATOR : MFT_STRING) | (menu.OwnerDraw ? MFT_OWNERDRAW : 0);
        info.fState =
            (item.Checked ? MFS_CHECKED : 0) | (item.Enabled ? 0 : MFS_DISABLED) | (item.Default ? MFS_DEFAULT : 0);
        info.wID = static_cast<UINT>(i + 1);
        info.dwItemData = reinterpret_cast<ULONG_PTR>(&item);
        info.dwTypeData = const_cast<wchar_t*>(item.Caption.c_str());
        CheckOS(InsertMenuItemW(built.Get(), static_cast<UINT>(i), TRUE, &info), L"InsertMenuItem");
    }
    return built;
}

const MenuItem* ChooseFromPopupMenu(const PopupMenu& menu, HWND owner, POINT at) {
    const UniqueMenu shown = BuildPopupMenu(menu);
    // A menu only closes when the user clicks elsewhere if its owner is the foreground window.
    SetForegroundWindow(owner);
    const UINT chosen =
        static_cast<UINT>(TrackPopupMenuEx(shown.Get(), TPM_RETURNCMD | TPM_RIGHTBUTTON, at.x, at.y, owner, nullptr));
    PostMessageW(owner, WM_NULL, 0, 0);
    return chosen >= 1 && chosen <= menu.Items.size() ? menu.Items[chosen - 1] : nullptr;
}
