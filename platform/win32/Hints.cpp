#include "platform/win32/Hints.h"

#include "platform/win32/Layout.h"
#include "platform/win32/OSError.h"
#include "platform/win32/SystemLibrary.h"

#include <commctrl.h>

#include <algorithm>

namespace {

// The common controls library, whose tooltips show the hints. It is loaded when the first hint may be wanted rather
// than at start: it is the largest part of what the clock would otherwise hold in memory.
bool LoadCommonControls() {
    static const bool loaded = [] {
        using Initialize = BOOL(WINAPI*)(const INITCOMMONCONTROLSEX*);
        const auto initialize = SystemFunction<Initialize>(L"comctl32.dll", "InitCommonControlsEx");
        const INITCOMMONCONTROLSEX controls{sizeof controls, ICC_BAR_CLASSES};
        return initialize != nullptr && initialize(&controls) != FALSE;
    }();
    return loaded;
}

bool IsMouseOver(HWND window) {
    POINT at{};
    return GetCursorPos(&at) && WindowFromPoint(at) == window;
}

} // namespace

void FaceHints::MouseMoved(HWND window, int dpi, const MSG& move) {
    if (tried_ || !IsMouseOver(window)) {
        return;
    }
    tried_ = true;
    Create(window, dpi);
    if (window_) {
        // The hints' window watches the mouse from the next move on.
        SendMessageW(window_.Get(), TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&move));
    }
}

void FaceHints::Create(HWND window, int dpi) {
    if (std::none_of(controls_.begin(), controls_.end(), [](const FaceItem* control) { return control->ShowHint; })) {
        return;
    }
    if (!LoadCommonControls()) {
        RaiseLastOSError(L"InitCommonControlsEx");
    }
    window_.Reset(
        CheckOS(CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX,
                                CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, window, nullptr,
                                GetModuleHandleW(nullptr), nullptr),
                L"CreateWindowEx"));
    SendTools(window, dpi, TTM_ADDTOOLW);
}

void FaceHints::Place(HWND window, int dpi) {
    if (window_) {
        SendTools(window, dpi, TTM_NEWTOOLRECTW);
    }
}

// Gives the hints' window each control that shows a hint, as a tool over the control's area at the resolution, with
// the message given: to add the tools, or to move them.
void FaceHints::SendTools(HWND window, int dpi, UINT message) const {
    for (size_t i = 0; i < controls_.size(); ++i) {
        if (!controls_[i]->ShowHint) {
            continue;
        }
        TTTOOLINFOW tool{};
        tool.cbSize = sizeof tool;
        tool.uFlags = TTF_SUBCLASS;
        tool.hwnd = window;
        tool.uId = i;
        tool.rect = ScaledBounds(*controls_[i], dpi);
        tool.lpszText = LPSTR_TEXTCALLBACKW;
        SendMessageW(window_.Get(), message, 0, reinterpret_cast<LPARAM>(&tool));
    }
}

bool FaceHints::AnswerTextRequest(const NMHDR& header) const {
    if (!window_ || header.hwndFrom != window_.Get() || header.code != TTN_GETDISPINFOW) {
        return false;
    }
    auto& info = const_cast<NMTTDISPINFOW&>(reinterpret_cast<const NMTTDISPINFOW&>(header));
    const FaceItem* control = info.hdr.idFrom < controls_.size() ? controls_[info.hdr.idFrom] : nullptr;
    info.lpszText = const_cast<wchar_t*>(control != nullptr && control->Visible() ? control->Hint.c_str() : L"");
    info.hinst = nullptr;
    return true;
}
