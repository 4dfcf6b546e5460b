// The settings file is put in place whole or not at all: each step of the save made to fail in turn (through this
// program's imports of the calls) leaves the old file and says "Unable to write to" it; a file another
// program holds for a moment is waited for; hidden, read-only and hard-linked files are each treated as Windows users
// expect.
#include "persist/SettingsFile.h"

#include "ImportPatch.h"

#include "platform/core/Exceptions.h"
#include "platform/core/Journal.h"
#include "platform/win32/IniFile.h"
#include "platform/win32/UserFolders.h"
#include "platform/win32/WholeFile.h"

#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

std::wstring TestFolder() {
    wchar_t temp[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, temp);
    const std::wstring folder = std::wstring(temp) + L"settings-file-" + std::to_wstring(GetCurrentProcessId());
    CreateDirectoryW(folder.c_str(), nullptr);
    return folder + L"\\";
}

void Store(const std::wstring& path, const std::string& bytes) {
    SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
    HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    DWORD written = 0;
    WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    CloseHandle(file);
}

// The file's bytes, or "(none)" when there is no such file.
std::string Load(const std::wstring& path) {
    HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return "(none)";
    }
    std::string bytes;
    char part[1 << 16];
    DWORD read = 0;
    while (ReadFile(file, part, sizeof part, &read, nullptr) && read > 0) {
        bytes.append(part, read);
    }
    CloseHandle(file);
    return bytes;
}

// The mark of a journal as the clock's builds write it, spelled out: one written by an earlier build is finished too.
constexpr std::string_view kJournalMark = "Lumvar clock journal 2\n";

const std::string kOld =
    "; mine\r\n[Form1]\r\n\xC7 \xEB\xB3\xE2\xE0 =10\r\n\xC7 \xE3\xEE\xF0\xE8 =20\r\n[Other]\r\nkeep=1\r\n";
const std::string kNew =
    "; mine\r\n[Form1]\r\n\xC7 \xEB\xB3\xE2\xE0 =-1\r\n\xC7 \xE3\xEE\xF0\xE8 =300\r\n[Other]\r\nkeep=1\r\n";

// Reads the settings and saves a position the way the clock does at start and close, the options as read (so not
// written): the error it raises, or "no error".
std::wstring SaveAt(const SettingsPlaces& places, int left, int top) {
    try {
        const StoredSettings read = ReadSettings(places);
        Settings now = read.settings;
        now.position = StoredPosition{left, top};
        SaveSettings(places, now, read);
    } catch (const EIniFileException& error) {
        return error.Message();
    }
    return L"no error";
}

// The same with no profile to turn to, at -1, 300.
std::wstring SavePosition(const std::wstring& path) {
    return SaveAt({path, L""}, -1, 300);
}

class SettingsFile : public ::testing::Test {
protected:
    void SetUp() override {
        path_ = folder_ + L"settings.ini";
        Store(path_, kOld);
        DeleteFileW((path_ + L".new").c_str());
    }
    void TearDown() override {
        SetFileAttributesW(path_.c_str(), FILE_ATTRIBUTE_NORMAL);
        DeleteFileW(path_.c_str());
        DeleteFileW((path_ + L".new").c_str());
    }
    std::wstring Failure() const { return L"Unable to write to " + path_; }

    const std::wstring folder_ = TestFolder();
    std::wstring path_;
};

// Stand-ins that fail as Windows does. Only writes to files on the disk fail: the test's own output goes on.
BOOL WINAPI WriteFileOnFullDisk(HANDLE file, LPCVOID data, DWORD size, LPDWORD written, LPOVERLAPPED overlapped) {
    if (GetFileType(file) == FILE_TYPE_DISK) {
        SetLastError(ERROR_DISK_FULL);
        return FALSE;
    }
    return LookupPatch::Real<decltype(&WriteFile)>(L"kernel32.dll", "WriteFile")(file, data, size, written, overlapped);
}

BOOL WINAPI FlushFileBuffersFailing(HANDLE) {
    SetLastError(ERROR_IO_DEVICE);
    return FALSE;
}

// As when another program holds the old file open without letting it be deleted.
BOOL WINAPI MoveFileExWOldFileHeld(LPCWSTR, LPCWSTR, DWORD) {
    SetLastError(ERROR_SHARING_VIOLATION);
    return FALSE;
}

