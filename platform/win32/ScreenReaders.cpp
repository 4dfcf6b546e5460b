#include "platform/win32/ScreenReaders.h"

#include "platform/win32/Layout.h"

#include <algorithm>

// A screen reader asks for the client area's accessible object, or UI Automation's root: ours. Anything else Windows
// answers.
bool ScreenReaders::Answer(WPARAM flags, LPARAM object, LRESULT& answer) {
    const bool ours =
        static_cast<DWORD>(object) == static_cast<DWORD>(OBJID_CLIENT) || static_cast<LONG>(object) == kUiaRootObjectId;
    // Handing an object to another process needs COM on this thread, in the apartment a window's thread is in.
    if (!ours || !com_.Start()) {
        return false;
    }
    if (static_cast<DWORD>(object) == static_cast<DWORD>(OBJID_CLIENT)) {
        return object_.Answer(*this, window_, flags, answer);
    }
    return automation_.Answer(*this, window_, flags, object, answer);
}

std::wstring ScreenReaders::FaceName() const {
    const HWND owner = GetWindow(window_, GW_OWNER);
    wchar_t title[256] = {};
    GetWindowTextW(owner != nullptr ? owner : window_, title, 256);
    return title;
}

RECT ScreenReaders::FaceBoundsOnScreen(const FaceItem& control) const {
    RECT bounds = ScaledBounds(control, dpi_);
    MapWindowPoints(window_, nullptr, reinterpret_cast<POINT*>(&bounds), 2);
    return bounds;
}

void ScreenReaders::Announce(const FaceItem& control, FaceItemChange change) {
    automation_.Announce(control, change);
    const std::vector<const FaceItem*> children = AccessibleChildren(controls_);
    const auto found = std::find(children.begin(), children.end(), &control);
    if (found == children.end()) {
        return;
    }
    const DWORD event = change == FaceItemChange::Text    ? EVENT_OBJECT_NAMECHANGE
                        : change == FaceItemChange::Value ? EVENT_OBJECT_VALUECHANGE
                        : control.Visible()               ? EVENT_OBJECT_SHOW
                                                          : EVENT_OBJECT_HIDE;
    NotifyWinEvent(event, window_, OBJID_CLIENT, static_cast<long>(found - children.begin()) + 1);
}
