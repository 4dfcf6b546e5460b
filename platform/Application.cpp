#include "Application.h"

#include "Form.h"
#include "Formatting.h"
#include "LocaleSettings.h"

#include <commctrl.h>

#include <exception>

TApplication Application;

namespace {

constexpr wchar_t kApplicationWindowClass[] = L"TClockApplication";

std::wstring Widen(const char* text) {
    std::wstring wide;
    for (; *text != '\0'; ++text) {
        wide += static_cast<wchar_t>(static_cast<unsigned char>(*text));
    }
    return wide;
}

// The error box ends its message with a full stop unless it already ends in punctuation.
std::wstring WithFullStop(std::wstring message) {
    if (!message.empty() && message.back() > L'.') {
        message += L'.';
    }
    return message;
}

std::wstring ModuleFileName() {
    const std::wstring full = ExecutablePath();
    const size_t slash = full.find_last_of(L"\\/");
    return slash == std::wstring::npos ? full : full.substr(slash + 1);
}

} // namespace

std::wstring ExecutablePath() {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length < path.size()) {
            path.resize(length);
            return path;
        }
        path.resize(path.size() * 2);
    }
}

void TApplication::Initialize() {
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_WIN95_CLASSES};
    InitCommonControlsEx(&controls);
    SetCurrentFormatSettings(LoadUserFormatSettings());

    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = DefWindowProcW;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.hIcon = LoadIconW(windowClass.hInstance, L"MAINICON");
    windowClass.lpszClassName = kApplicationWindowClass;
    RegisterClassExW(&windowClass);
    // A zero-sized window in the middle of the screen: invisible itself, but while shown it gives the
    // application its taskbar button.
    window_.Reset(CreateWindowExW(0, kApplicationWindowClass, title_.c_str(),
                                  WS_POPUP | WS_CAPTION | WS_CLIPSIBLINGS | WS_SYSMENU | WS_MINIMIZEBOX,
                                  GetSystemMetrics(SM_CXSCREEN) / 2, GetSystemMetrics(SM_CYSCREEN) / 2, 0, 0, nullptr,
                                  nullptr, windowClass.hInstance, nullptr));
}

void TApplication::SetTitle(const std::wstring& title) {
    title_ = title;
    if (window_) {
        SetWindowTextW(window_.Get(), title_.c_str());
    }
}

void TApplication::AdoptForm(std::unique_ptr<TForm> form) {
    TForm& created = *form;
    forms_.push_back(std::move(form));
    if (mainForm_ == nullptr) {
        mainForm_ = &created;
    }
    try {
        created.Loaded();
    } catch (...) {
        // A form that cannot finish loading never existed: no handler of it runs.
        if (mainForm_ == &created) {
            mainForm_ = nullptr;
        }
        forms_.pop_back();
        throw;
    }
    created.DoCreate();
}

void TApplication::Run() {
    if (mainForm_ != nullptr) {
        ShowWindow(window_.Get(), SW_SHOWNOACTIVATE);
        mainForm_->Show();
        MSG message{};
        while (GetMessageW(&message, nullptr, 0, 0) > 0) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }
    DestroyForms();
}

void TApplication::Terminate() {
    PostQuitMessage(0);
}

void TApplication::DestroyForms() noexcept {
    while (!forms_.empty()) {
        forms_.back()->DoDestroy();
        if (mainForm_ == forms_.back().get()) {
            mainForm_ = nullptr;
        }
        forms_.pop_back();
    }
}

void TApplication::ShowException(const Exception& error) {
    HWND owner = mainForm_ != nullptr && IsWindowVisible(mainForm_->Handle()) ? mainForm_->Handle() : window_.Get();
    MessageBoxW(owner, WithFullStop(error.Message()).c_str(), title_.c_str(), MB_OK | MB_ICONERROR);
}

void TApplication::HandleException() noexcept {
    try {
        throw;
    } catch (const Exception& error) {
        ShowException(error);
    } catch (const std::exception& error) {
        ShowException(Exception(Widen(error.what())));
    } catch (...) {
        ShowException(Exception(L"Unknown error"));
    }
}

int TApplication::ShowStartupFailure(const Exception& error) noexcept {
    const std::wstring text = L"Exception " + std::wstring(error.ClassName()) + L" in module " + ModuleFileName() +
                              L".\n" + WithFullStop(error.Message());
    MessageBoxW(nullptr, text.c_str(), L"Application Error", MB_OK | MB_ICONERROR | MB_TASKMODAL);
    return 1;
}
