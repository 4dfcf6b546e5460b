#pragma once

#include "persist/StoredPosition.h"

#include <optional>
#include <string>

// The settings file beside the executable: ".INI" in its folder.
std::wstring SettingsFilePath();

// The user's choices the settings file keeps beside the window's place, each as it is until the user changes it.
struct ClockChoices {
    bool hourlyChime = true;
    bool pinned = false;
};

struct StoredSettings {
    std::optional<StoredPosition> position; // nothing when none is stored
    ClockChoices choices;
};

// What the settings file keeps; a missing file, key or a value that is no number leaves the default.
StoredSettings ReadSettings(const std::wstring& settingsFile);

// Keeps the window's left and top and the choices, all in one write of the file. A choice is written only where it
// differs from what was read at start (atStart), or from its default where the file lacks it: the file of a user who
// never changed one stays as it was, and so does a choice's line written by hand. Failing raises EIniFileException
// "Unable to write to <path>".
void SaveSettings(const std::wstring& settingsFile, int left, int top, const ClockChoices& choices,
                  const ClockChoices& atStart);
