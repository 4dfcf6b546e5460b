#include "persist/Autostart.h"

#include "ImportPatch.h"
#include "WinTest.h"

#include "persist/SettingsFile.h"
#include "platform/win32/ExecutablePath.h"
#include "ui/ClockWindow.h"

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace {

using namespace wintest;

constexpr wchar_t kRunKey[] = L"software\\microsoft\\windows\\currentversion\\Run";

// The executable the clock's code runs in here: this test program.
std::wstring ThisExecutable() {
    return ExecutablePath();
}

void SetRunValue(DWORD type, const void* data, DWORD size) {
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, kRunKey, 0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    RegSetValueExW(key, L"Zeltavik", 0, type, static_cast<const BYTE*>(data), size);
    RegCloseKey(key);
}

void SetRunText(DWORD type, const std::wstring& text) {
    SetRunValue(type, text.c_str(), static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t)));
}

// The type and bytes of the Run key's value as they are, or nothing when it is absent.
std::optional<std::pair<DWORD, std::vector<BYTE>>> RawRunValue() {
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, kRunKey, 0, KEY_READ, &key) != ERROR_SUCCESS) {
        return std::nullopt;
    }
    std::vector<BYTE> data(4096);
    DWORD size = static_cast<DWORD>(data.size());
    DWORD type = 0;
    const LSTATUS status = RegQueryValueExW(key, L"Zeltavik", nullptr, &type, data.data(), &size);
    RegCloseKey(key);
    if (status != ERROR_SUCCESS) {
        return std::nullopt;
    }
    data.resize(size);
    return std::make_pair(type, data);
}

// The data of the Run key's value, or nothing when it is absent.
std::optional<std::wstring> RunValue() {
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, kRunKey, 0, KEY_READ, &key) != ERROR_SUCCESS) {
        return std::nullopt;
    }
    wchar_t data[512] = {};
    DWORD size = sizeof data - sizeof(wchar_t);
    DWORD type = 0;
    const LSTATUS status = RegQueryValueExW(key, L"Zeltavik", nullptr, &type, reinterpret_cast<BYTE*>(data), &size);
    RegCloseKey(key);
    if (status != ERROR_SUCCESS) {
        return std::nullopt;
    }
    EXPECT_EQ(type, static_cast<DWORD>(REG_SZ));
    return std::wstring(data);
}

// Refuses every value write, as a full or damaged registry would; Wine cannot be made to.
LSTATUS WINAPI RegSetValueExWRefused(HKEY, LPCWSTR, DWORD, DWORD, const BYTE*, DWORD) {
    return ERROR_ACCESS_DENIED;
}

// Each test works in a current user of its own; the user's own value (the test bed puts one there, as a clock the
// user runs would) is the same afterwards, byte for byte.
class Autostart : public ::testing::Test {
protected:
    void SetUp() override {
        InitializeApplication();
        usersOwn_ = RawRunValue();
        privateUser_.emplace();
        ASSERT_FALSE(RunValue());
    }
    void TearDown() override {
        privateUser_.reset();
        EXPECT_EQ(RawRunValue(), usersOwn_) << "the user's own autostart value is untouched";
    }

private:
    std::optional<std::pair<DWORD, std::vector<BYTE>>> usersOwn_;
    std::optional<PrivateCurrentUser> privateUser_;
};

TEST_F(Autostart, WrittenAsTheQuotedPathReadBackAndRemoved) {
    EXPECT_EQ(ReadAutostart(ThisExecutable()), std::optional<bool>(false));
    WriteAutostart(true, ThisExecutable());
    EXPECT_EQ(RunValue(), std::optional<std::wstring>(L"\"" + ThisExecutable() + L"\""));
    EXPECT_EQ(ReadAutostart(ThisExecutable()), std::optional<bool>(true));
    WriteAutostart(false, ThisExecutable());
    EXPECT_FALSE(RunValue());
    WriteAutostart(false, ThisExecutable()); // removing a value that is not there is no error
    EXPECT_EQ(ReadAutostart(ThisExecutable()), std::optional<bool>(false));
}

