#pragma once

#include "platform/core/Controls.h"
#include "platform/win32/Hints.h"

#include <windows.h>

#include <vector>

class TPopupMenu;
class TMenuPainter;

// What a form does with the mouse and its menu: a press goes to the topmost visible control under the mouse, the
// controls' hints follow the mouse, and the popup menu opens at the mouse (or, opened from the keyboard, at the form)
// with its items painted by the menu's painter.
class FormInput {
public:
    explicit FormInput(const std::vector<TControl*>& controls) : controls_(controls), hints_(controls) {}

    TPopupMenu* Menu = nullptr;
    TMenuPainter* MenuPainter = nullptr; // paints owner-drawn items

    // Gives a press to the topmost visible control under the mouse (client coordinates in the message's point);
    // false when there is none, for the form itself to take.
    bool PressOnControl(int dpi, TMouseButton button, WPARAM keys, LPARAM point) const;
    static TShiftState ShiftFromKeys(WPARAM keys);
    void MouseMoved(HWND window, int dpi, WPARAM keys, LPARAM point);
    // WM_KEYDOWN: an arrow key moves the window by a pixel at 96 DPI, with Shift by ten, scaled with the window's
    // resolution, as far as some part of it stays on a monitor (as a drag can take it), and tells a screen reader
    // the window has moved; false for any other key.
    bool MoveByKey(HWND window, int dpi, WPARAM key) const;
    // WM_CONTEXTMENU: at the mouse, or at the window's top-left corner when opened from the keyboard.
    void OpenMenu(HWND window, LPARAM point) const;
    // WM_MEASUREITEM and WM_DRAWITEM of the menu's items; false when the item is not the menu's.
    bool MeasureMenuItem(WPARAM control, LPARAM item, int dpi) const;
    bool DrawMenuItem(WPARAM control, LPARAM item, int dpi, bool highContrast) const;

    FormHints& Hints() { return hints_; }

private:
    const std::vector<TControl*>& controls_;
    FormHints hints_;
};
