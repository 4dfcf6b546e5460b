#include "persist/PositionFile.h"

#include "platform/win32/ExecutablePath.h"
#include "platform/win32/IniFile.h"
#include "platform/win32/Monitors.h"
#include "platform/win32/Screen.h"

namespace {

// Each key name ends in a space that is part of it.
constexpr wchar_t kLeftKey[] = L"З ліва ";
constexpr wchar_t kTopKey[] = L"З гори ";

void CentreOnPrimaryScreen(TForm& form) {
    form.SetLeft((Screen.Width() - form.Width()) / 2);
    form.SetTop((Screen.Height() - form.Height()) / 2);
}

bool IsOnSomeMonitor(const TForm& form) {
    return IsOnAnyMonitor(RECT{form.Left(), form.Top(), form.Left() + form.Width(), form.Top() + form.Height()});
}

} // namespace

std::wstring SettingsFilePath(const std::wstring& applicationName) {
    const std::wstring executable = ExecutablePath();
    const std::wstring folder = executable.substr(0, executable.find_last_of(L"\\/") + 1);
    return folder + applicationName + L".INI";
}

void RestoreFormPosition(TForm& form, const std::wstring& settingsFile) {
    const TIniFile ini(settingsFile);
    // Nothing stored is a left that is missing or not an integer. A stored -1 is a place like any other: a clock
    // dragged one pixel over the left edge of the screen.
    if (!IniTextInteger(ini.ReadString(form.Name(), kLeftKey, L""))) {
        CentreOnPrimaryScreen(form);
        return;
    }
    form.SetLeft(ini.ReadInteger(form.Name(), kLeftKey, form.Left()));
    form.SetTop(ini.ReadInteger(form.Name(), kTopKey, form.Top()));
    form.FollowMonitorDpi(); // the stored place may be on a monitor of another resolution
    // A clock placed wholly off every monitor (one since unplugged, say) could never be reached or closed.
    if (!IsOnSomeMonitor(form)) {
        CentreOnPrimaryScreen(form);
    }
}

void SaveFormPosition(const TForm& form, const std::wstring& settingsFile) {
    TIniFile ini(settingsFile);
    ini.WriteInteger(form.Name(), kLeftKey, form.Left());
    ini.WriteInteger(form.Name(), kTopKey, form.Top());
    ini.UpdateFile();
}
