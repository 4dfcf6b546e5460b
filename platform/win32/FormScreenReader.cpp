// What the form tells a screen reader: its accessible object when one is asked for, what that object reads of the
// form, and the changes of the controls that ask to be announced.
#include "platform/win32/Form.h"

#include <algorithm>

// A screen reader asks for the client area's accessible object: ours. Anything else Windows answers.
LRESULT TForm::WMGetObject(WPARAM flags, LPARAM object) {
    LRESULT answer = 0;
    if (static_cast<DWORD>(object) == static_cast<DWORD>(OBJID_CLIENT) &&
        accessibility_.Answer(*this, Handle(), flags, answer)) {
        return answer;
    }
    return DefaultHandling(WM_GETOBJECT, flags, object);
}

std::wstring TForm::FaceName() const {
    const HWND owner = GetWindow(Handle(), GW_OWNER);
    if (owner == nullptr) {
        return design_.Caption;
    }
    wchar_t title[256] = {};
    GetWindowTextW(owner, title, 256);
    return title;
}

RECT TForm::FaceBoundsOnScreen(const TControl& control) const {
    RECT bounds = ScaledBounds(control, dpi_);
    MapWindowPoints(Handle(), nullptr, reinterpret_cast<POINT*>(&bounds), 2);
    return bounds;
}

void TForm::Announce(const TControl& control, TControlChange change) {
    const std::vector<const TControl*> children = AccessibleChildren(controls_);
    const auto found = std::find(children.begin(), children.end(), &control);
    if (found == children.end()) {
        return;
    }
    const DWORD event = change == TControlChange::Text    ? EVENT_OBJECT_NAMECHANGE
                        : change == TControlChange::Value ? EVENT_OBJECT_VALUECHANGE
                        : control.Visible()               ? EVENT_OBJECT_SHOW
                                                          : EVENT_OBJECT_HIDE;
    FormAccessibility::Announce(Handle(), event, static_cast<long>(found - children.begin()) + 1);
}
