#!/usr/bin/env python3
"""Draws the clock's pictures and icon and writes them as BMP and ICO files beside this script.

Run it after changing a drawing; the build uses the files it writes, and a test checks that they match it.
"""
import math
import os
import struct
import sys

HERE = os.path.dirname(os.path.abspath(__file__))

FRAME = (213, 213, 219)
MAGENTA = (255, 0, 255)  # transparent colour of the menu images


def bmp24(width, height, pixel):
    """A bottom-up 24-bit BMP; pixel(x, y) gives (r, g, b) with y counted from the top."""
    stride = (width * 3 + 3) & ~3
    rows = []
    for y in range(height - 1, -1, -1):
        row = bytearray()
        for x in range(width):
            r, g, b = pixel(x, y)
            row += bytes((b, g, r))
        row += b"\0" * (stride - len(row))
        rows.append(bytes(row))
    data = b"".join(rows)
    header = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(data), 2835, 2835, 0, 0)
    return b"BM" + struct.pack("<IHHI", 14 + len(header) + len(data), 0, 0, 54) + header + data


def background(x, y):
    w, h = 134, 98
    if y == 0:
        return (52, 52, 52)
    if y == h - 1:
        return (6, 6, 6)
    if y in (1, h - 2) or x in (1, w - 2):
        return FRAME
    # Grey gradient from 73 below the top to 5 at the bottom, a little darker towards the bottom centre.
    t = (y - 1) / (h - 3)
    level = 73 - (73 - 5) * t
    centre = 1 - abs(x - (w - 1) / 2) / ((w - 1) / 2)
    level -= 8 * t * t * centre
    v = max(5, min(73, round(level)))
    return (v, v, v)


def separator(x, y):
    return [(52, 52, 52), FRAME, (73, 73, 73)][y]


def menu_image(index):
    """16 x 16 pictures on a small blue frame: empty box, ticked box, crossed box, box with a portrait."""
    blue, dark, white = (0, 64, 192), (40, 40, 40), (255, 255, 255)
    tick = {(4, 8), (5, 9), (6, 10), (7, 9), (8, 8), (9, 7), (10, 6), (11, 5),
            (4, 7), (5, 8), (6, 9), (7, 8), (8, 7), (9, 6), (10, 5), (11, 4)}
    cross = {(4 + i, 4 + i) for i in range(8)} | {(11 - i, 4 + i) for i in range(8)}
    cross |= {(5 + i, 4 + i) for i in range(7)} | {(10 - i, 4 + i) for i in range(7)}

    def portrait(x, y):
        head = (x - 7.5) ** 2 + (y - 6) ** 2 <= 5
        shoulders = y >= 10 and (x - 7.5) ** 2 / 16 + (y - 13) ** 2 / 9 <= 1
        return head or shoulders

    def pixel(x, y):
        if x in (0, 15) or y in (0, 15):
            return MAGENTA
        if x in (1, 14) or y in (1, 14):
            return blue
        if x in (2, 13) or y in (2, 13):
            return dark
        if index == 1 and (x, y) in tick:
            return (0, 128, 0)
        if index == 2 and (x, y) in cross:
            return (192, 0, 0)
        if index == 3 and 3 <= y <= 12 and portrait(x, y):
            return (96, 64, 32)
        return white

    return pixel


def menu_strip(x, y):
    return menu_image(x // 16)(x % 16, y)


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


def ico16():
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
    return {
        "background.bmp": bmp24(134, 98, background),
        "separator.bmp": bmp24(130, 3, separator),
        "menu_images.bmp": bmp24(64, 16, menu_strip),
        "clock.ico": ico16(),
    }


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
