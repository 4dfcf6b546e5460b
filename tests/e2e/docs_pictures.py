"""Makes the pictures in docs/pictures from the clock on the test bed, for README and the guide, not for a test: the
face at each size the menu offers, and the menu with each of its submenus open.

    tests/bed/bed.sh up build/shots
    PROJECT1_EXE=build/windows/Project1.exe PROBE_EXE=build/windows/probe.exe \\
        tests/bed/bed.sh run build/shots python3 tests/e2e/docs_pictures.py docs/pictures [DPI]
"""
import os
import subprocess
import sys
import tempfile

import bed


def save(shot, left, top, width, height, out):
    rows = shot.region(left, top, width, height)
    with tempfile.NamedTemporaryFile(suffix=".ppm") as ppm:
        ppm.write(b"P6\n%d %d\n255\n" % (width, height))
        ppm.write(bytes(value for row in rows for pixel in row for value in pixel))
        ppm.flush()
        subprocess.run(["convert", ppm.name, "-strip", out], check=True)
    print("%s: %d x %d" % (out, width, height))


def ticked_shot(window, dpi):
    """A screenshot once a tick has written the time over the first paint's."""
    painted = bed.wait_face_painted(window, dpi)
    left, top, width, height = (bed.scaled(v, dpi) for v in (7, 28, 120, 19))

    def time_line(shot):
        return shot.region(window["left"] + left, window["top"] + top, width, height)
    return bed.wait_until(lambda: (lambda shot: time_line(shot) != time_line(painted) and shot)(bed.Screenshot()), 5,
                          interval=0.2, what="a tick")


def main():
    folder, dpi = sys.argv[1], int(sys.argv[2]) if len(sys.argv) > 2 else 96
    os.makedirs(folder, exist_ok=True)
    bed.stop_wine()
    bed.start_wineserver()
    bed.set_time_format()
    bed.set_dpi(dpi)
    bed.mouse(("mousemove", 0, 0))
    clock = bed.Clock(exe=bed.install("docs-pictures"))
    try:
        clock.wait_ready()
        for size in bed.SIZES:
            clock.choose_from_submenu(bed.SIZE_SUBMENU, bed.SIZES.index(size))
            drawn_at = dpi * size // 100
            window = bed.wait_until(lambda: (lambda w: w["width"] == bed.scaled(134, drawn_at) and w)(clock.window()),
                                    5, what="the face at %d %%" % size)
            shot = ticked_shot(window, drawn_at)
            save(shot, window["left"], window["top"], window["width"], window["height"],
                 os.path.join(folder, "face-%d.png" % size))
        clock.choose_from_submenu(bed.SIZE_SUBMENU, bed.SIZES.index(100))
        window = bed.wait_until(lambda: (lambda w: w["width"] == bed.scaled(134, dpi) and w)(clock.window()), 5,
                                what="the face at 100 %")
        for name, submenu in (("size", bed.SIZE_SUBMENU), ("transparency", bed.TRANSPARENCY_SUBMENU)):
            clock.focus()
            bed.key("shift+F10")
            bed.wait_until(bed.menus, 5, what="the menu")
            bed.key("Home", *["Down"] * submenu, "Right")
            shown = bed.wait_until(lambda: (lambda m: len(m) == 2 and m)(bed.menus()), 5, what="the submenu")
            parts = shown
            left, top = min(p["left"] for p in parts), min(p["top"] for p in parts)
            right = max(p["left"] + p["width"] for p in parts)
            bottom = max(p["top"] + p["height"] for p in parts)
            save(bed.Screenshot(), left, top, right - left, bottom - top,
                 os.path.join(folder, "submenu-%s.png" % name))
            bed.key("Escape", "Escape")
            bed.wait_until(lambda: not bed.menus(), 5, what="the menu to close")
    finally:
        clock.kill()
        bed.set_dpi(96)
        bed.stop_wine()


if __name__ == "__main__":
    main()
