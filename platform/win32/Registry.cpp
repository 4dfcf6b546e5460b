#include "platform/win32/Registry.h"

#include "platform/core/Exceptions.h"

bool RegistryKey::OpenKey(const std::wstring& path, bool canCreate) {
    CloseKey();
    HKEY key = nullptr;
    const LSTATUS status =
        canCreate ? RegCreateKeyExW(HKEY_CURRENT_USER, path.c_str(), 0, nullptr, 0, access_, nullptr, &key, nullptr)
                  : RegOpenKeyExW(HKEY_CURRENT_USER, path.c_str(), 0, access_, &key);
    if (status != ERROR_SUCCESS) {
        return false;
    }
    key_.Reset(key);
    return true;
}

bool RegistryKey::ValueExists(const std::wstring& name) const {
    return key_ && RegQueryValueExW(key_.Get(), name.c_str(), nullptr, nullptr, nullptr, nullptr) == ERROR_SUCCESS;
}

std::optional<std::string> RegistryKey::ReadBytes(const std::wstring& name) const {
    DWORD size = 0;
    if (!key_ || RegQueryValueExW(key_.Get(), name.c_str(), nullptr, nullptr, nullptr, &size) != ERROR_SUCCESS) {
        return std::nullopt;
    }
    std::string bytes(size, '\0');
    if (RegQueryValueExW(key_.Get(), name.c_str(), nullptr, nullptr, reinterpret_cast<BYTE*>(bytes.data()), &size) !=
        ERROR_SUCCESS) {
        return std::nullopt;
    }
    bytes.resize(size);
    return bytes;
}

std::optional<std::wstring> RegistryKey::ReadString(const std::wstring& name) const {
    DWORD type = 0;
    DWORD size = 0;
    if (!key_ || RegQueryValueExW(key_.Get(), name.c_str(), nullptr, &type, nullptr, &size) != ERROR_SUCCESS ||
        (type != REG_SZ && type != REG_EXPAND_SZ)) {
        return std::nullopt;
    }
    std::wstring text(size / sizeof(wchar_t) + 1, L'\0');
    size = static_cast<DWORD>(text.size() * sizeof(wchar_t));
    if (RegQueryValueExW(key_.Get(), name.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(text.data()), &size) !=
            ERROR_SUCCESS ||
        (type != REG_SZ && type != REG_EXPAND_SZ)) {
        return std::nullopt;
    }
    text.resize(size / sizeof(wchar_t));
    text.resize(text.find(L'\0') == std::wstring::npos ? text.size()
                                                       : text.find(L'\0')); // stored with or without its end
    if (type == REG_EXPAND_SZ) {
        const DWORD needed = ExpandEnvironmentStringsW(text.c_str(), nullptr, 0);
        std::wstring expanded(needed, L'\0');
        if (needed == 0 || ExpandEnvironmentStringsW(text.c_str(), expanded.data(), needed) == 0) {
            return std::nullopt;
        }
        expanded.resize(needed - 1);
        return expanded;
    }
    return text;
}

LSTATUS RegistryKey::SetValue(const std::wstring& name, DWORD type, const BYTE* data, DWORD size) {
    return key_ ? RegSetValueExW(key_.Get(), name.c_str(), 0, type, data, size) : ERROR_INVALID_HANDLE;
}

void RegistryKey::WriteString(const std::wstring& name, const std::wstring& value) {
    const LSTATUS status = SetValue(name, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                                    static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t)));
    if (status != ERROR_SUCCESS) {
        throw ERegistryException(L"Failed to set data for '" + name + L"'");
    }
}

bool RegistryKey::DeleteValue(const std::wstring& name) {
    return key_ && RegDeleteValueW(key_.Get(), name.c_str()) == ERROR_SUCCESS;
}
