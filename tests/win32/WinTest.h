#pragma once

#include "platform/Application.h"
#include "platform/Form.h"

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

} // namespace wintest
