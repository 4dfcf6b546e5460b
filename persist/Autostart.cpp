#include "persist/Autostart.h"

#include "persist/RunCommand.h"
#include "platform/win32/FileIdentity.h"

namespace {

constexpr wchar_t kRunKey[] = L"software\\microsoft\\windows\\currentversion\\Run";
constexpr wchar_t kStartupApprovedKey[] =
    L"software\\microsoft\\windows\\currentversion\\Explorer\\StartupApproved\\Run";
constexpr wchar_t kValueName[] = L"Zeltavik";

// Whether an entry of Windows' start-up list says the user switched the start-up off there.
bool MarkedOff(const std::optional<std::string>& entry) {
    return entry && !entry->empty() && (static_cast<unsigned char>((*entry)[0]) & 1) != 0;
}

} // namespace

std::optional<bool> ReadAutostart(const std::wstring& executablePath) {
    RegistryKey run(KEY_READ);
    if (!run.OpenKey(kRunKey, false)) {
        return std::nullopt;
    }
    const std::optional<std::wstring> command = run.ReadString(kValueName);
    const std::wstring program = command ? ProgramOfCommand(*command) : std::wstring();
    if (program.empty() || !IsSameFile(program, executablePath)) {
        return false;
    }
    RegistryKey approved(KEY_READ);
    return !(approved.OpenKey(kStartupApprovedKey, false) && MarkedOff(approved.ReadBytes(kValueName)));
}

void WriteAutostart(bool on, const std::wstring& executablePath) {
    RegistryKey run(KEY_WRITE);
    if (!run.OpenKey(kRunKey, false)) {
        return;
    }
    if (on) {
        run.WriteString(kValueName, L"\"" + executablePath + L"\"");
    } else {
        run.DeleteValue(kValueName);
    }
    // The list's entry goes when autostart is off, and when it is on only if it marks the start-up off: an entry that
    // says on is Windows' own, and stays.
    RegistryKey approved(KEY_READ | KEY_WRITE);
    if (approved.OpenKey(kStartupApprovedKey, false) && (!on || MarkedOff(approved.ReadBytes(kValueName)))) {
        approved.DeleteValue(kValueName);
    }
}
