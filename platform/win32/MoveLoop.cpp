#include "platform/win32/MoveLoop.h"

#include "platform/core/Scale.h"
#include "platform/win32/Monitors.h"

#include <windowsx.h>

namespace {

constexpr WPARAM kAnyButton = MK_LBUTTON | MK_RBUTTON | MK_MBUTTON;

} // namespace

// From where the press that started the move was, not where the mouse is by now: on a busy machine it may already have
// moved on, and the window must follow the whole way.
void RunMoveLoop(HWND window, POINT start) {
    RECT origin{};
    GetWindowRect(window, &origin);
    auto moveTo = [&](int left, int top) {
        SetWindowPos(window, nullptr, left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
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
            // Each move as it was when it happened: its place, and whether a button was still down (one released
            // where this loop could not see it ends the move).
            if ((message.wParam & kAnyButton) == 0) {
                moving = false;
            } else {
                moveTo(origin.left + message.pt.x - start.x, origin.top + message.pt.y - start.y);
            }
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
