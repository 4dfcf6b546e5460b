#pragma once

#include "platform/core/Exceptions.h"

#include <windows.h>

#include <string>

// The one reporting point for errors raised by the window's handlers: a function and what it is called with (the
// program's window, say). The program fills it in as it starts (its error box); until then, and once it is emptied
// again (a null function), an error is dropped.
using ErrorReporter = void (*)(void* context, const Exception& error);
void SetErrorReporter(ErrorReporter reporter, void* context);

// Reports the exception being handled; call only from a catch block.
void ReportCurrentException() noexcept;

// Runs an event handler; an exception it raises is reported and goes no further.
template <typename Handler> void RunHandler(Handler&& handler) noexcept {
    try {
        handler();
    } catch (...) {
        ReportCurrentException();
    }
}

// An error box: the text as given, captioned with the title, an error icon and an OK button, owned by the window (or
// by none), with any more flags of MessageBox's (MB_TASKMODAL, say).
void ShowErrorBox(HWND owner, const wchar_t* title, const std::wstring& text, UINT moreFlags = 0) noexcept;
