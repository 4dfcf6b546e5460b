#include "persist/SettingsFile.h"

#include "platform/core/Exceptions.h"
#include "platform/core/Fnv.h"
#include "platform/core/HexText.h"
#include "platform/win32/ExecutablePath.h"
#include "platform/win32/FileIdentity.h"
#include "platform/win32/IniFile.h"
#include "platform/win32/UserFolders.h"

#include <windows.h>

#include <algorithm>

namespace {

// The file's name and section: nothing stands before ".INI", and the section is "Form1".
constexpr wchar_t kFileName[] = L".INI";
constexpr wchar_t kSection[] = L"Form1";
// The folder of the user's profile that takes the settings of a clock whose own folder is closed to it.
constexpr wchar_t kProfileFolder[] = L"Час - Лумвар"; // the clock's name, as its title and credits give it
// Each key name of the position ends in a space that is part of it.
constexpr wchar_t kLeftKey[] = L"З ліва ";
constexpr wchar_t kTopKey[] = L"З гори ";

size_t RowOf(Command command) {
    for (size_t row = 0; row < std::size(kKeptChoices); ++row) {
        if (kKeptChoices[row].command == command) {
            return row;
        }
    }
    return std::size(kKeptChoices);
}

bool Exists(const std::wstring& path) {
    return !path.empty() && GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// What keeps the beside file from being written or made, for good: not a lock that passes or a full disk.
bool IsClosedToTheUser(DWORD error) {
    return error == ERROR_ACCESS_DENIED || error == ERROR_WRITE_PROTECT;
}

// The position and the choices into a settings file's text.
void Keep(IniFile& ini, int left, int top, const Choices& choices, const Choices& atStart) {
    ini.WriteInteger(kSection, kLeftKey, left);
    ini.WriteInteger(kSection, kTopKey, top);
    for (const KeptChoice& choice : kKeptChoices) {
        const int value = choices.Value(choice.command);
        if (value != atStart.Value(choice.command) ||
            (value != choice.byDefault && !ini.ValueExists(kSection, choice.key))) {
            ini.WriteInteger(kSection, choice.key, value);
        }
    }
}

} // namespace

Choices::Choices() {
    for (size_t row = 0; row < std::size(kKeptChoices); ++row) {
        values_[row] = kKeptChoices[row].byDefault;
    }
}

int Choices::Value(Command command) const {
    const size_t row = RowOf(command);
    return row < values_.size() ? values_[row] : 0;
}

void Choices::Set(Command command, int value) {
    const size_t row = RowOf(command);
    if (row < values_.size()) {
        values_[row] = value;
    }
}

int KeptValue(const KeptChoice& choice, const std::wstring& text) {
    const int read = ProfileInteger(text, choice.byDefault); // "0 ; quiet", a note after the number, reads as 0
    if (choice.offered.empty()) {
        return read != 0 ? 1 : 0;
    }
    return std::find(choice.offered.begin(), choice.offered.end(), read) != choice.offered.end() ? read
                                                                                                 : choice.byDefault;
}

SettingsPlaces SettingsPlacesOf(const std::wstring& executablePath) {
    const std::wstring folder = executablePath.substr(0, executablePath.find_last_of(L"\\/") + 1);
    const std::wstring profile = LocalAppDataFolder();
    return {folder + kFileName, profile.empty()
                                    ? std::wstring()
                                    : profile + L"\\" + kProfileFolder + L"\\" +
                                          HexDigits(Fnv1a(std::wstring_view(PathInCapitals(folder))), 16) + kFileName};
}

SettingsPlaces ClockSettingsPlaces() {
    return SettingsPlacesOf(ExecutablePath());
}

namespace {

// The file that holds the later save: the profile's where it exists, else the one beside the executable.
const std::wstring& LaterFile(const SettingsPlaces& places) {
    return Exists(places.profile) ? places.profile : places.beside;
}

} // namespace

StoredSettings ReadSettings(const SettingsPlaces& places) {
    const IniFile ini(LaterFile(places));
    StoredSettings stored;
    stored.position = PositionFromText(ini.ReadString(kSection, kLeftKey, L""), ini.ReadString(kSection, kTopKey, L""));
    for (const KeptChoice& choice : kKeptChoices) {
        stored.choices.Set(choice.command, KeptValue(choice, ini.ReadString(kSection, choice.key, L"")));
    }
    return stored;
}

void SaveSettings(const SettingsPlaces& places, int left, int top, const Choices& choices, const Choices& atStart) {
    // The later file's text as it is now, with what else it holds (a key written by hand, a note).
    const std::wstring& later = LaterFile(places);
    IniFile latest(later);
    Keep(latest, left, top, choices, atStart);
    if (latest.WriteTo(places.beside)) {
        if (later != places.beside) {
            DeleteFileW(places.profile.c_str()); // older now
        }
        return;
    }
    if (!IsClosedToTheUser(GetLastError()) || places.profile.empty()) {
        throw EIniFileException(L"Unable to write to " + places.beside);
    }
    CreateDirectoryW(places.profile.substr(0, places.profile.find_last_of(L'\\')).c_str(), nullptr);
    if (!latest.WriteTo(places.profile)) {
        throw EIniFileException(L"Unable to write to " + places.beside);
    }
}
