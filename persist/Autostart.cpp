#include "persist/Autostart.h"

namespace {

constexpr wchar_t kRunKey[] = L"software\\microsoft\\windows\\currentversion\\Run";
constexpr wchar_t kValueName[] = L"Zeltavik";

} // namespace

std::optional<bool> ReadAutostart() {
    RegistryKey registry(KEY_READ);
    std::optional<bool> on;
    if (registry.OpenKey(kRunKey, false)) {
        on = registry.ValueExists(kValueName);
    }
    registry.CloseKey();
    return on;
}

void WriteAutostart(bool on, const std::wstring& executablePath) {
    RegistryKey registry(KEY_WRITE);
    if (registry.OpenKey(kRunKey, false)) {
        if (on) {
            registry.WriteString(kValueName, L"\"" + executablePath + L"\"");
        } else {
            registry.DeleteValue(kValueName);
        }
    }
    registry.CloseKey();
}
