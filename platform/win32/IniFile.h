#pragma once

#include <string>

// A settings file in the initialization-file format, read afresh for every value and rewritten for every
// change. Failing to write raises EIniFileException "Unable to write to <path>".
class TIniFile {
public:
    explicit TIniFile(std::wstring fileName) : fileName_(std::move(fileName)) {}

    std::wstring ReadString(const std::wstring& section, const std::wstring& key, const std::wstring& defaultValue);
    int ReadInteger(const std::wstring& section, const std::wstring& key, int defaultValue);
    void WriteString(const std::wstring& section, const std::wstring& key, const std::wstring& value);
    void WriteInteger(const std::wstring& section, const std::wstring& key, int value);

private:
    std::wstring fileName_;
};
