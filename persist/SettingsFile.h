#pragma once

#include "menu/Command.h"
#include "persist/StoredPosition.h"

#include <array>
#include <iterator>
#include <optional>
#include <string>

// The settings file beside the executable: ".INI" in its folder.
std::wstring SettingsFilePath();

// The choices of the menu that the settings file keeps, each under a key of section Form1 (the item's text, in
// Windows-1251 like the rest), 1 for on and 0 for off, with the state it has until the user changes it. A new kept
// choice is a row here, a row of the menu's table and a case of the window's.
struct KeptChoice {
    Command command;
    const wchar_t* key;
    bool byDefault;
};
inline constexpr KeptChoice kKeptChoices[] = {
    {Command::HourlyChime, L"Щогодинний сигнал", true},
    {Command::Pinned, L"Закріпити на місці", false},
};

// Whether each kept choice is on.
class Choices {
public:
    Choices();
    bool On(Command command) const;
    void Set(Command command, bool on);
    bool operator==(const Choices& other) const { return on_ == other.on_; }

private:
    std::array<bool, std::size(kKeptChoices)> on_;
};

struct StoredSettings {
    std::optional<StoredPosition> position; // nothing when none is stored
    Choices choices;
};

// What the settings file keeps; a missing file or key leaves the default. A choice reads as the system's profile
// functions read an integer: the digits that lead its value.
StoredSettings ReadSettings(const std::wstring& settingsFile);

// Keeps the window's left and top and the choices, all in one write of the file. A choice is written only where it
// differs from what was read at start (atStart), or from its default where the file lacks it: the file of a user who
// never changed one stays as it was, and so does a choice's line written by hand. Failing raises EIniFileException
// "Unable to write to <path>".
void SaveSettings(const std::wstring& settingsFile, int left, int top, const Choices& choices, const Choices& atStart);
