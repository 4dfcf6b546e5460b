#pragma once

#include <optional>
#include <string>

// A journal of a save written in place: the new text, whole, with what tells a journal cut short from a whole one (a
// mark, the text's length and a hash of it, before the text). Written and flushed before the file is touched, it lets
// a save cut short in the middle of its write be finished later, so that the file is the old text or the new one.
std::string JournalOf(const std::string& text);

// The text of a whole journal; nothing for one cut short, or for bytes that are no journal.
std::optional<std::string> TextOfJournal(const std::string& journal);
