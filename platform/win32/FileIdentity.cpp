#include "platform/win32/FileIdentity.h"

#include "platform/core/HexText.h"
#include "platform/win32/Handles.h"

#include <cstdint>

namespace {

constexpr wchar_t kFilePrefix[] = L"file ";

} // namespace

std::wstring PathInCapitals(const std::wstring& path) {
    std::wstring upper(path);
    const int length =
        LCMapStringEx(LOCALE_NAME_INVARIANT, LCMAP_UPPERCASE, path.c_str(), static_cast<int>(path.size()), upper.data(),
                      static_cast<int>(upper.size()), nullptr, nullptr, 0);
    upper.resize(length > 0 ? static_cast<size_t>(length) : 0);
    return upper;
}

std::wstring FileIdentity(const std::wstring& path) {
    const UniqueFile file(CreateFileW(path.c_str(), FILE_READ_ATTRIBUTES,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                      FILE_ATTRIBUTE_NORMAL, nullptr));
    BY_HANDLE_FILE_INFORMATION information{};
    if (file && GetFileInformationByHandle(file.Get(), &information)) {
        return kFilePrefix + HexDigits(information.dwVolumeSerialNumber, 8) + L" " +
               HexDigits((uint64_t{information.nFileIndexHigh} << 32) | information.nFileIndexLow, 16);
    }
    return L"path " + PathInCapitals(path);
}

bool IsSameFile(const std::wstring& path, const std::wstring& other) {
    const std::wstring identity = FileIdentity(path);
    return identity.rfind(kFilePrefix, 0) == 0 && identity == FileIdentity(other);
}
