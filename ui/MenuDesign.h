#pragma once

#include "platform/core/Menus.h"

// The context menu's items as designed, from the top: the autostart check item, a separator, "Закрити", a separator,
// the credits line.
void DesignContextMenu(PopupMenu& menu, MenuItem& autostart, MenuItem& autostartSeparator, MenuItem& close,
                       MenuItem& creditsSeparator, MenuItem& credits, MenuImageList& images);

// The picture of the autostart item: a ticked box while checked, an empty one while not.
inline int AutostartImageIndex(bool checked) {
    return checked ? 1 : 0;
}
