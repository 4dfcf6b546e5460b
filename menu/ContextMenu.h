#pragma once

#include "menu/Command.h"
#include "menu/MenuPictures.h"
#include "platform/win32/Handles.h"

#include <windows.h>

#include <oleacc.h>

#include <array>
#include <functional>
#include <string>

// The clock's context menu as one table, from the top: the user's choices, the submenus of the face's size and
// transparency, a separator, "Закрити", a separator, the credits. Each item is a command (its id, which
// TrackPopupMenuEx returns) with its text and picture; an item of a submenu names the submenu's command as its
// parent, and the value it chooses. The window dispatches the command chosen in one switch.

enum class ItemKind {
    Choice,    // ticked or not: its picture is a ticked or an empty box, and a frame marks it ticked
    Submenu,   // opens the items whose parent it is
    Radio,     // one of a submenu's values: the chosen one is marked by a dot
    Action,    // the default item, in bold
    Separator, // a line between groups
    Credits,   // a line that cannot be chosen, its picture washed out
};

struct MenuItem {
    constexpr MenuItem(Command id, ItemKind itemKind, const wchar_t* itemText, MenuPicture itemPicture,
                       Command submenu = Command::None, int chosen = 0)
        : named{itemText != nullptr ? static_cast<DWORD>(MSAA_MENU_SIG) : 0,
                itemText != nullptr ? static_cast<DWORD>(std::char_traits<wchar_t>::length(itemText)) : 0,
                const_cast<wchar_t*>(itemText)},
          command(id), kind(itemKind), text(itemText), picture(itemPicture), parent(submenu), value(chosen) {}

    // First, as Windows' menu proxy looks for it in an owner-drawn item's data: the name a screen reader gives the
    // item, through either of Windows' interfaces.
    MSAAMENUINFO named;
    Command command;
    ItemKind kind;
    const wchar_t* text;
    MenuPicture picture; // of an item that is not a choice
    Command parent;      // the submenu an item is in
    int value;           // what an item of a submenu chooses
};

constexpr size_t kMenuItemCount = 17;
const std::array<MenuItem, kMenuItemCount>& ContextMenuItems();
// The item of a command; null for none.
const MenuItem* MenuItemOf(Command command);

// The menu Windows shows: an item for each of the table's, owner-drawn (each carries its row for the painter) and with
// its text and state, so that a screen reader can name it; a choice ticked, and a submenu's value chosen (a radio
// item), where `ticked` says so.
UniqueMenu BuildContextMenu(const std::function<bool(Command)>& ticked);

// Shows the menu at a screen point, owned by the window, and returns the command the user chose, or Command::None.
Command ChooseFromContextMenu(HWND owner, POINT at, const std::function<bool(Command)>& ticked);
