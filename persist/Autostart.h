#pragma once

#include "platform/win32/Registry.h"

#include <optional>
#include <string>

// Start with Windows: a value under the current user's Run key, present while autostart is on.

// Whether the value exists; nothing when the Run key cannot be opened for reading.
std::optional<bool> ReadAutostart();

// Writes the value (the executable's quoted path) when on, removes it when off; does nothing when the Run key
// cannot be opened for writing. A failed write raises ERegistryException "Failed to set data for 'Zeltavik'".
void WriteAutostart(bool on, const std::wstring& executablePath);
