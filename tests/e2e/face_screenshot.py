"""Takes a screenshot of the clock's face at a screen resolution, for looking at it, not for a test.

    tests/bed/bed.sh up build/shots
    PROJECT1_EXE=build/windows/Project1.exe PROBE_EXE=build/windows/probe.exe \\
        tests/bed/bed.sh run build/shots python3 tests/e2e/face_screenshot.py 192 face-192.png
"""
import subprocess
import sys
import tempfile

import bed


def main():
    dpi, out = int(sys.argv[1]), sys.argv[2]
    bed.stop_wine()
    bed.start_wineserver()
    bed.set_time_format()
    if dpi == 96:
        bed.reg_delete(r"HKCU\Control Panel\Desktop", "LogPixels")
    else:
        bed.reg_add(r"HKCU\Control Panel\Desktop", "LogPixels", str(dpi), kind="REG_DWORD")
    bed.stop_wine()
    bed.start_wineserver()
    clock = bed.Clock(exe=bed.install("screenshot-%d" % dpi))
    try:
        window = clock.wait_window()
        painted = bed.wait_face_painted(window, dpi)
        left, top, width, height = (bed.scaled(v, dpi) for v in (7, 28, 120, 19))

        def time_line(shot):
            return shot.region(window["left"] + left, window["top"] + top, width, height)

        def ticked():  # taken once a tick has written the time
            shot = bed.Screenshot()
            return shot if time_line(shot) != time_line(painted) else None
        shot = bed.wait_until(ticked, 5, interval=0.2, what="a tick")
        rows = shot.region(window["left"], window["top"], window["width"], window["height"])
        with tempfile.NamedTemporaryFile(suffix=".ppm") as ppm:
            ppm.write(b"P6\n%d %d\n255\n" % (window["width"], window["height"]))
            ppm.write(bytes(value for row in rows for pixel in row for value in pixel))
            ppm.flush()
            subprocess.run(["convert", ppm.name, out], check=True)
        print("%s: %d x %d at %d DPI" % (out, window["width"], window["height"], dpi))
    finally:
        clock.kill()
        bed.reg_delete(r"HKCU\Control Panel\Desktop", "LogPixels")
        bed.stop_wine()


if __name__ == "__main__":
    main()
