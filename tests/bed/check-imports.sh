#!/usr/bin/env bash
# Fails unless the executable imports only DLLs that every Windows installation has.
set -euo pipefail
exe=${1:?usage: check-imports.sh EXE}
allowed='^(kernel32|user32|gdi32|comctl32|advapi32|winmm|shell32|msimg32|msvcrt)\.dll$'
imports=$(x86_64-w64-mingw32-objdump -p "$exe" | sed -n 's/^\s*DLL Name: //p' | tr 'A-Z' 'a-z')
echo "$exe imports: $(echo $imports)"
[ -n "$imports" ] || { echo "no imports found" >&2; exit 1; }
unexpected=$(echo "$imports" | grep -Ev "$allowed" || true)
if [ -n "$unexpected" ]; then
    echo "imports a DLL that Windows does not ship: $unexpected" >&2
    exit 1
fi
x86_64-w64-mingw32-objdump -f "$exe" | grep -q 'file format pei-x86-64' || { echo "not a 64-bit executable" >&2; exit 1; }
