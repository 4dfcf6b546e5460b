#pragma once

#include <windows.h>

#include <string>

// Windows' own text for an error code, such as GetLastError gives, without its closing line end.
std::wstring SystemErrorText(DWORD code);

// Raises EOSError naming the call that failed, with Windows' text for GetLastError().
[[noreturn]] void RaiseLastOSError(const wchar_t* call);

// A handle or result that must not be null or zero; otherwise raises as RaiseLastOSError does.
template <typename Result> Result CheckOS(Result result, const wchar_t* call) {
    if (!result) {
        RaiseLastOSError(call);
    }
    return result;
}
