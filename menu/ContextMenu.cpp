#include "menu/ContextMenu.h"

#include "platform/win32/OSError.h"

namespace {

const std::array<MenuItem, kMenuItemCount> kItems = {{
    {Command::Autostart, ItemKind::Choice, L"Автозагрузка з Windows", MenuPicture::None},
    {Command::HourlyChime, ItemKind::Choice, L"Щогодинний сигнал", MenuPicture::None},
    {Command::Pinned, ItemKind::Choice, L"Закріпити на місці", MenuPicture::None},
    {Command::None, ItemKind::Separator, nullptr, MenuPicture::None},
    {Command::Close, ItemKind::Action, L"Закрити", MenuPicture::CrossedBox},
    {Command::None, ItemKind::Separator, nullptr, MenuPicture::None},
    {Command::Credits, ItemKind::Credits, L"Час - Лумвар 1.1 · настільний годинник", MenuPicture::Portrait},
}};

} // namespace

const std::array<MenuItem, kMenuItemCount>& ContextMenuItems() {
    return kItems;
}

UniqueMenu BuildContextMenu(const std::function<bool(Command)>& ticked) {
    UniqueMenu built(CheckOS(CreatePopupMenu(), L"CreatePopupMenu"));
    UINT position = 0;
    for (const MenuItem& item : kItems) {
        const bool separator = item.kind == ItemKind::Separator;
        MENUITEMINFOW info{};
        info.cbSize = sizeof info;
        info.fMask = MIIM_FTYPE | MIIM_STATE | MIIM_ID | MIIM_DATA | (separator ? 0 : MIIM_STRING);
        info.fType = (separator ? MFT_SEPARATOR : MFT_STRING) | MFT_OWNERDRAW;
        info.fState = (item.kind == ItemKind::Choice && ticked(item.command) ? MFS_CHECKED : 0) |
                      (item.kind == ItemKind::Credits ? MFS_DISABLED : 0) |
                      (item.kind == ItemKind::Action ? MFS_DEFAULT : 0);
        info.wID = static_cast<UINT>(item.command);
        info.dwItemData = reinterpret_cast<ULONG_PTR>(&item);
        info.dwTypeData = const_cast<wchar_t*>(item.text);
        CheckOS(InsertMenuItemW(built.Get(), position++, TRUE, &info), L"InsertMenuItem");
    }
    return built;
}

Command ChooseFromContextMenu(HWND owner, POINT at, const std::function<bool(Command)>& ticked) {
    const UniqueMenu shown = BuildContextMenu(ticked);
    // A menu only closes when the user clicks elsewhere if its owner is the foreground window.
    SetForegroundWindow(owner);
    const UINT chosen =
        static_cast<UINT>(TrackPopupMenuEx(shown.Get(), TPM_RETURNCMD | TPM_RIGHTBUTTON, at.x, at.y, owner, nullptr));
    PostMessageW(owner, WM_NULL, 0, 0);
    return static_cast<Command>(chosen);
}