// The item is ticked only for a string whose command names this very file, however its path is spelled; a value of
// another copy of the clock, of a missing file, of nothing, or of another type is not this clock's.
TEST_F(Autostart, OnlyAValueThatNamesThisVeryFileCounts) {
    const std::wstring self = ThisExecutable();
    wchar_t shortPath[MAX_PATH] = {};
    ASSERT_NE(GetShortPathNameW(self.c_str(), shortPath, MAX_PATH), 0u);
    const std::wstring folder = self.substr(0, self.find_last_of(L'\\'));
    ASSERT_TRUE(SetEnvironmentVariableW(L"LUMVAR_TEST_FOLDER", folder.c_str()));
    const std::wstring copy = folder + L"\\a copy of the tests.exe";
    ASSERT_TRUE(CopyFileW(self.c_str(), copy.c_str(), FALSE));
    std::wstring upper = self;
    CharUpperW(upper.data());
    const DWORD number = 5;
    struct Case {
        const char* what;
        DWORD type;
        std::wstring text; // for the string types
        bool ticked;
    };
    const Case cases[] = {
        {"its quoted path", REG_SZ, L"\"" + self + L"\"", true},
        {"its path unquoted, with blanks around it", REG_SZ, L"  " + self + L" ", true},
        {"its path in capitals", REG_SZ, L"\"" + upper + L"\"", true},
        {"its 8.3 path", REG_SZ, shortPath, true},
        {"its path with a switch after the quotes", REG_SZ, L"\"" + self + L"\" /quiet", true},
        {"an expandable string to it", REG_EXPAND_SZ,
         L"\"%LUMVAR_TEST_FOLDER%\\" + self.substr(folder.size() + 1) + L"\"", true},
        {"a copy of it in the same folder", REG_SZ, L"\"" + copy + L"\"", false},
        {"another copy's path, missing here", REG_SZ, L"\"C:\\Elsewhere\\Project1.exe\"", false},
        {"an expandable string to a missing file", REG_EXPAND_SZ, L"%SystemRoot%\\no such clock.exe", false},
        {"an empty string", REG_SZ, L"", false},
        {"an opening quote alone", REG_SZ, L"\"" + self, false},
        {"a number", REG_DWORD, L"", false},
        {"its path as bytes", REG_BINARY, self, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.type == REG_DWORD) {
            SetRunValue(REG_DWORD, &number, sizeof number);
        } else {
            SetRunText(c.type, c.text);
        }
        EXPECT_EQ(ReadAutostart(self), std::optional<bool>(c.ticked));
    }
    DeleteFileW(copy.c_str());
    SetEnvironmentVariableW(L"LUMVAR_TEST_FOLDER", nullptr);
}

constexpr wchar_t kStartupApprovedKey[] =
    L"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\StartupApproved\\Run";
// Windows' list of start-up apps: the first byte even while the start-up is on, odd once the user switched it off
// there, then the time that happened.
enum class Mark { Missing, On, Off };

std::optional<std::vector<BYTE>> StartupApprovedEntry() {
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, kStartupApprovedKey, 0, KEY_READ, &key) != ERROR_SUCCESS) {
        return std::nullopt;
    }
    std::vector<BYTE> data(64);
    DWORD size = static_cast<DWORD>(data.size());
    const LSTATUS status = RegQueryValueExW(key, L"Zeltavik", nullptr, nullptr, data.data(), &size);
    RegCloseKey(key);
    if (status != ERROR_SUCCESS) {
        return std::nullopt;
    }
    data.resize(size);
    return data;
}

std::vector<BYTE> MarkBytes(Mark mark) {
    std::vector<BYTE> bytes{mark == Mark::On ? BYTE{0x02} : BYTE{0x03}, 0, 0, 0};
    const std::vector<BYTE> switchedAt{0x50, 0x3c, 0x2d, 0x1a, 0x9b, 0x6f, 0xdb, 0x01}; // a FILETIME
    if (mark == Mark::Off) {
        bytes.insert(bytes.end(), switchedAt.begin(), switchedAt.end());
    } else {
        bytes.resize(12);
    }
    return bytes;
}

