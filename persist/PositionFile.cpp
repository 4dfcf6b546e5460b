#include "persist/PositionFile.h"

#include "platform/win32/ExecutablePath.h"
#include "platform/win32/IniFile.h"

namespace {

// The file's name and section are those the clock's settings have always had, so that every file written before is
// read: the file was named after the application object's name, which was never set, so nothing stands before
// ".INI"; the section is named after the window as its designer named it.
constexpr wchar_t kFileName[] = L".INI";
constexpr wchar_t kSection[] = L"Form1";
// Each key name ends in a space that is part of it.
constexpr wchar_t kLeftKey[] = L"З ліва ";
constexpr wchar_t kTopKey[] = L"З гори ";

} // namespace

std::wstring SettingsFilePath() {
    const std::wstring executable = ExecutablePath();
    return executable.substr(0, executable.find_last_of(L"\\/") + 1) + kFileName;
}

std::optional<StoredPosition> ReadPosition(const std::wstring& settingsFile) {
    const IniFile ini(settingsFile);
    return PositionFromText(ini.ReadString(kSection, kLeftKey, L""), ini.ReadString(kSection, kTopKey, L""));
}

void SavePosition(const std::wstring& settingsFile, int left, int top) {
    IniFile ini(settingsFile);
    ini.WriteInteger(kSection, kLeftKey, left);
    ini.WriteInteger(kSection, kTopKey, top);
    ini.UpdateFile();
}
