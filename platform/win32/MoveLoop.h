#pragma once

#include <windows.h>

// The interactive move started from a mouse press: the window follows the mouse, from where the press was, until the
// button is released (whichever button it was), Return is pressed, or Esc puts it back where it was. A right
// button's release is passed on, so a right click still opens the context menu. A quit posted meanwhile is left for
// the message loop.
//
// The form runs this loop itself rather than leaving SC_MOVE to DefWindowProc because the system's loop, started by a
// right-button press, kept the window following the mouse after the menu had closed, and swallowed the WM_QUIT that
// "close" from that menu posts, so the program never ended.
void RunMoveLoop(HWND window);
