#include "platform/core/Journal.h"

#include "platform/core/Fnv.h"

#include <algorithm>
#include <cstdint>

namespace {

constexpr size_t kNumberLength = 8;
// After the mark, the lengths of the text after and before the save, a hash of those and the texts.
constexpr size_t HeaderLength(std::string_view mark) {
    return mark.size() + 3 * kNumberLength;
}
constexpr size_t HashAt(std::string_view mark) {
    return mark.size() + 2 * kNumberLength;
}

void AppendNumber(std::string& bytes, uint64_t number) {
    for (size_t i = 0; i < kNumberLength; ++i, number >>= 8) {
        bytes += static_cast<char>(number & 0xFF);
    }
}

uint64_t NumberAt(const std::string& bytes, size_t at) {
    uint64_t number = 0;
    for (size_t i = kNumberLength; i-- > 0;) {
        number = (number << 8) | static_cast<unsigned char>(bytes[at + i]);
    }
    return number;
}

// The hash of a journal: of its mark and lengths, then of everything after its hash.
uint64_t HashOf(std::string_view mark, std::string_view journal) {
    return Fnv1a(journal.substr(HeaderLength(mark)), Fnv1a(journal.substr(0, HashAt(mark))));
}

// The length of what two texts have in common at their start, looked at up to an end.
size_t CommonStart(const std::string& one, const std::string& other, size_t end) {
    end = std::min({end, one.size(), other.size()});
    return static_cast<size_t>(
        std::mismatch(one.begin(), one.begin() + static_cast<std::ptrdiff_t>(end), other.begin()).first - one.begin());
}

} // namespace

std::string JournalOf(std::string_view mark, const InPlaceSave& save) {
    std::string journal(mark);
    journal.reserve(HeaderLength(mark) + save.after.size() + save.before.size());
    AppendNumber(journal, save.after.size());
    AppendNumber(journal, save.before.size());
    AppendNumber(journal, 0);
    journal += save.after;
    journal += save.before;
    const uint64_t hash = HashOf(mark, journal);
    for (size_t i = 0; i < kNumberLength; ++i) {
        journal[HashAt(mark) + i] = static_cast<char>((hash >> (8 * i)) & 0xFF);
    }
    return journal;
}

std::optional<InPlaceSave> SaveOfJournal(std::string_view mark, const std::string& journal) {
    const size_t header = HeaderLength(mark);
    if (journal.size() < header || journal.compare(0, mark.size(), mark) != 0) {
        return std::nullopt;
    }
    const uint64_t afterLength = NumberAt(journal, mark.size());
    const uint64_t beforeLength = NumberAt(journal, mark.size() + kNumberLength);
    const uint64_t body = journal.size() - header;
    if (afterLength > body || beforeLength != body - afterLength ||
        HashOf(mark, journal) != NumberAt(journal, HashAt(mark))) {
        return std::nullopt;
    }
    return InPlaceSave{journal.substr(header + afterLength), journal.substr(header, afterLength)};
}

size_t LongestJournal(std::string_view mark, size_t longestText) {
    return HeaderLength(mark) + 2 * longestText;
}

bool IsLeftBy(const InPlaceSave& save, const std::string& file) {
    if (file == save.after) {
        return true;
    }
    // A longer text is given its room first: past the old end, the file holds the new text's end, some or all of it.
    // A shorter one is cut only once the rest is written: until then the file keeps its old length.
    const size_t oldEnd = save.before.size();
    const bool longer = save.after.size() > oldEnd;
    if (file.size() < oldEnd || file.size() > (longer ? save.after.size() : oldEnd) ||
        (longer && file.compare(oldEnd, std::string::npos, save.after, oldEnd, file.size() - oldEnd) != 0)) {
        return false;
    }
    // The room of a longer text not yet whole: the old text was not touched. Else, up to the old end, the new text up
    // to some byte and the old one after it; where the two agree, either may stand.
    const size_t cut = longer && file.size() < save.after.size() ? 0 : CommonStart(file, save.after, oldEnd);
    return file.compare(cut, oldEnd - cut, save.before, cut, oldEnd - cut) == 0;
}
