#pragma once

#include <string>

// The program a command of the Run key starts: the text between its first pair of double quotes, or, for a command
// with no quotes, the whole command without the blanks around it. Empty for a command that names none.
std::wstring ProgramOfCommand(const std::wstring& command);
