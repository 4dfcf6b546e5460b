#include "face/FaceHints.h"

#include "face/FaceLayout.h"
#include "platform/win32/Dpi.h"
#include "platform/win32/OSError.h"
#include "platform/win32/SystemLibrary.h"

#include <commctrl.h>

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
    if (!LoadCommonControls()) {
        RaiseLastOSError(L"InitCommonControlsEx");
    }
    window_.Reset(
        CheckOS(CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX,
                                CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, window, nullptr,
                                GetModuleHandleW(nullptr), nullptr),
                L"CreateWindowEx"));
    SetFont(dpi);
    SendTools(window, dpi, TTM_ADDTOOLW);
}

void FaceHints::Place(HWND window, int dpi) {
    if (window_) {
        SetFont(dpi);
        SendTools(window, dpi, TTM_NEWTOOLRECTW);
    }
}

// The hints are written in the system's font for them, at the face's resolution.
void FaceHints::SetFont(int dpi) {
    NONCLIENTMETRICSW metrics = NonClientMetricsAtDpi(dpi);
    UniqueGdiObject font(CheckOS(CreateFontIndirectW(&metrics.lfStatusFont), L"CreateFontIndirect"));
    SendMessageW(window_.Get(), WM_SETFONT, reinterpret_cast<WPARAM>(font.Get()), FALSE);
    font_ = std::move(font); // the one the window had goes once it no longer uses it
}

// Gives the hints' window each part that has a hint, as a tool over the part's area at the resolution, with the
// message given: to add the tools, or to move them. A tool's id is its part's place in the layout.
void FaceHints::SendTools(HWND window, int dpi, UINT message) const {
    for (size_t i = 0; i < FaceLayout().size(); ++i) {
        if (FaceLayout()[i].hint == nullptr) {
            continue;
        }
        TTTOOLINFOW tool{};
        tool.cbSize = sizeof tool;
        tool.uFlags = TTF_SUBCLASS;
        tool.hwnd = window;
        tool.uId = i;
        tool.rect = PartBounds(FaceLayout()[i], dpi);
        tool.lpszText = LPSTR_TEXTCALLBACKW;
        SendMessageW(window_.Get(), message, 0, reinterpret_cast<LPARAM>(&tool));
    }
}

// A hidden part (the hours before the first) shows no hint.
bool FaceHints::AnswerTextRequest(const NMHDR& header, const Face& face) {
    if (!window_ || header.hwndFrom != window_.Get() || header.code != TTN_GETDISPINFOW) {
        return false;
    }
    auto& info = const_cast<NMTTDISPINFOW&>(reinterpret_cast<const NMTTDISPINFOW&>(header));
    const FacePartLayout* part = info.hdr.idFrom < FaceLayout().size() ? &FaceLayout()[info.hdr.idFrom] : nullptr;
    text_ = part != nullptr && IsShown(*part, face) ? HintOf(*part, face) : std::wstring();
    info.lpszText = text_.data();
    info.hinst = nullptr;
    return true;
}