// Read-only files as Windows treats them, which Wine run as root does not: neither deleted nor written over. And a file
// of one name refused for writing where it stands, as the save written over in place would open it (by whatever form
// of its path).
bool IsReadOnly(LPCWSTR name) {
    const DWORD attributes = GetFileAttributesW(name);
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY);
}
BOOL WINAPI DeleteFileWAsWindows(LPCWSTR name) {
    if (IsReadOnly(name)) {
        SetLastError(ERROR_ACCESS_DENIED);
        return FALSE;
    }
    return LookupPatch::Real<decltype(&DeleteFileW)>(L"kernel32.dll", "DeleteFileW")(name);
}
std::wstring writeRefused;
HANDLE WINAPI CreateFileWNotTheFileForWriting(LPCWSTR name, DWORD access, DWORD share, LPSECURITY_ATTRIBUTES security,
                                              DWORD disposition, DWORD flags, HANDLE templateFile) {
    const size_t length = lstrlenW(name);
    const bool refused =
        length >= writeRefused.size() && lstrcmpiW(name + length - writeRefused.size(), writeRefused.c_str()) == 0;
    if ((access & GENERIC_WRITE) && ((disposition == OPEN_EXISTING && refused) ||
                                     (disposition != OPEN_EXISTING && disposition != CREATE_NEW && IsReadOnly(name)))) {
        SetLastError(ERROR_ACCESS_DENIED);
        return INVALID_HANDLE_VALUE;
    }
    return LookupPatch::Real<decltype(&CreateFileW)>(L"kernel32.dll", "CreateFileW")(name, access, share, security,
                                                                                     disposition, flags, templateFile);
}

TEST_F(SettingsFile, EachFailingStepOfTheSaveLeavesTheOldFileAndReportsUnableToWrite) {
    struct Case {
        const char* call;
        void* standIn;
        bool heldForWriting; // and the file cannot be opened for writing where it stands either
    };
    const Case cases[] = {
        {"WriteFile", reinterpret_cast<void*>(&WriteFileOnFullDisk), false},
        {"FlushFileBuffers", reinterpret_cast<void*>(&FlushFileBuffersFailing), false},
        {"MoveFileExW", reinterpret_cast<void*>(&MoveFileExWOldFileHeld), true}, // held past the time waited
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.call);
        Store(path_, kOld);
        {
            ImportPatch fail(c.call, c.standIn);
            ImportPatch noInPlace("CreateFileW", reinterpret_cast<void*>(&CreateFileWNotTheFileForWriting));
            ASSERT_TRUE(fail.Found());
            writeRefused = c.heldForWriting ? L"\\settings.ini" : L"";
            EXPECT_EQ(SavePosition(path_), Failure());
            writeRefused.clear();
        }
        EXPECT_EQ(Load(path_), kOld);
        EXPECT_EQ(Load(path_ + L".new"), "(none)") << "nothing left beside it";
        EXPECT_EQ(Load(path_ + L".journal"), "(none)");
    }
    EXPECT_EQ(SavePosition(path_), L"no error") << "once Windows lets it";
    EXPECT_EQ(Load(path_), kNew);
}

// Another program keeps the file open and will not let it be replaced (an editor, a sync client), but lets it be
// written: the save writes it in place, through its journal, which goes once the file is written.
TEST_F(SettingsFile, AFileThatCannotBeReplacedIsWrittenInPlace) {
    Store(path_, kOld);
    {
        ImportPatch held("MoveFileExW", reinterpret_cast<void*>(&MoveFileExWOldFileHeld));
        ASSERT_TRUE(held.Found());
        EXPECT_EQ(SavePosition(path_), L"no error");
    }
    EXPECT_EQ(Load(path_), kNew);
    EXPECT_EQ(Load(path_ + L".new"), "(none)");
    EXPECT_EQ(Load(path_ + L".journal"), "(none)");
}

