#include "platform/win32/UserFolders.h"

#include "platform/win32/SystemLibrary.h"

#include <windows.h>

namespace {

// FOLDERID_LocalAppData.
constexpr GUID kLocalAppData = {0xf1b32785, 0x6fba, 0x4fcf, {0x9d, 0x55, 0x7b, 0x8e, 0x7f, 0x15, 0x70, 0x91}};

// The shell's and COM's functions, from the system folder when first asked for.
using GetKnownFolderPath = HRESULT(WINAPI*)(const GUID&, DWORD, HANDLE, PWSTR*);
using FreeTaskMemory = void(WINAPI*)(void*);

} // namespace

std::wstring LocalAppDataFolder() {
    wchar_t fromEnvironment[MAX_PATH] = {};
    const DWORD length = GetEnvironmentVariableW(L"LOCALAPPDATA", fromEnvironment, MAX_PATH);
    if (length > 0 && length < MAX_PATH) {
        return std::wstring(fromEnvironment, length);
    }
    const auto getPath = SystemFunction<GetKnownFolderPath>(L"shell32.dll", "SHGetKnownFolderPath");
    const auto freeMemory = SystemFunction<FreeTaskMemory>(L"ole32.dll", "CoTaskMemFree");
    PWSTR path = nullptr;
    std::wstring folder;
    if (getPath != nullptr && freeMemory != nullptr && SUCCEEDED(getPath(kLocalAppData, 0, nullptr, &path))) {
        folder = path;
    }
    if (freeMemory != nullptr) {
        freeMemory(path); // given even when the call fails
    }
    return folder;
}
