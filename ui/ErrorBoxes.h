#pragma once

#include "platform/core/Exceptions.h"

#include <string>

// The clock's error boxes, in its words.

// A box's text ends with a full stop unless it already ends in one, or in '?', '!' or a quote.
std::wstring WithFullStop(std::wstring message);

// The box shown when an error ends start-up, as a failed start of a program of its kind reads ("Exception
// EMCIDeviceError in module Project1.exe." and the error's text, captioned "Application Error"), naming the error's
// class and the executable; returns the process's exit code, 1.
int ShowStartupFailure(const Exception& error) noexcept;
