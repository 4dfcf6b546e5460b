#include "readers/FaceReading.h"

#include "platform/core/Formatting.h"
#include "platform/core/TextTrim.h"

#include <algorithm>

const std::vector<const FacePartLayout*>& ReadParts() {
    static const std::vector<const FacePartLayout*> parts = [] {
        std::vector<const FacePartLayout*> read;
        for (const FacePartLayout& part : FaceLayout()) {
            if (part.shows != Shows::Background && part.shows != Shows::Rule) {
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

long ReadIdOf(const FacePartLayout& part) {
    const std::vector<const FacePartLayout*>& parts = ReadParts();
    const auto found = std::find(parts.begin(), parts.end(), &part);
    return found == parts.end() ? 0 : static_cast<long>(found - parts.begin()) + 1;
}

std::wstring SpokenName(const FacePartLayout& part, const Face& face) {
    return part.shows == Shows::Dial ? part.spoken : TrimBlanks(TextOf(part, face));
}

AccessibleRole RoleOf(const FacePartLayout& part) {
    return part.shows == Shows::Dial ? AccessibleRole::Dial : AccessibleRole::StaticText;
}

std::wstring SpokenValue(const FacePartLayout& part, const Face& face) {
    return part.shows == Shows::Dial ? IntToStr(face.dial) : std::wstring();
}
