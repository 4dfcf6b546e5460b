#include "platform/win32/ErrorReport.h"

#include "platform/win32/ExecutablePath.h"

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

// The error box ends its message with a full stop unless it already ends in one, or in '?', '!' or a quote.
std::wstring WithFullStop(std::wstring message) {
    if (!message.empty() && std::wstring(L".?!'").find(message.back()) == std::wstring::npos) {
        message += L'.';
    }
    return message;
}

std::wstring ModuleFileName() {
    const std::wstring full = ExecutablePath();
    const size_t slash = full.find_last_of(L"\\/");
    return slash == std::wstring::npos ? full : full.substr(slash + 1);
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

void ShowErrorBox(HWND owner, const std::wstring& title, const Exception& error) noexcept {
    try {
        MessageBoxW(owner, WithFullStop(error.Message()).c_str(), title.c_str(), MB_OK | MB_ICONERROR);
    } catch (...) {
        // out of memory for the text: nothing is left to tell the user with
    }
}

int ShowStartupFailure(const Exception& error) noexcept {
    try {
        const std::wstring text = L"Exception " + std::wstring(error.ClassName()) + L" in module " + ModuleFileName() +
                                  L".\n" + WithFullStop(error.Message());
        MessageBoxW(nullptr, text.c_str(), L"Application Error", MB_OK | MB_ICONERROR | MB_TASKMODAL);
    } catch (...) {
    }
    return 1;
}
