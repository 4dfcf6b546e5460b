#pragma once

#include "platform/win32/Handles.h"

#include <optional>
#include <string>

// One key of the current user's part of the registry at a time, opened with the access given at construction and
// closed when the object goes out of scope.
class RegistryKey {
public:
    explicit RegistryKey(REGSAM access) : access_(access) {}
    RegistryKey(const RegistryKey&) = delete;
    RegistryKey& operator=(const RegistryKey&) = delete;

    // Opens a key below HKEY_CURRENT_USER; with canCreate false a missing key is not created. False when it fails.
    bool OpenKey(const std::wstring& path, bool canCreate);
    void CloseKey() { key_.Reset(); }
    bool ValueExists(const std::wstring& name) const;
    // A value's data as it is stored, whatever its type; nothing when it cannot be read.
    std::optional<std::string> ReadBytes(const std::wstring& name) const;
    // A string value's text (REG_EXPAND_SZ with its environment variables expanded); nothing when the value is absent
    // or of another type.
    std::optional<std::wstring> ReadString(const std::wstring& name) const;
    // Writes a string value with its terminating zero; failure raises ERegistryException
    // "Failed to set data for '<name>'".
    void WriteString(const std::wstring& name, const std::wstring& value);
    // True when the value was deleted; a missing value is no error.
    bool DeleteValue(const std::wstring& name);

private:
    LSTATUS SetValue(const std::wstring& name, DWORD type, const BYTE* data, DWORD size);

    REGSAM access_;
    UniqueRegistryKey key_;
};
