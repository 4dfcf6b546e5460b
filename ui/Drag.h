#pragma once

#include <windows.h>

// How a drag of the clock ended: with the context menu asked for where a right button was released (the caller opens
// it once the drag is over, never inside it), or not.
struct DragEnd {
    bool contextMenu = false;
    POINT at{}; // on the screen
};

// The drag that a mouse press starts: the window follows the mouse, from where the press was (a screen point), until
// the button is released (whichever button it was), Return is pressed, or Esc puts it back where it was. A press of
// another button, or the menu key (or Shift+F10), ends the drag where the window is; the key is handled once the drag
// is over. A quit posted meanwhile is left for the message loop.
//
// The clock runs this loop itself rather than leaving SC_MOVE to DefWindowProc: the system's loop, started by a
// right-button press, kept the window following the mouse after the menu had closed, and took the WM_QUIT that
// "Закрити" from that menu posts.
DragEnd RunDrag(HWND window, POINT pressedAt);

// WM_KEYDOWN: an arrow key moves the window by a pixel at 96 DPI, with Shift by ten, scaled with the window's
// resolution, as far as some part of it stays on a monitor (as a drag can take it), and tells a screen reader the
// window has moved; false for any other key.
bool MoveByArrowKey(HWND window, int dpi, WPARAM key);