// A save written in place and cut short: a whole journal beside the file is finished by the next read, which reads the
// new text, where the file is what that save left; a journal cut short itself, one that is no journal, and one of a
// text the file no longer holds (saved whole since, or edited by its user) are cleared away and the file read as it is.
TEST_F(SettingsFile, ASaveCutShortInPlaceIsFinishedFromItsJournalByTheNextRead) {
    const std::string mixed = kNew.substr(0, 20) + kOld.substr(20);
    const std::string journal = JournalOf(kJournalMark, {kOld, kNew});
    const std::string edited = kOld + "; mine too\r\n";
    struct Case {
        const char* what;
        std::string file;
        std::string journal;
        std::string read;
    };
    const Case cases[] = {
        {"cut short in the middle of the write in place", mixed, journal, kNew},
        {"cut short before the write in place", kOld, journal, kNew},
        {"cut short while the journal was written", kOld, journal.substr(0, journal.size() - 3), kOld},
        {"a journal left as the write in place ended", kNew, journal, kNew},
        {"something else at the journal's name", kOld, "not a journal", kOld},
        {"a journal of a text the file no longer holds", edited, journal, edited},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Store(path_, c.file);
        Store(path_ + L".journal", c.journal);
        EXPECT_EQ(ReadWholeFile(path_, kSettingsJournalMark), c.read);
        EXPECT_EQ(Load(path_), c.read);
        EXPECT_EQ(Load(path_ + L".journal"), "(none)");
    }
}

// A whole journal beside no file (the file since deleted): the read that finds no file removes it, so that it is never
// written over the text a later save makes.
TEST_F(SettingsFile, AJournalBesideNoFileIsRemovedAndNeverWrittenOverALaterSave) {
    DeleteFileW(path_.c_str());
    Store(path_ + L".journal", JournalOf(kJournalMark, {kNew, kOld}));
    EXPECT_EQ(ReadWholeFile(path_, kSettingsJournalMark), std::string());
    EXPECT_EQ(Load(path_ + L".journal"), "(none)");
    EXPECT_EQ(SavePosition(path_), L"no error");
    EXPECT_EQ(ReadWholeFile(path_, kSettingsJournalMark),
              "[Form1]\r\n\xC7 \xEB\xB3\xE2\xE0 =-1\r\n\xC7 \xE3\xEE\xF0\xE8 =300\r\n");
}

// A file with no file of that name yet: made whole under its own name.
TEST_F(SettingsFile, AFirstSaveMakesTheFileWhole) {
    DeleteFileW(path_.c_str());
    EXPECT_EQ(SavePosition(path_), L"no error");
    EXPECT_EQ(Load(path_), "[Form1]\r\n\xC7 \xEB\xB3\xE2\xE0 =-1\r\n\xC7 \xE3\xEE\xF0\xE8 =300\r\n");
    EXPECT_EQ(Load(path_ + L".new"), "(none)");
}

// A save cut short leaves its new file behind; one left read-only (copied back from a backup, say) is cleared away too,
// and the file is still replaced whole rather than written over in place.
TEST_F(SettingsFile, AReadOnlyNewFileLeftByASaveCutShortIsClearedAndTheFileReplacedWhole) {
    Store(path_ + L".new", "left over");
    ASSERT_TRUE(SetFileAttributesW((path_ + L".new").c_str(), FILE_ATTRIBUTE_READONLY));
    {
        // Written over in place, the save would open the file itself for writing: refused here, to tell the two apart.
        ImportPatch noInPlace("CreateFileW", reinterpret_cast<void*>(&CreateFileWNotTheFileForWriting));
        ImportPatch deleteAsWindows("DeleteFileW", reinterpret_cast<void*>(&DeleteFileWAsWindows));
        ASSERT_TRUE(noInPlace.Found());
        ASSERT_TRUE(deleteAsWindows.Found());
        writeRefused = L"\\settings.ini";
        EXPECT_EQ(SavePosition(path_), L"no error");
        writeRefused.clear();
    }
    EXPECT_EQ(Load(path_), kNew);
    EXPECT_EQ(Load(path_ + L".new"), "(none)");
}

// The lock of another program is let go while the clock waits: on the first pause of its wait.
HANDLE heldFile = INVALID_HANDLE_VALUE;
int pauses = 0;
VOID WINAPI SleepLettingGo(DWORD milliseconds) {
    ++pauses;
    if (heldFile != INVALID_HANDLE_VALUE) {
        CloseHandle(heldFile);
        heldFile = INVALID_HANDLE_VALUE;
    }
    LookupPatch::Real<decltype(&Sleep)>(L"kernel32.dll", "Sleep")(milliseconds);
}

