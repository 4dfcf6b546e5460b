#include "ui/Drag.h"

#include "platform/core/Scale.h"
#include "platform/win32/Monitors.h"

namespace {

constexpr WPARAM kAnyButton = MK_LBUTTON | MK_RBUTTON | MK_MBUTTON;

bool IsMenuKey(const MSG& message) {
    return (message.message == WM_KEYDOWN && message.wParam == VK_APPS) ||
           (message.message == WM_SYSKEYDOWN && message.wParam == VK_F10 && GetKeyState(VK_SHIFT) < 0);
}

} // namespace

// From where the press that started the drag was, not where the mouse is by now: on a busy machine it may already have
// moved on, and the window must follow the whole way.
DragEnd RunDrag(HWND window, POINT start) {
    RECT origin{};
    GetWindowRect(window, &origin);
    auto moveTo = [&](int left, int top) {
        SetWindowPos(window, nullptr, left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    };
    DragEnd end;
    SetCapture(window);
    MSG message{};
    bool dragging = true;
    while (dragging && GetCapture() == window) {
        if (GetMessageW(&message, nullptr, 0, 0) <= 0) {
            PostQuitMessage(static_cast<int>(message.wParam)); // leave the quit for the message loop
            break;
        }
        switch (message.message) {
        case WM_MOUSEMOVE:
            // Each move as it was when it happened: its place, and whether a button was still down (one released
            // where this loop could not see it ends the drag).
            if ((message.wParam & kAnyButton) == 0) {
                dragging = false;
            } else {
                moveTo(origin.left + message.pt.x - start.x, origin.top + message.pt.y - start.y);
            }
            break;
        case WM_RBUTTONUP:
            end = DragEnd{true, message.pt};
            dragging = false;
            break;
        case WM_LBUTTONUP:
        case WM_MBUTTONUP:
        case WM_LBUTTONDOWN: // another button pressed: the drag is over, where the window is
        case WM_RBUTTONDOWN:
        case WM_MBUTTONDOWN:
            dragging = false;
            break;
        case WM_KEYDOWN:
        case WM_SYSKEYDOWN:
            if (IsMenuKey(message)) {
                dragging = false;
                PostMessageW(message.hwnd, message.message, message.wParam, message.lParam); // handled after the drag
            } else if (message.message == WM_SYSKEYDOWN) {
                TranslateMessage(&message);
                DispatchMessageW(&message);
            } else if (message.wParam == VK_ESCAPE) {
                moveTo(origin.left, origin.top);
                dragging = false;
            } else if (message.wParam == VK_RETURN) {
                dragging = false;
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
    return end;
}

bool MoveByArrowKey(HWND window, int dpi, WPARAM key) {
    int across = 0;
    int down = 0;
    switch (key) {
    case VK_LEFT:
        across = -1;
        break;
    case VK_RIGHT:
        across = 1;
        break;
    case VK_UP:
        down = -1;
        break;
    case VK_DOWN:
        down = 1;
        break;
    default:
        return false;
    }
    const int step = ScaleToDpi(GetKeyState(VK_SHIFT) < 0 ? 10 : 1, dpi);
    RECT to = WindowRect(window);
    OffsetRect(&to, across * step, down * step);
    if (IsOnAnyMonitor(to)) {
        SetWindowPos(window, nullptr, to.left, to.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        // Windows tells of a moved window itself; Wine does not, so it is said here too.
        NotifyWinEvent(EVENT_OBJECT_LOCATIONCHANGE, window, OBJID_WINDOW, CHILDID_SELF);
    }
    return true;
}
