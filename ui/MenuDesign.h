#pragma once

#include "platform/core/Menus.h"

// The context menu's items as designed: autostart check item, separator, "Закрити", separator, credits.
void DesignContextMenu(TPopupMenu& menu, TMenuItem& N1, TMenuItem& N2, TMenuItem& N3, TMenuItem& N4, TMenuItem& N5,
                       TImageList& images);

// The picture of the autostart item: a ticked box while checked, an empty one while not.
inline int AutostartImageIndex(bool checked) {
    return checked ? 1 : 0;
}
