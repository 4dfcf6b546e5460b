#include "readers/ScreenReaders.h"

// A screen reader asks for the client area's accessible object, or UI Automation's root: ours. Anything else Windows
// answers.
bool ScreenReaders::Answer(WPARAM flags, LPARAM object, LRESULT& answer, const Face& face, int dpi) {
    const bool ours =
        static_cast<DWORD>(object) == static_cast<DWORD>(OBJID_CLIENT) || static_cast<LONG>(object) == kUiaRootObjectId;
    // Handing an object to another process needs COM on this thread, in the apartment a window's thread is in.
    if (!ours || window_ == nullptr || !com_.Start()) {
        return false;
    }
    if (!asked_) {
        const HWND owner = GetWindow(window_, GW_OWNER);
        wchar_t title[256] = {};
        GetWindowTextW(owner != nullptr ? owner : window_, title, 256);
        title_ = title;
        asked_ = true;
        Publish(face, dpi);
    }
    if (static_cast<DWORD>(object) == static_cast<DWORD>(OBJID_CLIENT)) {
        return object_.Answer(view_, window_, flags, answer);
    }
    automationCalls_.Start();
    return automation_.Answer(view_, window_, flags, object, answer);
}

void ScreenReaders::Publish(const Face& face, int dpi) {
    if (asked_ && window_ != nullptr) {
        view_->Publish(FaceView{face, dpi, window_, title_});
    }
}

void ScreenReaders::Announce(const PartChange& change, const Face& face) {
    const FacePartLayout& part = LayoutOf(change.part);
    const long child = ReadIdOf(part);
    if (!part.announced || child == 0 || window_ == nullptr) {
        return;
    }
    automation_.Announce(part, change.change);
    const DWORD event = change.change == Change::Text    ? EVENT_OBJECT_NAMECHANGE
                        : change.change == Change::Value ? EVENT_OBJECT_VALUECHANGE
                        : IsShown(part, face)            ? EVENT_OBJECT_SHOW
                                                         : EVENT_OBJECT_HIDE;
    NotifyWinEvent(event, window_, OBJID_CLIENT, child);
}

// The objects are disconnected while they still answer for themselves (UI Automation asks them who they are); then
// the face published says the window is going, and whoever still holds one is answered that it is not available.
void ScreenReaders::End() {
    object_.End();
    automation_.End();
    view_->Publish(FaceView{});
    window_ = nullptr; // and nothing more is handed out
    automationCalls_.End();
    com_.End();
}
