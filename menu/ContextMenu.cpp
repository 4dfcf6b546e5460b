#include "menu/ContextMenu.h"

#include "platform/win32/OSError.h"

#include <array>

namespace {

// A row of the menu's table: an item, or for a submenu's values (a Radio row), one item for each value the option
// offers, with that value's words.
struct MenuRow {
    uint8_t level;
    ItemKind kind;
    const wchar_t* text = nullptr; // none for a separator and for a Radio row
    Option option = Option::None;
    MenuPicture picture = MenuPicture::None;
    MenuAction action = MenuAction::None;
};

constexpr MenuRow kRows[] = {
    {0, ItemKind::Choice, L"Автозагрузка з Windows", Option::Autostart},
    {0, ItemKind::Choice, L"Щогодинний сигнал", Option::Chime},
    {0, ItemKind::Choice, L"Закріпити на місці", Option::Pinned},
    {0, ItemKind::Submenu, L"Розмір"},
    {1, ItemKind::Radio, nullptr, Option::Size},
    {0, ItemKind::Submenu, L"Прозорість"},
    {1, ItemKind::Radio, nullptr, Option::Transparency},
    {0, ItemKind::Separator},
    {0, ItemKind::Action, L"Закрити", Option::None, MenuPicture::CrossedBox, MenuAction::Close},
    {0, ItemKind::Separator},
    {0, ItemKind::Credits, L"Час - Лумвар " CLOCK_VERSION L" · настільний годинник", Option::None,
     MenuPicture::Portrait},
};

constexpr size_t ItemCount() {
    size_t count = 0;
    for (const MenuRow& row : kRows) {
        count += row.kind == ItemKind::Radio ? RowOf(row.option).offered.size() : 1;
    }
    return count;
}

constexpr size_t Length(const wchar_t* text) {
    size_t length = 0;
    while (text != nullptr && text[length] != L'\0') {
        ++length;
    }
    return length;
}

constexpr MenuItem ItemOf(const MenuRow& row, const wchar_t* text, int value, UINT id) {
    return {{text != nullptr ? static_cast<DWORD>(MSAA_MENU_SIG) : 0, static_cast<DWORD>(Length(text)),
             const_cast<wchar_t*>(text)},
            row.kind,
            text,
            row.picture,
            row.option,
            value,
            row.action,
            row.kind == ItemKind::Separator ? 0 : id,
            row.level};
}

// The rows as the items Windows holds, once, at compile time: ids from 1 in the menu's order.
constexpr std::array<MenuItem, ItemCount()> Expanded() {
    std::array<MenuItem, ItemCount()> items{};
    size_t at = 0;
    UINT id = 1;
    for (const MenuRow& row : kRows) {
        if (row.kind == ItemKind::Radio) {
            for (const Offered& offered : RowOf(row.option).offered) {
                items[at++] = ItemOf(row, offered.label, offered.value, id++);
            }
        } else {
            items[at++] = ItemOf(row, row.text, 0, id);
            id += row.kind == ItemKind::Separator ? 0 : 1;
        }
    }
    return items;
}

constexpr std::array<MenuItem, ItemCount()> kItems = Expanded();

// The menu of the items from `at` on at a level, each submenu's item with the items one level further in after it.
UniqueMenu BuildMenu(size_t& at, uint8_t level, const Settings& shown) {
    UniqueMenu built(CheckOS(CreatePopupMenu(), L"CreatePopupMenu"));
    UINT position = 0;
    while (at < kItems.size() && kItems[at].level == level) {
        const MenuItem& item = kItems[at++];
        const bool separator = item.kind == ItemKind::Separator;
        const bool submenu = item.kind == ItemKind::Submenu;
        MENUITEMINFOW info{};
        info.cbSize = sizeof info;
        info.fMask = MIIM_FTYPE | MIIM_STATE | MIIM_ID | MIIM_DATA | (separator ? 0 : MIIM_STRING) |
                     (submenu ? MIIM_SUBMENU : 0);
        info.fType = (separator ? MFT_SEPARATOR : MFT_STRING) | (item.kind == ItemKind::Radio ? MFT_RADIOCHECK : 0) |
                     MFT_OWNERDRAW;
        info.fState = (IsTicked(item, shown) ? MFS_CHECKED : 0) | (item.kind == ItemKind::Credits ? MFS_DISABLED : 0) |
                      (item.kind == ItemKind::Action ? MFS_DEFAULT : 0);
        info.wID = item.id;
        info.dwItemData = reinterpret_cast<ULONG_PTR>(&item);
        info.dwTypeData = const_cast<wchar_t*>(item.text);
        UniqueMenu items;
        if (submenu) {
            items = BuildMenu(at, static_cast<uint8_t>(level + 1), shown);
            info.hSubMenu = items.Get();
        }
        CheckOS(InsertMenuItemW(built.Get(), position++, TRUE, &info), L"InsertMenuItem");
        static_cast<void>(items.Release()); // the menu holds it now, and destroys it with itself
    }
    return built;
}

} // namespace

std::span<const MenuItem> ContextMenuItems() {
    return kItems;
}

bool IsTicked(const MenuItem& item, const Settings& settings) {
    if (item.option == Option::None) {
        return false;
    }
    return item.kind == ItemKind::Radio ? settings[item.option] == item.value : settings.On(item.option);
}

Settings AfterChoosing(const MenuItem& item, Settings settings) {
    if (item.option != Option::None) {
        settings[item.option] = item.kind == ItemKind::Radio ? item.value : !settings.On(item.option);
    }
    return settings;
}

UniqueMenu BuildContextMenu(const Settings& shown) {
    size_t at = 0;
    return BuildMenu(at, 0, shown);
}

const MenuItem* ChooseFromContextMenu(HWND owner, POINT at, const Settings& shown) {
    const UniqueMenu menu = BuildContextMenu(shown);
    // A menu only closes when the user clicks elsewhere if its owner is the foreground window.
    SetForegroundWindow(owner);
    const UINT chosen =
        static_cast<UINT>(TrackPopupMenuEx(menu.Get(), TPM_RETURNCMD | TPM_RIGHTBUTTON, at.x, at.y, owner, nullptr));
    PostMessageW(owner, WM_NULL, 0, 0);
    for (const MenuItem& item : kItems) {
        if (chosen != 0 && item.id == chosen) {
            return &item;
        }
    }
    return nullptr;
}
