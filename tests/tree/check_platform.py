"""Fails when platform/ holds something of the clock's own: its names and marks (the product's, the registry value's,
the settings section's, the chime's file), its error classes, its boxes' texts, or any text in the clock's language.
platform/ is what any Win32 program could take as it is; the clock passes its own down where platform/ needs them.

    check_platform.py ROOT     check the tree at ROOT
"""
import os
import re
import sys
import tempfile

# Anywhere in a file, comments included.
NAMES = re.compile(r"Lumvar|Zeltavik|Form1|tada\.wav|EMCIDeviceError|EIniFileException|Application Error")
# A string or character literal with a Cyrillic letter in it: a text of the clock's, which speaks Ukrainian.
CYRILLIC_LITERAL = re.compile(r"""L?(?:"[^"\n]*[\u0400-\u04ff][^"\n]*"|'[\u0400-\u04ff]')""")
COMMENT = re.compile(r"//[^\n]*")


def findings(root):
    """Each (path, line number, what) of the clock's own found under root/platform."""
    found = []
    for folder, subfolders, files in os.walk(os.path.join(root, "platform")):
        subfolders.sort()
        for name in sorted(files):
            if not name.endswith((".h", ".cpp")):
                continue
            path = os.path.join(folder, name)
            with open(path, encoding="utf-8", errors="replace") as f:
                for number, line in enumerate(f, 1):
                    for match in NAMES.finditer(line):
                        found.append((os.path.relpath(path, root), number, match.group()))
                    for match in CYRILLIC_LITERAL.finditer(COMMENT.sub("", line)):
                        found.append((os.path.relpath(path, root), number, match.group()))
    return found


def check_detector():
    """The check must see a name in a comment and a Ukrainian text in code, and let a Ukrainian example in a comment
    and a text of no one's pass."""
    with tempfile.TemporaryDirectory() as root:
        os.makedirs(os.path.join(root, "platform", "core"))
        with open(os.path.join(root, "platform", "core", "A.cpp"), "w", encoding="utf-8") as f:
            f.write('// "1 хвилина", as a count reads\nconst wchar_t* a = L"Unknown error";\n')
        assert findings(root) == [], findings(root)
        with open(os.path.join(root, "platform", "core", "B.h"), "w", encoding="utf-8") as f:
            f.write('// the Lumvar clock\nconst wchar_t* b = L"Час"; // a title\n')
        assert findings(root) == [("platform/core/B.h", 1, "Lumvar"), ("platform/core/B.h", 2, 'L"Час"')], \
            findings(root)


def main():
    root = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else ".")
    check_detector()
    found = findings(root)
    for path, number, what in found:
        print("%s:%d: %s is the clock's own, not the platform's" % (path, number, what))
    if found:
        return 1
    print("platform/ names nothing of the clock's own")
    return 0


if __name__ == "__main__":
    sys.exit(main())
