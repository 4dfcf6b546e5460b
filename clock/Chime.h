#pragma once

#include "platform/core/Clock.h"

// Whether a reading of the clock falls in the first second of an hour. Decided on the reading itself, so
// the chime sounds on every locale, however it writes the time.
inline bool IsFullHour(const LocalTime& time) {
    return time.minute == 0 && time.second == 0;
}

// The hourly chime test of a tick: on a fresh reading of the clock at a full hour, the chime sounds, unless the user
// must not be disturbed then (asked only at a full hour): that hour is skipped, not chimed late.
template <typename Quiet, typename Sound> void ChimeAtFullHour(Quiet mustBeQuiet, Sound sound) {
    if (IsFullHour(Now()) && !mustBeQuiet()) {
        sound();
    }
}
