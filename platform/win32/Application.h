#pragma once

#include "platform/core/Exceptions.h"
#include "platform/win32/Form.h"
#include "platform/win32/Window.h"

#include <memory>
#include <string>

// The application object: its own top-level window (which carries the title, owns the program's one form and is never
// shown, so the program has no taskbar button), that form, the message loop and the error boxes.
class TApplication {
public:
    // Creates the application's window and makes the error box the reporting point for handler errors.
    void Initialize();
    void SetTitle(const std::wstring& title);
    HWND Handle() const { return window_.Handle(); }

    // Creates the program's form: its window, its components' loading step (which may fail and end start-up), then its
    // create handler.
    template <typename Form> void CreateForm(Form*& reference) {
        auto form = std::make_unique<Form>();
        reference = form.get();
        AdoptForm(std::move(form));
    }

    // Shows the form and runs the message loop until the form has closed; then destroys it.
    void Run();

    // The standard error box: the message, captioned with the title, an error icon and an OK button.
    void ShowException(const Exception& error);
    // The box shown when an error ends start-up; returns the process exit code.
    int ShowStartupFailure(const Exception& error) noexcept;

private:
    class OwnerWindow : public NativeWindow {
    public:
        void Create(const std::wstring& title);
    };

    void AdoptForm(std::unique_ptr<TForm> form);

    std::wstring title_;
    OwnerWindow window_;
    std::unique_ptr<TForm> mainForm_;
};

extern TApplication Application;
