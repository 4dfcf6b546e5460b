#include "menu/ContextMenu.h"

#include "platform/win32/OSError.h"

namespace {

constexpr MenuPicture kNone = MenuPicture::None;

const std::array<MenuItem, kMenuItemCount> kItems = {{
    {Command::Autostart, ItemKind::Choice, L"Автозагрузка з Windows", kNone},
    {Command::HourlyChime, ItemKind::Choice, L"Щогодинний сигнал", kNone},
    {Command::Pinned, ItemKind::Choice, L"Закріпити на місці", kNone},
    {Command::Size, ItemKind::Submenu, L"Розмір", kNone},
    {Command::Size100, ItemKind::Radio, L"100 %", kNone, Command::Size, 100},
    {Command::Size125, ItemKind::Radio, L"125 %", kNone, Command::Size, 125},
    {Command::Size150, ItemKind::Radio, L"150 %", kNone, Command::Size, 150},
    {Command::Size200, ItemKind::Radio, L"200 %", kNone, Command::Size, 200},
    {Command::Transparency, ItemKind::Submenu, L"Прозорість", kNone},
    {Command::Transparency0, ItemKind::Radio, L"0 %", kNone, Command::Transparency, 0},
    {Command::Transparency15, ItemKind::Radio, L"15 %", kNone, Command::Transparency, 15},
    {Command::Transparency30, ItemKind::Radio, L"30 %", kNone, Command::Transparency, 30},
    {Command::Transparency50, ItemKind::Radio, L"50 %", kNone, Command::Transparency, 50},
    {Command::None, ItemKind::Separator, nullptr, kNone},
    {Command::Close, ItemKind::Action, L"Закрити", MenuPicture::CrossedBox},
    {Command::None, ItemKind::Separator, nullptr, kNone},
    {Command::Credits, ItemKind::Credits, L"Час - Лумвар " CLOCK_VERSION L" · настільний годинник",
     MenuPicture::Portrait},
}};

// A menu of the items whose parent is the one given (Command::None: the menu itself), with their submenus.
UniqueMenu BuildMenu(Command parent, const std::function<bool(Command)>& ticked) {
    UniqueMenu built(CheckOS(CreatePopupMenu(), L"CreatePopupMenu"));
    UINT position = 0;
    for (const MenuItem& item : kItems) {
        if (item.parent != parent) {
            continue;
        }
        const bool separator = item.kind == ItemKind::Separator;
        const bool submenu = item.kind == ItemKind::Submenu;
        MENUITEMINFOW info{};
        info.cbSize = sizeof info;
        info.fMask = MIIM_FTYPE | MIIM_STATE | MIIM_ID | MIIM_DATA | (separator ? 0 : MIIM_STRING) |
                     (submenu ? MIIM_SUBMENU : 0);
        info.fType = (separator ? MFT_SEPARATOR : MFT_STRING) | (item.kind == ItemKind::Radio ? MFT_RADIOCHECK : 0) |
                     MFT_OWNERDRAW;
        const bool checkable = item.kind == ItemKind::Choice || item.kind == ItemKind::Radio;
        info.fState = (checkable && ticked(item.command) ? MFS_CHECKED : 0) |
                      (item.kind == ItemKind::Credits ? MFS_DISABLED : 0) |
                      (item.kind == ItemKind::Action ? MFS_DEFAULT : 0);
        info.wID = static_cast<UINT>(item.command);
        info.dwItemData = reinterpret_cast<ULONG_PTR>(&item);
        info.dwTypeData = const_cast<wchar_t*>(item.text);
        UniqueMenu items;
        if (submenu) {
            items = BuildMenu(item.command, ticked);
            info.hSubMenu = items.Get();
        }
        CheckOS(InsertMenuItemW(built.Get(), position++, TRUE, &info), L"InsertMenuItem");
        static_cast<void>(items.Release()); // the menu holds it now, and destroys it with itself
    }
    return built;
}

} // namespace

const std::array<MenuItem, kMenuItemCount>& ContextMenuItems() {
    return kItems;
}

const MenuItem* MenuItemOf(Command command) {
    for (const MenuItem& item : kItems) {
        if (item.command == command && command != Command::None) {
            return &item;
        }
    }
    return nullptr;
}

UniqueMenu BuildContextMenu(const std::function<bool(Command)>& ticked) {
    return BuildMenu(Command::None, ticked);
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
