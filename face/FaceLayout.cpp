#include "face/FaceLayout.h"

#include "face/FacePictures.h"
#include "platform/core/Scale.h"

namespace {

constexpr FaceFont kLabelFont{L"MS Sans Serif", -11, true, false};
constexpr FaceFont kTimeFont{L"Quadrangle", -16, true, true};
constexpr FaceColor kWhite{RGB(255, 255, 255)};
constexpr FaceColor kBlack{RGB(0, 0, 0)};

constexpr FacePartLayout Picture(FacePart part, Shows picture, int left, int top, int width, int height) {
    return {part,   picture, left,   top,     width,   height, nullptr, DT_LEFT, kLabelFont,
            kWhite, kWhite,  kWhite, nullptr, nullptr, false,  false,   false,   std::nullopt};
}

// White text in the face's bold label font, with no background of its own.
constexpr FacePartLayout Text(FacePart part, Shows text, int left, int top, int width, int height, UINT alignment,
                              const wchar_t* words = nullptr) {
    return {part,   text,   left,   top,     width,   height, words, alignment, kLabelFont,
            kWhite, kWhite, kWhite, nullptr, nullptr, false,  false, false,     std::nullopt};
}

// The dial: a black frame, outline and needle, the half ellipse in the menu bar's colour on white, and its percentage
// in the label font.
constexpr FacePartLayout Dial(FacePart part, int left, int top, int width, int height, const wchar_t* spoken) {
    return {part,
            Shows::Dial,
            left,
            top,
            width,
            height,
            nullptr,
            DT_CENTER,
            kLabelFont,
            kBlack,
            SystemColor(COLOR_MENUBAR),
            kWhite,
            nullptr,
            spoken,
            false,
            false,
            false,
            std::nullopt};
}

constexpr std::array<FacePartLayout, kFacePartCount> kLayout = {
    Picture(FacePart::Background, Shows::Background, 0, 0, kFaceDesignWidth, kFaceDesignHeight).MovesTheClock(),
    Text(FacePart::TimeLine, Shows::Time, 7, 28, 120, 19, DT_CENTER).Font(kTimeFont).MovesTheClock(),
    Dial(FacePart::SecondsDial, 6, 51, 121, 30, L"Секунди"),
    Text(FacePart::Elapsed, Shows::Words, 6, 81, 62, 13, DT_LEFT, L"Пройшло: ").Hint(L"з моменту запуску"),
    Text(FacePart::MinuteCounter, Shows::Minutes, 88, 81, 19, 13, DT_RIGHT).Hint(L"Пройшло хвилин: ").Announced(),
    Text(FacePart::MinuteUnit, Shows::Words, 110, 81, 18, 13, DT_LEFT, L"хв.").UnitOf(FacePart::MinuteCounter),
    Picture(FacePart::LowerRule, Shows::Rule, 7, 48, 119, 3),
    Picture(FacePart::UpperRule, Shows::Rule, 7, 18, 119, 3),
    Text(FacePart::DateLine, Shows::Date, 7, 4, 120, 13, DT_CENTER).Announced().MovesTheClock(),
    Text(FacePart::HourCounter, Shows::Hours, 62, 81, 15, 13, DT_RIGHT)
        .Hint(L"Пройшло годин: ")
        .Announced()
        .WithHoursOnly(),
    Text(FacePart::HourUnit, Shows::Words, 78, 81, 11, 13, DT_LEFT, L"г.")
        .WithHoursOnly()
        .UnitOf(FacePart::HourCounter),
};

// LayoutOf finds a part's row by its place: the rows are in the parts' order.
constexpr bool RowsInThePartsOrder() {
    for (size_t i = 0; i < kLayout.size(); ++i) {
        if (kLayout[i].part != static_cast<FacePart>(i)) {
            return false;
        }
    }
    return true;
}
static_assert(RowsInThePartsOrder(), "each row of the layout at its part's place");

} // namespace

const std::array<FacePartLayout, kFacePartCount>& FaceLayout() {
    return kLayout;
}

const FacePartLayout& LayoutOf(FacePart part) {
    return kLayout[static_cast<size_t>(part)];
}

SIZE FaceSize(int dpi) {
    return {ScaleToDpi(kFaceDesignWidth, dpi), ScaleToDpi(kFaceDesignHeight, dpi)};
}

RECT PartBounds(const FacePartLayout& part, int dpi) {
    const int left = ScaleToDpi(part.left, dpi);
    const int top = ScaleToDpi(part.top, dpi);
    const int height = part.shows == Shows::Rule ? part.height * LineWidthAtDpi(dpi) : ScaleToDpi(part.height, dpi);
    return {left, top, left + ScaleToDpi(part.width, dpi), top + height};
}

bool IsShown(const FacePartLayout& part, const Face& face) {
    return !part.withHoursOnly || face.HoursShown();
}

std::wstring TextOf(const FacePartLayout& part, const Face& face) {
    switch (part.shows) {
    case Shows::Words:
        return part.words;
    case Shows::Time:
        return face.time;
    case Shows::Date:
        return face.date;
    case Shows::Minutes:
        return CounterText(face.minutes);
    case Shows::Hours:
        return CounterText(face.hours);
    default:
        return {};
    }
}

std::wstring HintOf(const FacePartLayout& part, const Face& face) {
    if (part.hint == nullptr) {
        return {};
    }
    const bool counts = part.shows == Shows::Minutes || part.shows == Shows::Hours;
    return counts ? part.hint + TextOf(part, face) : part.hint;
}

const FacePartLayout* PartAt(POINT point, int dpi, const Face& face) {
    for (auto part = kLayout.rbegin(); part != kLayout.rend(); ++part) {
        const RECT bounds = PartBounds(*part, dpi);
        if (IsShown(*part, face) && PtInRect(&bounds, point)) {
            return &*part;
        }
    }
    return nullptr;
}

std::vector<PartChange> FaceChanges(const Face& before, const Face& after) {
    std::vector<PartChange> changes;
    if (after.date != before.date) {
        changes.push_back({FacePart::DateLine, Change::Text});
    }
    if (after.time != before.time) {
        changes.push_back({FacePart::TimeLine, Change::Text});
    }
    if (after.dial != before.dial) {
        changes.push_back({FacePart::SecondsDial, Change::Value});
    }
    if (after.minutes != before.minutes) {
        changes.push_back({FacePart::MinuteCounter, Change::Text});
    }
    if (after.HoursShown() != before.HoursShown()) {
        changes.push_back({FacePart::HourCounter, Change::Shown});
        changes.push_back({FacePart::HourUnit, Change::Shown});
    }
    if (after.hours != before.hours) {
        changes.push_back({FacePart::HourCounter, Change::Text});
    }
    return changes;
}
