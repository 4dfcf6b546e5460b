#pragma once

#include "persist/SettingsFile.h"
#include "settings/Settings.h"

#include <optional>
#include <string>

// Where the clock's settings are kept, and what they were when it started: the settings file (the position and the
// options it keeps) and the Run value (autostart). A save writes only what differs from that start, so that a value
// the user never changed here (another copy's Run value, a line written by hand) stays as it is.
class SettingsStore {
public:
    explicit SettingsStore(SettingsPlaces places = ClockSettingsPlaces()) : places_(std::move(places)) {}

    // The settings file's position and options, kept as the settings at start (autostart off until ReadAutostart).
    const Settings& ReadFile();
    // Whether Windows starts this clock (off where the Run key cannot be read), kept into the settings at start.
    const Settings& ReadAutostart();
    const Settings& AtStart() const { return atStart_.settings; }
    // Why no settings file could be used at start, if none could (said once, after the face shows).
    const std::optional<std::wstring>& Unusable() const { return atStart_.unusable; }

    // The Run value, where autostart now differs from the start's (raises ERegistryException).
    void SaveAutostart(const Settings& now) const;
    // The position of `now` and each option that differs (raises EIniFileException "Unable to write to <beside>").
    void SaveFile(const Settings& now) const;

private:
    SettingsPlaces places_;
    StoredSettings atStart_;
};
