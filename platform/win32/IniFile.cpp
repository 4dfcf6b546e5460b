#include "platform/win32/IniFile.h"

#include "platform/core/Formatting.h"
#include "platform/core/Exceptions.h"
#include "platform/win32/Handles.h"
#include "platform/core/IniText.h"

namespace {

// The file's bytes; a file that is missing or cannot be read reads as empty.
std::string ReadBytes(const std::wstring& path) {
    UniqueFile file(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                FILE_ATTRIBUTE_NORMAL, nullptr));
    std::string bytes;
    if (!file) {
        return bytes;
    }
    char buffer[4096];
    DWORD read = 0;
    while (ReadFile(file.Get(), buffer, sizeof buffer, &read, nullptr) && read > 0) {
        bytes.append(buffer, read);
    }
    return bytes;
}

bool WriteBytes(const std::wstring& path, const std::string& bytes) {
    UniqueFile file(
        CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) {
        return false;
    }
    DWORD written = 0;
    return WriteFile(file.Get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
           written == bytes.size();
}

} // namespace

std::wstring TIniFile::ReadString(const std::wstring& section, const std::wstring& key,
                                  const std::wstring& defaultValue) {
    return IniText::Parse(ReadBytes(fileName_)).Read(section, key).value_or(defaultValue);
}

int TIniFile::ReadInteger(const std::wstring& section, const std::wstring& key, int defaultValue) {
    return IniTextToInteger(ReadString(section, key, L""), defaultValue);
}

void TIniFile::WriteString(const std::wstring& section, const std::wstring& key, const std::wstring& value) {
    IniText ini = IniText::Parse(ReadBytes(fileName_));
    ini.Write(section, key, value);
    if (!WriteBytes(fileName_, ini.Serialize())) {
        throw EIniFileException(L"Unable to write to " + fileName_);
    }
}

void TIniFile::WriteInteger(const std::wstring& section, const std::wstring& key, int value) {
    WriteString(section, key, IntToStr(value));
}
