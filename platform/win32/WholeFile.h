#pragma once

#include <optional>
#include <string>

// A small file read and written whole, so that whatever ends the program, the file is either as it was or as it was
// to become, never empty or half written.
//
// Another program may hold the file for a moment (a virus scanner, a sync client, an editor saving): a sharing or
// lock violation, or access denied while the file is not read-only, is tried again for about two seconds before it
// counts as a failure.

// The file's bytes; empty for a file that does not exist; nothing when it exists but cannot be read. A save written in
// place that was cut short is finished first, from the journal it left beside the file.
std::optional<std::string> ReadWholeFile(const std::wstring& path);

// Puts the bytes in place of the file's in one step: they are written to a new file beside it (beside the file a
// symbolic link points to), made where no file stood, flushed to the disk, given the old file's access rights where it
// has rights of its own, and the new file is then renamed onto the old one and given its attributes (a hidden file
// stays hidden). Nothing that stands at the new file's name is followed or kept: a leftover of a save cut short is
// cleared away, and a link, or a file of another's beside a linked target, is left alone for a name of the save's own.
// Where the file has other hard links that must go on naming it, where another program keeps it open and will not let
// it be replaced, or where no new file can be made beside it, the file is written over in place, through a journal
// beside it (".journal" after its name) that makes that whole or nothing too: the text is written whole to the journal
// first, and a read of the file finishes a save cut short after that. Only where not even the journal can be made is
// the write in place unguarded: a full disk still fails before any byte changes, and a kill can leave only the new
// text up to some byte with the old one after it, never a shorter file. A read-only file is not written. False when
// the file could not be written; the error is then the thread's last error, and the file is as it was.
[[nodiscard]] bool ReplaceWholeFile(const std::wstring& path, const std::string& bytes);
