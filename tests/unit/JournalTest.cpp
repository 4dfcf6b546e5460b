#include "platform/core/Journal.h"

#include <string>

#include <gtest/gtest.h>

namespace {

TEST(Journal, AWholeJournalGivesItsTextAndOneCutShortAtAnyByteOrChangedGivesNothing) {
    const std::string text = "[Form1]\r\n\xC7 \xEB\xB3\xE2\xE0 =320\r\nk=v\r\n";
    const std::string journal = JournalOf(text);
    EXPECT_EQ(TextOfJournal(journal), text);
    EXPECT_EQ(TextOfJournal(JournalOf("")), std::string());
    for (size_t length = 0; length < journal.size(); ++length) {
        EXPECT_FALSE(TextOfJournal(journal.substr(0, length))) << "cut short at " << length;
    }
    for (size_t at = 0; at < journal.size(); ++at) {
        std::string changed = journal;
        changed[at] = static_cast<char>(changed[at] ^ 0x10);
        EXPECT_FALSE(TextOfJournal(changed)) << "byte " << at << " changed";
    }
    EXPECT_FALSE(TextOfJournal(journal + "x")) << "a byte too many";
    EXPECT_FALSE(TextOfJournal(text)) << "a settings file is no journal";
}

} // namespace
