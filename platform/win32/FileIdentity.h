#pragma once

#include <string>

// What names a file by whatever path it is reached (its 8.3 name, another case of its letters, another drive letter
// mapped to its folder, a symbolic link): its volume's serial number and its index on that volume. Where Windows cannot
// tell those (the file is missing, say), its full path without regard to case.
std::wstring FileIdentity(const std::wstring& path);

// Whether two paths reach the same existing file.
bool IsSameFile(const std::wstring& path, const std::wstring& other);

// A path in capitals, as the file system compares names (the invariant culture's case mapping).
std::wstring PathInCapitals(const std::wstring& path);
