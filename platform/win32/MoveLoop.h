#pragma once

#include <windows.h>

// The interactive move started from a mouse press: the window follows the mouse, from where the press was (a screen
// point), until the
// button is released (whichever button it was), Return is pressed, or Esc puts it back where it was. A right
// button's release is passed on, so a right click still opens the context menu. A quit posted meanwhile is left for
// the message loop.
//
// The clock runs this loop itself rather than leaving SC_MOVE to DefWindowProc because the system's loop, started by a
// right-button press, kept the window following the mouse after the menu had closed, and swallowed the WM_QUIT that
// "close" from that menu posts, so the program never ended.
void RunMoveLoop(HWND window, POINT pressedAt);

// WM_KEYDOWN: an arrow key moves the window by a pixel at 96 DPI, with Shift by ten, scaled with the window's
// resolution, as far as some part of it stays on a monitor (as a drag can take it), and tells a screen reader the
// window has moved; false for any other key.
bool MoveByArrowKey(HWND window, int dpi, WPARAM key);
