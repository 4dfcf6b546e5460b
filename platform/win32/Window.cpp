#include "platform/win32/Window.h"

#include "platform/win32/ErrorReport.h"
#include "platform/win32/OSError.h"

#include <utility>

namespace {

void RegisterOnce(const WindowClass& windowClass, WNDPROC procedure) {
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    WNDCLASSEXW existing{};
    existing.cbSize = sizeof existing;
    if (GetClassInfoExW(instance, windowClass.Name, &existing)) {
        return;
    }
    WNDCLASSEXW description{};
    description.cbSize = sizeof description;
    description.style = windowClass.Style;
    description.lpfnWndProc = procedure;
    description.hInstance = instance;
    if (windowClass.IconResource != nullptr) {
        description.hIcon = LoadIconW(instance, windowClass.IconResource);
    }
    if (windowClass.ArrowCursor) {
        description.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    }
    description.lpszClassName = windowClass.Name;
    if (RegisterClassExW(&description) == 0) {
        RaiseLastOSError(L"RegisterClassEx");
    }
}

} // namespace

NativeWindow::~NativeWindow() {
    DestroyHandle();
}

void NativeWindow::CreateHandle(const WindowClass& windowClass, DWORD exStyle, const wchar_t* title, DWORD style,
                                int left, int top, int width, int height, HWND parent) {
    RegisterOnce(windowClass, &NativeWindow::Procedure);
    HWND created = CreateWindowExW(exStyle, windowClass.Name, title, style, left, top, width, height, parent, nullptr,
                                   GetModuleHandleW(nullptr), this);
    if (created == nullptr) {
        RaiseLastOSError(L"CreateWindowEx");
    }
    window_ = created;
}

void NativeWindow::DestroyHandle() noexcept {
    if (window_ != nullptr) {
        // Detached first: whatever the destruction still sends goes to Windows, not to a half-destroyed object.
        SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
        DestroyWindow(std::exchange(window_, nullptr));
    }
}

LRESULT NativeWindow::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    return DefaultHandling(message, wParam, lParam);
}

LRESULT NativeWindow::DefaultHandling(UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProcW(window_, message, wParam, lParam);
}

LRESULT CALLBACK NativeWindow::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) noexcept {
    if (message == WM_NCCREATE) {
        auto* self = static_cast<NativeWindow*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        self->window_ = window;
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    }
    auto* self = reinterpret_cast<NativeWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (self == nullptr) {
        return DefWindowProcW(window, message, wParam, lParam);
    }
    LRESULT result = 0;
    try {
        result = self->HandleMessage(message, wParam, lParam);
    } catch (...) {
        ReportCurrentException();
    }
    if (message == WM_NCDESTROY) { // the window is gone, whoever destroyed it
        SetWindowLongPtrW(window, GWLP_USERDATA, 0);
        self->window_ = nullptr;
    }
    return result;
}
