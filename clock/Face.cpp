#include "clock/Face.h"

#include "platform/core/Formatting.h"

std::wstring TimeLineText(const LocalTime& now) {
    return L" " + TimeToStr(now) + L" ";
}

// One reading for all three pieces: read apart, a line built across midnight could mix two days (the 31st of the new
// year's month).
std::wstring DateLineText(const LocalTime& now) {
    return FormatDateTime(L"dd ч.  mm міс.   yyyy", now);
}

std::wstring CounterText(long long count) {
    return IntToStr(count);
}

Face FirstFace(const LocalTime& now) {
    return FaceAtReading(Face{}, now);
}

Face NextFace(const Face& face, const LocalTime& now) {
    Face next = FaceAtReading(face, now);
    if (face.dial == Face::kDialLast) {
        next.dial = 0;
        ++next.minutes;
    } else {
        ++next.dial;
    }
    if (next.minutes == 60) {
        next.minutes = 0;
        ++next.hours;
    }
    return next;
}

Face FaceAtReading(const Face& face, const LocalTime& now) {
    Face read = face;
    read.time = TimeLineText(now);
    read.date = DateLineText(now);
    return read;
}