void Arrange(bool runValue, Mark mark) {
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, kRunKey, 0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    const std::wstring path = L"\"" + ThisExecutable() + L"\"";
    if (runValue) {
        RegSetValueExW(key, L"Zeltavik", 0, REG_SZ, reinterpret_cast<const BYTE*>(path.c_str()),
                       static_cast<DWORD>((path.size() + 1) * sizeof(wchar_t)));
    } else {
        RegDeleteValueW(key, L"Zeltavik");
    }
    RegCloseKey(key);
    // Under the private user's volatile key, whose keys must be volatile too.
    ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, kStartupApprovedKey, 0, nullptr, REG_OPTION_VOLATILE, KEY_WRITE,
                              nullptr, &key, nullptr),
              ERROR_SUCCESS);
    if (mark == Mark::Missing) {
        RegDeleteValueW(key, L"Zeltavik");
    } else {
        const std::vector<BYTE> bytes = MarkBytes(mark);
        RegSetValueExW(key, L"Zeltavik", 0, REG_BINARY, bytes.data(), static_cast<DWORD>(bytes.size()));
    }
    RegCloseKey(key);
}

// The item tells whether Windows will start the clock: ticked only while the Run value is there and Windows' list does
// not mark it off. A close ticked writes the value and takes an off mark away (Windows' own on mark stays); a close
// unticked leaves neither the value nor the clock's entry in the list.
TEST_F(Autostart, TheItemFollowsWindowsStartUpListAndEachCloseLeavesTheRegistryAsWindowsWillStartIt) {
    struct Case {
        bool runValue;
        Mark mark;
        bool ticked;
        const char* what;
    };
    const Case cases[] = {
        {false, Mark::Missing, false, "no value"},
        {false, Mark::On, false, "no value, a mark left on"},
        {false, Mark::Off, false, "no value, a mark left off"},
        {true, Mark::Missing, true, "a value the list never touched"},
        {true, Mark::On, true, "a value the list says on"},
        {true, Mark::Off, false, "a value the user switched off in the list"},
    };
    const std::wstring quoted = L"\"" + ThisExecutable() + L"\"";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Arrange(c.runValue, c.mark);
        {
            ClockWindow clock; // reads the registry as it starts
            EXPECT_EQ(IsTicked(clock.Handle(), {L"Автозагрузка з Windows"}), c.ticked);
        }
        WriteAutostart(true, ThisExecutable()); // closed ticked
        EXPECT_EQ(RunValue(), std::optional<std::wstring>(quoted));
        EXPECT_EQ(StartupApprovedEntry(), c.mark == Mark::On ? std::optional(MarkBytes(Mark::On)) : std::nullopt);
        EXPECT_EQ(ReadAutostart(ThisExecutable()), std::optional<bool>(true)) << "Windows starts it again";

        Arrange(c.runValue, c.mark);
        WriteAutostart(false, ThisExecutable()); // closed unticked
        EXPECT_FALSE(RunValue());
        EXPECT_FALSE(StartupApprovedEntry());
        EXPECT_EQ(ReadAutostart(ThisExecutable()), std::optional<bool>(false));
    }
    DeleteFileW(ClockSettingsPlaces().beside.c_str());
}

