#pragma once

#include "platform/core/Menus.h"

// The context menu's items as designed, from the top: the autostart check item, a separator, "Закрити", a separator,
// the credits line.
void DesignContextMenu(TPopupMenu& menu, TMenuItem& autostart, TMenuItem& autostartSeparator, TMenuItem& close,
                       TMenuItem& creditsSeparator, TMenuItem& credits, TImageList& images);

// The picture of the autostart item: a ticked box while checked, an empty one while not.
inline int AutostartImageIndex(bool checked) {
    return checked ? 1 : 0;
}
