#pragma once

#include <string>

// One running program per executable file in a Windows session, by whatever path it was started (another case of its
// letters, its 8.3 name, another drive letter mapped to its folder, a symbolic link). The first process of an
// executable takes a mark named after the file's identity (its volume and its index there) and holds it while it runs;
// a copy in another folder is another program with a mark of its own. A mark whose holder has ended, however it
// ended, is taken over.
//
// Takes the mark for this process and returns true, or, while a process of the same executable holds it, finds that
// process's window of the class given (shown, or hidden while it keeps out of a full-screen program's way), brings it
// to the front where it shows, and returns false. A holder that has no such window that answers within a few seconds
// (one that hangs, or has crashed and not yet ended) is not waited for: the mark is then not needed to run.
// The mark's name begins with the program's own prefix.
bool ClaimSingleInstance(const wchar_t* markPrefix, const std::wstring& executablePath, const wchar_t* windowClass);

// The name of the mark for an executable's path: in the session's namespace, the program's prefix, then the same for
// every path to the file.
std::wstring SingleInstanceName(const wchar_t* markPrefix, const std::wstring& executablePath);
