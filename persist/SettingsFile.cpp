#include "persist/SettingsFile.h"

#include "persist/StoredTexts.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Fnv.h"
#include "platform/core/Formatting.h"
#include "platform/core/HexText.h"
#include "platform/win32/ExecutablePath.h"
#include "platform/win32/FileIdentity.h"
#include "platform/win32/IniFile.h"
#include "platform/win32/UserFolders.h"
#include "platform/win32/WholeFile.h"

#include <windows.h>

#include <algorithm>

namespace {

// The file's name and section: nothing stands before ".INI", and the section is "Form1".
constexpr wchar_t kFileName[] = L".INI";
constexpr wchar_t kSection[] = L"Form1";
// The folder of the user's profile that takes the settings of a clock whose own folder is closed to it.
constexpr wchar_t kProfileFolder[] = L"Час - Лумвар"; // the clock's name, as its title and credits give it
// Each key name of the position ends in a space that is part of it.
constexpr wchar_t kLeftKey[] = L"З ліва ";
constexpr wchar_t kTopKey[] = L"З гори ";
// Beside the executable, the hash of a profile's file that is older than this file: written with a save there while
// the profile's file exists, and gone with the save after that file has been removed.
constexpr wchar_t kOlderProfileKey[] = L"Застарілий файл у профілі";

// What keeps the beside file from being written or made, for good: not a lock that passes or a full disk.
bool IsClosedToTheUser(DWORD error) {
    return error == ERROR_ACCESS_DENIED || error == ERROR_WRITE_PROTECT;
}

// Writes a value unless the text already says it, so that a line that says it stays as written.
void Say(IniFile& ini, const wchar_t* key, const std::wstring& value) {
    if (!ini.ValueExists(kSection, key) || ini.ReadString(kSection, key, L"") != value) {
        ini.WriteString(kSection, key, value);
    }
}

std::wstring TooLarge(const std::wstring& path) {
    return L"Не вдається прочитати " + path + L": файл більший за " + IntToStr(kLargestWholeFile / (1024 * 1024)) +
           L" МБ, а файл налаштувань такого розміру не буває. Годинник запускається з типовими налаштуваннями й "
           L"залишає файл як є";
}

// The position and the options the file keeps into a settings file's text, in the rows' order.
void Keep(IniFile& ini, const Settings& now, const Settings& atStart) {
    ini.WriteInteger(kSection, kLeftKey, now.position->left);
    ini.WriteInteger(kSection, kTopKey, now.position->top.value_or(0));
    for (const OptionRow& row : kOptions) {
        if (row.key == nullptr) {
            continue;
        }
        const int value = now[row.option];
        if (value != atStart[row.option] || (value != row.byDefault && !ini.ValueExists(kSection, row.key))) {
            ini.WriteInteger(kSection, row.key, value);
        }
    }
}

} // namespace

SettingsPlaces SettingsPlacesOf(const std::wstring& executablePath) {
    const std::wstring folder = executablePath.substr(0, executablePath.find_last_of(L"\\/") + 1);
    const std::wstring profile = LocalAppDataFolder();
    return {folder + kFileName, profile.empty()
                                    ? std::wstring()
                                    : profile + L"\\" + kProfileFolder + L"\\" +
                                          HexDigits(Fnv1a(std::wstring_view(PathInCapitals(folder))), 16) + kFileName};
}

SettingsPlaces ClockSettingsPlaces() {
    return SettingsPlacesOf(ExecutablePath());
}

StoredSettings ReadSettings(const SettingsPlaces& places) {
    StoredSettings stored;
    const IniFile beside(places.beside, kSettingsJournalMark);
    if (beside.ReadError() == ERROR_FILE_TOO_LARGE) {
        stored.unusable = TooLarge(places.beside);
        return stored;
    }
    std::optional<IniFile> later; // the profile's file, where it holds the later save
    if (!places.profile.empty() && KindAt(places.profile) != PathKind::Nothing) {
        later.emplace(places.profile, kSettingsJournalMark);
        if (later->ReadError() == ERROR_SUCCESS) {
            stored.profileRead = later->Hash();
        }
        if (!stored.profileRead ||
            beside.ReadString(kSection, kOlderProfileKey, L"") == HexDigits(*stored.profileRead, 16)) {
            later.reset(); // cannot be read, or older than the file beside
        }
    }
    const auto text = [&](const wchar_t* key) {
        return (later && later->ValueExists(kSection, key) ? *later : beside).ReadString(kSection, key, L"");
    };
    // The two rules of persist/StoredTexts.h: the position strictly, each option as the profile functions read it.
    stored.settings.position = PositionFromText(text(kLeftKey), text(kTopKey));
    for (const OptionRow& row : kOptions) {
        if (row.key == nullptr) {
            continue;
        }
        stored.settings[row.option] = OptionFromText(row, text(row.key));
        if (later && later->ValueExists(kSection, row.key)) {
            stored.fromProfile.push_back({row.key, text(row.key)});
        }
    }
    return stored;
}

void SaveSettings(const SettingsPlaces& places, const Settings& now, const StoredSettings& atStart) {
    if (atStart.unusable) {
        return; // said at start: the file stays as it is
    }
    // The file beside as it is now, with what else it holds (a key written by hand, a note), and the profile's later
    // lines over its own.
    IniFile latest(places.beside, kSettingsJournalMark);
    if (latest.ReadError() == ERROR_FILE_TOO_LARGE) {
        throw EIniFileException(TooLarge(places.beside));
    }
    for (const ProfileLine& line : atStart.fromProfile) {
        Say(latest, line.key, line.value);
    }
    Keep(latest, now, atStart.settings);
    if (atStart.profileRead) {
        Say(latest, kOlderProfileKey, HexDigits(*atStart.profileRead, 16));
    } else {
        latest.Remove(kSection, kOlderProfileKey);
    }
    if (latest.WriteTo(places.beside)) {
        // Saved beside, and named older there: the profile's file goes where it can, and so does the name. A link
        // there is not the clock's to delete (under Wine that deletes the file it points to).
        if (atStart.profileRead && KindAt(places.profile) == PathKind::File && DeleteFileW(places.profile.c_str())) {
            latest.Remove(kSection, kOlderProfileKey);
            static_cast<void>(latest.WriteTo(places.beside)); // where it stays, it names a file no longer there
        }
        return;
    }
    if (!IsClosedToTheUser(GetLastError()) || places.profile.empty()) {
        throw EIniFileException(L"Unable to write to " + places.beside);
    }
    latest.Remove(kSection, kOlderProfileKey);
    CreateDirectoryW(places.profile.substr(0, places.profile.find_last_of(L'\\')).c_str(), nullptr);
    if (!latest.WriteTo(places.profile)) {
        throw EIniFileException(L"Unable to write to " + places.beside);
    }
}
