#pragma once

#include "platform/core/TextCodecs.h"

#include <optional>
#include <string>
#include <vector>

// The text of an initialization file, read and changed the way the Windows profile functions do: sections in
// brackets, "key=value" lines, ';' comments, names compared without regard to case or surrounding blanks.
// CR, LF and CR LF each end a line. Lines the program does not change are written back byte for byte as they
// were read, whatever they hold.
class IniText {
public:
    // Decodes a file's bytes: UTF-16 or UTF-8 when they start with a byte order mark, Windows-1251 otherwise.
    static IniText Parse(const std::string& bytes);
    // The file's bytes: unchanged lines as read; lines added or replaced in the encoding the file was read in,
    // ending as the file's lines do when they all end alike, else in CR LF.
    std::string Serialize() const;

    // The value of the first such key in the first such section, with surrounding blanks and a pair of
    // enclosing quotes removed, cut to 2047 characters.
    std::optional<std::wstring> Read(const std::wstring& section, const std::wstring& key) const;
    // Replaces the key's line, or adds it at the end of the section, adding the section at the end of the file
    // when there is none. The key is written exactly as given.
    void Write(const std::wstring& section, const std::wstring& key, const std::wstring& value);
    // Takes out the line of the first such key in the first such section, as the system's profile functions do when
    // told to write nothing there; a text without it stays as it is.
    void Remove(const std::wstring& section, const std::wstring& key);

private:
    struct Line {
        std::wstring text;   // decoded, to read and match names
        std::string bytes;   // as read, without its line end; unused once changed
        std::string ending;  // the line end as read: CR, LF, CR LF, or nothing on a last line
        bool changed = true; // added or replaced: written from text
    };

    std::string LineEnding() const;
    void Insert(size_t at, std::wstring text);

    std::vector<Line> lines_;
    TextEncoding encoding_ = TextEncoding::Cp1251;
    std::string byteOrderMark_;
    std::string tail_; // a last odd byte of a UTF-16 file, which is half a character: kept at the very end
};

// Reads an integer value the way the settings file class does: a text of more than two characters that starts
// with "0x" or "0X" is hexadecimal; otherwise an optionally signed decimal. Anything that is not a valid 32-bit
// integer gives nothing.
std::optional<int> IniTextInteger(const std::wstring& text);
// The same, with a default for a text that is not an integer.
int IniTextToInteger(const std::wstring& text, int defaultValue);

// Reads an integer value the way the system's profile functions do (GetPrivateProfileInt): the default for an empty
// text; otherwise the digits that lead it, after blanks and a sign, in decimal or after "0x", "0o" or "0b" in
// hexadecimal, octal or binary, and 0 where none lead it. "0 ; a note" reads as 0.
int ProfileInteger(const std::wstring& text, int defaultValue);
