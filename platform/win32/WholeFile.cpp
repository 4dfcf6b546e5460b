#include "platform/win32/WholeFile.h"

#include "platform/core/HexText.h"
#include "platform/core/Journal.h"
#include "platform/win32/Handles.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

// How long a file held by another program is waited for, and how often it is tried meanwhile.
constexpr ULONGLONG kPatienceMs = 2000;
constexpr DWORD kTryEveryMs = 50;
constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

// The errors of a file that another program holds for a moment.
bool IsPassing(DWORD error) {
    return error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION || error == ERROR_ACCESS_DENIED;
}

// Tries an action that leaves its error as the thread's last error until it succeeds, fails for good, or the deadline
// has passed.
template <typename Action> bool Patiently(ULONGLONG deadline, Action action) {
    for (;;) {
        if (action()) {
            return true;
        }
        const DWORD error = GetLastError();
        if (!IsPassing(error) || GetTickCount64() >= deadline) {
            SetLastError(error);
            return false;
        }
        Sleep(kTryEveryMs);
    }
}

// Leaves the error of what failed as the thread's last error, whatever the clearing up after it does.
bool FailWith(DWORD error) {
    SetLastError(error);
    return false;
}

// Reads a file whole, if it is no longer than a limit: a longer one is not read at all (ERROR_FILE_TOO_LARGE).
bool ReadAll(HANDLE file, std::string& bytes, size_t limit) {
    LARGE_INTEGER size{};
    if (!GetFileSizeEx(file, &size)) {
        return false;
    }
    if (static_cast<uint64_t>(size.QuadPart) > limit) {
        SetLastError(ERROR_FILE_TOO_LARGE);
        return false;
    }
    bytes.resize(static_cast<size_t>(size.QuadPart));
    size_t done = 0;
    while (done < bytes.size()) {
        DWORD read = 0;
        if (!ReadFile(file, bytes.data() + done, static_cast<DWORD>(bytes.size() - done), &read, nullptr)) {
            return false;
        }
        if (read == 0) { // shorter than it said: another program cut it meanwhile
            break;
        }
        done += read;
    }
    bytes.resize(done);
    return true;
}

// Writes bytes at an offset of a file, in one write.
bool WriteAt(HANDLE file, uint64_t offset, const char* data, size_t size) {
    OVERLAPPED at{};
    at.Offset = static_cast<DWORD>(offset);
    at.OffsetHigh = static_cast<DWORD>(offset >> 32);
    DWORD written = 0;
    if (!WriteFile(file, data, static_cast<DWORD>(size), &written, &at)) {
        return false;
    }
    if (written != size) {
        SetLastError(ERROR_DISK_FULL);
        return false;
    }
    return true;
}

bool EndAt(HANDLE file, uint64_t length) {
    LARGE_INTEGER at{};
    at.QuadPart = static_cast<LONGLONG>(length);
    return SetFilePointerEx(file, at, nullptr, FILE_BEGIN) && SetEndOfFile(file);
}

// One write of all the bytes at the file's start, then the file's end put after them and everything flushed to the
// disk. For a file made new, which nothing else reads until it is renamed.
bool WriteAll(HANDLE file, const std::string& bytes) {
    return WriteAt(file, 0, bytes.data(), bytes.size()) && EndAt(file, bytes.size()) && FlushFileBuffers(file);
}

// Writes a file over in place, never leaving it shorter than both texts, and only where the two differ. A longer text
// first gets its room: the part past the old end is written there, so that a full disk fails before any old byte has
// changed (the file is then cut back to its old length). Then the changed part, from the first byte that differs, in
// one write; a flush; and only then is a shorter text's end put after it. A kill in the middle of that one write can
// leave the new text up to some byte and the old one after it: the one moment that cannot be made whole or nothing
// without a rename, kept as short as the change.
bool WriteOver(HANDLE file, const std::string& old, const std::string& bytes) {
    const size_t common = std::min(old.size(), bytes.size());
    size_t from = 0;
    while (from < common && old[from] == bytes[from]) {
        ++from;
    }
    if (bytes.size() > old.size() && !WriteAt(file, old.size(), bytes.data() + old.size(), bytes.size() - old.size())) {
        const DWORD error = GetLastError();
        EndAt(file, old.size());
        FlushFileBuffers(file);
        return FailWith(error);
    }
    size_t to = std::max(common, from);
    if (bytes.size() == old.size()) {
        while (to > from && old[to - 1] == bytes[to - 1]) {
            --to;
        }
    }
    if (to > from && !WriteAt(file, from, bytes.data() + from, to - from)) {
        return false;
    }
    if (!FlushFileBuffers(file)) {
        return false;
    }
    return bytes.size() >= old.size() || (EndAt(file, bytes.size()) && FlushFileBuffers(file));
}

