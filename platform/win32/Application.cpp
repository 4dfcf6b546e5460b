#include "platform/win32/Application.h"

#include "platform/core/Formatting.h"
#include "platform/win32/Dpi.h"
#include "platform/win32/ErrorReport.h"
#include "platform/win32/ExecutablePath.h"
#include "platform/win32/LocaleSettings.h"

TApplication Application;

namespace {

constexpr wchar_t kApplicationWindowClass[] = L"TClockApplication";

// The error box ends its message with a full stop unless it already ends in one, or in '?', '!' or a quote.
std::wstring WithFullStop(std::wstring message) {
    if (!message.empty() && std::wstring(L".?!'").find(message.back()) == std::wstring::npos) {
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

void TApplication::OwnerWindow::Create(const std::wstring& title) {
    // A zero-sized window in the middle of the screen, never shown: it owns the forms and carries the title.
    CreateHandle(WindowClass{kApplicationWindowClass, 0, L"MAINICON"}, 0, title.c_str(),
                 WS_POPUP | WS_CAPTION | WS_CLIPSIBLINGS | WS_SYSMENU | WS_MINIMIZEBOX,
                 GetSystemMetrics(SM_CXSCREEN) / 2, GetSystemMetrics(SM_CYSCREEN) / 2, 0, 0, nullptr);
}

void TApplication::Initialize() {
    BecomePerMonitorDpiAware();
    SetCurrentFormatSettings(LoadUserFormatSettings());
    SetErrorReporter([this](const Exception& error) { ShowException(error); });
    window_.Create(title_);
}

void TApplication::SetTitle(const std::wstring& title) {
    title_ = title;
    if (window_.Handle() != nullptr) {
        SetWindowTextW(window_.Handle(), title_.c_str());
    }
}

void TApplication::AdoptForm(std::unique_ptr<TForm> form) {
    form->CreateWindowFor(FormOwner{window_.Handle(), [](TForm&) { PostQuitMessage(0); }});
    form->Loaded(); // a form that cannot finish loading never existed: no handler of it runs
    mainForm_ = std::move(form);
    mainForm_->DoCreate();
}

void TApplication::Run() {
    if (mainForm_ != nullptr) {
        // The application's own window is never shown, so the program has no taskbar button at any moment.
        mainForm_->Show();
        MSG message{};
        while (GetMessageW(&message, nullptr, 0, 0) > 0) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
        mainForm_->DoDestroy();
        mainForm_.reset();
    }
}

void TApplication::ShowException(const Exception& error) {
    const HWND owner =
        mainForm_ != nullptr && IsWindowVisible(mainForm_->Handle()) ? mainForm_->Handle() : window_.Handle();
    MessageBoxW(owner, WithFullStop(error.Message()).c_str(), title_.c_str(), MB_OK | MB_ICONERROR);
}

int TApplication::ShowStartupFailure(const Exception& error) noexcept {
    const std::wstring text = L"Exception " + std::wstring(error.ClassName()) + L" in module " + ModuleFileName() +
                              L".\n" + WithFullStop(error.Message());
    MessageBoxW(nullptr, text.c_str(), L"Application Error", MB_OK | MB_ICONERROR | MB_TASKMODAL);
    return 1;
}
