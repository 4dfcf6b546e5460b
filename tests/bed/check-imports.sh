#!/usr/bin/env bash
# Fails unless the executable is 64-bit and imports only DLLs that Windows 10 and 11 always load from the system
# folder (their KnownDLLs, and ntdll): a DLL of any other name is looked for beside the executable first, where
# anyone who can write to that folder could put one. Any other DLL the clock needs is loaded at run time from the
# system folder.
set -euo pipefail
exe=${1:?usage: check-imports.sh EXE}
known='advapi32|clbcatq|combase|comdlg32|coml2|difxapi|gdi32|gdiplus|imagehlp|imm32|kernel32|msctf|msvcrt|normaliz'
known+='|nsi|ntdll|ole32|oleaut32|psapi|rpcrt4|sechost|setupapi|shcore|shell32|shlwapi|user32|wldap32|ws2_32'
imports=$(x86_64-w64-mingw32-objdump -p "$exe" | sed -n 's/^\s*DLL Name: //p' | tr 'A-Z' 'a-z')
echo "$exe imports: $(echo $imports)"
[ -n "$imports" ] || { echo "no imports found" >&2; exit 1; }
unexpected=$(echo "$imports" | grep -Ev "^($known)\.dll$" || true)
if [ -n "$unexpected" ]; then
    echo "imports a DLL that Windows does not always load from the system folder: $unexpected" >&2
    exit 1
fi
x86_64-w64-mingw32-objdump -f "$exe" | grep -q 'file format pei-x86-64' || { echo "not a 64-bit executable" >&2; exit 1; }
