#include "desktop/DoNotDisturb.h"

#include "desktop/ToastNotifications.h"
#include "platform/win32/ComApartment.h"
#include "platform/win32/ComRef.h"
#include "platform/win32/SystemLibrary.h"

#include <shellapi.h>

#include <iterator>

namespace {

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
    ComRef<ToastNotificationManagerStatics5> statics;
    ComRef<IInspectable> manager;
    ComRef<ToastNotificationManagerForUser3> withMode;
    int mode = -1;
    if (FAILED(
            getFactory(managerClass, kToastNotificationManagerStatics5, reinterpret_cast<void**>(statics.Receive()))) ||
        !statics || FAILED(statics->GetDefault(manager.Receive())) || !manager ||
        FAILED(
            manager->QueryInterface(kToastNotificationManagerForUser3, reinterpret_cast<void**>(withMode.Receive()))) ||
        !withMode || FAILED(withMode->get_NotificationMode(&mode))) {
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
        FAILED(createReference(kToastNotificationManagerClass,
                               static_cast<UINT32>(std::size(kToastNotificationManagerClass) - 1), &header,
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
    return mode == kNotificationsPriorityOnly || mode == kNotificationsAlarmsOnly;
}
