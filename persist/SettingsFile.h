#pragma once

#include "menu/Command.h"
#include "persist/StoredPosition.h"
#include "platform/core/Exceptions.h"

#include <array>
#include <cstdint>
#include <iterator>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// A settings file that cannot be written, or cannot be used at all.
DECLARE_EXCEPTION_CLASS(EIniFileException, Exception)

// What marks a journal of the clock's settings file (platform/core/Journal.h): a journal of another form or program is
// never applied.
inline constexpr std::string_view kSettingsJournalMark = "Lumvar clock journal 2\n";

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

// A line of the clock's own (a kept choice's key) as the start read it from the profile's file.
struct ProfileLine {
    const wchar_t* key;
    std::wstring value;
};

struct StoredSettings {
    std::optional<StoredPosition> position; // nothing when none is stored
    Choices choices;
    // Where the profile's file held the clock's last save: its lines of the kept choices, carried at close into the
    // file the save writes (beside the executable, where the user may have added lines since) over what it says.
    std::vector<ProfileLine> fromProfile;
    // A hash of the profile's file as the start read it, where there is one. Written beside the executable by a save
    // there, it says that this profile's file is the older one, whether or not it can then be removed.
    std::optional<uint64_t> profileRead;
    // Why no settings file can be used (the file beside the executable is longer than any settings file): said once,
    // at start; the clock starts with its defaults and neither reads nor writes that file.
    std::optional<std::wstring> unusable;
};

// What the settings keep. The profile's file, where it exists (a file, or a link to one), holds the clock's later
// save unless the file beside the executable names it as older: each key is then read from it where it has the key,
// else from the file beside the executable. A missing file or key leaves the default; a directory, or a file that
// cannot be read, is no settings file.
StoredSettings ReadSettings(const SettingsPlaces& places);

// Keeps the window's left and top and the choices, all in one whole-file save of the text of the file beside the
// executable as it is now (with what else it holds: a key or a note of the user's), the profile's later lines carried
// into it: beside the executable, naming the profile's file read at start as older there, which is then removed
// (unless it is a link or a directory, or cannot be: then it stays, older, and the name with it); or, where the file
// beside the executable cannot be written or made, in the profile's file (its folder made). A choice is written only
// where it differs from what was read at start, or from its default where the file lacks it: the file of a user who
// never changed one stays as it was, and so does a choice's line written by hand. A save that fails in both places, or
// beside the executable for another reason (a file another program holds, a full disk), raises EIniFileException
// "Unable to write to <the file beside the executable>"; a file beside the executable that is no settings file (one
// said so at start) is left as it is.
void SaveSettings(const SettingsPlaces& places, int left, int top, const Choices& choices,
                  const StoredSettings& atStart);
