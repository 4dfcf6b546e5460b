#include "platform/core/IniText.h"

#include "platform/core/TextCodecs.h"

#include <string>

#include <gtest/gtest.h>

namespace {

const std::wstring kSection = L"Form1";
const std::wstring kLeft = L"З ліва ";
const std::wstring kTop = L"З гори ";

// "З ліва " and "З гори " in Windows-1251.
const std::string kLeft1251 = "\xC7 \xEB\xB3\xE2\xE0 ";
const std::string kTop1251 = "\xC7 \xE3\xEE\xF0\xE8 ";

constexpr int kDefault = -999;

int ReadLeft(const std::string& bytes, int defaultValue = kDefault) {
    const auto value = IniText::Parse(bytes).Read(kSection, kLeft);
    return IniTextToInteger(value.value_or(L""), defaultValue);
}

// A UTF-16 file, byte order mark first.
std::string Utf16(const std::wstring& text) {
    std::string bytes = "\xFF\xFE";
    for (const wchar_t c : text) {
        bytes += static_cast<char>(c & 0xFF);
        bytes += static_cast<char>((c >> 8) & 0xFF);
    }
    return bytes;
}

std::string FileWithLeft(const std::string& value) {
    return "[Form1]\r\n" + kLeft1251 + "=" + value + "\r\n";
}

TEST(IniText, WritesANewFileInWindows1251WithCrLf) {
    IniText ini = IniText::Parse("");
    ini.Write(kSection, kLeft, L"293");
    ini.Write(kSection, kTop, L"112");
    EXPECT_EQ(ini.Serialize(), "[Form1]\r\n" + kLeft1251 + "=293\r\n" + kTop1251 + "=112\r\n");
}

TEST(IniText, KeysWithTheirTrailingSpaceRoundTrip) {
    IniText ini = IniText::Parse("");
    ini.Write(kSection, kLeft, L"-40");
    ini.Write(kSection, kTop, L"7");
    const IniText again = IniText::Parse(ini.Serialize());
    EXPECT_EQ(again.Read(kSection, kLeft), L"-40");
    EXPECT_EQ(again.Read(kSection, kTop), L"7");
    EXPECT_EQ(again.Read(L"form1", L"з ліва"), L"-40") << "names compare without case or surrounding blanks";
}

TEST(IniText, UpdatingKeepsEverythingElse) {
    const std::string before = "; clock settings\r\n[Other]\r\nx=1\r\n\r\n[Form1]\r\n" + kLeft1251 +
                               "=5\r\nnote=keep\r\n" + kTop1251 + "=6\r\n\r\n[Last]\r\ny=2\r\n";
    IniText ini = IniText::Parse(before);
    ini.Write(kSection, kLeft, L"300");
    ini.Write(kSection, kTop, L"-20");
    EXPECT_EQ(ini.Serialize(), "; clock settings\r\n[Other]\r\nx=1\r\n\r\n[Form1]\r\n" + kLeft1251 +
                                   "=300\r\nnote=keep\r\n" + kTop1251 + "=-20\r\n\r\n[Last]\r\ny=2\r\n");
}

TEST(IniText, AMissingKeyGoesAtTheEndOfItsSectionAndAMissingSectionAtTheEnd) {
    IniText ini = IniText::Parse("[Form1]\r\nother=1\r\n\r\n[Next]\r\nz=3");
    ini.Write(kSection, kLeft, L"1");
    ini.Write(L"New", L"k", L"v");
    EXPECT_EQ(ini.Serialize(), "[Form1]\r\nother=1\r\n" + kLeft1251 + "=1\r\n\r\n[Next]\r\nz=3\r\n[New]\r\nk=v\r\n");
}

TEST(IniText, ARemovedKeyTakesItsLineOnlyAndAnAbsentOneChangesNothing) {
    const std::string before = "[Other]\r\nk=0\r\n[Form1]\r\nk=1\r\nnote=keep\r\n[Form1]\r\nk=2\r\n";
    IniText ini = IniText::Parse(before);
    ini.Remove(kSection, L"none");
    ini.Remove(L"None", L"k");
    EXPECT_EQ(ini.Serialize(), before);
    ini.Remove(L"form1", L"K");
    EXPECT_EQ(ini.Serialize(), "[Other]\r\nk=0\r\n[Form1]\r\nnote=keep\r\n[Form1]\r\nk=2\r\n")
        << "the first section of that name only, as it is read";

    IniText added = IniText::Parse("[Form1]\nk=v");
    added.Write(kSection, L"mark", L"1");
    added.Remove(kSection, L"mark");
    EXPECT_EQ(added.Serialize(), "[Form1]\nk=v") << "a line added and taken out again leaves the bytes as they were";
}

TEST(IniText, BadFilesGiveTheDefaultOrTheDocumentedValue) {
    struct Case {
        const char* name;
        std::string bytes;
        int expected;
    };
    const std::string longLine(10000, 'x');
    const std::string utf16 = Utf16(L"[Form1]\r\nЗ ліва =77\r\n");
    const Case cases[] = {
        {"empty", "", kDefault},
        {"binary garbage", std::string("\x00\xFF\x13[\x80=\x01\n\x00\x9C", 10), kDefault},
        {"UTF-16 with a byte order mark", utf16, 77},
        {"10,000-character line", "[Form1]\r\n" + longLine + "\r\n" + kLeft1251 + "=12\r\n", 12},
        {"10,000-character value", FileWithLeft(std::string(10000, '7')), kDefault},
        {"0x", FileWithLeft("0x"), kDefault},
        {"0x20", FileWithLeft("0x20"), 32},
        {"0X1f", FileWithLeft("0X1f"), 31},
        {"0xFFFFFFFF", FileWithLeft("0xFFFFFFFF"), -1},
        {"0x100000000", FileWithLeft("0x100000000"), kDefault},
        {"-1", FileWithLeft("-1"), -1},
        {"+5", FileWithLeft("+5"), 5},
        {" 12", FileWithLeft(" 12"), 12},
        {"12abc", FileWithLeft("12abc"), kDefault},
        {"99999999999", FileWithLeft("99999999999"), kDefault},
        {"2147483647", FileWithLeft("2147483647"), 2147483647},
        {"-2147483648", FileWithLeft("-2147483648"), -2147483647 - 1},
        {"2147483648", FileWithLeft("2147483648"), kDefault},
        {"-0x10", FileWithLeft("-0x10"), kDefault},
        {"quoted", FileWithLeft("\"44\""), 44},
        {"duplicate keys: first wins", "[Form1]\r\n" + kLeft1251 + "=1\r\n" + kLeft1251 + "=2\r\n", 1},
        {"duplicate sections: first wins", "[Form1]\r\nx=0\r\n[Form1]\r\n" + kLeft1251 + "=9\r\n", kDefault},
        {"no final newline", "[Form1]\r\n" + kLeft1251 + "=15", 15},
        {"LF-only lines", "[Form1]\n" + kLeft1251 + "=16\n", 16},
        {"CR-only lines", "[Form1]\r" + kLeft1251 + "=6\r", 6},
        {"CR-only lines, none at the end", "[Form1]\r" + kLeft1251 + "=7", 7},
        {"mixed line ends", "[Other]\rx=1\n[Form1]\r\n" + kLeft1251 + "=8\r", 8},
        {"key without its space", "[Form1]\r\n\xC7 \xEB\xB3\xE2\xE0=17\r\n", 17},
        {"commented out", "[Form1]\r\n;" + kLeft1251 + "=18\r\n", kDefault},
        {"other section", "[Form2]\r\n" + kLeft1251 + "=19\r\n", kDefault},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ReadLeft(c.bytes), c.expected) << c.name;
    }
}

