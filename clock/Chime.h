#pragma once

#include "platform/core/Clock.h"

// Whether a reading of the clock falls in the first second of an hour. Decided on the reading itself, so
// the chime sounds on every locale, however it writes the time.
inline bool IsFullHour(const LocalTime& time) {
    return time.minute == 0 && time.second == 0;
}

// The hourly chime test of a tick: on a fresh reading of the clock at a full hour, stop the player and
// play the chime from the start.
template <typename Player> void ChimeAtFullHour(Player& player) {
    if (IsFullHour(Now())) {
        player.Stop();
        player.Play();
    }
}
