#!/usr/bin/env python3
"""Draws the clock's icon and writes it as an ICO file beside this script. (The face's pictures and the menu's are
drawn by the program itself at the screen's scale: see ui/FacePictures.cpp.)

Run it after changing the drawing; the build uses the file it writes, and a test checks that it matches it.
"""
import os
import struct
import sys

HERE = os.path.dirname(os.path.abspath(__file__))


VGA16 = [(0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0), (0, 0, 128), (128, 0, 128), (0, 128, 128),
         (192, 192, 192), (128, 128, 128), (255, 0, 0), (0, 255, 0), (255, 255, 0), (0, 0, 255), (255, 0, 255),
         (0, 255, 255), (255, 255, 255)]


def icon_pixel(x, y):
    """Palette index of the 32 x 32 icon, or None where it is transparent: four grey lobes with red centres
    around a white middle."""
    cx, cy = 15.5, 15.5
    if (x - cx) ** 2 + (y - cy) ** 2 <= 4.5 ** 2:
        return 15
    for lx, ly in ((cx, cy - 9), (cx, cy + 9), (cx - 9, cy), (cx + 9, cy)):
        d = (x - lx) ** 2 + (y - ly) ** 2
        if d <= 2.5 ** 2:
            return 9
        if d <= 6.5 ** 2:
            return 8 if d > 5.5 ** 2 else 7
    return None


def sixteen_colour_icon():
    """The icon file: one 32 x 32 picture in 16 colours."""
    size = 32
    xor_stride, and_stride = size // 2, 4
    xor_rows, and_rows = [], []
    for y in range(size - 1, -1, -1):
        xor, mask = bytearray(), bytearray(and_stride)
        for x in range(0, size, 2):
            a, b = icon_pixel(x, y), icon_pixel(x + 1, y)
            xor.append(((a or 0) << 4) | (b or 0))
        for x in range(size):
            if icon_pixel(x, y) is None:
                mask[x // 8] |= 0x80 >> (x % 8)
        xor_rows.append(bytes(xor))
        and_rows.append(bytes(mask))
    palette = b"".join(bytes((b, g, r, 0)) for r, g, b in VGA16)
    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 4, 0, 0, 0, 0, 16, 0)
    image = header + palette + b"".join(xor_rows) + b"".join(and_rows)
    assert len(xor_rows[0]) == xor_stride
    directory = struct.pack("<HHH", 0, 1, 1) + struct.pack("<BBBBHHII", size, size, 16, 0, 1, 4, len(image), 22)
    return directory + image


def outputs():
    return {"clock.ico": sixteen_colour_icon()}


def main():
    check = "--check" in sys.argv
    stale = []
    for name, data in outputs().items():
        path = os.path.join(HERE, name)
        if check:
            with open(path, "rb") as f:
                if f.read() != data:
                    stale.append(name)
        else:
            with open(path, "wb") as f:
                f.write(data)
    if stale:
        print("out of date: " + ", ".join(stale))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
