#pragma once

#include <windows.h>

#include <hstring.h>
#include <inspectable.h>

// The part of Windows.UI.Notifications the clock asks for the user's notification mode, as its interfaces stand in
// their tables: IInspectable's methods, then each one's own. Declared outside any unnamed namespace: where the
// compiler can see that nothing in a file implements an interface, it takes every call to one for a call never made.

constexpr wchar_t kToastNotificationManagerClass[] = L"Windows.UI.Notifications.ToastNotificationManager";

// ToastNotificationManager's statics, version 5: GetDefault, the manager of the current user.
struct ToastNotificationManagerStatics5 : IInspectable {
    virtual HRESULT STDMETHODCALLTYPE GetDefault(IInspectable** manager) = 0;
};
constexpr IID kToastNotificationManagerStatics5 = {
    0xd6f5f569, 0xd40d, 0x407c, {0x89, 0x89, 0x88, 0xca, 0xb4, 0x2c, 0xfd, 0x14}};

// The user's manager, version 3 (Windows 11): its notification mode, first of its methods.
struct ToastNotificationManagerForUser3 : IInspectable {
    virtual HRESULT STDMETHODCALLTYPE get_NotificationMode(int* mode) = 0;
};
constexpr IID kToastNotificationManagerForUser3 = {
    0x3efcb176, 0x6cc1, 0x56dc, {0x97, 0x3b, 0x25, 0x1f, 0x7a, 0xac, 0xb1, 0xc5}};

// ToastNotificationMode.
constexpr int kNotificationsUnrestricted = 0;
constexpr int kNotificationsPriorityOnly = 1;
constexpr int kNotificationsAlarmsOnly = 2;
