#include "platform/win32/SingleInstance.h"

#include "platform/core/Fnv.h"
#include "platform/core/HexText.h"
#include "platform/win32/FileIdentity.h"
#include "platform/win32/Handles.h"

#include <cstdint>

namespace {

// How long to wait for a process that holds the mark to show its window, and for that window to answer.
constexpr DWORD kWaitForWindowMs = 10000;
constexpr DWORD kLookEveryMs = 100;
constexpr UINT kAnswerWithinMs = 2000;

std::wstring ImageOf(DWORD processId) {
    const UniqueKernelHandle process(OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, processId));
    if (!process) {
        return {};
    }
    std::wstring path(32768, L'\0');
    DWORD length = static_cast<DWORD>(path.size());
    const bool found = QueryFullProcessImageNameW(process.Get(), 0, path.data(), &length) != FALSE;
    path.resize(found ? length : 0);
    return path;
}

struct Search {
    std::wstring executable; // its key
    const wchar_t* windowClass;
    HWND found = nullptr;
};

BOOL CALLBACK FindWindowOfExecutable(HWND window, LPARAM context) {
    auto& search = *reinterpret_cast<Search*>(context);
    wchar_t className[64] = {};
    GetClassNameW(window, className, 64);
    DWORD processId = 0;
    GetWindowThreadProcessId(window, &processId);
    if (processId == GetCurrentProcessId() || lstrcmpW(className, search.windowClass) != 0 ||
        FileIdentity(ImageOf(processId)) != search.executable) {
        return TRUE;
    }
    // A window that does not answer is not a running copy: its process may have crashed and not yet ended.
    DWORD_PTR answer = 0;
    if (!SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, kAnswerWithinMs, &answer)) {
        return TRUE;
    }
    search.found = window;
    return FALSE;
}

// The window of the class of another process of the executable (by its key), shown or not: a program out of the way of
// a full-screen program is hidden, and still the one copy. Brought to the front where it shows; false when there is
// none.
bool BringRunningToFront(const std::wstring& executableKey, const wchar_t* windowClass) {
    Search search{executableKey, windowClass};
    EnumWindows(FindWindowOfExecutable, reinterpret_cast<LPARAM>(&search));
    if (search.found == nullptr) {
        return false;
    }
    if (IsWindowVisible(search.found)) {
        DWORD processId = 0;
        GetWindowThreadProcessId(search.found, &processId);
        AllowSetForegroundWindow(processId);
        SetForegroundWindow(search.found);
    }
    return true;
}

// A name cannot hold a path's backslashes, nor be as long as a path may be: the key's FNV-1a hash stands for it.
std::wstring MarkName(const wchar_t* prefix, const std::wstring& executableKey) {
    return L"Local\\" + std::wstring(prefix) + HexDigits(Fnv1a(std::wstring_view(executableKey)), 16);
}

} // namespace

std::wstring SingleInstanceName(const wchar_t* markPrefix, const std::wstring& executablePath) {
    return MarkName(markPrefix, FileIdentity(executablePath));
}

bool ClaimSingleInstance(const wchar_t* markPrefix, const std::wstring& executablePath, const wchar_t* windowClass) {
    // Held until the process ends, which lets it go whatever way it ends.
    static HANDLE mark = nullptr;
    const std::wstring key = FileIdentity(executablePath); // read once: the search below may look for seconds
    mark = CreateMutexW(nullptr, FALSE, MarkName(markPrefix, key).c_str());
    if (mark == nullptr) {
        return true; // no mark can be made: better two copies than none
    }
    const DWORD start = GetTickCount();
    for (DWORD wait = 0;; wait = kLookEveryMs) {
        const DWORD taken = WaitForSingleObject(mark, wait);
        if (taken == WAIT_OBJECT_0 || taken == WAIT_ABANDONED || taken == WAIT_FAILED) {
            return true;
        }
        if (BringRunningToFront(key, windowClass)) {
            return false;
        }
        if (GetTickCount() - start > kWaitForWindowMs) {
            return true;
        }
    }
}