// Whatever the menu shows chosen when the clock closes, it shows chosen when it starts again: every choice switched
// over and back, and every value of each submenu, as the menu Windows holds offers them. A value the settings cannot
// keep, or keep under its own number, would come back as another.
TEST_F(Autostart, WhatTheMenuShowsChosenAtACloseItShowsChosenAtTheNextStart) {
    const std::wstring settingsFile = ClockSettingsPlaces().beside;
    DeleteFileW(settingsFile.c_str());
    std::vector<std::wstring> choices;
    std::vector<std::pair<std::wstring, std::vector<std::wstring>>> submenus;
    std::vector<std::wstring> atFirst; // ticked as a first start shows them
    {
        ClockWindow clock;
        clock.Show();
        atFirst = TickedInMenu(clock.Handle());
        for (const HeldMenuItem& item : MenuAsShown(clock.Handle())) {
            if (item.submenu != nullptr) {
                submenus.emplace_back(item.text, std::vector<std::wstring>());
                for (const HeldMenuItem& value : MenuAsShown(clock.Handle(), item.text.c_str())) {
                    submenus.back().second.push_back(value.text);
                }
            } else if ((item.type & MFT_SEPARATOR) == 0 && (item.state & (MFS_DISABLED | MFS_DEFAULT)) == 0) {
                choices.push_back(item.text); // a choice: neither the default action nor the credits
            }
        }
    }
    ASSERT_FALSE(choices.empty()) << "the walk found the choices";
    ASSERT_FALSE(submenus.empty()) << "and the submenus";
    const auto ticked = [](const std::vector<std::wstring>& shown, const std::wstring& text) {
        return std::find(shown.begin(), shown.end(), text) != shown.end();
    };
    // Round 0 switches every choice over, round 1 back; each round chooses the next value of each submenu.
    for (size_t round = 0; round < 4; ++round) {
        SCOPED_TRACE(testing::Message() << "round " << round);
        std::vector<std::wstring> shown;
        {
            ClockWindow clock;
            clock.Show();
            for (const std::wstring& choice : round < 2 ? choices : std::vector<std::wstring>{}) {
                ASSERT_TRUE(ChooseFromMenu(clock.Handle(), {choice.c_str()}));
            }
            for (const auto& [submenu, values] : submenus) {
                ASSERT_TRUE(ChooseFromMenu(clock.Handle(), {submenu.c_str(), values[round % values.size()].c_str()}));
            }
            shown = TickedInMenu(clock.Handle());
            SendMessageW(clock.Handle(), WM_CLOSE, 0, 0);
            ASSERT_EQ(clock.Handle(), nullptr) << "closed, its settings saved";
            MSG quit;
            while (PeekMessageW(&quit, nullptr, 0, 0, PM_REMOVE)) {
            } // the quit the window posted as it went
        }
        for (const std::wstring& choice : choices) {
            EXPECT_EQ(ticked(shown, choice), ticked(atFirst, choice) != (round == 0)) << "switched over, then back";
        }
        for (const auto& [submenu, values] : submenus) {
            EXPECT_TRUE(ticked(shown, submenu + L" > " + values[round % values.size()])) << "shown chosen at the close";
        }
        ClockWindow again;
        again.Show();
        EXPECT_EQ(TickedInMenu(again.Handle()), shown);
    }
    WriteAutostart(false, ThisExecutable());
    DeleteFileW(settingsFile.c_str());
}

// What the clock's code asks of Windows for its persistence, in order, through stand-ins in the test program's
// imports that note each step and let it through: the settings file read, the window made, the Run key read; at a
// close, the Run value written, the settings file saved. A step noted again right after itself is noted once.
class PersistenceSteps {
public:
    PersistenceSteps()
        : createFile_("CreateFileW", reinterpret_cast<void*>(&NoteAndCreateFile)),
          createWindow_("CreateWindowExW", reinterpret_cast<void*>(&NoteAndCreateWindow)),
          openKey_("RegOpenKeyExW", reinterpret_cast<void*>(&NoteAndOpenKey)),
          setValue_("RegSetValueExW", reinterpret_cast<void*>(&NoteAndSetValue)),
          moveFile_("MoveFileExW", reinterpret_cast<void*>(&NoteAndMoveFile)) {
        Current() = this;
    }
    ~PersistenceSteps() { Current() = nullptr; }
    PersistenceSteps(const PersistenceSteps&) = delete;
    PersistenceSteps& operator=(const PersistenceSteps&) = delete;

    std::vector<std::string> steps;

private:
    static PersistenceSteps*& Current() {
        static PersistenceSteps* current = nullptr;
        return current;
    }
    static void Note(const char* step) {
        if (Current()->steps.empty() || Current()->steps.back() != step) {
            Current()->steps.push_back(step);
        }
    }
    static bool EndsWith(const wchar_t* text, const wchar_t* end) {
        const std::wstring whole = text != nullptr ? text : L"";
        const std::wstring tail = end;
        return whole.size() >= tail.size() && _wcsicmp(whole.c_str() + whole.size() - tail.size(), end) == 0;
    }
    static HANDLE WINAPI NoteAndCreateFile(LPCWSTR name, DWORD access, DWORD share, LPSECURITY_ATTRIBUTES security,
                                           DWORD disposition, DWORD flags, HANDLE from) {
        if (EndsWith(name, L"\\.INI") && (access & GENERIC_READ) != 0) {
            Note("settings file read");
        }
        return Current()->createFile_.Original<decltype(&CreateFileW)>()(name, access, share, security, disposition,
                                                                         flags, from);
    }
    static HWND WINAPI NoteAndCreateWindow(DWORD exStyle, LPCWSTR className, LPCWSTR title, DWORD style, int x, int y,
                                           int width, int height, HWND parent, HMENU menu, HINSTANCE instance,
                                           LPVOID param) {
        if (title != nullptr && std::wstring(title) == L"Годинник") {
            Note("window made");
        }
        return Current()->createWindow_.Original<decltype(&CreateWindowExW)>()(
            exStyle, className, title, style, x, y, width, height, parent, menu, instance, param);
    }
    static LSTATUS WINAPI NoteAndOpenKey(HKEY root, LPCWSTR path, DWORD options, REGSAM access, PHKEY key) {
        if (EndsWith(path, L"currentversion\\Run") && !EndsWith(path, L"StartupApproved\\Run")) {
            Note("Run key read");
        }
        return Current()->openKey_.Original<decltype(&RegOpenKeyExW)>()(root, path, options, access, key);
    }
    static LSTATUS WINAPI NoteAndSetValue(HKEY key, LPCWSTR name, DWORD reserved, DWORD type, const BYTE* data,
                                          DWORD size) {
        if (name != nullptr && std::wstring(name) == L"Zeltavik") {
            Note("Run value written");
        }
        return Current()->setValue_.Original<decltype(&RegSetValueExW)>()(key, name, reserved, type, data, size);
    }
    static BOOL WINAPI NoteAndMoveFile(LPCWSTR from, LPCWSTR to, DWORD flags) {
        if (EndsWith(to, L"\\.INI")) {
            Note("settings file saved");
        }
        return Current()->moveFile_.Original<decltype(&MoveFileExW)>()(from, to, flags);
    }

