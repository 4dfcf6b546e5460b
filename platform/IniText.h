#pragma once

#include <optional>
#include <string>
#include <vector>

// The text of an initialization file, read and changed the way the Windows profile functions do: sections in
// brackets, "key=value" lines, ';' comments, names compared without regard to case or surrounding blanks.
// Lines the program does not change are kept as they are.
class IniText {
public:
    enum class Encoding { Cp1251, Utf8, Utf16 };

    // Decodes a file's bytes: UTF-16 or UTF-8 when they start with a byte order mark, Windows-1251 otherwise.
    static IniText Parse(const std::string& bytes);
    // The file's bytes in the encoding it was read in, every line ending in CR LF.
    std::string Serialize() const;

    // The value of the first such key in the first such section, with surrounding blanks and a pair of
    // enclosing quotes removed, cut to 2047 characters.
    std::optional<std::wstring> Read(const std::wstring& section, const std::wstring& key) const;
    // Replaces the key's line, or adds it at the end of the section, adding the section at the end of the file
    // when there is none. The key is written exactly as given.
    void Write(const std::wstring& section, const std::wstring& key, const std::wstring& value);

private:
    std::vector<std::wstring> lines_;
    Encoding encoding_ = Encoding::Cp1251;
};

// Reads an integer value the way the settings file class does: a text of more than two characters that starts
// with "0x" or "0X" is hexadecimal; otherwise an optionally signed decimal. Anything that is not a valid 32-bit
// integer gives the default.
int IniTextToInteger(const std::wstring& text, int defaultValue);
