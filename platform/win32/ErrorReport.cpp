#include "platform/win32/ErrorReport.h"

#include <exception>
#include <string>

namespace {

std::function<void(const Exception&)>& Reporter() {
    static std::function<void(const Exception&)> reporter;
    return reporter;
}

void Report(const Exception& error) {
    if (Reporter()) {
        Reporter()(error);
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

void SetErrorReporter(std::function<void(const Exception&)> reporter) {
    Reporter() = std::move(reporter);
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
