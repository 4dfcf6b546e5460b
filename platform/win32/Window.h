#pragma once

#include <windows.h>

// The fixed parts of a window class of ours: registered once, on the first window made with it.
struct WindowClass {
    const wchar_t* Name;
    UINT Style = 0;
    const wchar_t* IconResource = nullptr;
    bool ArrowCursor = false;
};

// A window of ours: the object travels to the window through lpCreateParams and is stored at WM_NCCREATE, and
// one window procedure hands every message to HandleMessage. That procedure is the one boundary between the
// handlers and Windows: whatever a handler raises is reported there and goes no further. The object lets go of the
// window at WM_NCDESTROY, whoever destroyed it.
class NativeWindow {
public:
    NativeWindow(const NativeWindow&) = delete;
    NativeWindow& operator=(const NativeWindow&) = delete;

    HWND Handle() const { return window_; }

protected:
    NativeWindow() = default;
    // Destroys the window, detached first: its last messages go to Windows. A derived class whose WM_DESTROY needs its
    // members destroys the window in its own destructor (DestroyWindow), while they still live.
    virtual ~NativeWindow();

    // Registers the class if needed and creates the window; a failure raises EOSError with the Windows text.
    void CreateHandle(const WindowClass& windowClass, DWORD exStyle, const wchar_t* title, DWORD style, int left,
                      int top, int width, int height, HWND parent);
    void DestroyHandle() noexcept;

    // Handles one message; what it leaves to Windows goes to DefaultHandling.
    virtual LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT DefaultHandling(UINT message, WPARAM wParam, LPARAM lParam);

private:
    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) noexcept;

    HWND window_ = nullptr;
};
