#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// A small file read and written whole, so that whatever ends the program, the file is either as it was or as it was
// to become, never empty or half written.
//
// Another program may hold the file for a moment (a virus scanner, a sync client, an editor saving): a sharing or
// lock violation, or access denied while the file is not read-only, is tried again for about two seconds before it
// counts as a failure.

// The longest file read or written whole: a longer one is neither read (not even in part) nor written, and says
// ERROR_FILE_TOO_LARGE.
inline constexpr size_t kLargestWholeFile = 4 * 1024 * 1024;

// What stands at a path: nothing, a file, a directory, a symbolic link or junction (whatever it leads to, or nothing),
// or what Windows cannot tell.
enum class PathKind { Nothing, File, Directory, Link, Unknown };
PathKind KindAt(const std::wstring& path);

// The file's bytes; empty for a file that does not exist; nothing when it exists but cannot be read (a directory, a
// file longer than kLargestWholeFile, one held past the wait). A save written in place that was cut short is finished
// first, from the journal it left beside the file, if the file is what that save left; a journal beside no file, or
// beside a file it was not written for, is removed without being applied. A journal is the program's by its mark
// (platform/core/Journal.h).
std::optional<std::string> ReadWholeFile(const std::wstring& path, std::string_view journalMark);

// Puts the bytes in place of the file's in one step: they are written to a new file beside it (beside the file a
// symbolic link points to), made where no file stood, flushed to the disk, given the old file's access rights where it
// has rights of its own, and the new file is then renamed onto the old one and given its attributes (a hidden file
// stays hidden). Nothing that stands at the new file's name is followed or kept: a leftover of a save cut short is
// cleared away, and a link, or a file of another's beside a linked target, is left alone for a name of the save's own.
// Where the file has other hard links that must go on naming it, where another program keeps it open and will not let
// it be replaced, or where no new file can be made beside it, the file is written over in place, through a journal
// beside it (".journal" after the name it was opened by, a link's and not its target's) that makes that whole or
// nothing too: the old text and the new are written whole to the journal first, and a read of the file finishes a save
// cut short after that. Only where not even the journal can be made is the write in place unguarded: a full disk still
// fails before any byte changes, and a kill can leave only the new text up to some byte with the old one after it,
// never a shorter file. A read-only file is not written, nor a directory, nor more than kLargestWholeFile. False when
// the file could not be written; the error is then the thread's last error, and the file is as it was.
[[nodiscard]] bool ReplaceWholeFile(const std::wstring& path, const std::string& bytes, std::string_view journalMark);