TEST_F(SettingsFile, AFileHeldForAMomentByAnotherProgramIsReadAndWrittenOnceLetGo) {
    for (const bool writing : {false, true}) {
        SCOPED_TRACE(writing ? "writing" : "reading");
        Store(path_, kOld);
        std::optional<IniFile> ini;
        if (writing) {
            ini.emplace(path_, kSettingsJournalMark);
        }
        heldFile = CreateFileW(path_.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                               FILE_ATTRIBUTE_NORMAL, nullptr); // no sharing at all
        ASSERT_NE(heldFile, INVALID_HANDLE_VALUE);
        pauses = 0;
        ImportPatch pause("Sleep", reinterpret_cast<void*>(&SleepLettingGo));
        ASSERT_TRUE(pause.Found());
        if (writing) {
            ini->WriteInteger(L"Form1", L"З ліва ", -1);
            ini->WriteInteger(L"Form1", L"З гори ", 300);
            EXPECT_TRUE(ini->WriteTo(path_));
            EXPECT_EQ(Load(path_), kNew);
        } else {
            EXPECT_EQ(IniFile(path_, kSettingsJournalMark).ReadInteger(L"Form1", L"З гори ", 0), 20);
        }
        EXPECT_GE(pauses, 1) << "the file was held when first tried";
        if (heldFile != INVALID_HANDLE_VALUE) {
            CloseHandle(heldFile);
            heldFile = INVALID_HANDLE_VALUE;
        }
    }
}

TEST_F(SettingsFile, AHiddenFileIsSavedAndStaysHidden) {
    ASSERT_TRUE(SetFileAttributesW(path_.c_str(), FILE_ATTRIBUTE_HIDDEN));
    EXPECT_EQ(SavePosition(path_), L"no error");
    EXPECT_EQ(Load(path_), kNew);
    EXPECT_TRUE(GetFileAttributesW(path_.c_str()) & FILE_ATTRIBUTE_HIDDEN);
}

TEST_F(SettingsFile, AReadOnlyFileIsNotWritten) {
    ASSERT_TRUE(SetFileAttributesW(path_.c_str(), FILE_ATTRIBUTE_READONLY));
    EXPECT_EQ(SavePosition(path_), Failure());
    EXPECT_EQ(Load(path_), kOld);
    EXPECT_EQ(Load(path_ + L".new"), "(none)");
}

TEST_F(SettingsFile, AFileWithOtherHardLinksIsWrittenInPlaceSoEveryNameSeesIt) {
    const std::wstring other = folder_ + L"other name.ini";
    DeleteFileW(other.c_str());
    ASSERT_TRUE(CreateHardLinkW(other.c_str(), path_.c_str(), nullptr));
    EXPECT_EQ(SavePosition(path_), L"no error");
    EXPECT_EQ(Load(path_), kNew);
    EXPECT_EQ(Load(other), kNew);
    // Written over only where it differs: a text that grows, one that shrinks, one changed in the middle, the same.
    const std::pair<std::string, std::string> changes[] = {
        {"[Form1]\r\na=1\r\n", "[Form1]\r\na=100\r\nb=2\r\n"},
        {"[Form1]\r\na=100\r\nb=2\r\n", "[Form1]\r\na=1\r\n"},
        {"[Form1]\r\na=123\r\nb=2\r\n", "[Form1]\r\na=456\r\nb=2\r\n"},
        {"same\r\n", "same\r\n"},
    };
    for (const auto& [before, after] : changes) {
        SCOPED_TRACE(after);
        Store(path_, before);
        EXPECT_TRUE(ReplaceWholeFile(path_, after, kSettingsJournalMark));
        EXPECT_EQ(Load(path_), after);
        EXPECT_EQ(Load(other), after);
    }
    DeleteFileW(other.c_str());
}

// A folder where the file may be changed but no new file made in it.
HANDLE WINAPI CreateFileWWithoutNewFiles(LPCWSTR name, DWORD access, DWORD share, LPSECURITY_ATTRIBUTES security,
                                         DWORD disposition, DWORD flags, HANDLE templateFile) {
    if (disposition != OPEN_EXISTING) {
        SetLastError(ERROR_ACCESS_DENIED);
        return INVALID_HANDLE_VALUE;
    }
    return LookupPatch::Real<decltype(&CreateFileW)>(L"kernel32.dll", "CreateFileW")(name, access, share, security,
                                                                                     disposition, flags, templateFile);
}

