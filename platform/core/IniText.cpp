#include "platform/core/IniText.h"

#include "platform/core/TextCodecs.h"
#include "platform/core/TextTrim.h"

#include <algorithm>
#include <cstdint>

namespace {

constexpr size_t kMaxValueLength = 2047;

// Folds Latin and Cyrillic capitals to small letters, enough to compare section and key names as Windows does.
wchar_t Fold(wchar_t c) {
    if (c >= L'A' && c <= L'Z') {
        return static_cast<wchar_t>(c + 32);
    }
    if (c >= 0x0410 && c <= 0x042F) {
        return static_cast<wchar_t>(c + 0x20);
    }
    if (c >= 0x0400 && c <= 0x040F) {
        return static_cast<wchar_t>(c + 0x50);
    }
    if (c == 0x0490) {
        return 0x0491;
    }
    return c;
}

bool SameName(const std::wstring& a, const std::wstring& b) {
    const std::wstring x = TrimBlanks(a);
    const std::wstring y = TrimBlanks(b);
    return x.size() == y.size() &&
           std::equal(x.begin(), x.end(), y.begin(), [](wchar_t p, wchar_t q) { return Fold(p) == Fold(q); });
}

// The name of a section header line, or nothing when the line is not one.
std::optional<std::wstring> SectionName(const std::wstring& line) {
    const std::wstring trimmed = TrimBlanks(line);
    if (trimmed.empty() || trimmed[0] != L'[') {
        return std::nullopt;
    }
    const size_t close = trimmed.find(L']');
    return trimmed.substr(1, close == std::wstring::npos ? std::wstring::npos : close - 1);
}

struct KeyLine {
    std::wstring key;
    std::wstring value;
};

std::optional<KeyLine> ParseKeyLine(const std::wstring& line) {
    const std::wstring trimmed = TrimBlanks(line);
    if (trimmed.empty() || trimmed[0] == L';' || trimmed[0] == L'[') {
        return std::nullopt;
    }
    const size_t equals = trimmed.find(L'=');
    if (equals == std::wstring::npos) {
        return std::nullopt;
    }
    return KeyLine{TrimBlanks(trimmed.substr(0, equals)), TrimBlanks(trimmed.substr(equals + 1))};
}

bool StartsWith(const std::string& bytes, const char* prefix, size_t length) {
    return bytes.size() >= length && bytes.compare(0, length, prefix, length) == 0;
}

} // namespace

IniText IniText::Parse(const std::string& bytes) {
    IniText ini;
    if (StartsWith(bytes, "\xFF\xFE", 2)) {
        ini.encoding_ = TextEncoding::Utf16;
        ini.byteOrderMark_ = bytes.substr(0, 2);
    } else if (StartsWith(bytes, "\xEF\xBB\xBF", 3)) {
        ini.encoding_ = TextEncoding::Utf8;
        ini.byteOrderMark_ = bytes.substr(0, 3);
    }
    const bool wide = ini.encoding_ == TextEncoding::Utf16;
    const size_t unit = wide ? 2 : 1;
    const size_t begin = ini.byteOrderMark_.size();
    const size_t end = bytes.size() - (wide ? (bytes.size() - begin) % 2 : 0);
    ini.tail_ = bytes.substr(end);
    auto at = [&](size_t i) -> unsigned {
        const auto low = static_cast<unsigned char>(bytes[i]);
        return wide ? low | (static_cast<unsigned>(static_cast<unsigned char>(bytes[i + 1])) << 8) : low;
    };
    size_t start = begin;
    for (size_t i = begin; i < end; i += unit) {
        const unsigned c = at(i);
        if (c != '\r' && c != '\n') {
            continue;
        }
        size_t next = i + unit;
        if (c == '\r' && next < end && at(next) == '\n') {
            next += unit;
        }
        std::string line = bytes.substr(start, i - start);
        ini.lines_.push_back({Decode(ini.encoding_, line), std::move(line), bytes.substr(i, next - i), false});
        start = next;
        i = next - unit;
    }
    if (start < end) {
        std::string line = bytes.substr(start, end - start);
        ini.lines_.push_back({Decode(ini.encoding_, line), std::move(line), "", false});
    }
    return ini;
}

std::string IniText::LineEnding() const {
    std::string found;
    for (const Line& line : lines_) {
        if (line.changed || line.ending.empty()) {
            continue;
        }
        if (!found.empty() && line.ending != found) {
            return Encode(encoding_, L"\r\n"); // mixed: the Windows line end
        }
        found = line.ending;
    }
    return found.empty() ? Encode(encoding_, L"\r\n") : found;
}

std::string IniText::Serialize() const {
    const std::string ending = LineEnding();
    std::string bytes = byteOrderMark_;
    for (size_t i = 0; i < lines_.size(); ++i) {
        const Line& line = lines_[i];
        if (line.changed) {
            bytes += Encode(encoding_, line.text) + ending;
        } else {
            // A last line that had no line end gets one only when lines now follow it.
            bytes += line.bytes + (line.ending.empty() && i + 1 < lines_.size() ? ending : line.ending);
        }
    }
    return bytes + tail_;
}

