#include "platform/win32/SystemLibrary.h"

#include "platform/win32/Published.h"

#include <map>
#include <string>

void RestrictDllSearchToSystemFolder() noexcept {
    using SetDefaultDirectories = BOOL(WINAPI*)(DWORD);
    const auto setDefault = reinterpret_cast<SetDefaultDirectories>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "SetDefaultDllDirectories")));
    if (setDefault == nullptr || !setDefault(LOAD_LIBRARY_SEARCH_SYSTEM32)) {
        // A Windows 7 without the update that brought the call: at least the current folder is no longer searched.
        SetDllDirectoryW(L"");
    }
}

HMODULE LoadSystemLibrary(const wchar_t* name) noexcept {
    if (HMODULE module = LoadLibraryExW(name, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32)) {
        return module;
    }
    if (GetLastError() != ERROR_INVALID_PARAMETER) {
        return nullptr;
    }
    // The same Windows 7, which does not know the flag: the full path into the system folder instead.
    wchar_t folder[MAX_PATH];
    const UINT length = GetSystemDirectoryW(folder, MAX_PATH);
    if (length == 0 || length >= MAX_PATH) {
        return nullptr;
    }
    const std::wstring path = std::wstring(folder, length) + L"\\" + name;
    return LoadLibraryExW(path.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
}

FARPROC SystemProcedure(const wchar_t* library, const char* name) noexcept {
    // Each DLL loaded once and kept while the process runs; the screen-reader servers may ask from other threads.
    static SRWLOCK lock = SRWLOCK_INIT;
    static std::map<std::wstring, HMODULE> modules;
    HMODULE module = nullptr;
    DWORD error = ERROR_SUCCESS;
    try {
        const ExclusiveLock held(lock);
        const auto found = modules.find(library);
        if (found != modules.end()) {
            module = found->second;
        } else if ((module = LoadSystemLibrary(library)) != nullptr) {
            modules.emplace(library, module);
        } else {
            error = GetLastError(); // not kept: a later ask tries again
        }
    } catch (...) {
        error = ERROR_NOT_ENOUGH_MEMORY;
    }
    if (module == nullptr) {
        SetLastError(error);
        return nullptr;
    }
    return GetProcAddress(module, name);
}