TEST(IniText, AFileInAnotherEncodingIsWrittenBackInIt) {
    std::string utf8 = "\xEF\xBB\xBF[Form1]\r\n\xD0\x97 \xD0\xBB\xD1\x96\xD0\xB2\xD0\xB0 =5\r\n";
    IniText ini = IniText::Parse(utf8);
    EXPECT_EQ(ini.Read(kSection, kLeft), L"5");
    ini.Write(kSection, kLeft, L"6");
    EXPECT_EQ(ini.Serialize(), "\xEF\xBB\xBF[Form1]\r\n\xD0\x97 \xD0\xBB\xD1\x96\xD0\xB2\xD0\xB0 =6\r\n");
}

TEST(IniText, LinesWeDoNotChangeAreWrittenBackByteForByte) {
    struct Case {
        const char* name;
        std::string before;
        std::string after; // once our two keys are written
    };
    const std::string ours = "[Form1]\r\n" + kLeft1251 + "=1\r\n" + kTop1251 + "=2\r\n";
    const std::string oursUtf8 = "[Form1]\r\n\xD0\x97 \xD0\xBB\xD1\x96\xD0\xB2\xD0\xB0 =1\r\n"
                                 "\xD0\x97 \xD0\xB3\xD0\xBE\xD1\x80\xD0\xB8 =2\r\n";
    const Case cases[] = {
        // An encoded lone surrogate and other ill-formed UTF-8 stay what they were, not "repaired".
        {"UTF-8 lone surrogate", "\xEF\xBB\xBF[Other]\r\nnote=\xED\xA0\x80 745\r\n",
         "\xEF\xBB\xBF[Other]\r\nnote=\xED\xA0\x80 745\r\n" + oursUtf8},
        {"UTF-8 stray bytes", "\xEF\xBB\xBF; \xC0\xFF\x80\xE2\x82\r\n",
         "\xEF\xBB\xBF; \xC0\xFF\x80\xE2\x82\r\n" + oursUtf8},
        {"CR-only lines: ours end in CR too", "[A]\rx=1\r",
         "[A]\rx=1\r[Form1]\r" + kLeft1251 + "=1\r" + kTop1251 + "=2\r"},
        {"LF-only lines: ours end in LF too", "[A]\nx=1",
         "[A]\nx=1\n[Form1]\n" + kLeft1251 + "=1\n" + kTop1251 + "=2\n"},
        {"mixed line ends: ours end in CR LF", "[A]\rx=1\n", "[A]\rx=1\n" + ours},
        // What a second text-mode conversion leaves: the system's profile functions, too, end a line at each CR.
        {"CR CR LF lines", "[Form1]\r\r\n", "[Form1]\r" + kLeft1251 + "=1\r\n" + kTop1251 + "=2\r\n\r\n"},
        {"replaced in place, the rest untouched", "[Form1]\r" + kLeft1251 + "=5\r;\xFF\r",
         "[Form1]\r" + kLeft1251 + "=1\r;\xFF\r" + kTop1251 + "=2\r"},
        // The odd byte of a UTF-16 file is half a character: it stays, after everything else.
        {"UTF-16 with an odd byte", Utf16(L"[A]\r\n") + "\x41",
         Utf16(L"[A]\r\n[Form1]\r\nЗ ліва =1\r\nЗ гори =2\r\n") + "\x41"},
        // The fuzzer's find (tests/fuzz/corpus): a UTF-16 byte order mark and one lone byte, nothing else.
        {"UTF-16 mark and a lone byte", "\xFF\xFE?", Utf16(L"[Form1]\r\nЗ ліва =1\r\nЗ гори =2\r\n") + "?"},
    };
    for (const auto& c : cases) {
        IniText ini = IniText::Parse(c.before);
        ini.Write(kSection, kLeft, L"1");
        ini.Write(kSection, kTop, L"2");
        const std::string written = ini.Serialize();
        EXPECT_EQ(written, c.after) << c.name;
        EXPECT_EQ(IniText::Parse(written).Read(kSection, kTop), L"2") << c.name;
    }
}

TEST(IniText, AnIntegerReadAsTheProfileFunctionsReadIt) {
    struct Case {
        const wchar_t* text;
        int expected;
    };
    const Case cases[] = {
        {L"", 7},      {L"0 ; тихо", 0}, {L"1 ; a note", 1}, {L"  12abc", 12}, {L"abc", 0},
        {L"-1", -1},   {L"+5", 5},       {L"\t3", 3},        {L"0x1F", 31},    {L"0X1F", 0},
        {L"0b101", 5}, {L"0o17", 15},    {L"0x", 0},         {L"- 4", 0},      {L"4294967297", 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ProfileInteger(c.text, 7), c.expected) << "'" << EncodeCp1251(c.text) << "'";
    }
}

TEST(Cp1251, EveryByteRoundTrips) {
    std::string all;
    for (int b = 1; b < 256; ++b) {
        all += static_cast<char>(b);
    }
    EXPECT_EQ(EncodeCp1251(DecodeCp1251(all)), all);
    EXPECT_EQ(DecodeCp1251("\xC7\xB3\xBF\xBA\xA5\xB4"), L"ЗіїєҐґ");
    EXPECT_EQ(EncodeCp1251(L"日"), "?");
}

} // namespace
