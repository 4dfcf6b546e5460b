#include "readers/FaceReading.h"

#include "platform/core/Formatting.h"
#include "platform/core/TextTrim.h"

#include <algorithm>

namespace {

constexpr CountedNoun kMinutes{L"хвилина", L"хвилини", L"хвилин"};
constexpr CountedNoun kHours{L"година", L"години", L"годин"};

} // namespace

const std::vector<const FacePartLayout*>& ReadParts() {
    static const std::vector<const FacePartLayout*> parts = [] {
        std::vector<const FacePartLayout*> read;
        for (const FacePartLayout& part : FaceLayout()) {
            if (part.shows != Shows::Background && part.shows != Shows::Rule && !part.unitOf) {
                read.push_back(&part);
            }
        }
        std::stable_sort(read.begin(), read.end(), [](const FacePartLayout* a, const FacePartLayout* b) {
            return a->top != b->top ? a->top < b->top : a->left < b->left;
        });
        return read;
    }();
    return parts;
}

const FacePartLayout* ReadPartOf(const FacePartLayout& part) {
    const FacePartLayout& read = part.unitOf ? LayoutOf(*part.unitOf) : part;
    const std::vector<const FacePartLayout*>& parts = ReadParts();
    return std::find(parts.begin(), parts.end(), &read) != parts.end() ? &read : nullptr;
}

long ReadIdOf(const FacePartLayout& part) {
    const std::vector<const FacePartLayout*>& parts = ReadParts();
    const auto found = std::find(parts.begin(), parts.end(), ReadPartOf(part));
    return found == parts.end() ? 0 : static_cast<long>(found - parts.begin()) + 1;
}

std::wstring SpokenName(const FacePartLayout& part, const Face& face) {
    switch (part.shows) {
    case Shows::Dial:
        return part.spoken;
    case Shows::Minutes:
        return CountWithNoun(face.minutes, kMinutes);
    case Shows::Hours:
        return CountWithNoun(face.hours, kHours);
    default:
        return TrimBlanks(TextOf(part, face));
    }
}

AccessibleRole RoleOf(const FacePartLayout& part) {
    return part.shows == Shows::Dial ? AccessibleRole::Dial : AccessibleRole::StaticText;
}

std::wstring SpokenValue(const FacePartLayout& part, const Face& face) {
    return part.shows == Shows::Dial ? IntToStr(face.dial) : std::wstring();
}

std::wstring FaceValue(const Face& face) {
    const std::wstring time = TrimBlanks(face.time);
    return face.date.empty() ? time : time + L", " + face.date;
}

RECT OnScreen(const FaceView& view, const FacePartLayout& read) {
    RECT bounds = PartBounds(read, view.dpi);
    for (const FacePartLayout& unit : FaceLayout()) {
        if (unit.unitOf == read.part) {
            const RECT unitBounds = PartBounds(unit, view.dpi);
            UnionRect(&bounds, &bounds, &unitBounds);
        }
    }
    MapWindowPoints(view.window, nullptr, reinterpret_cast<POINT*>(&bounds), 2);
    return bounds;
}

const FacePartLayout* ReadPartAtScreen(const FaceView& view, POINT at) {
    ScreenToClient(view.window, &at);
    const FacePartLayout* part = PartAt(at, view.dpi, view.face);
    return part != nullptr ? ReadPartOf(*part) : nullptr;
}
