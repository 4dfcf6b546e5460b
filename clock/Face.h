#pragma once

#include "platform/core/Clock.h"

#include <string>

// What the face shows, as a value: the time and the date as their lines read, the seconds dial's position, and the
// minutes and hours counted since start. The clock computes it from one reading of the wall clock and the count of
// its ticks; painting, the hints and the screen readers read it.
struct Face {
    static constexpr int kDialLast = 59; // the dial runs 0 to 59, one step a tick, and wraps

    std::wstring time = L"00:00:00"; // the time line: the time between two spaces once the clock is shown
    std::wstring date;               // empty until the clock is shown
    int dial = 0;
    long long minutes = 0; // 0 to 59: the sixtieth is carried into the hours
    long long hours = 0;   // shown from the first hour counted on

    bool HoursShown() const { return hours > 0; }
};

// The time line's text for a reading of the wall clock: its time, in the user's long time format, between two spaces.
std::wstring TimeLineText(const LocalTime& now);
// The date line: day, " ч.  ", month, " міс.   ", year, from one reading of the wall clock.
std::wstring DateLineText(const LocalTime& now);
// A counter as the face writes it: its decimal digits.
std::wstring CounterText(long long count);

// The face as the clock is shown: the time and the date of now, nothing counted yet.
Face FirstFace(const LocalTime& now);
// The face one tick later, at a reading of the wall clock: the time and the date of the reading, the dial one step on,
// a minute counted each time the dial wraps, and the sixtieth minute carried into the hours.
Face NextFace(const Face& face, const LocalTime& now);
// The face once the wall clock has been set or has jumped: the time and the date of now, nothing counted.
Face FaceAtReading(const Face& face, const LocalTime& now);