// The path of the file itself that a handle is open on, past any symbolic link or junction; nothing where Windows
// cannot tell.
std::optional<std::wstring> FinalPath(HANDLE file) {
    std::wstring final(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetFinalPathNameByHandleW(file, final.data(), static_cast<DWORD>(final.size()),
                                                       FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
        if (length == 0) {
            return std::nullopt;
        }
        if (length < final.size()) {
            final.resize(length);
            return final;
        }
        final.resize(length);
    }
}

// Writes a file over in place, once what is to come first has been done with its text as read (with the file held
// open, so that nothing changes it in between).
template <typename BeforeWrite>
bool WriteInPlace(const std::wstring& path, const std::string& bytes, ULONGLONG deadline, BeforeWrite beforeWrite) {
    return Patiently(deadline, [&] {
        // Not CREATE_ALWAYS, which would cut the file at once (and which Windows refuses for a hidden file unless told
        // it is hidden). Shared for reading and writing, as the system's profile functions open it: a program that
        // keeps the file open so (an editor, a sync client) does not stop the save.
        const UniqueFile file(CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE,
                                          FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                          FILE_ATTRIBUTE_NORMAL, nullptr));
        std::string old;
        if (!file || !ReadAll(file.Get(), old, kLargestWholeFile)) {
            return false;
        }
        beforeWrite(old);
        return WriteOver(file.Get(), old, bytes);
    });
}

bool WriteInPlace(const std::wstring& path, const std::string& bytes, ULONGLONG deadline) {
    return WriteInPlace(path, bytes, deadline, [](const std::string&) {});
}

// Gives a file that has replaced another the attributes the other had (hidden, say).
void KeepAttributes(const std::wstring& path, DWORD attributes) {
    constexpr DWORD kKept =
        FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;
    const DWORD now = GetFileAttributesW(path.c_str());
    if (now != INVALID_FILE_ATTRIBUTES && (now & kKept) != (attributes & kKept)) {
        SetFileAttributesW(path.c_str(), (now & ~kKept) | (attributes & kKept));
    }
}

// What stands at a path now.
struct FileNow {
    std::wstring path; // of the file itself, past any symbolic link
    bool exists = false;
    DWORD attributes = FILE_ATTRIBUTE_ARCHIVE;
    DWORD links = 1;
};

// Nothing when Windows cannot tell.
std::optional<FileNow> Examine(const std::wstring& path, ULONGLONG deadline) {
    FileNow now{path};
    UniqueFile file;
    const bool opened = Patiently(deadline, [&] {
        file.Reset(CreateFileW(path.c_str(), FILE_READ_ATTRIBUTES, kShareAll, nullptr, OPEN_EXISTING,
                               FILE_ATTRIBUTE_NORMAL, nullptr));
        return static_cast<bool>(file);
    });
    if (!opened) {
        return GetLastError() == ERROR_FILE_NOT_FOUND ? std::optional<FileNow>(now) : std::nullopt;
    }
    BY_HANDLE_FILE_INFORMATION information{};
    if (!GetFileInformationByHandle(file.Get(), &information)) {
        return std::nullopt;
    }
    now.path = FinalPath(file.Get()).value_or(path);
    now.exists = true;
    now.attributes = information.dwFileAttributes;
    now.links = information.nNumberOfLinks;
    return now;
}

std::wstring FileName(const std::wstring& path) {
    const size_t slash = path.find_last_of(L"\\/");
    return slash == std::wstring::npos ? path : path.substr(slash + 1);
}

