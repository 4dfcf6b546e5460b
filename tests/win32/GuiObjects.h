#pragma once

#include "ImportPatch.h"

#include <windows.h>

// Counts the GDI and USER objects this program holds. Windows answers GetGuiResources; Wine answers 0 to it, so the
// calls that make and free such objects are also counted, by pointing this program's own imports of them at
// counting stand-ins. Only the test programs do this; the clock itself is unchanged.
namespace guiobjects {

inline long gdi = 0;  // GDI objects made and not yet freed, DCs included
inline long user = 0; // windows and menus made and not yet destroyed

#define COUNTED(result, name, params, args, counter, delta)                                                            \
    inline decltype(&::name) original_##name = nullptr;                                                                \
    inline result WINAPI Counted_##name params {                                                                       \
        const result made = original_##name args;                                                                      \
        if (made) {                                                                                                    \
            counter += delta;                                                                                          \
        }                                                                                                              \
        return made;                                                                                                   \
    }

COUNTED(HBRUSH, CreateSolidBrush, (COLORREF c), (c), gdi, 1)
COUNTED(HPEN, CreatePen, (int s, int w, COLORREF c), (s, w, c), gdi, 1)
COUNTED(HFONT, CreateFontIndirectW, (const LOGFONTW* f), (f), gdi, 1)
COUNTED(HBITMAP, CreateCompatibleBitmap, (HDC d, int w, int h), (d, w, h), gdi, 1)
COUNTED(HBITMAP, CreateDIBSection, (HDC d, const BITMAPINFO* i, UINT u, void** b, HANDLE s, DWORD o),
        (d, i, u, b, s, o), gdi, 1)
COUNTED(HDC, CreateCompatibleDC, (HDC d), (d), gdi, 1)
COUNTED(BOOL, DeleteObject, (HGDIOBJ o), (o), gdi, -1)
COUNTED(BOOL, DeleteDC, (HDC d), (d), gdi, -1)
COUNTED(HDC, GetDC, (HWND w), (w), gdi, 1)
COUNTED(int, ReleaseDC, (HWND w, HDC d), (w, d), gdi, -1)
COUNTED(HWND, CreateWindowExW,
        (DWORD e, LPCWSTR c, LPCWSTR n, DWORD s, int x, int y, int w, int h, HWND p, HMENU m, HINSTANCE i, LPVOID a),
        (e, c, n, s, x, y, w, h, p, m, i, a), user, 1)
COUNTED(BOOL, DestroyWindow, (HWND w), (w), user, -1)
COUNTED(HMENU, CreatePopupMenu, (), (), user, 1)
COUNTED(BOOL, DestroyMenu, (HMENU m), (m), user, -1)
#undef COUNTED

// Points this program's imports of the functions above at the counting stand-ins, for the rest of its run. Call once,
// at start.
inline void Install() {
#define HOOK(name)                                                                                                     \
    static ImportPatch patch_##name(#name, reinterpret_cast<void*>(&Counted_##name));                                  \
    original_##name = patch_##name.Original<decltype(&::name)>();
    HOOK(CreateSolidBrush)
    HOOK(CreatePen)
    HOOK(CreateFontIndirectW)
    HOOK(CreateCompatibleBitmap)
    HOOK(CreateDIBSection)
    HOOK(CreateCompatibleDC)
    HOOK(DeleteObject)
    HOOK(DeleteDC)
    HOOK(GetDC)
    HOOK(ReleaseDC)
    HOOK(CreateWindowExW)
    HOOK(DestroyWindow)
    HOOK(CreatePopupMenu)
    HOOK(DestroyMenu)
#undef HOOK
}

} // namespace guiobjects
