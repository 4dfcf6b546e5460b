#pragma once

#include <string>

// The user's own folder for the local data of programs: %LOCALAPPDATA% ("C:\Users\<name>\AppData\Local"), as Windows
// sets it in every session's environment; where a program was started without it, the folder as the shell knows it
// (shell32 is loaded only then). Empty where neither says.
std::wstring LocalAppDataFolder();
