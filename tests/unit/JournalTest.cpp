#include "platform/core/Journal.h"

#include <string>
#include <string_view>

#include <gtest/gtest.h>

namespace {

const std::string kBefore = "[Form1]\r\n\xC7 \xEB\xB3\xE2\xE0 =5\r\nk=v\r\n";
const std::string kAfter = "[Form1]\r\n\xC7 \xEB\xB3\xE2\xE0 =320\r\nk=v\r\n";
// A program's mark for its journals, which says whose journal it is and of which form.
constexpr std::string_view kMark = "A program's journal 2\n";

TEST(Journal, AWholeJournalGivesItsSaveAndOneCutShortAtAnyByteOrChangedGivesNothing) {
    const std::string journal = JournalOf(kMark, {kBefore, kAfter});
    const std::optional<InPlaceSave> save = SaveOfJournal(kMark, journal);
    ASSERT_TRUE(save);
    EXPECT_EQ(save->before, kBefore);
    EXPECT_EQ(save->after, kAfter);
    EXPECT_LE(journal.size(), LongestJournal(kMark, kAfter.size()));
    const std::optional<InPlaceSave> empty = SaveOfJournal(kMark, JournalOf(kMark, {"", ""}));
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->after, std::string());
    for (size_t length = 0; length < journal.size(); ++length) {
        EXPECT_FALSE(SaveOfJournal(kMark, journal.substr(0, length))) << "cut short at " << length;
    }
    for (size_t at = 0; at < journal.size(); ++at) {
        std::string changed = journal;
        changed[at] = static_cast<char>(changed[at] ^ 0x10);
        EXPECT_FALSE(SaveOfJournal(kMark, changed)) << "byte " << at << " changed";
    }
    EXPECT_FALSE(SaveOfJournal(kMark, journal + "x")) << "a byte too many";
    EXPECT_FALSE(SaveOfJournal(kMark, kAfter)) << "a settings file is no journal";
    const std::string oldForm = std::string("A program's journal 1\n") + journal.substr(kMark.size());
    EXPECT_FALSE(SaveOfJournal(kMark, oldForm)) << "a journal of another form";
    EXPECT_FALSE(SaveOfJournal("Another program's journal 2\n", journal)) << "another program's";
}

// What a save written in place can leave at any moment of its write, killed there, and nothing else.
TEST(Journal, TheSaveLeftTheOldTextTheNewOrTheNewUpToSomeByteAndTheOldAfterIt) {
    const struct {
        const char* what;
        std::string before;
        std::string after;
        std::string file;
        bool left;
    } cases[] = {
        {"before the write", kBefore, kAfter, kBefore, true},
        {"the write done", kBefore, kAfter, kAfter, true},
        {"the room of a longer text half made", "ab", "xyzw", "abz", true},
        {"the room of a longer text made", "ab", "xyzw", "abzw", true},
        {"a longer text written up to its second byte", "ab", "xyzw", "xyzw", true},
        {"a longer text written up to its first byte", "ab", "xyzw", "xbzw", true},
        {"a shorter text written, its end not yet cut", "abcd", "xy", "xycd", true},
        {"a shorter text half written", "abcd", "xy", "xbcd", true},
        {"the same length, changed in the middle, cut short", "a123b", "a456b", "a453b", true},
        {"the same length, changed in the middle, cut short", "a123b", "a456b", "a423b", true},
        {"the old text after the new one's first bytes, twice", "a123b", "a456b", "a426b", false},
        {"the file saved whole since", kBefore, kAfter, kAfter + "; mine\r\n", false},
        {"the file edited by its user", kBefore, kAfter, "; mine\r\n" + kBefore, false},
        {"emptied", kBefore, kAfter, "", false},
        {"a longer text's end without its room", "ab", "xyzw", "xyz", false},
        {"a shorter text with the old end cut short", "abcd", "xy", "xyc", false},
        {"another text of the old length", "abcd", "xy", "abce", false},
        {"longer than either", "ab", "xyzw", "abzwq", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IsLeftBy({c.before, c.after}, c.file), c.left)
            << c.what << ": " << c.before << " -> " << c.after << ", the file " << c.file;
    }
}

} // namespace
