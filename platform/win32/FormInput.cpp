/*
 * Turns the messages a form hands over into presses on its controls, hint tracking, moves by arrow
 * key and the popup menu. The control list is the form's own, held by reference, so controls added
 * later are found too. Where a method returns false, the form handles the message itself or leaves
 * it to Windows.
 */
#include "platform/win32/FormInput.h"

#include "platform/core/Menus.h"
#include "platform/core/Scale.h"
#include "platform/win32/Layout.h"
#include "platform/win32/MenuPainter.h"
#include "platform/win32/MenuPopup.h"
#include "platform/win32/Monitors.h"

#include <windowsx.h>

TShiftState FormInput::ShiftFromKeys(WPARAM keys) {
    TShiftState shift = 0;
    shift |= (keys & MK_SHIFT) ? ssShift : 0;
    shift |= (keys & MK_CONTROL) ? ssCtrl : 0;
    shift |= (keys & MK_LBUTTON) ? ssLeft : 0;
    shift |= (keys & MK_RBUTTON) ? ssRight : 0;
    shift |= (keys & MK_MBUTTON) ? ssMiddle : 0;
    // The message's key flags carry no Alt, so it is read from the keyboard state, negative while
    // held.
    shift |= (GetKeyState(VK_MENU) < 0) ? ssAlt : 0;
    return shift;
}

bool FormInput::PressOnControl(int dpi, TMouseButton button, WPARAM keys, LPARAM point) const {
    const int x = GET_X_LPARAM(point);
    const int y = GET_Y_LPARAM(point);
    for (auto it = controls_.rbegin(); it != controls_.rend(); ++it) {
        TControl& control = **it;
        const RECT bounds = ScaledBounds(control, dpi);
        if (control.Visible() && x >= bounds.left && x < bounds.right && y >= bounds.top && y < bounds.bottom) {
            if (control.OnMouseDown) {
                control.OnMouseDown(&control, button, ShiftFromKeys(keys), x - bounds.left, y - bounds.top);
            }
            // Taken even when the control has no handler, so the form's own OnMouseDown does not
            // run for it.
            return true;
        }
    }
    return false;
}

void FormInput::MouseMoved(HWND window, int dpi, WPARAM keys, LPARAM point) {
    // The message's point stays in client coordinates, while pt takes the cursor's place on the
    // screen.
    MSG move{window, WM_MOUSEMOVE, keys, point, static_cast<DWORD>(GetMessageTime()), {}};
    GetCursorPos(&move.pt);
    hints_.MouseMoved(window, dpi, move);
}

bool FormInput::MoveByKey(HWND window, int dpi, WPARAM key) const {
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
    // At 144 DPI, for example, Shift moves the window 15 pixels.
    const int step = ScaleToDpi(GetKeyState(VK_SHIFT) < 0 ? 10 : 1, dpi);
    RECT to = WindowRect(window);
    OffsetRect(&to, across * step, down * step);
    if (IsOnAnyMonitor(to)) {
        SetWindowPos(window, nullptr, to.left, to.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        // Windows tells of a moved window itself; Wine does not, so it is said here too.
        NotifyWinEvent(EVENT_OBJECT_LOCATIONCHANGE, window, OBJID_WINDOW, CHILDID_SELF);
    }
    // An arrow key counts as handled even when the window stayed put because the step would leave
    // every monitor.
    return true;
}

void FormInput::OpenMenu(HWND window, LPARAM point) const {
    if (Menu != nullptr) {
        const RECT form = WindowRect(window);
        // A point of -1 means the keyboard opened the menu. The macros keep the sign, since
        // coordinates left of or above the primary monitor are negative.
        const POINT at = point == -1 ? POINT{form.left, form.top} : POINT{GET_X_LPARAM(point), GET_Y_LPARAM(point)};
        ShowPopupMenu(*Menu, window, at);
    }
}

bool FormInput::MeasureMenuItem(WPARAM control, LPARAM item, int dpi) const {
    // Windows passes 0 here for a menu's item and the control's identifier otherwise.
    if (MenuPainter == nullptr || Menu == nullptr || control != 0) {
        return false;
    }
    MenuPainter->MeasureItem(*reinterpret_cast<MEASUREITEMSTRUCT*>(item), Menu->Images, dpi);
    return true;
}

bool FormInput::DrawMenuItem(WPARAM control, LPARAM item, int dpi, bool highContrast) const {
    if (MenuPainter == nullptr || Menu == nullptr || control != 0) {
        return false;
    }
    MenuPainter->DrawItem(*reinterpret_cast<const DRAWITEMSTRUCT*>(item), Menu->Images, dpi, highContrast);
    return true;
}
