#include "platform/win32/ErrorReport.h"

#include <exception>
#include <string>

namespace {

ErrorReporter reporter = nullptr;
void* reporterContext = nullptr;

void Report(const Exception& error) {
    if (reporter != nullptr) {
        reporter(reporterContext, error);
    }
}

std::wstring Widen(const char* text) {
    std::wstring wide;
    for (; *text != '\0'; ++text) {
        wide += static_cast<wchar_t>(static_cast<unsigned char>(*text));
    }
    return wide;
}

} // namespace

void SetErrorReporter(ErrorReporter function, void* context) {
    reporter = function;
    reporterContext = context;
}

void ReportCurrentException() noexcept {
    try {
        try {
            throw;
        } catch (const Exception& error) {
            Report(error);
        } catch (const std::exception& error) {
            Report(Exception(Widen(error.what())));
        } catch (...) {
            Report(Exception(L"Unknown error"));
        }
    } catch (...) {
        // The reporter itself failed (out of memory, say): nothing is left to tell the user with.
    }
}

void ShowErrorBox(HWND owner, const wchar_t* title, const std::wstring& text, UINT moreFlags) noexcept {
    MessageBoxW(owner, text.c_str(), title, MB_OK | MB_ICONERROR | moreFlags);
}
