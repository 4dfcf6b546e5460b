#pragma once

#include <windows.h>

// System DLLs come from the system folder only. The clock is often kept in a folder its user can write to (and
// started from there at every logon): a DLL of a system DLL's name dropped beside it must never run inside it.

// Restricts where this process looks for the DLLs that it, or system code on its behalf, loads from now on to the
// system folder. The first thing the program does.
void RestrictDllSearchToSystemFolder() noexcept;

// A system DLL, loaded from the system folder; null when it cannot be (GetLastError says why).
HMODULE LoadSystemLibrary(const wchar_t* name) noexcept;

// A function of a loaded module, or null.
template <typename Function> Function ModuleFunction(HMODULE module, const char* name) noexcept {
    return module != nullptr ? reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(module, name)))
                             : nullptr;
}

// A function of a system DLL that not every Windows version has, or that the clock needs only sometimes, looked up at
// run time: null where it is missing.
template <typename Function> Function SystemFunction(const wchar_t* library, const char* name) noexcept {
    return ModuleFunction<Function>(LoadSystemLibrary(library), name);
}
