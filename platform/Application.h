#pragma once

#include "Exceptions.h"
#include "Handles.h"

#include <memory>
#include <string>
#include <vector>

class TForm;

// The application object: its own hidden top-level window (which carries the title and, while shown, the
// taskbar button and owns every form), the forms, the message loop and the error boxes.
class TApplication {
public:
    std::wstring Name; // component name; never set, so it stays empty

    void Initialize();
    const std::wstring& Title() const { return title_; }
    void SetTitle(const std::wstring& title);
    HWND Handle() const { return window_.Get(); }
    TForm* MainForm() const { return mainForm_; }

    // Creates a form: its components, then their loading step (which may fail and end start-up), then its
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
    // Reports the exception being handled; call only from a catch block.
    void HandleException() noexcept;
    // The box shown when an error ends start-up; returns the process exit code.
    int ShowStartupFailure(const Exception& error) noexcept;

private:
    void AdoptForm(std::unique_ptr<TForm> form);
    void DestroyForms() noexcept;

    std::wstring title_;
    UniqueWindow window_;
    std::vector<std::unique_ptr<TForm>> forms_;
    TForm* mainForm_ = nullptr;
};

extern TApplication Application;

// The full path of the running executable.
std::wstring ExecutablePath();

// Runs an event handler; an exception it raises is reported in the error box and goes no further.
template <typename Handler> void RunHandler(Handler&& handler) noexcept {
    try {
        handler();
    } catch (...) {
        Application.HandleException();
    }
}
