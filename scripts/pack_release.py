#!/usr/bin/env python3
"""Packs the release: <name>.zip with Project1.exe, LICENSE and the user's guide (README.txt, with Windows line ends),
and SHA256SUMS beside it for the zip, the one file it lists, so that `sha256sum -c SHA256SUMS` checks it where it
stands. The zip is the same bytes for the same inputs whenever and wherever it
is made: its entries in a fixed order, dated SOURCE_DATE_EPOCH (the commit's time), with fixed attributes and no
extra fields. CMake's own archiver stamps each entry with the times and owner of the file, so it is not used.

    pack_release.py EXE NAME OUT_DIR
"""
import hashlib
import os
import sys
import time
import zipfile

SOURCE_DIR = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


def sha256(path):
    with open(path, "rb") as f:
        return hashlib.sha256(f.read()).hexdigest()


def main():
    exe, name, out_dir = sys.argv[1:4]
    epoch = int(os.environ.get("SOURCE_DATE_EPOCH", "315532800"))
    stamp = time.gmtime(max(epoch, 315532800))[:6]  # a zip cannot date anything before 1980
    with open(os.path.join(SOURCE_DIR, "docs", "GUIDE.txt"), encoding="utf-8") as f:
        guide = f.read().replace("\r\n", "\n").replace("\n", "\r\n").encode("utf-8")
    with open(os.path.join(SOURCE_DIR, "LICENSE"), "rb") as f:
        licence = f.read()
    with open(exe, "rb") as f:
        program = f.read()
    os.makedirs(out_dir, exist_ok=True)
    archive = os.path.join(out_dir, name + ".zip")
    with zipfile.ZipFile(archive + ".part", "w") as z:
        for entry, data in (("Project1.exe", program), ("LICENSE", licence), ("README.txt", guide)):
            info = zipfile.ZipInfo(entry, date_time=stamp)
            info.compress_type = zipfile.ZIP_DEFLATED
            info.create_system = 0  # made on "MS-DOS": no Unix owner or permissions
            info.external_attr = 0
            z.writestr(info, data, compresslevel=9)
    os.replace(archive + ".part", archive)
    with open(os.path.join(out_dir, "SHA256SUMS"), "w", newline="\n") as f:
        f.write("%s  %s\n" % (sha256(archive), os.path.basename(archive)))
    print(archive)


if __name__ == "__main__":
    main()
