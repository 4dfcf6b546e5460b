// What the settings file's texts say, by the two rules that read its integers: the position strictly, an option as
// Windows' profile functions read one.
#include "persist/StoredTexts.h"

#include <optional>
#include <string>

#include <gtest/gtest.h>

namespace {

// A stored text reads as the value it names, or as the default where it names none the option offers; a switch is on
// for any number but 0. A note after the number is read past, as Windows reads such a line.
TEST(StoredTexts, AnOptionReadsAsOneOfItsValuesOrItsDefault) {
    const struct {
        Option option;
        const wchar_t* text;
        int expected;
    } cases[] = {
        {Option::Size, L"150", 150},       {Option::Size, L"200 ; big", 200},  {Option::Size, L"175", 100},
        {Option::Size, L"0", 100},         {Option::Size, L"-125", 100},       {Option::Size, L"large", 100},
        {Option::Size, L"", 100},          {Option::Size, L"0x7D", 125},       {Option::Transparency, L"0", 0},
        {Option::Transparency, L"50", 50}, {Option::Transparency, L"100", 30}, {Option::Transparency, L"", 30},
        {Option::Chime, L"0", 0},          {Option::Chime, L"2", 1},           {Option::Chime, L"", 1},
        {Option::Chime, L"0 ; quiet", 0},  {Option::Pinned, L"1 ; yes", 1},    {Option::Pinned, L"", 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(OptionFromText(RowOf(c.option), c.text), c.expected) << RowOf(c.option).key << L"=" << c.text;
    }
}

// The position is read strictly: a whole integer (decimal, or hexadecimal after "0x") or nothing. A left that is no
// integer stores no place; a top that is none keeps the designed top.
TEST(StoredTexts, APositionIsAWholeIntegerOrNothing) {
    const struct {
        const wchar_t* left;
        const wchar_t* top;
        std::optional<StoredPosition> expected;
    } cases[] = {
        {L"150", L"50", StoredPosition{150, 50}},
        {L"-1", L"50", StoredPosition{-1, 50}},
        {L"0x20", L"0X10", StoredPosition{32, 16}},
        {L"150 ; note", L"50", std::nullopt},
        {L"150", L"50 ; note", StoredPosition{150, std::nullopt}},
        {L"", L"50", std::nullopt},
        {L"0x", L"50", std::nullopt},
        {L"150", L"", StoredPosition{150, std::nullopt}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PositionFromText(c.left, c.top), c.expected) << c.left << L", " << c.top;
    }
}

} // namespace
