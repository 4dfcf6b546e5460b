#pragma once

#include <windows.h>

// System DLLs come from the system folder only. A program is often kept in a folder its user can write to (and
// started from there at every logon): a DLL of a system DLL's name dropped beside it must never run inside it.

// Restricts where this process looks for the DLLs that it, or system code on its behalf, loads from now on to the
// system folder. The first thing the program does.
void RestrictDllSearchToSystemFolder() noexcept;

// A system DLL, loaded from the system folder; null when it cannot be (GetLastError says why).
HMODULE LoadSystemLibrary(const wchar_t* name) noexcept;

// A function of a system DLL that not every Windows version has, or that the program needs only sometimes, looked up at
// run time: the one way the program reaches a function it does not import. The DLL is loaded from the system folder the
// first time any of its functions is asked for, and kept. Null where this Windows lacks the DLL or the function (the
// thread's last error then says why).
FARPROC SystemProcedure(const wchar_t* library, const char* name) noexcept;

template <typename Function> Function SystemFunction(const wchar_t* library, const char* name) noexcept {
    return reinterpret_cast<Function>(reinterpret_cast<void*>(SystemProcedure(library, name)));
}
