#pragma once

#include "platform/core/Menus.h"

// The context menu's items, from the top: the three choices (autostart, the hourly chime, pinned in place), a
// separator, "Закрити", a separator, the credits line.
struct ContextMenuItems {
    MenuItem& autostart;
    MenuItem& hourlyChime;
    MenuItem& pinned;
    MenuItem& choicesSeparator;
    MenuItem& close;
    MenuItem& creditsSeparator;
    MenuItem& credits;
};

void DesignContextMenu(PopupMenu& menu, const ContextMenuItems& items, MenuImageList& images);

// The picture of a choice's item: a ticked box while checked, an empty one while not.
inline int CheckBoxImageIndex(bool checked) {
    return checked ? 1 : 0;
}
