#pragma once

#include <windows.h>

// A function of a system library that not every Windows version has, looked up at run time so that the clock
// still starts where it is missing: null then. The library is loaded from the system folder only.
template <typename Function> Function SystemFunction(const wchar_t* library, const char* name) noexcept {
    HMODULE module = GetModuleHandleW(library);
    if (module == nullptr) {
        module = LoadLibraryExW(library, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
    }
    return module != nullptr ? reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(module, name)))
                             : nullptr;
}
