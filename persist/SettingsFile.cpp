#include "persist/SettingsFile.h"

#include "platform/win32/ExecutablePath.h"
#include "platform/win32/IniFile.h"

namespace {

// The file's name and section are those the clock's settings have always had, so that every file written before is
// read: the file was named after the application object's name, which was never set, so nothing stands before
// ".INI"; the section is named after the window as its designer named it.
constexpr wchar_t kFileName[] = L".INI";
constexpr wchar_t kSection[] = L"Form1";
// Each key name of the position ends in a space that is part of it.
constexpr wchar_t kLeftKey[] = L"З ліва ";
constexpr wchar_t kTopKey[] = L"З гори ";
// The choices, 1 for on and 0 for off, under the texts of their menu items.
constexpr wchar_t kHourlyChimeKey[] = L"Щогодинний сигнал";
constexpr wchar_t kPinnedKey[] = L"Закріпити на місці";

// Read as the system's profile functions read an integer: "0 ; quiet", a note after the number, reads as 0.
bool ReadChoice(const IniFile& ini, const wchar_t* key, bool byDefault) {
    return ProfileInteger(ini.ReadString(kSection, key, L""), byDefault ? 1 : 0) != 0;
}

// Written only when the user changed it in this run, or when it is not the default and the file lacks it: a line the
// user wrote by hand stays as it was.
void WriteChoice(IniFile& ini, const wchar_t* key, bool on, bool atStart, bool byDefault) {
    if (on != atStart || (on != byDefault && !ini.ValueExists(kSection, key))) {
        ini.WriteInteger(kSection, key, on ? 1 : 0);
    }
}

} // namespace

std::wstring SettingsFilePath() {
    const std::wstring executable = ExecutablePath();
    return executable.substr(0, executable.find_last_of(L"\\/") + 1) + kFileName;
}

StoredSettings ReadSettings(const std::wstring& settingsFile) {
    const IniFile ini(settingsFile);
    const ClockChoices defaults;
    StoredSettings stored;
    stored.position = PositionFromText(ini.ReadString(kSection, kLeftKey, L""), ini.ReadString(kSection, kTopKey, L""));
    stored.choices.hourlyChime = ReadChoice(ini, kHourlyChimeKey, defaults.hourlyChime);
    stored.choices.pinned = ReadChoice(ini, kPinnedKey, defaults.pinned);
    return stored;
}

void SaveSettings(const std::wstring& settingsFile, int left, int top, const ClockChoices& choices,
                  const ClockChoices& atStart) {
    IniFile ini(settingsFile);
    const ClockChoices defaults;
    ini.WriteInteger(kSection, kLeftKey, left);
    ini.WriteInteger(kSection, kTopKey, top);
    WriteChoice(ini, kHourlyChimeKey, choices.hourlyChime, atStart.hourlyChime, defaults.hourlyChime);
    WriteChoice(ini, kPinnedKey, choices.pinned, atStart.pinned, defaults.pinned);
    ini.UpdateFile();
}
