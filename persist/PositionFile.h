#pragma once

#include "persist/StoredPosition.h"

#include <optional>
#include <string>

// The settings file beside the executable: ".INI" in its folder.
std::wstring SettingsFilePath();

// The window's place as the settings file keeps it; nothing when none is stored.
std::optional<StoredPosition> ReadPosition(const std::wstring& settingsFile);
// Keeps the window's left and top, both in one write of the file.
void SavePosition(const std::wstring& settingsFile, int left, int top);