TEST_F(SettingsFile, InAFolderThatTakesNoNewFilesTheFileIsWrittenInPlace) {
    ASSERT_TRUE(SetFileAttributesW(path_.c_str(), FILE_ATTRIBUTE_HIDDEN));
    {
        ImportPatch noNewFiles("CreateFileW", reinterpret_cast<void*>(&CreateFileWWithoutNewFiles));
        ASSERT_TRUE(noNewFiles.Found());
        EXPECT_EQ(SavePosition(path_), L"no error");
        EXPECT_EQ(Load(path_), kNew);
        EXPECT_TRUE(GetFileAttributesW(path_.c_str()) & FILE_ATTRIBUTE_HIDDEN);
        SetFileAttributesW(path_.c_str(), FILE_ATTRIBUTE_NORMAL);
        DeleteFileW(path_.c_str());
        EXPECT_EQ(SavePosition(path_), Failure()) << "without the file, nothing can be written";
    }
    Store(path_, kOld);
    EXPECT_EQ(SavePosition(path_), L"no error") << "once new files may be made";
    EXPECT_EQ(Load(path_), kNew);
}

// Where the settings live: the file beside the executable, or, for a folder closed to the user, one of the profile's,
// named after the folder however its path is spelled.
TEST(SettingsPlaces, BesideTheExecutableOrInTheProfileOneFileForEachFolder) {
    const std::wstring bedsOwn = LocalAppDataFolder();
    struct PutBack {
        const std::wstring& value;
        ~PutBack() { SetEnvironmentVariableW(L"LOCALAPPDATA", value.c_str()); }
    } putBack{bedsOwn};
    ASSERT_TRUE(SetEnvironmentVariableW(L"LOCALAPPDATA", L"Q:\\Users\\ти\\AppData\\Local"));
    const SettingsPlaces places = SettingsPlacesOf(L"C:\\Program Files\\Годинник\\Project1.exe");
    EXPECT_EQ(places.beside, L"C:\\Program Files\\Годинник\\.INI");
    const std::wstring folder = L"Q:\\Users\\ти\\AppData\\Local\\Час - Лумвар\\";
    ASSERT_GT(places.profile.size(), folder.size());
    EXPECT_EQ(places.profile.substr(0, folder.size()), folder);
    const std::wstring name = places.profile.substr(folder.size());
    EXPECT_EQ(name.size(), 16u + 4u) << "16 hexadecimal digits and .INI";
    EXPECT_EQ(name.find_first_not_of(L"0123456789abcdef"), 16u);
    EXPECT_EQ(SettingsPlacesOf(L"c:\\PROGRAM FILES\\годинник\\Project1.exe").profile, places.profile)
        << "the same folder, spelled otherwise";
    EXPECT_EQ(SettingsPlacesOf(L"C:\\Program Files\\Годинник\\Other.exe").profile, places.profile)
        << "named after the folder, not the executable";
    EXPECT_NE(SettingsPlacesOf(L"C:\\Program Files\\Годинник 2\\Project1.exe").profile, places.profile)
        << "another folder keeps a place of its own";

    // A program started without the variable in its environment asks the shell for the folder it names.
    ASSERT_TRUE(SetEnvironmentVariableW(L"LOCALAPPDATA", nullptr));
    EXPECT_EQ(LocalAppDataFolder(), bedsOwn);
}

class SettingsPlacesFiles : public ::testing::Test {
protected:
    void SetUp() override {
        places_ = {folder_ + L".INI", folder_ + L"profile\\0123456789abcdef.INI"};
        TearDown();
    }
    void TearDown() override {
        for (const std::wstring& path : {places_.beside, places_.profile}) {
            SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
            DeleteFileW(path.c_str());
        }
        RemoveDirectoryW(places_.profile.c_str());
        RemoveDirectoryW((folder_ + L"profile").c_str());
    }
    static std::wstring SaveMoved(const SettingsPlaces& places) { return SaveAt(places, 320, 210); }
    // The stored left the clock starts at, or -1 where none is stored.
    int LeftAtStart() const {
        const std::optional<StoredPosition> position = ReadSettings(places_).settings.position;
        return position ? position->left : -1;
    }

    const std::wstring folder_ = TestFolder();
    SettingsPlaces places_;
};

const std::string kLeftTop = "\xC7 \xEB\xB3\xE2\xE0 =320\r\n\xC7 \xE3\xEE\xF0\xE8 =210\r\n";
const std::string kOlderLeftTop = "\xC7 \xEB\xB3\xE2\xE0 =300\r\n\xC7 \xE3\xEE\xF0\xE8 =200\r\n"; // at 300, 200
const std::string kSizeKey = "\xD0\xEE\xE7\xEC\xB3\xF0"; // "Розмір" in Windows-1251

