#pragma once

#include "platform/win32/Form.h"

#include <string>

// The settings file beside the executable: ".INI" in its folder.
std::wstring SettingsFilePath();

// Places the form where the settings file says, or centred on the primary screen when no position is stored (no left,
// or one that is not an integer) or the stored one would leave the whole window off every monitor.
void RestoreFormPosition(TForm& form, const std::wstring& settingsFile);
// Stores the form's left and top, both in one write of the file.
void SaveFormPosition(const TForm& form, const std::wstring& settingsFile);
