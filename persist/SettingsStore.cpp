#include "persist/SettingsStore.h"

#include "persist/Autostart.h"
#include "platform/win32/ExecutablePath.h"

const Settings& SettingsStore::ReadFile() {
    atStart_ = ReadSettings(places_);
    return atStart_.settings;
}

const Settings& SettingsStore::ReadAutostart() {
    atStart_.settings[Option::Autostart] = ::ReadAutostart(ExecutablePath()).value_or(false) ? 1 : 0;
    return atStart_.settings;
}

void SettingsStore::SaveAutostart(const Settings& now) const {
    if (now[Option::Autostart] != AtStart()[Option::Autostart]) {
        WriteAutostart(now.On(Option::Autostart), ExecutablePath());
    }
}

void SettingsStore::SaveFile(const Settings& now) const {
    SaveSettings(places_, now, atStart_);
}