    ImportPatch createFile_;
    ImportPatch createWindow_;
    ImportPatch openKey_;
    ImportPatch setValue_;
    ImportPatch moveFile_;
};

// The persistence work in its order: at start the settings file before the window, the Run key once the window is
// made; at a close, the Run value before the settings file.
TEST_F(Autostart, ThePersistenceWorkInItsOrder) {
    const std::wstring settingsFile = ClockSettingsPlaces().beside;
    DeleteFileW(settingsFile.c_str());
    PersistenceSteps order;
    {
        ClockWindow clock;
        clock.Show();
        EXPECT_EQ(order.steps, (std::vector<std::string>{"settings file read", "window made", "Run key read"}));
        order.steps.clear();
        ASSERT_TRUE(ChooseFromMenu(clock.Handle(), {L"Автозагрузка з Windows"}));
        SendMessageW(clock.Handle(), WM_CLOSE, 0, 0);
        ASSERT_EQ(clock.Handle(), nullptr) << "closed";
        MSG quit;
        while (PeekMessageW(&quit, nullptr, 0, 0, PM_REMOVE)) {
        } // the quit the window posted as it went
    }
    std::vector<std::string> atClose;
    for (const std::string& step : order.steps) {
        if (step == "Run value written" || step == "settings file saved") {
            atClose.push_back(step);
        }
    }
    EXPECT_EQ(atClose, (std::vector<std::string>{"Run value written", "settings file saved"}));
    WriteAutostart(false, ThisExecutable());
    DeleteFileW(settingsFile.c_str());
}

// The clock writes its autostart choice as it closes: refused, the close is reported and the clock stays open; once
// unchecked, the next close deletes the value instead of writing it, and the clock goes.
TEST_F(Autostart, AFailedWriteAtCloseIsReportedAndTheWindowStaysOpenUntilUnchecked) {
    ImportPatch refuse("RegSetValueExW", reinterpret_cast<void*>(&RegSetValueExWRefused));
    ASSERT_TRUE(refuse.Found());
    ClockWindow clock;
    clock.Show();
    const HWND window = clock.Handle();
    ASSERT_TRUE(ChooseFromMenu(window, {L"Автозагрузка з Windows"})); // ticked
    FailedCloseScript script(window, [&] { EXPECT_TRUE(ChooseFromMenu(window, {L"Автозагрузка з Windows"})); });
    const Every steps(50, [&] { script.Step(); });
    Deadline deadline(15000);
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        DispatchMessageW(&message);
    }

    ASSERT_FALSE(deadline.Expired());
    EXPECT_EQ(script.boxText, L"Failed to set data for 'Zeltavik'") << "a quote is punctuation: no full stop added";
    EXPECT_TRUE(script.openAfterFailedClose);
    EXPECT_FALSE(IsWindow(window)) << "the second close ends the clock";
    EXPECT_FALSE(RunValue());
    DeleteFileW(ClockSettingsPlaces().beside.c_str()); // the position the closes wrote beside this program
}

} // namespace
