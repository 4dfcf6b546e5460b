#include "platform/core/Journal.h"

#include "platform/core/Fnv.h"

#include <cstdint>

namespace {

constexpr char kMark[] = "Lumvar clock journal 1\n";
constexpr size_t kMarkLength = sizeof kMark - 1;
constexpr size_t kNumberLength = 8;
constexpr size_t kHeaderLength = kMarkLength + 2 * kNumberLength;

uint64_t Hash(const std::string& bytes) {
    return Fnv1a(std::string_view(bytes));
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

} // namespace

std::string JournalOf(const std::string& text) {
    std::string journal(kMark, kMarkLength);
    AppendNumber(journal, text.size());
    AppendNumber(journal, Hash(text));
    return journal + text;
}

std::optional<std::string> TextOfJournal(const std::string& journal) {
    if (journal.size() < kHeaderLength || journal.compare(0, kMarkLength, kMark) != 0 ||
        NumberAt(journal, kMarkLength) != journal.size() - kHeaderLength) {
        return std::nullopt;
    }
    std::string text = journal.substr(kHeaderLength);
    if (Hash(text) != NumberAt(journal, kMarkLength + kNumberLength)) {
        return std::nullopt;
    }
    return text;
}
