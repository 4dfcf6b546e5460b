#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// A save written over a file in place: the text the file held before it and the text it is to hold.
struct InPlaceSave {
    std::string before;
    std::string after;
};

// The journal of a save written in place: both texts, whole, with what tells a journal cut short from a whole one (the
// program's mark, which says whose journal it is and of which form, the texts' lengths and a hash of it all, before
// the texts). Written and flushed before the file is touched, it lets a save cut short in the middle of its write be
// finished later, and only over the text it was written for.
std::string JournalOf(std::string_view mark, const InPlaceSave& save);

// The save a whole journal with that mark holds; nothing for one cut short, for bytes that are no journal, and for a
// journal of another form or program.
std::optional<InPlaceSave> SaveOfJournal(std::string_view mark, const std::string& journal);

// How long a journal with that mark, of texts of at most so many bytes each, can be.
size_t LongestJournal(std::string_view mark, size_t longestText);

// Whether a file's bytes are what the save can have left at some moment of its write, killed there: the text before
// it; the text after it; or the new text up to some byte with the old one after it, a longer new text's end (some or
// all of it) past the old end. The save then writes the file first past its old end, then, in one write, from its
// first byte that changes, and only once that is flushed cuts a shorter text's end. Anything else (the file saved
// whole since, or changed by the user or another program) is not the text the journal was written for.
bool IsLeftBy(const InPlaceSave& save, const std::string& file);
