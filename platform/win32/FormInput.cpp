// The form's input: mouse presses given to its controls, the interactive move, the context menu and the hints.
#include "platform/win32/Form.h"

#include "platform/core/Menus.h"
#include "platform/win32/OSError.h"
#include "platform/win32/SystemLibrary.h"

#include <commctrl.h>
#include <windowsx.h>

#include <algorithm>

namespace {

TShiftState ShiftFromKeys(WPARAM keys) {
    TShiftState shift = 0;
    shift |= (keys & MK_SHIFT) ? ssShift : 0;
    shift |= (keys & MK_CONTROL) ? ssCtrl : 0;
    shift |= (keys & MK_LBUTTON) ? ssLeft : 0;
    shift |= (keys & MK_RBUTTON) ? ssRight : 0;
    shift |= (keys & MK_MBUTTON) ? ssMiddle : 0;
    shift |= (GetKeyState(VK_MENU) < 0) ? ssAlt : 0;
    return shift;
}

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

} // namespace

bool TForm::OnMouseButtonDown(TMouseButton button, WPARAM wParam, LPARAM lParam) {
    const int x = GET_X_LPARAM(lParam);
    const int y = GET_Y_LPARAM(lParam);
    const TShiftState shift = ShiftFromKeys(wParam);
    for (auto it = controls_.rbegin(); it != controls_.rend(); ++it) {
        TControl& control = **it;
        const RECT bounds = ScaledBounds(control, dpi_);
        if (control.Visible() && x >= bounds.left && x < bounds.right && y >= bounds.top && y < bounds.bottom) {
            if (control.OnMouseDown) {
                control.OnMouseDown(&control, button, shift, x - bounds.left, y - bounds.top);
            }
            return true;
        }
    }
    MouseDown(button, shift, x, y);
    return true;
}

// The interactive move started from a mouse press: the window follows the mouse until the button is released
// (whichever button it was), Return is pressed, or Esc puts it back where it was. A right button's release is
// passed on, so a right click still opens the context menu.
// The form runs this loop itself rather than leaving SC_MOVE to DefWindowProc because the system's loop, started
// by a right-button press, kept the window following the mouse after the menu had closed, and swallowed the
// WM_QUIT that "close" from that menu posts, so the program never ended. Here a quit is handed back to the
// message loop.
void TForm::RunMoveLoop() {
    HWND window = Handle();
    POINT start{};
    GetCursorPos(&start);
    RECT origin{};
    GetWindowRect(window, &origin);
    auto moveTo = [&](int left, int top) {
        SetWindowPos(window, nullptr, left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    };
    auto anyButtonDown = [] {
        return GetAsyncKeyState(VK_LBUTTON) < 0 || GetAsyncKeyState(VK_RBUTTON) < 0 || GetAsyncKeyState(VK_MBUTTON) < 0;
    };
    SetCapture(window);
    MSG message{};
    bool moving = true;
    while (moving && GetCapture() == window) {
        if (GetMessageW(&message, nullptr, 0, 0) <= 0) {
            PostQuitMessage(static_cast<int>(message.wParam)); // leave the quit for the main loop
            break;
        }
        switch (message.message) {
        case WM_MOUSEMOVE:
            if (!anyButtonDown()) {
                moving = false;
                break;
            }
            POINT now;
            GetCursorPos(&now);
            moveTo(origin.left + now.x - start.x, origin.top + now.y - start.y);
            break;
        case WM_LBUTTONUP:
        case WM_MBUTTONUP:
            moving = false;
            break;
        case WM_RBUTTONUP:
            moving = false;
            ReleaseCapture();
            DispatchMessageW(&message);
            break;
        case WM_KEYDOWN:
            if (message.wParam == VK_ESCAPE) {
                moveTo(origin.left, origin.top);
                moving = false;
            } else if (message.wParam == VK_RETURN) {
                moving = false;
            }
            break;
        default:
            TranslateMessage(&message);
            DispatchMessageW(&message);
            break;
        }
    }
    if (GetCapture() == window) {
        ReleaseCapture();
    }
}

void TForm::OnContextMenu(LPARAM lParam) {
    if (PopupMenu == nullptr) {
        return;
    }
    POINT at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    if (lParam == -1) {
        // Opened from the keyboard: at the window's top-left corner.
        at = {Left(), Top()};
    }
    PopupMenu->Popup(Handle(), at.x, at.y);
}

bool TForm::IsMouseOver() const {
    POINT at{};
    return GetCursorPos(&at) && WindowFromPoint(at) == Handle();
}

void TForm::CreateHintWindow() {
    if (std::none_of(controls_.begin(), controls_.end(), [](const TControl* control) { return control->ShowHint; })) {
        return;
    }
    if (!LoadCommonControls()) {
        RaiseLastOSError(L"InitCommonControlsEx");
    }
    hintWindow_.Reset(CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX,
                                      CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, Handle(), nullptr,
                                      GetModuleHandleW(nullptr), nullptr));
    if (!hintWindow_) {
        RaiseLastOSError(L"CreateWindowEx");
    }
    SendHintTools(TTM_ADDTOOLW);
}

void TForm::PlaceHints() {
    if (hintWindow_) {
        SendHintTools(TTM_NEWTOOLRECTW);
    }
}

// Gives the hints' window each control that shows a hint, as a tool over the control's area at the present
// resolution, with the message given: to add the tools, or to move them.
void TForm::SendHintTools(UINT message) {
    for (size_t i = 0; i < controls_.size(); ++i) {
        if (!controls_[i]->ShowHint) {
            continue;
        }
        TTTOOLINFOW tool{};
        tool.cbSize = sizeof tool;
        tool.uFlags = TTF_SUBCLASS;
        tool.hwnd = Handle();
        tool.uId = i;
        tool.rect = ScaledBounds(*controls_[i], dpi_);
        tool.lpszText = LPSTR_TEXTCALLBACKW;
        SendMessageW(hintWindow_.Get(), message, 0, reinterpret_cast<LPARAM>(&tool));
    }
}

LRESULT TForm::OnNotify(const NMHDR& header) {
    if (header.hwndFrom == hintWindow_.Get() && header.code == TTN_GETDISPINFOW) {
        auto& info = const_cast<NMTTDISPINFOW&>(reinterpret_cast<const NMTTDISPINFOW&>(header));
        const TControl* control = info.hdr.idFrom < controls_.size() ? controls_[info.hdr.idFrom] : nullptr;
        info.lpszText = const_cast<wchar_t*>(control != nullptr && control->Visible() ? control->Hint.c_str() : L"");
        info.hinst = nullptr;
        return 0;
    }
    return 0;
}
