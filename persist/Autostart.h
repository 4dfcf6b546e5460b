#pragma once

#include "platform/win32/Registry.h"

#include <optional>
#include <string>

// Start with Windows: a value under the current user's Run key, present while autostart is on. Windows keeps a
// switch of its own for each such value in its list of start-up apps (Task Manager's Start-up tab, Settings): a value
// of the same name under Explorer\StartupApproved\Run whose first byte is odd once the user has switched it off
// there; Windows does not start a value so marked.

// Whether Windows will start this executable: the value is a string whose command names this very file (however its
// path is spelled: compared by the file's identity), and Windows' list does not mark it off. A value that names another
// copy of the clock, a missing file or nothing, or is no string, is another's or nobody's: false. Nothing when the Run
// key cannot be opened for reading.
std::optional<bool> ReadAutostart(const std::wstring& executablePath);

// On: writes the value (the executable's quoted path) and removes an off mark from Windows' list, so that Windows
// starts the clock again. Off: removes the value and the clock's entry in that list. Does nothing when the Run key
// cannot be opened for writing. A failed write raises ERegistryException "Failed to set data for 'Zeltavik'".
void WriteAutostart(bool on, const std::wstring& executablePath);
