#include "readers/ScreenReaders.h"

#include "platform/core/TextTrim.h"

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

// A screen reader hears the time and the date the face shows, whoever asks for them.
std::wstring ScreenReaders::FaceValue() const {
    const std::wstring time = TrimBlanks(face_.time);
    return face_.date.empty() ? time : time + L", " + face_.date;
}

RECT ScreenReaders::OnScreen(const FacePartLayout& part) const {
    RECT bounds = PartBounds(part, dpi_);
    MapWindowPoints(window_, nullptr, reinterpret_cast<POINT*>(&bounds), 2);
    return bounds;
}

const FacePartLayout* ScreenReaders::PartAtScreen(POINT at) const {
    ScreenToClient(window_, &at);
    return PartAt(at, dpi_, face_);
}

void ScreenReaders::Announce(const PartChange& change) {
    const FacePartLayout& part = LayoutOf(change.part);
    if (!part.announced || window_ == nullptr) {
        return;
    }
    automation_.Announce(*this, part, change.change);
    const DWORD event = change.change == Change::Text    ? EVENT_OBJECT_NAMECHANGE
                        : change.change == Change::Value ? EVENT_OBJECT_VALUECHANGE
                        : IsShown(part, face_)           ? EVENT_OBJECT_SHOW
                                                         : EVENT_OBJECT_HIDE;
    NotifyWinEvent(event, window_, OBJID_CLIENT, ReadIdOf(part));
}
