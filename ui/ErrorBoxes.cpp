#include "ui/ErrorBoxes.h"

#include "platform/win32/ErrorReport.h"
#include "platform/win32/ExecutablePath.h"

std::wstring WithFullStop(std::wstring message) {
    if (!message.empty() && std::wstring(L".?!'").find(message.back()) == std::wstring::npos) {
        message += L'.';
    }
    return message;
}

int ShowStartupFailure(const Exception& error) noexcept {
    try {
        ShowErrorBox(nullptr, L"Application Error",
                     L"Exception " + std::wstring(error.ClassName()) + L" in module " + ExecutableFileName() + L".\n" +
                         WithFullStop(error.Message()),
                     MB_TASKMODAL);
    } catch (...) {
        // out of memory for the text: nothing is left to tell the user with
    }
    return 1;
}
