// The settings file class against the system's profile functions, on a few hundred generated files: what each
// reads, and what the system reads back after each has written the clock's two keys. Runs with the ANSI code page
// 1251, as on a Ukrainian Windows.
#include "WinTest.h"

#include "persist/SettingsFile.h"
#include "platform/core/TextCodecs.h"
#include "platform/win32/IniFile.h"

#include <cstdint>
#include <iostream>
#include <map>
#include <optional>
#include <random>
#include <sstream>
#include <utility>

#include <gtest/gtest.h>

namespace {

// What a generated file holds that may make a reader differ.
enum Feature : unsigned {
    kCyrillicCase = 1u << 0, // a section or key name that differs from ours in the case of a Cyrillic letter
    kUtf8 = 1u << 1,
    kUtf16 = 1u << 2,
    kLoneCr = 1u << 3,
    kLongLine = 1u << 4,
    kHighBytes = 1u << 5,
    kQuotes = 1u << 6,
    kDuplicates = 1u << 7,
};

struct Generated {
    std::string bytes;
    std::string twin; // the same file with every name in our case: what Windows sees, whatever its case folding
    unsigned features = 0;
    std::wstring text; // for the failure message
};

// Where the system under Wine reads otherwise than Windows does, and we follow Windows. Any other difference fails.
struct AcceptedDifference {
    Feature feature;
    const char* reason;
};
const AcceptedDifference kAccepted[] = {
    {kCyrillicCase, "Wine folds the case of ASCII letters only, so to it \"з ліва \" and \"З ЛІВА \" are other "
                    "names than \"З ліва \"; Windows folds Cyrillic letters too, as we do. Accepted when the system "
                    "reads what we read from the file's twin with every name in our case."},
};

struct Lookup {
    const wchar_t* section;
    const wchar_t* key;
};
const Lookup kLookups[] = {{L"Form1", L"З ліва "}, {L"Form1", L"З гори "}, {L"Form1", L"extra"}, {L"Other", L"note"}};

std::string Utf8(const std::wstring& text) {
    const int size =
        WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
    std::string bytes(size, '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), bytes.data(), size, nullptr, nullptr);
    return bytes;
}

std::string Utf16(const std::wstring& text) {
    std::string bytes;
    for (const wchar_t c : text) {
        bytes += static_cast<char>(c & 0xFF);
        bytes += static_cast<char>(c >> 8);
    }
    return bytes;
}

class Generator {
public:
    explicit Generator(unsigned seed) : random_(seed) {}

    Generated Next() {
        Generated file;
        lines.clear();
        twins.clear();
        if (Chance(4)) {
            Add(L"; settings of the clock");
        }
        if (Chance(4)) {
            Add(L"");
        }
        if (Chance(2)) {
            Add(Pick<std::wstring>({L"[Other]", L"[other]", L"[ Other ]", L"[OTHER]"}));
            Add(Pick<std::wstring>({L"note", L"Note", L" note", L"NOTE\t"}) + L"=" + Value(file));
        }
        Add(SectionLine());
        const int entries = 1 + Number(4);
        for (int i = 0; i < entries; ++i) {
            switch (Number(6)) {
            case 0:
                AddKey(L"З ліва ", file);
                break;
            case 1:
                AddKey(L"З гори ", file);
                break;
            case 2:
                Add(Pick<std::wstring>({L"extra", L"EXTRA", L" Extra "}) + L"=" + Value(file));
                break;
            case 3:
                Add(Pick<std::wstring>({L";З ліва =18", L"# comment", L"no equals sign", L"", L"  "}));
                break;
            case 4:
                Add(HighText(file) + L"=" + Value(file));
                break;
            default:
                Add(std::wstring(Chance(2) ? 3000 : 10000, L'x'));
                file.features |= kLongLine;
                break;
            }
        }
        if (Chance(5)) {
            file.features |= kDuplicates;
            Add(SectionLine());
            AddKey(L"З ліва ", file);
        }
        if (Chance(4)) {
            Add(L"[Last]");
            Add(L"y=2");
        }
        Encode(file);
        return file;
    }

private:
    void Add(const std::wstring& line) {
        lines.push_back(line);
        twins.push_back(line);
    }
    void AddKey(const std::wstring& ours, Generated& file) {
        const std::wstring value = Value(file);
        lines.push_back(KeyName(ours, file) + L"=" + value);
        twins.push_back((file.features & kCyrillicCase ? ours : lines.back().substr(0, lines.back().find(L'='))) +
                        L"=" + value);
    }

    bool Chance(int oneIn) { return Number(oneIn) == 0; }
    int Number(int below) { return static_cast<int>(random_() % static_cast<unsigned>(below)); }
    template <typename T> T Pick(std::initializer_list<T> options) {
        return *(options.begin() + Number(static_cast<int>(options.size())));
    }

    std::wstring SectionLine() {
        const int kind = Number(6);
        if (kind == 0) {
            return L"[FORM1]";
        }
        if (kind == 1) {
            return L"[ form1 ]";
        }
        if (kind == 2) {
            return L"[Form1] ; the clock";
        }
        return L"[Form1]";
    }

    std::wstring KeyName(const std::wstring& ours, Generated& file) {
        switch (Number(8)) {
        case 0:
            return ours.substr(0, ours.size() - 1); // without its trailing space
        case 1:
            return L"  " + ours + L" \t";
        case 2:
            file.features |= kCyrillicCase;
            return std::wstring(1, ours[0] == L'З' ? L'з' : ours[0]) + ours.substr(1);
        case 3: {
            file.features |= kCyrillicCase;
            std::wstring upper = ours;
            for (wchar_t& c : upper) {
                c = c >= 0x0430 && c <= 0x044F ? static_cast<wchar_t>(c - 0x20) : c == 0x0456 ? 0x0406 : c;
            }
            return upper;
        }
        default:
            return ours;
        }
    }

    std::wstring Value(Generated& file) {
        switch (Number(12)) {
        case 10:
            return Pick<std::wstring>({L"0 ; тихо", L"1 ; a note", L" +7x", L"-3", L"0b101", L"0o17", L"abc"});
        case 11:
            return std::to_wstring(Number(2)) + L"\t; " + HighText(file);
        case 0:
            return L"";
        case 1:
            return L"  " + std::to_wstring(Number(2000) - 1000) + L"\t ";
        case 2:
            file.features |= kQuotes;
            return L"\"" + std::to_wstring(Number(500)) + L"\"";
        case 3:
            file.features |= kQuotes;
            return Pick<std::wstring>({L"'45'", L"\"46", L"\"\"", L"\" 47 \""});
        case 4:
            return L"0x" + std::to_wstring(Number(99));
        case 5:
            file.features |= kLongLine;
            return std::wstring(2500, L'7');
        case 6:
            return HighText(file);
        default:
            return std::to_wstring(Number(3000) - 500);
        }
    }

    // Characters of bytes 0x80 to 0xFF of the code page.
    std::wstring HighText(Generated& file) {
        file.features |= kHighBytes;
        std::string bytes;
        const int length = 1 + Number(8);
        for (int i = 0; i < length; ++i) {
            bytes += static_cast<char>(0x80 + Number(128));
        }
        return DecodeCp1251(bytes);
    }

    void Encode(Generated& file) {
        // CR LF, LF, CR, CR CR LF (what a second text-mode conversion leaves), or each line one of those.
        const int endings = Number(5);
        if (endings == 2 || endings == 4) {
            file.features |= kLoneCr;
        }
        std::wstring text;
        std::wstring twin;
        for (size_t i = 0; i < lines.size(); ++i) {
            text += lines[i];
            twin += twins[i];
            if (i + 1 == lines.size() && Chance(4)) {
                break; // no line end after the last line
            }
            const int kind = endings == 4 ? Number(4) : endings;
            const wchar_t* ending = kind == 0 ? L"\r\n" : kind == 1 ? L"\n" : kind == 2 ? L"\r" : L"\r\r\n";
            text += ending;
            twin += ending;
        }
        file.text = text;
        const int encoding = Number(4);
        auto encode = [&](const std::wstring& content) {
            return encoding == 0   ? "\xEF\xBB\xBF" + Utf8(content)
                   : encoding == 1 ? "\xFF\xFE" + Utf16(content)
                                   : EncodeCp1251(content);
        };
        file.features |= encoding == 0 ? unsigned{kUtf8} : encoding == 1 ? unsigned{kUtf16} : 0u;
        file.bytes = encode(text);
        file.twin = encode(twin);
    }

    std::vector<std::wstring> lines;
    std::vector<std::wstring> twins;

    std::mt19937 random_;
};

std::wstring Folder() {
    wchar_t temp[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, temp);
    const std::wstring folder = std::wstring(temp) + L"ini-comparison\\";
    CreateDirectoryW(folder.c_str(), nullptr);
    return folder;
}

void Store(const std::wstring& path, const std::string& bytes) {
    HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    DWORD written = 0;
    WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    CloseHandle(file);
}

constexpr wchar_t kAbsent[] = L"<absent>";

std::wstring SystemRead(const std::wstring& path, const Lookup& lookup) {
    std::vector<wchar_t> buffer(2048);
    GetPrivateProfileStringW(lookup.section, lookup.key, kAbsent, buffer.data(), static_cast<DWORD>(buffer.size()),
                             path.c_str());
    return buffer.data();
}

std::wstring OurRead(const std::wstring& path, const Lookup& lookup) {
    return IniFile(path, kSettingsJournalMark).ReadString(lookup.section, lookup.key, kAbsent);
}

// An integer read as the clock reads its choices, and as the system's profile functions read one; the system reads at
// most 29 characters of a value, which a value of the clock's never reaches.
constexpr int kIntegerDefault = 7;
constexpr size_t kSystemIntegerLength = 29;

std::optional<std::pair<int, int>> IntegerReads(const std::wstring& path, const Lookup& lookup) {
    const std::wstring text = IniFile(path, kSettingsJournalMark).ReadString(lookup.section, lookup.key, L"");
    if (text.size() > kSystemIntegerLength) {
        return std::nullopt;
    }
    return std::make_pair(
        static_cast<int>(GetPrivateProfileIntW(lookup.section, lookup.key, kIntegerDefault, path.c_str())),
        ProfileInteger(text, kIntegerDefault));
}

TEST(SettingsFileAgainstSystem, ReadAndWrittenAlikeOnGeneratedFiles) {
    ASSERT_EQ(GetACP(), 1251u) << "run with a Ukrainian locale (LANG=uk_UA.UTF-8)";
    const std::wstring folder = Folder();
    Generator generator(20261215);
    constexpr int kFiles = 1000;
    std::map<unsigned, int> accepted; // feature: how many reads differed for it
    for (int n = 0; n < kFiles; ++n) {
        const Generated file = generator.Next();
        const std::wstring base = folder + std::to_wstring(n);
        const std::wstring original = base + L".ini";
        const std::wstring twin = base + L"-twin.ini";
        const std::wstring oursWritten = base + L"-ours.ini";
        const std::wstring systemWritten = base + L"-system.ini";
        Store(original, file.bytes);
        Store(twin, file.twin);
        Store(oursWritten, file.bytes);
        Store(systemWritten, file.bytes);

        IniFile ours(oursWritten, kSettingsJournalMark);
        ours.WriteString(L"Form1", L"З ліва ", L"293");
        ours.WriteString(L"Form1", L"З гори ", L"112");
        ASSERT_TRUE(ours.WriteTo(oursWritten));
        WritePrivateProfileStringW(L"Form1", L"З ліва ", L"293", systemWritten.c_str());
        WritePrivateProfileStringW(L"Form1", L"З гори ", L"112", systemWritten.c_str());
        WritePrivateProfileStringW(nullptr, nullptr, nullptr, systemWritten.c_str()); // flush the system's cache

        for (const Lookup& lookup : kLookups) {
            const std::wstring systemRead = SystemRead(original, lookup);
            const std::wstring ourRead = OurRead(original, lookup);
            const std::wstring systemAfterOurs = SystemRead(oursWritten, lookup);
            const std::wstring systemAfterSystem = SystemRead(systemWritten, lookup);
            if (systemRead == ourRead) {
                if (const auto integers = IntegerReads(original, lookup)) {
                    EXPECT_EQ(integers->first, integers->second)
                        << "file " << n << ", an integer read from '" << Utf8(ourRead) << "'";
                }
            }
            if (systemRead == ourRead && systemAfterOurs == systemAfterSystem) {
                continue;
            }
            if (systemAfterOurs == systemAfterSystem && (file.features & kCyrillicCase) &&
                SystemRead(twin, lookup) == ourRead) {
                ++accepted[kCyrillicCase];
                continue;
            }
            std::wostringstream what;
            what << L"file " << n << L" key [" << lookup.section << L"] '" << lookup.key << L"': system reads '"
                 << systemRead << L"', we read '" << ourRead << L"'; after the writes the system reads '"
                 << systemAfterOurs << L"' (ours) and '" << systemAfterSystem << L"' (its own)";
            ADD_FAILURE() << Utf8(what.str()) << "\n" << Utf8(file.text.substr(0, 400));
        }
    }
    std::cout << kFiles << " files compared, " << std::size(kLookups) << " keys each\n";
    for (const AcceptedDifference& difference : kAccepted) {
        std::cout << "accepted difference, " << accepted[difference.feature] << " reads: " << difference.reason << "\n";
    }
}

} // namespace
