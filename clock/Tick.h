#pragma once

#include "platform/core/Clock.h"
#include "platform/core/Controls.h"

#include <functional>
#include <string>

// The controls of the clock face that one tick reads and writes.
struct TickFace {
    FaceText& timeLine;
    FaceDial& secondsDial;
    FaceText& minuteCounter;
    FaceText& hourCounter;
    FaceText& hourUnit;
};

// The time line's text: the time of a reading of the clock, between two spaces.
std::wstring TimeLineText(const LocalTime& now);

// Adds one to a counter kept as text: parse, add 1.0, write back in the general number format
// (at most 255 characters).
std::wstring IncrementCounterText(const std::wstring& text);

// One tick, its time line from a reading of the clock taken for it: time line, seconds dial, minute count, hour carry,
// then the hourly chime test, then the counters' hints. An error from the chime test ends the tick before the hints.
void RunTick(const TickFace& face, const LocalTime& now, const std::function<void()>& chimeAtFullHour);