std::optional<std::wstring> IniText::Read(const std::wstring& section, const std::wstring& key) const {
    bool inSection = false;
    bool sectionSeen = false;
    for (const Line& stored : lines_) {
        const std::wstring& line = stored.text;
        if (const auto name = SectionName(line)) {
            if (sectionSeen && inSection) {
                return std::nullopt; // only the first section of that name counts
            }
            inSection = SameName(*name, section);
            sectionSeen = sectionSeen || inSection;
            continue;
        }
        if (!inSection) {
            continue;
        }
        if (const auto entry = ParseKeyLine(line); entry && SameName(entry->key, key)) {
            std::wstring value = entry->value;
            if (value.size() >= 2 && (value.front() == L'"' || value.front() == L'\'') &&
                value.back() == value.front()) {
                value = value.substr(1, value.size() - 2);
            }
            return value.substr(0, kMaxValueLength);
        }
    }
    return std::nullopt;
}

void IniText::Insert(size_t at, std::wstring text) {
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(at), Line{std::move(text), "", "", true});
}

void IniText::Write(const std::wstring& section, const std::wstring& key, const std::wstring& value) {
    std::wstring line = key + L"=" + value;
    size_t sectionStart = lines_.size();
    for (size_t i = 0; i < lines_.size(); ++i) {
        if (const auto name = SectionName(lines_[i].text); name && SameName(*name, section)) {
            sectionStart = i;
            break;
        }
    }
    if (sectionStart == lines_.size()) { // after the last line, as the system's profile functions add it
        Insert(lines_.size(), L"[" + section + L"]");
        Insert(lines_.size(), std::move(line));
        return;
    }
    size_t insertAt = sectionStart + 1;
    for (size_t i = sectionStart + 1; i < lines_.size() && !SectionName(lines_[i].text); ++i) {
        if (const auto entry = ParseKeyLine(lines_[i].text); entry && SameName(entry->key, key)) {
            lines_[i] = Line{std::move(line), "", "", true};
            return;
        }
        if (!TrimBlanks(lines_[i].text).empty()) {
            insertAt = i + 1;
        }
    }
    Insert(insertAt, std::move(line));
}

void IniText::Remove(const std::wstring& section, const std::wstring& key) {
    bool inSection = false;
    for (size_t i = 0; i < lines_.size(); ++i) {
        if (const auto name = SectionName(lines_[i].text)) {
            if (inSection) {
                return; // only the first section of that name counts
            }
            inSection = SameName(*name, section);
        } else if (const auto entry = ParseKeyLine(lines_[i].text); inSection && entry && SameName(entry->key, key)) {
            lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(i));
            return;
        }
    }
}

std::optional<int> IniTextInteger(const std::wstring& text) {
    auto digitValue = [](wchar_t c, int base) {
        int v = c >= L'0' && c <= L'9'   ? c - L'0'
                : c >= L'a' && c <= L'f' ? c - L'a' + 10
                : c >= L'A' && c <= L'F' ? c - L'A' + 10
                                         : 99;
        return v < base ? v : -1;
    };
    if (text.size() > 2 && text[0] == L'0' && (text[1] == L'x' || text[1] == L'X')) {
        uint64_t value = 0;
        for (size_t i = 2; i < text.size(); ++i) {
            const int digit = digitValue(text[i], 16);
            if (digit < 0) {
                return std::nullopt;
            }
            value = value * 16 + static_cast<uint64_t>(digit);
            if (value > 0xFFFFFFFFull) {
                return std::nullopt;
            }
        }
        return static_cast<int>(static_cast<int32_t>(static_cast<uint32_t>(value)));
    }
    size_t i = 0;
    const bool negative = !text.empty() && text[0] == L'-';
    if (!text.empty() && (text[0] == L'-' || text[0] == L'+')) {
        i = 1;
    }
    if (i == text.size()) {
        return std::nullopt;
    }
    int64_t value = 0;
    for (; i < text.size(); ++i) {
        const int digit = digitValue(text[i], 10);
        if (digit < 0) {
            return std::nullopt;
        }
        value = value * 10 + digit;
        if (value > 2147483648LL) {
            return std::nullopt;
        }
    }
    value = negative ? -value : value;
    if (value > 2147483647LL || value < -2147483648LL) {
        return std::nullopt;
    }
    return static_cast<int>(value);
}

int IniTextToInteger(const std::wstring& text, int defaultValue) {
    return IniTextInteger(text).value_or(defaultValue);
}

int ProfileInteger(const std::wstring& text, int defaultValue) {
    if (text.empty()) {
        return defaultValue;
    }
    size_t i = 0;
    while (i < text.size() && text[i] <= L' ') {
        ++i;
    }
    const bool negative = i < text.size() && text[i] == L'-';
    if (i < text.size() && (text[i] == L'-' || text[i] == L'+')) {
        ++i;
    }
    uint32_t base = 10;
    if (i + 1 < text.size() && text[i] == L'0') {
        const wchar_t mark = text[i + 1];
        base = mark == L'x' ? 16 : mark == L'o' ? 8 : mark == L'b' ? 2 : 10;
        i += base == 10 ? 0 : 2;
    }
    uint32_t value = 0; // wraps as the system's does
    for (; i < text.size(); ++i) {
        const wchar_t c = text[i];
        const uint32_t digit = c >= L'0' && c <= L'9'   ? static_cast<uint32_t>(c - L'0')
                               : c >= L'a' && c <= L'z' ? static_cast<uint32_t>(c - L'a' + 10)
                               : c >= L'A' && c <= L'Z' ? static_cast<uint32_t>(c - L'A' + 10)
                                                        : 99;
        if (digit >= base) {
            break;
        }
        value = value * base + digit;
    }
    return static_cast<int>(negative ? 0u - value : value);
}
