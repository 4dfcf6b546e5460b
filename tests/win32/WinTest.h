#pragma once

#include "platform/Application.h"
#include "platform/Form.h"
#include "platform/Timer.h"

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

inline FormDesign SmallForm() {
    FormDesign design;
    design.Name = L"TestForm";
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

} // namespace wintest
