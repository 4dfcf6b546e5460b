"""Makes the pictures in docs/pictures from the clock on the test bed, for README and the guide, not for a test: the
face at each size the menu offers, the menu, and the menu with each of its submenus open; and prints the contrast of
each line of the menus pictured (tests/e2e/contrast.py).

    tests/bed/bed.sh up build/shots
    PROJECT1_EXE=build/windows/Project1.exe PROBE_EXE=build/windows/probe.exe \\
        tests/bed/bed.sh run build/shots python3 tests/e2e/docs_pictures.py docs/pictures [--dpi DPI]

With --menus-only SUFFIX it pictures only the menus, into menu-SUFFIX.png and so on: how another build's menu looks
(PROJECT1_EXE naming it), beside this one's.
"""
import argparse
import os
import subprocess
import tempfile

import bed
import contrast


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


def picture_faces(clock, folder, dpi):
    for size in bed.SIZES:
        clock.choose_from_submenu(bed.SIZE_SUBMENU, bed.SIZES.index(size))
        drawn_at = dpi * size // 100
        window = bed.wait_until(lambda: (lambda w: w["width"] == bed.scaled(134, drawn_at) and w)(clock.window()),
                                5, what="the face at %d %%" % size)
        shot = ticked_shot(window, drawn_at)
        save(shot, window["left"], window["top"], window["width"], window["height"],
             os.path.join(folder, "face-%d.png" % size))
    clock.choose_from_submenu(bed.SIZE_SUBMENU, bed.SIZES.index(100))
    bed.wait_until(lambda: (lambda w: w["width"] == bed.scaled(134, dpi) and w)(clock.window()), 5,
                   what="the face at 100 %")


def save_menus(shown, out, dpi, submenu=None):
    """The menus shown, as one picture, and the contrast of each of their lines (the submenu's, where one shows, named
    after its values)."""
    shot = bed.Screenshot()
    left, top = min(p["left"] for p in shown), min(p["top"] for p in shown)
    right = max(p["left"] + p["width"] for p in shown)
    bottom = max(p["top"] + p["height"] for p in shown)
    save(shot, left, top, right - left, bottom - top, out)
    for menu, names in zip(sorted(shown, key=lambda m: m["left"]),
                           (contrast.MENU_LINES, contrast.SUBMENU_LINES.get(submenu, ()))):
        print("  %s: %s" % (os.path.basename(out), contrast.describe(names, contrast.menu_lines(shot, menu, dpi))))


def picture_menus(clock, folder, dpi, suffix):
    name = (lambda what: os.path.join(folder, "%s%s.png" % (what, suffix)))
    clock.focus()
    bed.key("shift+F10")
    save_menus(bed.wait_until(bed.menus, 5, what="the menu"), name("menu"), dpi)
    for what, submenu, title in (("submenu-size", bed.SIZE_SUBMENU, "Розмір"),
                                 ("submenu-transparency", bed.TRANSPARENCY_SUBMENU, "Прозорість")):
        bed.key("Home", *["Down"] * submenu, "Right")
        save_menus(bed.wait_until(lambda: (lambda m: len(m) == 2 and m)(bed.menus()), 5, what="the submenu"),
                   name(what), dpi, title)
        bed.key("Left")
        bed.wait_until(lambda: len(bed.menus()) == 1, 5, what="the submenu to close")
    bed.key("Escape")
    bed.wait_until(lambda: not bed.menus(), 5, what="the menu to close")


def main():
    arguments = argparse.ArgumentParser()
    arguments.add_argument("folder")
    arguments.add_argument("--dpi", type=int, default=96)
    arguments.add_argument("--menus-only", metavar="SUFFIX")
    options = arguments.parse_args()
    os.makedirs(options.folder, exist_ok=True)
    bed.stop_wine()
    bed.start_wineserver()
    bed.set_time_format()
    bed.set_dpi(options.dpi)
    bed.mouse(("mousemove", 0, 0))
    clock = bed.Clock(exe=bed.install("docs-pictures"))
    try:
        clock.wait_ready()
        if options.menus_only is None:
            picture_faces(clock, options.folder, options.dpi)
        picture_menus(clock, options.folder, options.dpi,
                      "" if options.menus_only is None else "-" + options.menus_only)
    finally:
        clock.kill()
        bed.set_dpi(96)
        bed.stop_wine()


if __name__ == "__main__":
    main()
