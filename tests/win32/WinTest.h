#pragma once

#include "platform/win32/Application.h"
#include "platform/win32/Form.h"
#include "platform/win32/Timer.h"

#include <functional>
#include <string>

// Shared pieces of the Win32-layer tests.
namespace wintest {

// The application object is initialised once per test process.
inline void InitializeApplication() {
    static bool initialized = false;
    if (!initialized) {
        Application.Initialize();
        Application.SetTitle(L"Час - Лумвар");
        initialized = true;
    }
}

// While it lives, HKEY_CURRENT_USER is, for this process, a key of the tests' own with an empty Run key in it: the
// code under test reads and writes the real registry through its usual paths, and the user's own settings (a real
// clock's autostart value, say) are never touched.
class PrivateCurrentUser {
public:
    PrivateCurrentUser() {
        RegCreateKeyExW(HKEY_CURRENT_USER, Path().c_str(), 0, nullptr, REG_OPTION_VOLATILE, KEY_ALL_ACCESS, nullptr,
                        &root_, nullptr);
        HKEY run = nullptr;
        RegCreateKeyExW(root_, L"software\\microsoft\\windows\\currentversion\\Run", 0, nullptr, REG_OPTION_VOLATILE,
                        KEY_ALL_ACCESS, nullptr, &run, nullptr);
        RegCloseKey(run);
        RegOverridePredefKey(HKEY_CURRENT_USER, root_);
    }
    ~PrivateCurrentUser() {
        RegOverridePredefKey(HKEY_CURRENT_USER, nullptr);
        RegCloseKey(root_);
        RegDeleteTreeW(HKEY_CURRENT_USER, Path().c_str());
    }
    PrivateCurrentUser(const PrivateCurrentUser&) = delete;
    PrivateCurrentUser& operator=(const PrivateCurrentUser&) = delete;

private:
    static std::wstring Path() { return L"Software\\Lumvar clock tests\\" + std::to_wstring(GetCurrentProcessId()); }
    HKEY root_ = nullptr;
};

inline FormDesign SmallForm() {
    FormDesign design;
    design.Caption = L"test form";
    design.Left = 10;
    design.Top = 10;
    design.ClientWidth = 134;
    design.ClientHeight = 98;
    design.StayOnTop = true;
    design.AlphaBlendValue = 180;
    return design;
}

// A visible message box of this process with the given caption, or null.
inline HWND FindMessageBox(const std::wstring& caption) {
    HWND box = FindWindowW(L"#32770", caption.c_str());
    return box != nullptr && IsWindowVisible(box) ? box : nullptr;
}

inline std::wstring MessageBoxText(HWND box) {
    wchar_t text[512] = {};
    GetDlgItemTextW(box, 0xFFFF, text, 512);
    return text;
}

inline void Answer(HWND box) {
    PostMessageW(box, WM_COMMAND, IDOK, 0);
}

// While it lives, answers every message box with the caption, noting the text it showed. Its timer keeps
// running inside the box's own message loop.
class BoxAnswerer {
public:
    BoxAnswerer(std::wstring caption, std::wstring& seenText) : caption_(std::move(caption)) {
        timer_.Configure(50, false);
        timer_.OnTimer = [this, &seenText](TObject*) {
            if (HWND box = FindMessageBox(caption_)) {
                seenText = MessageBoxText(box);
                Answer(box);
            }
        };
        timer_.SetEnabled(true);
    }

private:
    std::wstring caption_;
    TTimer timer_;
};

// Takes a form through a close that fails with an error box, then a close that succeeds: posts WM_CLOSE, notes
// the box's text and answers it, notes whether the window is still shown, runs `mend` so that the next close
// succeeds, and closes again. Step it from a timer that runs inside the application's message loop.
class FailedCloseScript {
public:
    FailedCloseScript(TForm& form, std::function<void()> mend) : form_(form), mend_(std::move(mend)) {}

    std::wstring boxText;
    bool openAfterFailedClose = false;

    void Step() {
        switch (step_) {
        case Stage::Close:
            step_ = Stage::WaitBox;
            PostMessageW(form_.Handle(), WM_CLOSE, 0, 0);
            break;
        case Stage::WaitBox:
            if (HWND box = FindMessageBox(L"Час - Лумвар")) {
                boxText = MessageBoxText(box);
                step_ = Stage::CheckOpen;
                Answer(box);
            }
            break;
        case Stage::CheckOpen:
            if (FindMessageBox(L"Час - Лумвар") == nullptr) {
                openAfterFailedClose = IsWindow(form_.Handle()) && IsWindowVisible(form_.Handle());
                mend_();
                step_ = Stage::Done;
                PostMessageW(form_.Handle(), WM_CLOSE, 0, 0);
            }
            break;
        case Stage::Done:
            break;
        }
    }

private:
    enum class Stage { Close, WaitBox, CheckOpen, Done };
    TForm& form_;
    std::function<void()> mend_;
    Stage step_ = Stage::Close;
};

// Ends a test's message loop if it has not ended by itself in time, so that a test waiting for something that
// never comes fails within seconds instead of hanging: it answers any box of the application and posts quits.
class Deadline {
public:
    explicit Deadline(unsigned milliseconds) {
        timer_.Configure(milliseconds, false);
        timer_.OnTimer = [this](TObject*) {
            expired_ = true;
            timer_.Configure(100, false);
            if (HWND box = FindMessageBox(L"Час - Лумвар")) {
                Answer(box);
            }
            PostQuitMessage(0);
        };
        timer_.SetEnabled(true);
    }
    bool Expired() const { return expired_; }

private:
    TTimer timer_;
    bool expired_ = false;
};

// Runs the message loop until a quit is posted, or the time is up: true if the quit came in time.
inline bool RunMessagesUntilQuit(unsigned milliseconds) {
    Deadline deadline(milliseconds);
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        DispatchMessageW(&message);
    }
    return !deadline.Expired();
}

} // namespace wintest
