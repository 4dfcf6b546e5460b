// The floor the footprint benchmark measures the clock against: about the least a Win32 program can do that looks
// like the clock from outside. A 134 x 98 layered top-most window that repaints one line of text, the time, every
// second, and an MCI open of the same wave file.
#include <windows.h>

#include <mmsystem.h>

namespace {

LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_TIMER:
        InvalidateRect(window, nullptr, TRUE);
        return 0;
    case WM_PAINT: {
        PAINTSTRUCT paint;
        HDC dc = BeginPaint(window, &paint);
        SYSTEMTIME now;
        GetLocalTime(&now);
        wchar_t text[16];
        const int length = wsprintfW(text, L"%02u:%02u:%02u", now.wHour, now.wMinute, now.wSecond);
        TextOutW(dc, 30, 40, text, length);
        EndPaint(window, &paint);
        return 0;
    }
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    default:
        return DefWindowProcW(window, message, wParam, lParam);
    }
}

} // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
    MCI_OPEN_PARMSW open{};
    open.lpstrElementName = L"C:\\WINDOWS\\Media\\tada.wav";
    if (mciSendCommandW(0, MCI_OPEN, MCI_OPEN_ELEMENT | MCI_WAIT, reinterpret_cast<DWORD_PTR>(&open)) != 0) {
        return 1;
    }
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = Procedure;
    windowClass.hInstance = instance;
    windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    windowClass.lpszClassName = L"Floor";
    RegisterClassW(&windowClass);
    HWND window = CreateWindowExW(WS_EX_TOPMOST | WS_EX_LAYERED | WS_EX_TOOLWINDOW, L"Floor", L"Floor", WS_POPUP, 293,
                                  112, 134, 98, nullptr, nullptr, instance, nullptr);
    SetLayeredWindowAttributes(window, 0, 180, LWA_ALPHA);
    ShowWindow(window, SW_SHOW);
    SetTimer(window, 1, 1000, nullptr);
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        DispatchMessageW(&message);
    }
    mciSendCommandW(open.wDeviceID, MCI_CLOSE, MCI_WAIT, 0);
    return 0;
}
