#pragma once

#include "platform/core/Formatting.h"

#include <functional>

// The one place the program reads the wall clock. Tests replace the source to fix the reading.
LocalTime Now();
void SetNowSource(std::function<LocalTime()> source); // an empty source restores the system clock