// Whether nothing stands at a path any more.
bool Gone(const std::wstring& path) {
    return GetFileAttributesW(path.c_str()) == INVALID_FILE_ATTRIBUTES && GetLastError() == ERROR_FILE_NOT_FOUND;
}

bool IsDirectory(const std::wstring& path) {
    const DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

// Where a path leads, past any symbolic link or junction, file or folder.
std::optional<std::wstring> FinalPathOf(const std::wstring& path) {
    const UniqueFile opened(CreateFileW(path.c_str(), FILE_READ_ATTRIBUTES, kShareAll, nullptr, OPEN_EXISTING,
                                        FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    return opened ? FinalPath(opened.Get()) : std::nullopt;
}

// Clears away what a save cut short left at a name of the program's own, read-only or not. Only a file is: a link
// standing there is not the program's (it makes none), nor is a directory, and both are left alone (under Wine,
// deleting a link deletes the file it points to). True when nothing stands there any more.
bool ClearLeftover(const std::wstring& path) {
    switch (KindAt(path)) {
    case PathKind::Nothing:
        return true;
    case PathKind::File:
        break;
    default:
        return false;
    }
    const DWORD attributes = GetFileAttributesW(path.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY)) {
        SetFileAttributesW(path.c_str(), attributes & ~FILE_ATTRIBUTE_READONLY);
    }
    DeleteFileW(path.c_str());
    return Gone(path);
}

struct NewFile {
    std::wstring path;
    UniqueFile file;
};

// Makes a file that did not exist before, so that nothing already at its name (a link above all) is followed or kept.
std::optional<NewFile> MakeNew(const std::wstring& path) {
    UniqueFile file(CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) {
        return std::nullopt;
    }
    return NewFile{path, std::move(file)};
}

// The new file for a save, beside the file it is to replace: named after it with ".new", or, where something that is
// not the program's own stands at that name and cannot be cleared (beside a file a link points to, the name may be a
// file of the user's, never to be deleted), a name of this process and moment that no file of the user's would carry.
// Nothing when no new file can be made in that folder, the thread's last error saying why.
std::optional<NewFile> NewFileBeside(const std::wstring& target, bool nameIsOurs) {
    const std::wstring usual = target + L".new";
    if (!nameIsOurs || ClearLeftover(usual)) {
        if (std::optional<NewFile> made = MakeNew(usual)) {
            return made;
        }
    }
    const DWORD error = GetLastError();
    if (error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS && Gone(usual)) {
        SetLastError(error); // why: a folder closed to the user, a read-only medium
        return std::nullopt; // the folder takes no new files
    }
    const std::wstring unique =
        usual + L"." + HexDigits(GetCurrentProcessId(), 8) + L"." + HexDigits(GetTickCount64(), 16) + L".tmp";
    return MakeNew(unique);
}

// The journal of a save written in place, beside the file by the name the program opened it by (a symbolic link's,
// not its target's, beside which a file of that name would be another's).
std::wstring JournalBeside(const std::wstring& path) {
    return path + L".journal";
}

bool ReadAllOf(const std::wstring& path, std::string& bytes, size_t limit) {
    const UniqueFile file(
        CreateFileW(path.c_str(), GENERIC_READ, kShareAll, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    return file && ReadAll(file.Get(), bytes, limit);
}

// Makes the journal of a save written in place, whole and flushed; false, with nothing left, where it cannot be.
bool MakeJournal(const std::wstring& journal, std::string_view mark, const InPlaceSave& save) {
    if (!ClearLeftover(journal)) {
        return false;
    }
    std::optional<NewFile> made = MakeNew(journal);
    if (!made) {
        return false;
    }
    const bool whole = WriteAll(made->file.Get(), JournalOf(mark, save));
    made->file.Reset();
    if (!whole) {
        DeleteFileW(journal.c_str());
    }
    return whole;
}

// Writes the file over in place whole or not at all: the text it holds and the new one go first, whole, into a
// journal beside it, flushed to the disk; then the new text over the file; and the journal goes once that is flushed
// too. A save cut short in between leaves a whole journal, which the next read finishes (FinishedFromJournal); one cut
// short while the journal was written leaves the file as it was. Where no journal can be made beside it (a folder that
// takes no new files), the file is written over in place without one.
bool WriteInPlaceJournaled(const std::wstring& path, const std::wstring& journal, std::string_view mark,
                           const std::string& bytes, ULONGLONG deadline) {
    bool journaled = false;
    const bool written = WriteInPlace(path, bytes, deadline, [&](const std::string& old) {
        journaled = MakeJournal(journal, mark, {old, bytes});
    });
    const DWORD error = GetLastError();
    if (journaled) {
        DeleteFileW(journal.c_str()); // written, or failed with the file as it was: nothing is left to finish
    }
    return written || FailWith(error);
}

// The text of a file as read, once a save written in place and cut short is finished: a whole journal beside it is
// written over the file, as the save would have finished, where the file is what that save can have left (the text it
// was written for, or that text part written over); then the journal is removed. One cut short itself, one of another
// text (the file saved whole or changed since), or one that is no journal is removed without being applied. One that
// cannot be read or written over the file yet (held by another program, say) is left for the next time, the file read
// as the save would leave it.
std::string FinishedFromJournal(const std::wstring& path, std::string_view mark, std::string bytes,
                                ULONGLONG deadline) {
    const std::wstring journal = JournalBeside(path);
    if (KindAt(journal) != PathKind::File) {
        return bytes; // nothing there, or nothing of the program's: a link, a directory
    }
    std::string kept;
    if (!ReadAllOf(journal, kept, LongestJournal(mark, kLargestWholeFile)) && GetLastError() != ERROR_FILE_TOO_LARGE) {
        return bytes;
    }
    if (const std::optional<InPlaceSave> save = SaveOfJournal(mark, kept); save && IsLeftBy(*save, bytes)) {
        if (bytes != save->after && !WriteInPlace(path, save->after, deadline)) {
            return save->after;
        }
        bytes = save->after;
    }
    ClearLeftover(journal);
    return bytes;
}

// A file given access rights of its own (its folder's are handed down to a new file, not these) keeps them when a new
// file replaces it: the new file takes the old one's before the rename.
void KeepAccessRights(const std::wstring& from, const std::wstring& to) {
    constexpr SECURITY_INFORMATION kRights = DACL_SECURITY_INFORMATION;
    DWORD size = 0;
    GetFileSecurityW(from.c_str(), kRights, nullptr, 0, &size);
    std::vector<BYTE> descriptor(size);
    if (size == 0 || !GetFileSecurityW(from.c_str(), kRights, descriptor.data(), size, &size)) {
        return;
    }
    SECURITY_DESCRIPTOR_CONTROL control = 0;
    DWORD revision = 0;
    BOOL present = FALSE;
    BOOL defaulted = FALSE;
    PACL rights = nullptr;
    if (!GetSecurityDescriptorControl(descriptor.data(), &control, &revision) ||
        !GetSecurityDescriptorDacl(descriptor.data(), &present, &rights, &defaulted)) {
        return;
    }
    bool own = (control & SE_DACL_PROTECTED) != 0 || !present || rights == nullptr;
    for (DWORD i = 0; !own && i < rights->AceCount; ++i) {
        void* entry = nullptr;
        own = GetAce(rights, i, &entry) && (static_cast<ACE_HEADER*>(entry)->AceFlags & INHERITED_ACE) == 0;
    }
    if (own) {
        SetFileSecurityW(to.c_str(), kRights, descriptor.data());
    }
}

} // namespace

PathKind KindAt(const std::wstring& path) {
    const DWORD attributes = GetFileAttributesW(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        const DWORD error = GetLastError();
        return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ? PathKind::Nothing : PathKind::Unknown;
    }
    // A link leads elsewhere than its own folder and name (Wine shows a link's target's attributes as its own, so
    // they cannot tell): the folder's path is taken past links too, so that a folder reached through one does not
    // make every file in it look like a link.
    const size_t slash = path.find_last_of(L"\\/");
    if (slash == std::wstring::npos) {
        return PathKind::Unknown;
    }
    const std::wstring folder = path.substr(0, slash == 2 && path[1] == L':' ? slash + 1 : slash);
    const std::optional<std::wstring> final = FinalPathOf(path);
    std::optional<std::wstring> expected = FinalPathOf(folder);
    if (!final || !expected) {
        return PathKind::Unknown;
    }
    if (expected->empty() || expected->back() != L'\\') {
        *expected += L'\\';
    }
    *expected += path.substr(slash + 1);
    if (CompareStringOrdinal(final->c_str(), -1, expected->c_str(), -1, TRUE) != CSTR_EQUAL) {
        return PathKind::Link;
    }
    return (attributes & FILE_ATTRIBUTE_DIRECTORY) ? PathKind::Directory : PathKind::File;
}

std::optional<std::string> ReadWholeFile(const std::wstring& path, std::string_view journalMark) {
    const ULONGLONG deadline = GetTickCount64() + kPatienceMs;
    if (IsDirectory(path)) {
        SetLastError(ERROR_ACCESS_DENIED); // as Windows answers a directory opened as a file, at once
        return std::nullopt;
    }
    std::string bytes;
    const bool read = Patiently(deadline, [&] {
        const UniqueFile file(
            CreateFileW(path.c_str(), GENERIC_READ, kShareAll, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
        return file && ReadAll(file.Get(), bytes, kLargestWholeFile);
    });
    if (read) {
        return FinishedFromJournal(path, journalMark, std::move(bytes), deadline);
    }
    const DWORD error = GetLastError();
    if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) {
        ClearLeftover(JournalBeside(path)); // of a file since gone: never to be written over a later one
        return std::string();
    }
    SetLastError(error);
    return std::nullopt;
}

bool ReplaceWholeFile(const std::wstring& path, const std::string& bytes, std::string_view journalMark) {
    const ULONGLONG deadline = GetTickCount64() + kPatienceMs;
    if (bytes.size() > kLargestWholeFile) {
        return FailWith(ERROR_FILE_TOO_LARGE);
    }
    if (IsDirectory(path)) {
        return FailWith(ERROR_ACCESS_DENIED);
    }
    std::optional<FileNow> now = Examine(path, deadline);
    if (!now) {
        return false;
    }
    if (now->attributes & FILE_ATTRIBUTE_READONLY) {
        return FailWith(ERROR_ACCESS_DENIED);
    }
    if (now->links > 1) { // a new file would take only this one of its names
        return WriteInPlaceJournaled(now->path, JournalBeside(path), journalMark, bytes, deadline);
    }

    std::optional<NewFile> replacement = NewFileBeside(now->path, FileName(now->path) == FileName(path));
    if (!replacement) {
        // A folder where the file may be written but no file made: written over in place.
        return now->exists ? WriteInPlaceJournaled(now->path, JournalBeside(path), journalMark, bytes, deadline)
                           : false;
    }
    const bool written = WriteAll(replacement->file.Get(), bytes);
    const DWORD writeError = GetLastError();
    replacement->file.Reset();
    if (written && now->exists) {
        KeepAccessRights(now->path, replacement->path);
    }
    // A rename onto the old file: one step on Windows and under Wine alike, so there is no moment without the file.
    if (written && Patiently(deadline, [&] {
            return MoveFileExW(replacement->path.c_str(), now->path.c_str(),
                               MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != FALSE;
        })) {
        KeepAttributes(now->path, now->attributes);
        ClearLeftover(JournalBeside(path)); // of a text the file no longer holds: nothing is left to finish
        return true;
    }
    const DWORD error = written ? GetLastError() : writeError;
    DeleteFileW(replacement->path.c_str()); // ours, and nothing was replaced: the old file is as it was
    if (written && now->exists && (error == ERROR_SHARING_VIOLATION || error == ERROR_ACCESS_DENIED)) {
        // Another program keeps the file open without letting it be replaced (an editor, a sync or backup client, an
        // indexer): written in place, as the system's profile functions write such a file.
        return WriteInPlaceJournaled(now->path, JournalBeside(path), journalMark, bytes, deadline);
    }
    return FailWith(error);
}
