// Plays Windows 11's ToastNotificationManager for the tests, activated by Windows' own RoGetActivationFactory through
// the registry (ActivatableClassId\Windows.UI.Notifications.ToastNotificationManager, DllPath): GetDefault gives the
// current user's manager, whose NotificationMode is what the test set.
#include "desktop/ToastNotifications.h"

#include <activation.h>

namespace {

constexpr IID kUnknown = {0x00000000, 0x0000, 0x0000, {0xc0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
constexpr IID kInspectable = {0xaf86e2e0, 0xb12d, 0x4c6a, {0x9c, 0x5a, 0xd7, 0xaa, 0x65, 0x10, 0x1e, 0x90}};
constexpr IID kActivationFactory = {0x00000035, 0x0000, 0x0000, {0xc0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};

int notificationMode = 0; // -1: a manager without the mode, as before Windows 11
LONG activations = 0;
LONG held = 0;

// IInspectable's own methods, which nobody here asks.
template <typename Interface> class NotAsked : public Interface {
public:
    HRESULT STDMETHODCALLTYPE GetIids(ULONG*, IID**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetRuntimeClassName(HSTRING*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetTrustLevel(TrustLevel*) override { return E_NOTIMPL; }
};

class UserManager : public NotAsked<ToastNotificationManagerForUser3> {
public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
        *out = nullptr;
        if (iid == kUnknown || iid == kInspectable ||
            (iid == kToastNotificationManagerForUser3 && notificationMode >= 0)) {
            *out = static_cast<ToastNotificationManagerForUser3*>(this);
            AddRef();
            return S_OK;
        }
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(InterlockedIncrement(&held)); }
    ULONG STDMETHODCALLTYPE Release() override { return static_cast<ULONG>(InterlockedDecrement(&held)); }
    HRESULT STDMETHODCALLTYPE get_NotificationMode(int* mode) override {
        *mode = notificationMode;
        return S_OK;
    }
} userManager;

class Factory : public NotAsked<IActivationFactory>, public NotAsked<ToastNotificationManagerStatics5> {
public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
        *out = nullptr;
        if (iid == kUnknown || iid == kInspectable || iid == kActivationFactory) {
            *out = static_cast<IActivationFactory*>(this);
        } else if (iid == kToastNotificationManagerStatics5) {
            *out = static_cast<ToastNotificationManagerStatics5*>(this);
        } else {
            return E_NOINTERFACE;
        }
        AddRef();
        return S_OK;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(InterlockedIncrement(&held)); }
    ULONG STDMETHODCALLTYPE Release() override { return static_cast<ULONG>(InterlockedDecrement(&held)); }
    HRESULT STDMETHODCALLTYPE ActivateInstance(IInspectable**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetDefault(IInspectable** manager) override {
        userManager.AddRef();
        *manager = &userManager;
        return S_OK;
    }
} factory;

} // namespace

extern "C" __declspec(dllexport) HRESULT WINAPI DllGetActivationFactory(HSTRING, IActivationFactory** out) {
    InterlockedIncrement(&activations);
    factory.AddRef();
    *out = &factory;
    return S_OK;
}

// For the test: the mode the user's manager tells; how many times Windows activated the class; the references the
// clock still holds.
extern "C" __declspec(dllexport) void SetNotificationMode(int mode) {
    notificationMode = mode;
}
extern "C" __declspec(dllexport) LONG Activations() {
    return activations;
}
extern "C" __declspec(dllexport) LONG ReferencesHeld() {
    return held;
}
