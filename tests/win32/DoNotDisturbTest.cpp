#include "desktop/DoNotDisturb.h"

#include "WinTest.h"

#include "desktop/ToastNotifications.h"
#include "platform/win32/ExecutablePath.h"

#include <windows.h>

#include <string>

#include <gtest/gtest.h>

namespace {

using namespace wintest;

const std::wstring kManagerClassKey =
    std::wstring(L"Software\\Microsoft\\WindowsRuntime\\ActivatableClassId\\") + kToastNotificationManagerClass;

// Windows 11's notification manager played by a DLL of the tests, registered the way Windows registers its own
// classes, so that RoGetActivationFactory finds and loads it.
class NotificationManagerStandIn {
public:
    NotificationManagerStandIn() {
        const std::wstring program = ExecutablePath();
        const std::wstring path = program.substr(0, program.find_last_of(L'\\') + 1) + L"notification_mode_standin.dll";
        module_ = LoadLibraryW(path.c_str());
        HKEY key = nullptr;
        if (module_ == nullptr ||
            RegCreateKeyExW(HKEY_LOCAL_MACHINE, kManagerClassKey.c_str(), 0, nullptr, REG_OPTION_VOLATILE, KEY_WRITE,
                            nullptr, &key, nullptr) != ERROR_SUCCESS) {
            return;
        }
        const DWORD inProcess = 0;
        RegSetValueExW(key, L"DllPath", 0, REG_SZ, reinterpret_cast<const BYTE*>(path.c_str()),
                       static_cast<DWORD>((path.size() + 1) * sizeof(wchar_t)));
        RegSetValueExW(key, L"ActivationType", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&inProcess),
                       sizeof inProcess);
        RegCloseKey(key);
        registered_ = true;
    }
    ~NotificationManagerStandIn() {
        if (module_ != nullptr) {
            FreeLibrary(module_);
        }
    }
    NotificationManagerStandIn(const NotificationManagerStandIn&) = delete;
    NotificationManagerStandIn& operator=(const NotificationManagerStandIn&) = delete;

    bool Ready() const { return registered_; }
    void SetMode(int mode) const { Call<void (*)(int)>("SetNotificationMode")(mode); }
    long Activations() const { return Call<LONG (*)()>("Activations")(); }
    long ReferencesHeld() const { return Call<LONG (*)()>("ReferencesHeld")(); }

private:
    template <typename Function> Function Call(const char* name) const {
        return reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(module_, name)));
    }

    // A machine part of the registry of the test's own, so that the class is seen by Windows' activation in this
    // process and by nobody else.
    const PrivateRegistryRoot machine_{HKEY_LOCAL_MACHINE, L"machine"};
    HMODULE module_ = nullptr;
    bool registered_ = false;
};

// Where Windows has no such class (Windows 10), nothing is quiet for it.
TEST(DoNotDisturb, WithoutTheNotificationManagerNothingChanges) {
    const PrivateRegistryRoot machine(HKEY_LOCAL_MACHINE, L"machine"); // where no class is registered
    EXPECT_EQ(UserNotificationMode(), -1);
    EXPECT_FALSE(UserMustNotBeDisturbed());
}

// Each mode through a real activation: priority only and alarms only keep the chime quiet, unrestricted does not, and
// a manager without the mode (before Windows 11) changes nothing. Nothing the clock asked for is held afterwards.
TEST(DoNotDisturb, TheUsersNotificationModeFromARealActivation) {
    const NotificationManagerStandIn manager;
    ASSERT_TRUE(manager.Ready());
    struct Case {
        int mode;
        bool quiet;
        const char* what;
    };
    const Case cases[] = {
        {kNotificationsUnrestricted, false, "unrestricted"},
        {kNotificationsPriorityOnly, true, "priority only"},
        {kNotificationsAlarmsOnly, true, "alarms only"},
        {-1, false, "no notification mode"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        manager.SetMode(c.mode);
        const long before = manager.Activations();
        EXPECT_EQ(UserNotificationMode(), c.mode);
        EXPECT_EQ(UserMustNotBeDisturbed(), c.quiet);
        EXPECT_GT(manager.Activations(), before) << "Windows activated the class";
        EXPECT_EQ(manager.ReferencesHeld(), 0);
    }
}

} // namespace
