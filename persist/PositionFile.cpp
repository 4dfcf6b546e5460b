#include "persist/PositionFile.h"

#include "platform/win32/ExecutablePath.h"
#include "platform/win32/IniFile.h"
#include "platform/win32/Monitors.h"
#include "platform/win32/Screen.h"

namespace {

// The file's name and section are those the clock's settings have always had, so that every file written before is
// read: the file was named after the application object's name, which was never set, so nothing stands before
// ".INI"; the section is named after the window as its designer named it.
constexpr wchar_t kFileName[] = L".INI";
constexpr wchar_t kSection[] = L"Form1";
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

std::wstring SettingsFilePath() {
    const std::wstring executable = ExecutablePath();
    return executable.substr(0, executable.find_last_of(L"\\/") + 1) + kFileName;
}

void RestoreFormPosition(TForm& form, const std::wstring& settingsFile) {
    const TIniFile ini(settingsFile);
    // Nothing stored is a left that is missing or not an integer. A stored -1 is a place like any other: a clock
    // dragged one pixel over the left edge of the screen.
    if (!IniTextInteger(ini.ReadString(kSection, kLeftKey, L""))) {
        CentreOnPrimaryScreen(form);
        return;
    }
    form.SetLeft(ini.ReadInteger(kSection, kLeftKey, form.Left()));
    form.SetTop(ini.ReadInteger(kSection, kTopKey, form.Top()));
    form.FollowMonitorDpi(); // the stored place may be on a monitor of another resolution
    // A clock placed wholly off every monitor (one since unplugged, say) could never be reached or closed.
    if (!IsOnSomeMonitor(form)) {
        CentreOnPrimaryScreen(form);
    }
}

void SaveFormPosition(const TForm& form, const std::wstring& settingsFile) {
    TIniFile ini(settingsFile);
    ini.WriteInteger(kSection, kLeftKey, form.Left());
    ini.WriteInteger(kSection, kTopKey, form.Top());
    ini.UpdateFile();
}
