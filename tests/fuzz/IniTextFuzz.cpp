// Feeds arbitrary bytes to the settings file reader and writer, as a Windows-1251 file, a UTF-8 file with a byte
// order mark or a UTF-16 one (chosen by the first byte): nothing may crash, whatever is written must read back,
// and every line the writer did not change must still be there byte for byte, in order.
#include "platform/core/IniText.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

namespace {

// The lines of a file as bytes, split at CR, LF or CR LF (in code units of two bytes for UTF-16).
std::vector<std::string> RawLines(const std::string& bytes, size_t begin, size_t unit) {
    std::vector<std::string> lines;
    auto isUnit = [&](size_t i, char c) { return bytes[i] == c && (unit == 1 || bytes[i + 1] == '\0'); };
    const size_t end = bytes.size() - (bytes.size() - begin) % unit;
    size_t start = begin;
    for (size_t i = begin; i < end; i += unit) {
        if (isUnit(i, '\r') || isUnit(i, '\n')) {
            lines.push_back(bytes.substr(start, i - start));
            if (isUnit(i, '\r') && i + unit < end && isUnit(i + unit, '\n')) {
                i += unit;
            }
            start = i + unit;
        }
    }
    if (start < end) {
        lines.push_back(bytes.substr(start, end - start));
    }
    return lines;
}

// How many of the lines before are not found again after, unchanged and in order: those outside the longest common
// subsequence of the two.
size_t LinesLost(const std::vector<std::string>& before, const std::vector<std::string>& after) {
    std::vector<size_t> row(after.size() + 1, 0), previous(after.size() + 1, 0);
    for (const std::string& line : before) {
        std::swap(row, previous);
        for (size_t j = 0; j < after.size(); ++j) {
            row[j + 1] = line == after[j] ? previous[j] + 1 : std::max(previous[j + 1], row[j]);
        }
    }
    return before.size() - row[after.size()];
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) {
        return 0;
    }
    static const std::string kMarks[] = {"", "\xEF\xBB\xBF", "\xFF\xFE"};
    const std::string& mark = kMarks[data[0] % 3];
    const std::string bytes = mark + std::string(reinterpret_cast<const char*>(data + 1), size - 1);
    const size_t unit = mark.size() == 2 ? 2 : 1;

    IniText ini = IniText::Parse(bytes);
    const auto left = ini.Read(L"Form1", L"З ліва ");
    IniTextToInteger(left.value_or(L""), -1);
    ini.Write(L"Form1", L"З ліва ", L"293");
    ini.Write(L"Form1", L"З гори ", L"-112");
    const std::string written = ini.Serialize();
    const IniText again = IniText::Parse(written);
    if (again.Read(L"Form1", L"З ліва ") != L"293" || again.Read(L"Form1", L"З гори ") != L"-112") {
        std::abort();
    }

    // The writes replace at most two lines; every other line is found again, unchanged and in order. (Matching each
    // line to the first equal one after is not enough: a replaced line can match a later copy of itself.)
    if (LinesLost(RawLines(bytes, mark.size(), unit), RawLines(written, mark.size(), unit)) > 2) {
        std::abort();
    }
    // Half a UTF-16 character at the end stays at the end.
    if (unit == 2 && (bytes.size() - mark.size()) % 2 == 1 && written.back() != bytes.back()) {
        std::abort();
    }
    return 0;
}
