#pragma once

#include "menu/Command.h"
#include "persist/StoredPosition.h"

#include <array>
#include <iterator>
#include <optional>
#include <span>
#include <string>

// Where the clock keeps its settings. The settings file is ".INI" beside the executable wherever that can be written
// or made; where it cannot (the folder closed to the user, the file read-only, a read-only medium), a file of the
// same kind in the user's own profile takes its place: in "%LOCALAPPDATA%\Час - Лумвар", one for each folder the clock
// is started from, named after that folder (a hash of its path, "<16 hexadecimal digits>.INI").
struct SettingsPlaces {
    std::wstring beside;
    std::wstring profile; // empty where the profile's folder is unknown
};
SettingsPlaces SettingsPlacesOf(const std::wstring& executablePath);
// The places for this executable.
SettingsPlaces ClockSettingsPlaces();

// The choices of the menu that the settings file keeps, each under a key of section Form1 (in Windows-1251 like the
// rest), with the value it has until the user changes it: a switch, 1 for on and 0 for off (read as the system's
// profile functions read an integer: any other number is on); or one of the values the menu offers, where a value
// that is not one of them reads as the default. A new kept choice is a row here, a row of the menu's table and a case
// of the window's.
struct KeptChoice {
    Command command;
    const wchar_t* key;
    int byDefault;
    std::span<const int> offered = {}; // none for a switch
};
inline constexpr int kOfferedSizes[] = {100, 125, 150, 200};     // the face's size, in percent
inline constexpr int kOfferedTransparencies[] = {0, 15, 30, 50}; // how much shows through the face, in percent
inline constexpr KeptChoice kKeptChoices[] = {
    {Command::HourlyChime, L"Щогодинний сигнал", 1},
    {Command::Pinned, L"Закріпити на місці", 0},
    {Command::Size, L"Розмір", 100, kOfferedSizes},
    {Command::Transparency, L"Прозорість", 30, kOfferedTransparencies},
};

// The value of each kept choice.
class Choices {
public:
    Choices();
    // A switch: whether it is on.
    bool On(Command command) const { return Value(command) != 0; }
    int Value(Command command) const;
    void Set(Command command, int value);
    bool operator==(const Choices& other) const { return values_ == other.values_; }

private:
    std::array<int, std::size(kKeptChoices)> values_;
};

// The value a text of the settings file gives a kept choice: a switch 1 or 0, an offered value as it is, anything
// else the default.
int KeptValue(const KeptChoice& choice, const std::wstring& text);

struct StoredSettings {
    std::optional<StoredPosition> position; // nothing when none is stored
    Choices choices;
};

// What the settings keep: read from the profile's file where it exists (it holds the later save), else from the file
// beside the executable; a missing file or key leaves the default.
StoredSettings ReadSettings(const SettingsPlaces& places);

// Keeps the window's left and top and the choices, all in one whole-file save of the later file's text (the profile's
// where it exists, else the one beside the executable), with what else it holds: beside the executable, where the
// profile's file, now older, is then removed; or, where the file beside the executable cannot be written or made, in
// the profile's file (its folder made). A choice is written only where it differs from what was read at start
// (atStart), or from its default where the file lacks it: the file of a user who never changed one stays as it was,
// and so does a choice's line written by hand. A save that fails in both places, or beside the executable for another
// reason (a file another program holds, a full disk), raises EIniFileException "Unable to write to <the file beside
// the executable>".
void SaveSettings(const SettingsPlaces& places, int left, int top, const Choices& choices, const Choices& atStart);
