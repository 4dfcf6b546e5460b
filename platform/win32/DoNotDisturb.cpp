#include "platform/win32/DoNotDisturb.h"

#include "platform/win32/SystemLibrary.h"

#include <shellapi.h>

bool UserMustNotBeDisturbed() noexcept {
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
