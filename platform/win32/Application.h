#pragma once

#include "platform/core/Exceptions.h"
#include "platform/win32/Form.h"
#include "platform/win32/Window.h"

#include <memory>
#include <string>
#include <vector>

// The application object: its own top-level window (which carries the title, owns every form and is never
// shown, so the program has no taskbar button), the forms, the message loop and the error boxes.
class TApplication {
public:
    std::wstring Name; // component name; never set, so it stays empty

    // Creates the application's window and makes the error box the reporting point for handler errors.
    void Initialize();
    void SetTitle(const std::wstring& title);
    HWND Handle() const { return window_.Handle(); }

    // Creates a form: its window, its components' loading step (which may fail and end start-up), then its
    // create handler. The first form created becomes the main form.
    template <typename Form> void CreateForm(Form*& reference) {
        auto form = std::make_unique<Form>();
        reference = form.get();
        AdoptForm(std::move(form));
    }

    // Shows the main form and runs the message loop until the main form has closed; then destroys the forms.
    void Run();
    void Terminate();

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
    void FormClosed(TForm& form);
    void DestroyForms() noexcept;

    std::wstring title_;
    OwnerWindow window_;
    std::vector<std::unique_ptr<TForm>> forms_;
    TForm* mainForm_ = nullptr;
};

extern TApplication Application;
