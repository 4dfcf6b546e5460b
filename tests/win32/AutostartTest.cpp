#include "persist/Autostart.h"

#include "WinTest.h"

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

// A registry that refuses every value write, as a full or damaged registry would; Wine cannot be made to.
class RefusingRegistry : public TRegistry {
public:
    RefusingRegistry() : TRegistry(KEY_WRITE) {}

protected:
    LSTATUS SetValue(const std::wstring&, DWORD, const BYTE*, DWORD) override { return ERROR_ACCESS_DENIED; }
};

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

// A form that stores the autostart choice when it closes, as the clock does, through a refusing registry.
class AutostartForm : public TForm {
public:
    AutostartForm() : TForm(SmallForm()) {
        OnClose = [this](TObject*, TCloseAction&) {
            RefusingRegistry registry;
            WriteAutostart(registry, autostartOn, kExecutable);
        };
        Script.Configure(50, false);
        Script.SetEnabled(true);
    }
    bool autostartOn = true;
    TTimer Script;
};

TEST_F(Autostart, AFailedWriteAtCloseIsReportedAndTheWindowStaysOpenUntilUnchecked) {
    AutostartForm* form = nullptr;
    Application.CreateForm(form);
    bool destroyedAtTheEnd = false;
    form->OnDestroy = [&](TObject*) { destroyedAtTheEnd = true; };
    // Unchecked after the failure: the second close deletes the value instead of writing it.
    FailedCloseScript script(*form, [form] { form->autostartOn = false; });
    form->Script.OnTimer = [&](TObject*) { script.Step(); };
    Deadline deadline(15000);
    Application.Run();

    ASSERT_FALSE(deadline.Expired());
    EXPECT_EQ(script.boxText, L"Failed to set data for 'Zeltavik'");
    EXPECT_TRUE(script.openAfterFailedClose);
    EXPECT_TRUE(destroyedAtTheEnd) << "the second close ends the application normally";
    EXPECT_FALSE(RunValue());
}

} // namespace
