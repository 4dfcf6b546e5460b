#include "platform/win32/DoNotDisturb.h"

#include "platform/win32/ComApartment.h"
#include "platform/win32/SystemLibrary.h"

#include <hstring.h>
#include <inspectable.h>
#include <shellapi.h>

#include <iterator>

// Windows.UI.Notifications as its interfaces stand in their tables: IInspectable's methods, then each one's own. Not
// in an unnamed namespace: the compiler would then know that nothing here implements them, and take every call to one
// for a call that is never made.
// ToastNotificationManager's statics, version 5: GetDefault, the manager of the current user.
struct ToastNotificationManagerStatics5 : IInspectable {
    virtual HRESULT STDMETHODCALLTYPE GetDefault(IInspectable** manager) = 0;
};
// The user's manager, version 3 (Windows 11): its notification mode, first of its methods.
struct ToastNotificationManagerForUser3 : IInspectable {
    virtual HRESULT STDMETHODCALLTYPE get_NotificationMode(int* mode) = 0;
};

namespace {

constexpr IID kManagerStatics5 = {0xd6f5f569, 0xd40d, 0x407c, {0x89, 0x89, 0x88, 0xca, 0xb4, 0x2c, 0xfd, 0x14}};
constexpr IID kManagerForUser3 = {0x3efcb176, 0x6cc1, 0x56dc, {0x97, 0x3b, 0x25, 0x1f, 0x7a, 0xac, 0xb1, 0xc5}};
constexpr wchar_t kManagerClass[] = L"Windows.UI.Notifications.ToastNotificationManager";
constexpr int kPriorityOnly = 1;
constexpr int kAlarmsOnly = 2;

// An interface held, let go when it goes.
template <typename Interface> class Held {
public:
    Held() = default;
    Held(const Held&) = delete;
    Held& operator=(const Held&) = delete;
    ~Held() {
        if (held_ != nullptr) {
            held_->Release();
        }
    }
    Interface* operator->() const { return held_; }
    void** Out() { return reinterpret_cast<void**>(&held_); }
    explicit operator bool() const { return held_ != nullptr; }

private:
    Interface* held_ = nullptr;
};

bool ShellSaysQuiet() noexcept {
    // shell32 is loaded when first asked, at a full hour, and kept.
    using Query = HRESULT(WINAPI*)(QUERY_USER_NOTIFICATION_STATE*);
    const auto query = SystemFunction<Query>(L"shell32.dll", "SHQueryUserNotificationState");
    QUERY_USER_NOTIFICATION_STATE state = QUNS_ACCEPTS_NOTIFICATIONS;
    if (query == nullptr || FAILED(query(&state))) {
        return false;
    }
    return state == QUNS_BUSY || state == QUNS_RUNNING_D3D_FULL_SCREEN || state == QUNS_PRESENTATION_MODE ||
           state == QUNS_QUIET_TIME;
}

int ModeOfManager(const HSTRING managerClass) noexcept {
    using GetFactory = HRESULT(WINAPI*)(HSTRING, REFIID, void**);
    const auto getFactory = SystemFunction<GetFactory>(L"combase.dll", "RoGetActivationFactory");
    if (getFactory == nullptr) {
        return -1;
    }
    Held<ToastNotificationManagerStatics5> statics;
    Held<IInspectable> manager;
    Held<ToastNotificationManagerForUser3> withMode;
    int mode = -1;
    if (FAILED(getFactory(managerClass, kManagerStatics5, statics.Out())) || !statics ||
        FAILED(statics->GetDefault(reinterpret_cast<IInspectable**>(manager.Out()))) || !manager ||
        FAILED(manager->QueryInterface(kManagerForUser3, withMode.Out())) || !withMode ||
        FAILED(withMode->get_NotificationMode(&mode))) {
        return -1;
    }
    return mode;
}

} // namespace

int UserNotificationMode() noexcept {
    using CreateReference = HRESULT(WINAPI*)(PCWSTR, UINT32, HSTRING_HEADER*, HSTRING*);
    const auto createReference = SystemFunction<CreateReference>(L"combase.dll", "WindowsCreateStringReference");
    ComApartment com;
    HSTRING_HEADER header{};
    HSTRING managerClass = nullptr;
    if (createReference == nullptr || !com.Start() ||
        FAILED(createReference(kManagerClass, static_cast<UINT32>(std::size(kManagerClass) - 1), &header,
                               &managerClass))) {
        return -1;
    }
    return ModeOfManager(managerClass); // what it held is let go before COM ends
}

bool UserMustNotBeDisturbed() noexcept {
    if (ShellSaysQuiet()) {
        return true;
    }
    const int mode = UserNotificationMode();
    return mode == kPriorityOnly || mode == kAlarmsOnly;
}
