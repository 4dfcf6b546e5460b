#pragma once

#include "platform/core/IniText.h"

#include <windows.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// A settings file in the initialization-file format. It is read once, when the object is made (a file held for a
// moment by another program is waited for); values are read and changed in memory, and WriteTo puts the changed text
// in place of a file's in one step, so that the file is never left half written. A save written in place goes through
// a journal with the program's mark (platform/win32/WholeFile.h): the mark's text must outlive the object.
class IniFile {
public:
    IniFile(const std::wstring& fileName, std::string_view journalMark);

    std::wstring ReadString(const std::wstring& section, const std::wstring& key,
                            const std::wstring& defaultValue) const;
    int ReadInteger(const std::wstring& section, const std::wstring& key, int defaultValue) const;
    bool ValueExists(const std::wstring& section, const std::wstring& key) const;
    void WriteString(const std::wstring& section, const std::wstring& key, const std::wstring& value);
    void WriteInteger(const std::wstring& section, const std::wstring& key, int value);
    void Remove(const std::wstring& section, const std::wstring& key);
    // Why the file could not be read (ERROR_FILE_TOO_LARGE for one longer than any settings file, say), or
    // ERROR_SUCCESS.
    DWORD ReadError() const { return readError_; }
    // A hash of the text as it stands (as read, until changed): what tells one text of a file from another.
    uint64_t Hash() const;
    // Writes the text with every change made to a file (this one, or another), saved whole; false when it cannot be,
    // and never where this one could not be read (that would lose what else it holds), the thread's last error saying
    // why (ERROR_ACCESS_DENIED for a read-only file or a folder closed to the user,
    // ERROR_WRITE_PROTECT for a read-only medium, the read's own error for a file that could not be read).
    [[nodiscard]] bool WriteTo(const std::wstring& fileName) const;

private:
    std::string_view journalMark_;
    DWORD readError_ = ERROR_SUCCESS; // why the file could not be read, if it could not
    IniText text_;
};
