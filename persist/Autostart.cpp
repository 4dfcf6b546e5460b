// Start with Windows: a value under the current user's Run key, present while autostart is on. It is read
// once while the window is created and written once when it closes.
#include "platform/Application.h"
#include "platform/Registry.h"
#include "ui/Unit1.h"

namespace {

constexpr wchar_t kRunKey[] = L"software\\microsoft\\windows\\currentversion\\Run";
constexpr wchar_t kValueName[] = L"Zeltavik";

} // namespace

void TForm1::ReristryOpen() {
    TRegistry registry(KEY_READ);
    registry.RootKey = HKEY_CURRENT_USER;
    if (registry.OpenKey(kRunKey, false)) {
        N3.Checked = registry.ValueExists(kValueName);
    }
    registry.CloseKey();
}

void TForm1::ReristryClose() {
    TRegistry registry(KEY_WRITE);
    registry.RootKey = HKEY_CURRENT_USER;
    if (registry.OpenKey(kRunKey, false)) {
        if (N3.Checked) {
            registry.WriteString(kValueName, L"\"" + ExecutablePath() + L"\"");
        } else {
            registry.DeleteValue(kValueName);
        }
    }
    registry.CloseKey();
}
