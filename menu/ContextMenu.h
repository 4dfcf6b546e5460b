#pragma once

#include "menu/MenuPictures.h"
#include "platform/win32/Handles.h"
#include "settings/Settings.h"

#include <windows.h>

#include <oleacc.h>

#include <span>
#include <string>

// The clock's context menu as one table of rows, from the top: the user's choices, the submenus of the face's size and
// transparency, a separator, "Закрити", a separator, the credits. A row names the option it shows
// (settings/Settings.h): a choice is ticked while its option is on, and a submenu's values are the option's, each
// ticked while it is the one chosen; choosing one gives the settings with that option changed.

enum class ItemKind {
    Choice,    // ticked or not: its picture is a ticked or an empty box, and a frame marks it ticked
    Submenu,   // opens the items below it one level further in
    Radio,     // one of a submenu's values: the chosen one is marked by a dot
    Action,    // the default item, in bold
    Separator, // a line between groups
    Credits,   // a line that cannot be chosen, its picture washed out
};

// What an item does that is not an option's.
enum class MenuAction { None, Close };

// An item of the menu as Windows holds it: its data (dwItemData) points here.
struct MenuItem {
    // First, as Windows' menu proxy looks for it in an owner-drawn item's data: the name a screen reader gives the
    // item, through either of Windows' interfaces.
    MSAAMENUINFO named;
    ItemKind kind;
    const wchar_t* text;
    MenuPicture picture;          // of an item that is not a choice
    Option option = Option::None; // what a choice shows and switches, or a value sets
    int value = 0;                // the value a submenu's item sets its option to
    MenuAction action = MenuAction::None;
    UINT id = 0;       // as TrackPopupMenuEx returns it: from 1, in the menu's order; none for a separator
    uint8_t level = 0; // 0 in the menu itself, 1 in the submenu whose item is above it
};

// Every item, in the menu's order, each submenu's items after its own.
std::span<const MenuItem> ContextMenuItems();

// Whether an item shows ticked: a choice while its option is on, a submenu's value while it is its option's.
bool IsTicked(const MenuItem& item, const Settings& settings);
// The settings once the item is chosen: a choice's option switched over, or a submenu's option set to its value.
Settings AfterChoosing(const MenuItem& item, Settings settings);

// The menu Windows shows: an item for each of the table's, owner-drawn (each carries its item for the painter) and with
// its text and state, so that a screen reader can name it, ticked as the settings say.
UniqueMenu BuildContextMenu(const Settings& shown);

// Shows the menu at a screen point, owned by the window, and returns the item the user chose, or null for none.
const MenuItem* ChooseFromContextMenu(HWND owner, POINT at, const Settings& shown);
