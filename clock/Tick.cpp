#include "clock/Tick.h"

#include "platform/core/Clock.h"
#include "platform/core/Formatting.h"

namespace {

constexpr size_t kMaxCounterTextLength = 255;

void IncrementCounter(FaceText& counter) {
    counter.SetCaption(IncrementCounterText(counter.Caption()));
}

} // namespace

std::wstring TimeLineText(const LocalTime& now) {
    return L" " + TimeToStr(now) + L" ";
}

// A counter is kept only as the text on the face, and counted as a number with a fraction, so it reads and carries
// whatever text it holds as the counters always have: 1.0 added to the text read as a number, written back in the
// general format, which has no fraction for a whole number.
std::wstring IncrementCounterText(const std::wstring& text) {
    return FloatToStr(StrToFloat(text) + 1.0).substr(0, kMaxCounterTextLength);
}

void RunTick(const TickFace& face, const LocalTime& now, const std::function<void()>& chimeAtFullHour) {
    face.timeLine.SetCaption(TimeLineText(now));

    FaceDial& dial = face.secondsDial;
    if (dial.Progress() == 59) {
        dial.SetProgress(0);
        IncrementCounter(face.minuteCounter);
    } else {
        dial.SetProgress(dial.Progress() + 1);
    }

    if (face.minuteCounter.Caption() == L"60") {
        face.minuteCounter.SetCaption(L"0");
        face.hourCounter.SetVisible(true);
        face.hourUnit.SetVisible(true);
        IncrementCounter(face.hourCounter);
    }

    if (chimeAtFullHour) {
        chimeAtFullHour();
    }

    face.minuteCounter.Hint = L"Пройшло хвилин: " + face.minuteCounter.Caption();
    face.hourCounter.Hint = L"Пройшло годин: " + face.hourCounter.Caption();
}
