#include "platform/win32/IniFile.h"

#include "platform/core/Fnv.h"
#include "platform/core/Formatting.h"
#include "platform/win32/WholeFile.h"

IniFile::IniFile(const std::wstring& fileName, std::string_view journalMark) : journalMark_(journalMark) {
    const std::optional<std::string> bytes = ReadWholeFile(fileName, journalMark_);
    readError_ = bytes ? ERROR_SUCCESS : GetLastError();
    text_ = IniText::Parse(bytes.value_or(std::string()));
}

std::wstring IniFile::ReadString(const std::wstring& section, const std::wstring& key,
                                 const std::wstring& defaultValue) const {
    return text_.Read(section, key).value_or(defaultValue);
}

int IniFile::ReadInteger(const std::wstring& section, const std::wstring& key, int defaultValue) const {
    return IniTextToInteger(ReadString(section, key, L""), defaultValue);
}

bool IniFile::ValueExists(const std::wstring& section, const std::wstring& key) const {
    return text_.Read(section, key).has_value();
}

void IniFile::WriteString(const std::wstring& section, const std::wstring& key, const std::wstring& value) {
    text_.Write(section, key, value);
}

void IniFile::WriteInteger(const std::wstring& section, const std::wstring& key, int value) {
    WriteString(section, key, IntToStr(value));
}

void IniFile::Remove(const std::wstring& section, const std::wstring& key) {
    text_.Remove(section, key);
}

uint64_t IniFile::Hash() const {
    return Fnv1a(std::string_view(text_.Serialize()));
}

bool IniFile::WriteTo(const std::wstring& fileName) const {
    if (readError_ != ERROR_SUCCESS) {
        SetLastError(readError_);
        return false;
    }
    return ReplaceWholeFile(fileName, text_.Serialize(), journalMark_);
}