TEST_F(SettingsPlacesFiles, AFileBesideThatCannotBeWrittenLeavesTheSaveToTheProfileWhoseFileIsReadFirst) {
    Store(places_.beside, "; beside\r\n[Form1]\r\n" + kSizeKey + "=125\r\n");
    ASSERT_TRUE(SetFileAttributesW(places_.beside.c_str(), FILE_ATTRIBUTE_READONLY));
    EXPECT_EQ(ReadSettings(places_).settings[Option::Size], 125);
    EXPECT_EQ(SaveMoved(places_), L"no error");
    EXPECT_EQ(Load(places_.beside), "; beside\r\n[Form1]\r\n" + kSizeKey + "=125\r\n") << "left as it was";
    EXPECT_EQ(Load(places_.profile), "; beside\r\n[Form1]\r\n" + kSizeKey + "=125\r\n" + kLeftTop)
        << "begun from the file beside, its folder made";

    Store(places_.profile, "; profile\r\n[Form1]\r\n" + kSizeKey + "=200\r\n");
    EXPECT_EQ(ReadSettings(places_).settings[Option::Size], 200) << "the profile's file holds the later save";

    ASSERT_TRUE(SetFileAttributesW(places_.beside.c_str(), FILE_ATTRIBUTE_NORMAL));
    EXPECT_EQ(SaveMoved(places_), L"no error");
    EXPECT_EQ(Load(places_.beside), "; beside\r\n[Form1]\r\n" + kSizeKey + "=200\r\n" + kLeftTop)
        << "the later file's lines of the clock's own, saved beside the executable once it can be, in the text there";
    EXPECT_EQ(Load(places_.profile), "(none)") << "and the older one gone";
}

// The user adds lines to the file beside the executable while the profile's file holds the clock's last save: the
// place and choices of that save, and the user's lines as they are beside the executable now, are both kept.
TEST_F(SettingsPlacesFiles, LinesAddedBesideWhileTheProfilesFileHoldsTheLaterSaveAreKept) {
    CreateDirectoryW((folder_ + L"profile").c_str(), nullptr);
    Store(places_.profile, "; beside\r\n[Form1]\r\n" + kSizeKey + "=200\r\n" + kLeftTop);
    const std::string mine = "mine=1\r\n";
    const std::string section = "[Mine]\r\nnote=added after the clock saved in the profile\r\n";
    Store(places_.beside, "; beside\r\n[Form1]\r\n" + kOlderLeftTop + mine + section);
    const StoredSettings read = ReadSettings(places_);
    ASSERT_TRUE(read.settings.position);
    EXPECT_EQ(read.settings.position->left, 320);
    EXPECT_EQ(read.settings[Option::Size], 200);
    EXPECT_EQ(SaveMoved(places_), L"no error");
    EXPECT_EQ(Load(places_.beside), "; beside\r\n[Form1]\r\n" + kLeftTop + mine + kSizeKey + "=200\r\n" + section);
    EXPECT_EQ(Load(places_.profile), "(none)");
}

// A profile's file that cannot be removed once the clock saves beside the executable again (read-only here; held by
// another program without delete sharing end to end): the later save is the one read, however often the clock starts,
// also after the user has edited the file beside it; and once the profile's file can go, it goes, and so does the name
// that said it is older.
TEST_F(SettingsPlacesFiles, AProfilesFileThatCannotBeRemovedIsNeverReadOverTheLaterSave) {
    CreateDirectoryW((folder_ + L"profile").c_str(), nullptr);
    Store(places_.profile, "[Form1]\r\n" + kLeftTop);
    Store(places_.beside, "; mine\r\n[Form1]\r\n" + kOlderLeftTop);
    ASSERT_TRUE(SetFileAttributesW(places_.profile.c_str(), FILE_ATTRIBUTE_READONLY));
    ASSERT_EQ(LeftAtStart(), 320) << "the profile's file holds the later save";
    EXPECT_EQ(SaveAt(places_, 330, 220), L"no error");
    EXPECT_NE(Load(places_.profile), "(none)") << "read-only: not removed";
    EXPECT_EQ(LeftAtStart(), 330) << "the later save, beside the executable";
    Store(places_.beside, Load(places_.beside) + "; added later\r\n");
    EXPECT_EQ(LeftAtStart(), 330) << "and after the user's edit";
    EXPECT_EQ(SaveAt(places_, 340, 230), L"no error");
    EXPECT_EQ(LeftAtStart(), 340);

    ASSERT_TRUE(SetFileAttributesW(places_.profile.c_str(), FILE_ATTRIBUTE_NORMAL));
    EXPECT_EQ(SaveAt(places_, 350, 240), L"no error");
    EXPECT_EQ(Load(places_.profile), "(none)");
    const std::string lastPlace = "\xC7 \xEB\xB3\xE2\xE0 =350\r\n\xC7 \xE3\xEE\xF0\xE8 =240\r\n";
    EXPECT_EQ(Load(places_.beside), "; mine\r\n[Form1]\r\n" + lastPlace + "; added later\r\n")
        << "the user's lines as they left them, the clock's last place, nothing else";
}

