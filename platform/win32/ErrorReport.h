#pragma once

#include "platform/core/Exceptions.h"

#include <functional>

// The one reporting point for errors raised by event handlers. The application object fills it in at start
// (its standard error box); until then an error is dropped.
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

// Runs an event handler whose errors nobody could see (the Windows session is ending): what it raises is let go.
template <typename Handler> void RunHandlerUnreported(Handler&& handler) noexcept {
    try {
        handler();
    } catch (...) {
    }
}
