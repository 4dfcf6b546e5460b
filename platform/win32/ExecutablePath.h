#pragma once

#include <string>

// The full path of the running executable.
std::wstring ExecutablePath();
// Its file's name, without the folder: "Project1.exe".
std::wstring ExecutableFileName();
