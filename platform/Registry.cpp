#include "Registry.h"

#include "Exceptions.h"

#include <cstdlib>

namespace {

// The test bed can make every value write fail with a given Windows error code, as a full or damaged
// registry would, since Wine has no way to deny a write to a key opened for writing.
LSTATUS InjectedWriteError() {
    const wchar_t* code = _wgetenv(L"CLOCK_TEST_REGISTRY_WRITE_ERROR");
    return code != nullptr ? static_cast<LSTATUS>(std::wcstol(code, nullptr, 10)) : ERROR_SUCCESS;
}

} // namespace

bool TRegistry::OpenKey(const std::wstring& path, bool canCreate) {
    CloseKey();
    HKEY key = nullptr;
    const LSTATUS status = canCreate
                               ? RegCreateKeyExW(RootKey, path.c_str(), 0, nullptr, 0, access_, nullptr, &key, nullptr)
                               : RegOpenKeyExW(RootKey, path.c_str(), 0, access_, &key);
    if (status != ERROR_SUCCESS) {
        return false;
    }
    key_.Reset(key);
    return true;
}

bool TRegistry::ValueExists(const std::wstring& name) const {
    return key_ && RegQueryValueExW(key_.Get(), name.c_str(), nullptr, nullptr, nullptr, nullptr) == ERROR_SUCCESS;
}

void TRegistry::WriteString(const std::wstring& name, const std::wstring& value) {
    LSTATUS status = InjectedWriteError();
    if (status == ERROR_SUCCESS) {
        status = key_
                     ? RegSetValueExW(key_.Get(), name.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                                      static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t)))
                     : ERROR_INVALID_HANDLE;
    }
    if (status != ERROR_SUCCESS) {
        throw ERegistryException(L"Failed to set data for '" + name + L"'");
    }
}

bool TRegistry::DeleteValue(const std::wstring& name) {
    return key_ && RegDeleteValueW(key_.Get(), name.c_str()) == ERROR_SUCCESS;
}
