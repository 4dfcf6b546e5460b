#include "platform/win32/OSError.h"

#include "platform/core/Exceptions.h"
#include "platform/core/Formatting.h"

std::wstring SystemErrorText(DWORD code) {
    wchar_t* text = nullptr;
    const DWORD length =
        FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                       nullptr, code, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    std::wstring message = length > 0 ? std::wstring(text, length) : L"Error " + IntToStr(code);
    LocalFree(text);
    while (!message.empty() && (message.back() == L'\n' || message.back() == L'\r' || message.back() == L' ')) {
        message.pop_back();
    }
    return message;
}

void RaiseLastOSError(const wchar_t* call) {
    const DWORD code = GetLastError();
    // Some calls (GDI's, for one) fail without saying why.
    throw EOSError(std::wstring(call) + L": " +
                   (code == ERROR_SUCCESS ? std::wstring(L"A call to an OS function failed") : SystemErrorText(code)));
}
