#include "platform/core/IniText.h"

#include "platform/core/Cp1251.h"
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

std::wstring DecodeUtf8(const std::string& bytes) {
    std::wstring text;
    for (size_t i = 0; i < bytes.size();) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        int extra = b < 0x80 ? 0 : (b >> 5) == 6 ? 1 : (b >> 4) == 14 ? 2 : (b >> 3) == 30 ? 3 : -1;
        if (extra < 0 || i + extra >= bytes.size()) {
            text += L'\xFFFD';
            ++i;
            continue;
        }
        uint32_t code = extra == 0 ? b : (b & (0x3F >> extra));
        bool valid = true;
        for (int k = 1; k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(bytes[i + k]);
            valid = valid && (next >> 6) == 2;
            code = (code << 6) | (next & 0x3F);
        }
        if (!valid) {
            text += L'\xFFFD';
            ++i;
            continue;
        }
        if (code >= 0x10000 && sizeof(wchar_t) == 2) {
            code -= 0x10000;
            text += static_cast<wchar_t>(0xD800 + (code >> 10));
            text += static_cast<wchar_t>(0xDC00 + (code & 0x3FF));
        } else {
            text += static_cast<wchar_t>(code);
        }
        i += extra + 1;
    }
    return text;
}

std::string EncodeUtf8(const std::wstring& text) {
    std::string bytes;
    for (size_t i = 0; i < text.size(); ++i) {
        uint32_t code = static_cast<uint32_t>(text[i]);
        if (code >= 0xD800 && code < 0xDC00 && i + 1 < text.size()) {
            code = 0x10000 + ((code - 0xD800) << 10) + (static_cast<uint32_t>(text[++i]) - 0xDC00);
        }
        if (code < 0x80) {
            bytes += static_cast<char>(code);
        } else if (code < 0x800) {
            bytes += static_cast<char>(0xC0 | (code >> 6));
            bytes += static_cast<char>(0x80 | (code & 0x3F));
        } else if (code < 0x10000) {
            bytes += static_cast<char>(0xE0 | (code >> 12));
            bytes += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            bytes += static_cast<char>(0x80 | (code & 0x3F));
        } else {
            bytes += static_cast<char>(0xF0 | (code >> 18));
            bytes += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
            bytes += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            bytes += static_cast<char>(0x80 | (code & 0x3F));
        }
    }
    return bytes;
}

std::wstring DecodeUtf16(const std::string& bytes) {
    std::wstring text;
    for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
        text += static_cast<wchar_t>(static_cast<unsigned char>(bytes[i]) |
                                     (static_cast<unsigned char>(bytes[i + 1]) << 8));
    }
    return text;
}

std::string EncodeUtf16(const std::wstring& text) {
    std::string bytes;
    for (const wchar_t c : text) {
        bytes += static_cast<char>(c & 0xFF);
        bytes += static_cast<char>((c >> 8) & 0xFF);
    }
    return bytes;
}

bool StartsWith(const std::string& bytes, const char* prefix, size_t length) {
    return bytes.size() >= length && bytes.compare(0, length, prefix, length) == 0;
}

} // namespace

IniText IniText::Parse(const std::string& bytes) {
    IniText ini;
    if (StartsWith(bytes, "\xFF\xFE", 2)) {
        ini.encoding_ = Encoding::Utf16;
        ini.byteOrderMark_ = bytes.substr(0, 2);
    } else if (StartsWith(bytes, "\xEF\xBB\xBF", 3)) {
        ini.encoding_ = Encoding::Utf8;
        ini.byteOrderMark_ = bytes.substr(0, 3);
    }
    const bool wide = ini.encoding_ == Encoding::Utf16;
    const size_t unit = wide ? 2 : 1;
    const size_t begin = ini.byteOrderMark_.size();
    const size_t end = bytes.size() - (wide ? (bytes.size() - begin) % 2 : 0);
    ini.tail_ = bytes.substr(end);
    auto at = [&](size_t i) -> unsigned {
        const auto low = static_cast<unsigned char>(bytes[i]);
        return wide ? low | (static_cast<unsigned>(static_cast<unsigned char>(bytes[i + 1])) << 8) : low;
    };
    auto decode = [&](const std::string& line) {
        switch (ini.encoding_) {
        case Encoding::Utf16:
            return DecodeUtf16(line);
        case Encoding::Utf8:
            return DecodeUtf8(line);
        default:
            return DecodeCp1251(line);
        }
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
        ini.lines_.push_back({decode(line), std::move(line), bytes.substr(i, next - i), false});
        start = next;
        i = next - unit;
    }
    if (start < end) {
        std::string line = bytes.substr(start, end - start);
        ini.lines_.push_back({decode(line), std::move(line), "", false});
    }
    return ini;
}

std::string IniText::Encode(const std::wstring& text) const {
    switch (encoding_) {
    case Encoding::Utf16:
        return EncodeUtf16(text);
    case Encoding::Utf8:
        return EncodeUtf8(text);
    default:
        return EncodeCp1251(text);
    }
}

std::string IniText::LineEnding() const {
    std::string found;
    for (const Line& line : lines_) {
        if (line.changed || line.ending.empty()) {
            continue;
        }
        if (!found.empty() && line.ending != found) {
            return Encode(L"\r\n"); // mixed: the Windows line end
        }
        found = line.ending;
    }
    return found.empty() ? Encode(L"\r\n") : found;
}

std::string IniText::Serialize() const {
    const std::string ending = LineEnding();
    std::string bytes = byteOrderMark_;
    for (size_t i = 0; i < lines_.size(); ++i) {
        const Line& line = lines_[i];
        if (line.changed) {
            bytes += Encode(line.text) + ending;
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
    for (const Line& entry : lines_) {
        const std::wstring& line = entry.text;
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
    if (sectionStart == lines_.size()) {
        if (!lines_.empty() && !TrimBlanks(lines_.back().text).empty()) {
            Insert(lines_.size(), L"");
        }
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
