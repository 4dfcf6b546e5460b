#include "platform/win32/Screen.h"

#include <windows.h>

TScreen Screen;

int TScreen::Width() const {
    return GetSystemMetrics(SM_CXSCREEN);
}

int TScreen::Height() const {
    return GetSystemMetrics(SM_CYSCREEN);
}
