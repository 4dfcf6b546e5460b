#pragma once

#include "platform/core/Exceptions.h"
#include "settings/Settings.h"

#include <cstdint>
#include <optional>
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

// A line of the clock's own (an option's key) as the start read it from the profile's file.
struct ProfileLine {
    const wchar_t* key;
    std::wstring value;
};

// What the start read of the settings file: the position stored (none when nothing is) and each option the file
// keeps, each key by its row of kOptions (settings/Settings.h), read by the rules of persist/StoredTexts.h; and what a
// save of this run needs to know of the files it read.
struct StoredSettings {
    Settings settings;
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

// Keeps the window's left and top (the position of `now`, which a save always has) and the options the file keeps, all
// in one whole-file save of the text of the file beside the
// executable as it is now (with what else it holds: a key or a note of the user's), the profile's later lines carried
// into it: beside the executable, naming the profile's file read at start as older there, which is then removed
// (unless it is a link or a directory, or cannot be: then it stays, older, and the name with it); or, where the file
// beside the executable cannot be written or made, in the profile's file (its folder made). An option is written only
// where it differs from what was read at start, or from its default where the file lacks it: the file of a user who
// never changed one stays as it was, and so does an option's line written by hand. A save that fails in both places, or
// beside the executable for another reason (a file another program holds, a full disk), raises EIniFileException
// "Unable to write to <the file beside the executable>"; a file beside the executable that is no settings file (one
// said so at start) is left as it is.
void SaveSettings(const SettingsPlaces& places, const Settings& now, const StoredSettings& atStart);
