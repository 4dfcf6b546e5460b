#include "persist/SettingsFile.h"

#include "platform/win32/ExecutablePath.h"
#include "platform/win32/IniFile.h"

namespace {

// The file's name and section: nothing stands before ".INI", and the section is "Form1".
constexpr wchar_t kFileName[] = L".INI";
constexpr wchar_t kSection[] = L"Form1";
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

} // namespace

Choices::Choices() {
    for (size_t row = 0; row < std::size(kKeptChoices); ++row) {
        on_[row] = kKeptChoices[row].byDefault;
    }
}

bool Choices::On(Command command) const {
    const size_t row = RowOf(command);
    return row < on_.size() && on_[row];
}

void Choices::Set(Command command, bool on) {
    const size_t row = RowOf(command);
    if (row < on_.size()) {
        on_[row] = on;
    }
}

std::wstring SettingsFilePath() {
    const std::wstring executable = ExecutablePath();
    return executable.substr(0, executable.find_last_of(L"\\/") + 1) + kFileName;
}

StoredSettings ReadSettings(const std::wstring& settingsFile) {
    const IniFile ini(settingsFile);
    StoredSettings stored;
    stored.position = PositionFromText(ini.ReadString(kSection, kLeftKey, L""), ini.ReadString(kSection, kTopKey, L""));
    for (const KeptChoice& choice : kKeptChoices) {
        // "0 ; quiet", a note after the number, reads as 0.
        stored.choices.Set(choice.command,
                           ProfileInteger(ini.ReadString(kSection, choice.key, L""), choice.byDefault ? 1 : 0) != 0);
    }
    return stored;
}

void SaveSettings(const std::wstring& settingsFile, int left, int top, const Choices& choices, const Choices& atStart) {
    IniFile ini(settingsFile);
    ini.WriteInteger(kSection, kLeftKey, left);
    ini.WriteInteger(kSection, kTopKey, top);
    for (const KeptChoice& choice : kKeptChoices) {
        const bool on = choices.On(choice.command);
        if (on != atStart.On(choice.command) || (on != choice.byDefault && !ini.ValueExists(kSection, choice.key))) {
            ini.WriteInteger(kSection, choice.key, on ? 1 : 0);
        }
    }
    ini.UpdateFile();
}
