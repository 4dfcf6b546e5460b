/* A stand-in for a system DLL, copied beside the clock under that DLL's name as an attacker would drop it. If it is
   ever loaded it leaves a marker file beside itself, named after itself with ".loaded" added. It exports the two MCI
   functions the clock once imported from winmm.dll, so that a clock that imports them still starts and shows it. */
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN /* keeps the MCI declarations, which this file defines, out */
#endif
#include <windows.h>

BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID reserved) {
    (void)reserved;
    if (reason == DLL_PROCESS_ATTACH) {
        wchar_t path[MAX_PATH + 16];
        const DWORD length = GetModuleFileNameW(instance, path, MAX_PATH);
        if (length > 0 && length < MAX_PATH) {
            lstrcpyW(path + length, L".loaded");
            HANDLE marker = CreateFileW(path, GENERIC_WRITE, 0, NULL, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, NULL);
            if (marker != INVALID_HANDLE_VALUE) {
                CloseHandle(marker);
            }
        }
    }
    return TRUE;
}

/* MCIERR_DEVICE_NOT_INSTALLED: whatever the clock asks of this stand-in fails. */
__declspec(dllexport) DWORD WINAPI mciSendCommandW(UINT device, UINT message, DWORD_PTR flags, DWORD_PTR parameters) {
    (void)device;
    (void)message;
    (void)flags;
    (void)parameters;
    return 256 + 50;
}

__declspec(dllexport) BOOL WINAPI mciGetErrorStringW(DWORD error, LPWSTR text, UINT length) {
    (void)error;
    (void)text;
    (void)length;
    return FALSE;
}
