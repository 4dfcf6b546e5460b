#include "platform/core/Menus.h"

void TMenuItem::Click() {
    if (!Enabled) {
        return;
    }
    if (AutoCheck) {
        Checked = !Checked;
    }
    if (OnClick) {
        OnClick(this);
    }
}
