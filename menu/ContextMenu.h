#pragma once

#include "menu/Command.h"
#include "menu/MenuPictures.h"
#include "platform/win32/Handles.h"

#include <windows.h>

#include <array>
#include <functional>

// The clock's context menu as one table, from the top: the user's choices, a separator, "Закрити", a separator, the
// credits. Each item is a command (its id, which TrackPopupMenuEx returns) with its text and picture; the window
// dispatches the command chosen in one switch.

enum class ItemKind {
    Choice,    // ticked or not: its picture is a ticked or an empty box, and a frame marks it ticked
    Action,    // the default item, in bold
    Separator, // a line between groups
    Credits,   // a line that cannot be chosen, its picture washed out
};

struct MenuItem {
    Command command;
    ItemKind kind;
    const wchar_t* text;
    MenuPicture picture; // of an item that is not a choice
};

constexpr size_t kMenuItemCount = 7;
const std::array<MenuItem, kMenuItemCount>& ContextMenuItems();

// The menu Windows shows: an item for each of the table's, owner-drawn (each carries its row for the painter) and with
// its text and state, so that a screen reader can name it; a choice ticked where `ticked` says so.
UniqueMenu BuildContextMenu(const std::function<bool(Command)>& ticked);

// Shows the menu at a screen point, owned by the window, and returns the command the user chose, or Command::None.
Command ChooseFromContextMenu(HWND owner, POINT at, const std::function<bool(Command)>& ticked);
