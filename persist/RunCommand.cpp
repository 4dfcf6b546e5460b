#include "persist/RunCommand.h"

#include "platform/core/TextTrim.h"

std::wstring ProgramOfCommand(const std::wstring& command) {
    const std::wstring trimmed = TrimBlanks(command);
    if (trimmed.empty() || trimmed.front() != L'"') {
        return trimmed;
    }
    const size_t close = trimmed.find(L'"', 1);
    return close == std::wstring::npos ? std::wstring() : trimmed.substr(1, close - 1);
}
