#include "persist/Autostart.h"

#include "ImportPatch.h"
#include "WinTest.h"

#include "persist/PositionFile.h"
#include "ui/ClockWindow.h"

#include <optional>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace {

using namespace wintest;

constexpr wchar_t kRunKey[] = L"software\\microsoft\\windows\\currentversion\\Run";
constexpr wchar_t kExecutable[] = L"C:\\Clock\\Project1.exe";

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
    EXPECT_EQ(ReadAutostart(), std::optional<bool>(false));
    WriteAutostart(true, kExecutable);
    EXPECT_EQ(RunValue(), std::optional<std::wstring>(L"\"C:\\Clock\\Project1.exe\""));
    EXPECT_EQ(ReadAutostart(), std::optional<bool>(true));
    WriteAutostart(false, kExecutable);
    EXPECT_FALSE(RunValue());
    WriteAutostart(false, kExecutable); // removing a value that is not there is no error
    EXPECT_EQ(ReadAutostart(), std::optional<bool>(false));
}

// The clock writes its autostart choice as it closes: refused, the close is reported and the clock stays open; once
// unchecked, the next close deletes the value instead of writing it, and the clock goes.
TEST_F(Autostart, AFailedWriteAtCloseIsReportedAndTheWindowStaysOpenUntilUnchecked) {
    ImportPatch refuse("RegSetValueExW", reinterpret_cast<void*>(&RegSetValueExWRefused));
    ASSERT_TRUE(refuse.Found());
    ClockWindow clock;
    clock.AutostartItem.Checked = true;
    clock.Show();
    const HWND window = clock.Handle();
    FailedCloseScript script(window, [&] { clock.AutostartItem.Checked = false; });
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
    DeleteFileW(SettingsFilePath().c_str()); // the position the closes wrote beside this program
}

} // namespace
