#pragma once

#include "platform/win32/Registry.h"

#include <optional>
#include <string>

// Start with Windows: a value under the current user's Run key, present while autostart is on. Windows keeps a
// switch of its own for each such value in its list of start-up apps (Task Manager's Start-up tab, Settings): a value
// of the same name under Explorer\StartupApproved\Run whose first byte is odd once the user has switched it off
// there; Windows does not start a value so marked.

// Whether Windows will start the clock: the value exists and Windows' list does not mark it off. Nothing when the Run
// key cannot be opened for reading.
std::optional<bool> ReadAutostart();

// On: writes the value (the executable's quoted path) and removes an off mark from Windows' list, so that Windows
// starts the clock again. Off: removes the value and the clock's entry in that list. Does nothing when the Run key
// cannot be opened for writing. A failed write raises ERegistryException "Failed to set data for 'Zeltavik'".
void WriteAutostart(bool on, const std::wstring& executablePath);
