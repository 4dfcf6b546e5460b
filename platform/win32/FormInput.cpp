// The form's input: mouse presses given to its controls, the interactive move, the context menu with its painted
// items, and the hints.
#include "platform/win32/Form.h"

#include "platform/core/Menus.h"
#include "platform/win32/MenuController.h"
#include "platform/win32/MenuPopup.h"
#include "platform/win32/MoveLoop.h"

#include <windowsx.h>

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

} // namespace

// A press goes to the topmost visible control under the mouse; where there is none, to the form itself.
LRESULT TForm::WMMouseButtonDown(TMouseButton button, WPARAM keys, LPARAM point) {
    const int x = GET_X_LPARAM(point);
    const int y = GET_Y_LPARAM(point);
    const TShiftState shift = ShiftFromKeys(keys);
    for (auto it = controls_.rbegin(); it != controls_.rend(); ++it) {
        TControl& control = **it;
        const RECT bounds = ScaledBounds(control, dpi_);
        if (control.Visible() && x >= bounds.left && x < bounds.right && y >= bounds.top && y < bounds.bottom) {
            if (control.OnMouseDown) {
                control.OnMouseDown(&control, button, shift, x - bounds.left, y - bounds.top);
            }
            return 0;
        }
    }
    MouseDown(button, shift, x, y);
    return 0;
}

LRESULT TForm::WMMouseMove(WPARAM keys, LPARAM point) {
    MSG move{Handle(), WM_MOUSEMOVE, keys, point, static_cast<DWORD>(GetMessageTime()), {}};
    GetCursorPos(&move.pt);
    hints_.MouseMoved(Handle(), dpi_, move);
    return DefaultHandling(WM_MOUSEMOVE, keys, point);
}

// The move command a press on the face sends (0xF012: move, from a caption press) runs the form's own move loop.
LRESULT TForm::WMSysCommand(WPARAM command, LPARAM point) {
    if ((command & 0xFFF0) == SC_MOVE && (command & 0x000F) == HTCAPTION) {
        RunMoveLoop(Handle());
        NoteWhereItIs();
        return 0;
    }
    return DefaultHandling(WM_SYSCOMMAND, command, point);
}

// At the mouse; opened from the keyboard (Shift+F10, the menu key), at the form's top-left corner.
LRESULT TForm::WMContextMenu(LPARAM point) {
    if (PopupMenu != nullptr) {
        const POINT at = point == -1 ? POINT{Left(), Top()} : POINT{GET_X_LPARAM(point), GET_Y_LPARAM(point)};
        ShowPopupMenu(*PopupMenu, Handle(), at);
    }
    return 0;
}

LRESULT TForm::WMMeasureItem(WPARAM control, LPARAM item) {
    if (MenuController == nullptr || PopupMenu == nullptr || control != 0) {
        return DefaultHandling(WM_MEASUREITEM, control, item);
    }
    MenuController->MeasureItem(*reinterpret_cast<MEASUREITEMSTRUCT*>(item), PopupMenu->Images, dpi_);
    return TRUE;
}

LRESULT TForm::WMDrawItem(WPARAM control, LPARAM item) {
    if (MenuController == nullptr || PopupMenu == nullptr || control != 0) {
        return DefaultHandling(WM_DRAWITEM, control, item);
    }
    MenuController->DrawItem(*reinterpret_cast<const DRAWITEMSTRUCT*>(item), PopupMenu->Images, dpi_, highContrast_);
    return TRUE;
}

LRESULT TForm::WMNotify(LPARAM header) {
    hints_.AnswerTextRequest(*reinterpret_cast<const NMHDR*>(header));
    return 0;
}
