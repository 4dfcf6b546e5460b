#include "platform/win32/WholeFile.h"

#include "platform/win32/Handles.h"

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

bool ReadAll(HANDLE file, std::string& bytes) {
    LARGE_INTEGER size{};
    if (!GetFileSizeEx(file, &size)) {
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

// One write of all the bytes, then the file's end put after them and everything flushed to the disk.
bool WriteAll(HANDLE file, const std::string& bytes) {
    DWORD written = 0;
    if (!WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr)) {
        return false;
    }
    if (written != bytes.size()) {
        SetLastError(ERROR_DISK_FULL);
        return false;
    }
    return SetEndOfFile(file) && FlushFileBuffers(file);
}

// The path of the file itself that a handle is open on, past any symbolic link or junction; the path given where
// Windows cannot tell.
std::wstring FinalPath(HANDLE file, const std::wstring& path) {
    std::wstring final(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetFinalPathNameByHandleW(file, final.data(), static_cast<DWORD>(final.size()),
                                                       FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
        if (length == 0) {
            return path;
        }
        if (length < final.size()) {
            final.resize(length);
            return final;
        }
        final.resize(length);
    }
}

bool WriteInPlace(const std::wstring& path, const std::string& bytes, ULONGLONG deadline) {
    return Patiently(deadline, [&] {
        // Not CREATE_ALWAYS, which Windows refuses for a hidden file unless told it is hidden.
        const UniqueFile file(CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                          FILE_ATTRIBUTE_NORMAL, nullptr));
        return file && WriteAll(file.Get(), bytes);
    });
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
    now.path = FinalPath(file.Get(), path);
    now.exists = true;
    now.attributes = information.dwFileAttributes;
    now.links = information.nNumberOfLinks;
    return now;
}

// Leaves the error of what failed as the thread's last error, whatever the clearing up after it does.
bool FailWith(DWORD error) {
    SetLastError(error);
    return false;
}

} // namespace

std::optional<std::string> ReadWholeFile(const std::wstring& path) {
    std::string bytes;
    const bool read = Patiently(GetTickCount64() + kPatienceMs, [&] {
        const UniqueFile file(
            CreateFileW(path.c_str(), GENERIC_READ, kShareAll, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
        return file && ReadAll(file.Get(), bytes);
    });
    if (read) {
        return bytes;
    }
    const DWORD error = GetLastError();
    if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) {
        return std::string();
    }
    return std::nullopt;
}

bool ReplaceWholeFile(const std::wstring& path, const std::string& bytes) {
    const ULONGLONG deadline = GetTickCount64() + kPatienceMs;
    std::optional<FileNow> now = Examine(path, deadline);
    if (!now) {
        return false;
    }
    if (now->attributes & FILE_ATTRIBUTE_READONLY) {
        return FailWith(ERROR_ACCESS_DENIED);
    }
    if (now->links > 1) { // a new file would take only this one of its names
        return WriteInPlace(now->path, bytes, deadline);
    }

    const std::wstring replacement = now->path + L".new";
    DeleteFileW(replacement.c_str()); // left by a save that was cut short
    UniqueFile file(
        CreateFileW(replacement.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) {
        // A folder where the file may be written but no file made: written over in place.
        return now->exists ? WriteInPlace(now->path, bytes, deadline) : false;
    }
    const bool written = WriteAll(file.Get(), bytes);
    const DWORD writeError = GetLastError();
    file.Reset();
    // A rename onto the old file: one step on Windows and under Wine alike, so there is no moment without the file.
    if (written && Patiently(deadline, [&] {
            return MoveFileExW(replacement.c_str(), now->path.c_str(),
                               MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != FALSE;
        })) {
        KeepAttributes(now->path, now->attributes);
        return true;
    }
    const DWORD error = written ? GetLastError() : writeError;
    DeleteFileW(replacement.c_str()); // nothing was replaced: the old file is as it was
    return FailWith(error);
}
