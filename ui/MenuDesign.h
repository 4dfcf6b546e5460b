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

// Ticks or unticks a choice's item, and gives it the picture that goes with it: a ticked box, or an empty one.
inline void SetChecked(MenuItem& item, bool checked) {
    item.Checked = checked;
    item.ImageIndex = checked ? 1 : 0;
}
