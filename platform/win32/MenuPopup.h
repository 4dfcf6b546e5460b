#pragma once

#include "platform/core/Menus.h"
#include "platform/win32/Handles.h"

// The menu Windows shows for a popup menu: an item for each of its items, with their states. Owner-drawn items carry
// their MenuItem for the owner's painter.
UniqueMenu BuildPopupMenu(const PopupMenu& menu);

// Shows the menu at a screen point, owned by the window: the item the user chooses, or null when none is.
const MenuItem* ChooseFromPopupMenu(const PopupMenu& menu, HWND owner, POINT at);
