#pragma once

#include "platform/core/Exceptions.h"

#include <windows.h>

#include <functional>
#include <string>

// The one reporting point for errors raised by the window's handlers. The clock fills it in as it starts (its error
// box); until then an error is dropped.
void SetErrorReporter(std::function<void(const Exception&)> reporter);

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

// The error box: the message (with a full stop), captioned with the program's title, an error icon and an OK button.
void ShowErrorBox(HWND owner, const std::wstring& title, const Exception& error) noexcept;
// The box shown when an error ends start-up, naming the error's class and the executable; returns the process's exit
// code.
int ShowStartupFailure(const Exception& error) noexcept;