// A directory where the profile's file would be: no settings file, and never one to remove. The file beside the
// executable is read and saved as ever; only a save that cannot go beside it fails, at once.
TEST_F(SettingsPlacesFiles, ADirectoryAtTheProfilesFileIsLeftAloneAndHidesNothing) {
    CreateDirectoryW((folder_ + L"profile").c_str(), nullptr);
    ASSERT_TRUE(CreateDirectoryW(places_.profile.c_str(), nullptr));
    Store(places_.beside, "[Form1]\r\n" + kOlderLeftTop);
    EXPECT_EQ(LeftAtStart(), 300) << "the file beside the executable is read";
    EXPECT_EQ(SaveMoved(places_), L"no error");
    EXPECT_EQ(Load(places_.beside), "[Form1]\r\n" + kLeftTop);
    ASSERT_TRUE(SetFileAttributesW(places_.beside.c_str(), FILE_ATTRIBUTE_READONLY));
    pauses = 0;
    {
        ImportPatch pause("Sleep", reinterpret_cast<void*>(&SleepLettingGo));
        ASSERT_TRUE(pause.Found());
        EXPECT_EQ(SaveAt(places_, 330, 220), L"Unable to write to " + places_.beside);
    }
    EXPECT_EQ(pauses, 0) << "a directory is not waited for as a file another program holds for a moment";
    EXPECT_TRUE(GetFileAttributesW(places_.profile.c_str()) & FILE_ATTRIBUTE_DIRECTORY);
}

// A file beside the executable larger than any settings file is not read at all: the clock starts with its defaults,
// is told why, and leaves the file as it was. One of the largest size is read and saved as any other.
TEST_F(SettingsPlacesFiles, AFileLargerThanAnySettingsFileIsNeitherReadNorWritten) {
    const std::string head = "[Form1]\r\n" + kOlderLeftTop + "; mine\r\n";
    const std::string largest = head + std::string(kLargestWholeFile - head.size() - 2, 'x') + "\r\n";
    Store(places_.beside, largest);
    EXPECT_FALSE(ReadSettings(places_).unusable);
    EXPECT_EQ(LeftAtStart(), 300);
    Store(places_.beside, largest + "x");
    const StoredSettings read = ReadSettings(places_);
    EXPECT_FALSE(read.settings.position);
    ASSERT_TRUE(read.unusable);
    EXPECT_EQ(*read.unusable, L"Не вдається прочитати " + places_.beside +
                                  L": файл більший за 4 МБ, а файл налаштувань такого розміру не буває. Годинник " +
                                  L"запускається з типовими налаштуваннями й залишає файл як є");
    EXPECT_EQ(SaveMoved(places_), L"no error") << "said once, at start";
    EXPECT_TRUE(Load(places_.beside) == largest + "x") << "left as it was";
    EXPECT_EQ(Load(places_.profile), "(none)");
}

TEST_F(SettingsPlacesFiles, ASaveThatFailsBesideWithNowhereElseToGoSaysSoOfTheFileBeside) {
    Store(places_.beside, "[Form1]\r\n");
    ASSERT_TRUE(SetFileAttributesW(places_.beside.c_str(), FILE_ATTRIBUTE_READONLY));
    const SettingsPlaces noProfile{places_.beside, L""};
    EXPECT_EQ(SaveMoved(noProfile), L"Unable to write to " + places_.beside);
    const SettingsPlaces profileUnwritable{places_.beside, folder_ + L"no such folder\\deeper\\x.INI"};
    EXPECT_EQ(SaveMoved(profileUnwritable), L"Unable to write to " + places_.beside);
    EXPECT_EQ(Load(places_.beside), "[Form1]\r\n");
}

} // namespace
