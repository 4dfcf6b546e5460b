#pragma once

#include "platform/core/Clock.h"

// Whether a reading of the wall clock falls in the first second of an hour: the moment the hourly chime sounds.
// Decided on the reading itself, so the chime sounds on every locale, however it writes the time.
inline bool IsFullHour(const LocalTime& time) {
    return time.minute == 0 && time.second == 0;
}
