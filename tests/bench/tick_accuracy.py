"""How exactly the clock's time line follows the wall clock, seen as a user's eye would: from the X server's image of
the screen. The time line's pixels are read every few milliseconds (XGetImage through Xlib); each change is noted
with the wall-clock moment it was seen, then read back as the time it shows by comparing it with the time texts
rendered the way the clock renders them. Reported: seconds never shown, seconds shown more than once, and how long
after its second began each change was seen (median, 95th percentile, maximum).

Run inside a test bed (scripts/bench --ticks does it)."""
import ctypes
import ctypes.util
import os
import statistics
import subprocess
import tempfile
import time

import bed

TIME_LINE = (7, 28, 120, 19)
TIME_FONT = ("Quadrangle", -16, True, True)


class XImage(ctypes.Structure):
    pass


XImage._fields_ = [
    ("width", ctypes.c_int), ("height", ctypes.c_int), ("xoffset", ctypes.c_int), ("format", ctypes.c_int),
    ("data", ctypes.c_void_p), ("byte_order", ctypes.c_int), ("bitmap_unit", ctypes.c_int),
    ("bitmap_bit_order", ctypes.c_int), ("bitmap_pad", ctypes.c_int), ("depth", ctypes.c_int),
    ("bytes_per_line", ctypes.c_int), ("bits_per_pixel", ctypes.c_int), ("red_mask", ctypes.c_ulong),
    ("green_mask", ctypes.c_ulong), ("blue_mask", ctypes.c_ulong), ("obdata", ctypes.c_void_p),
    ("create_image", ctypes.c_void_p), ("destroy_image", ctypes.CFUNCTYPE(ctypes.c_int, ctypes.POINTER(XImage))),
    ("get_pixel", ctypes.c_void_p), ("put_pixel", ctypes.c_void_p), ("sub_image", ctypes.c_void_p),
    ("add_pixel", ctypes.c_void_p)]


class Screen:
    """The X display of the bed, read a rectangle at a time."""

    def __init__(self):
        self.xlib = ctypes.cdll.LoadLibrary(ctypes.util.find_library("X11") or "libX11.so.6")
        self.xlib.XOpenDisplay.restype = ctypes.c_void_p
        self.xlib.XDefaultRootWindow.restype = ctypes.c_ulong
        self.xlib.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
        self.xlib.XGetImage.restype = ctypes.POINTER(XImage)
        self.xlib.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int, ctypes.c_uint,
                                        ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
        self.display = self.xlib.XOpenDisplay(os.environ["DISPLAY"].encode())
        self.root = self.xlib.XDefaultRootWindow(self.display)

    def grab(self, left, top, width, height):
        """The rectangle's pixels as (r, g, b) rows."""
        image = self.xlib.XGetImage(self.display, self.root, left, top, width, height, 0xFFFFFFFF, 2)  # ZPixmap
        try:
            stride = image.contents.bytes_per_line
            data = ctypes.string_at(image.contents.data, stride * height)
        finally:
            image.contents.destroy_image(image)
        return data, stride

    @staticmethod
    def rows(data, stride, width, height):
        return [[(data[y * stride + 4 * x + 2], data[y * stride + 4 * x + 1], data[y * stride + 4 * x])
                 for x in range(width)] for y in range(height)]


def time_text(second):
    return " %s " % time.strftime("%H:%M:%S", time.localtime(second))


def render_all(texts):
    """Each text rendered the way the clock renders the time line: {text: rows of brightness}."""
    with tempfile.NamedTemporaryFile("w", suffix=".txt", delete=False, encoding="utf-8") as f:
        f.write("\n".join(texts) + "\n")
    try:
        face, height, bold, ansi = TIME_FONT
        out = bed.probe("render", "@" + bed.wine_path(f.name), face, height, int(bold), int(ansi), TIME_LINE[2],
                        TIME_LINE[3], "center", timeout=600)
    finally:
        os.unlink(f.name)
    renders, current = [], []
    for line in out.splitlines():
        if line.strip() == ".":
            renders.append(current)
            current = []
        elif line.strip():
            current.append([int(v) for v in line.split()])
    return dict(zip(texts, renders))


def mismatches(rows, rendered):
    """Pixels that disagree on whether they are ink: nearer white than the background picture beneath them."""
    picture = bed.background()
    left, top, width, height = TIME_LINE
    count = 0
    for y in range(height):
        for x in range(width):
            bg = bed.brightness(picture[top + y][left + x])
            ink_screen = (bed.brightness(rows[y][x]) - bg) > (255 - bg) / 2
            count += ink_screen != (rendered[y][x] > 127)
    return count


def renice(exe, niceness):
    """Sets the niceness of every thread of the running clock: what a raised thread priority would give it. (Wine 8
    does not carry SetThreadPriority over to Linux, so the clock cannot ask for it itself here.)"""
    name = os.path.basename(exe).encode()
    for pid in filter(str.isdigit, os.listdir("/proc")):
        try:
            with open("/proc/%s/cmdline" % pid, "rb") as f:
                if name not in f.read():
                    continue
            for thread in os.listdir("/proc/%s/task" % pid):
                os.setpriority(os.PRIO_PROCESS, int(thread), niceness)
        except (FileNotFoundError, ProcessLookupError):
            pass


def measure(exe, seconds, load=0, niceness=0):
    """Runs the clock and watches its time line for so many seconds, with so many CPU-heavy processes beside it and
    the clock's threads at the niceness given. Returns the report's figures."""
    bed.stop_wine()
    bed.start_wineserver()
    bed.run(["xdotool", "mousemove", "5", "5"])
    clock = bed.Clock(exe=exe)
    hogs = []
    try:
        window = clock.wait_window()
        bed.wait_face_painted(window)
        screen = Screen()
        left, top = window["left"] + TIME_LINE[0], window["top"] + TIME_LINE[1]
        if niceness:
            renice(exe, niceness)
        hogs = [subprocess.Popen(["sha256sum", "/dev/zero"], stdout=subprocess.DEVNULL) for _ in range(load)]
        changes, previous, polls = [], None, 0
        end = time.time() + seconds
        while time.time() < end:
            data, stride = screen.grab(left, top, TIME_LINE[2], TIME_LINE[3])
            seen = time.time()
            polls += 1
            if data != previous:
                changes.append((seen, data, stride))
                previous = data
            time.sleep(0.002)
    finally:
        for hog in hogs:
            hog.kill()
            hog.wait()
        clock.kill()
        bed.stop_wine()
    changes = changes[1:]  # the first look is no change
    first, last = int(changes[0][0]) - 2, int(changes[-1][0]) + 2
    renders = render_all([time_text(s) for s in range(first, last + 1)])
    shown, offsets, unread = {}, [], 0
    for seen, data, stride in changes:
        rows = Screen.rows(data, stride, TIME_LINE[2], TIME_LINE[3])
        second = next((s for s in (int(seen), int(seen) - 1, int(seen) + 1, int(seen) - 2)
                       if mismatches(rows, renders[time_text(s)]) <= 4), None)
        if second is None:
            unread += 1
            continue
        shown[second] = shown.get(second, 0) + 1
        offsets.append(1000 * (seen - second))
    span = range(min(shown), max(shown) + 1)
    offsets.sort()
    return {
        "seconds": len(span), "changes": len(changes), "polls": polls, "unread": unread,
        "skipped": sum(1 for s in span if s not in shown), "doubled": sum(1 for s in span if shown.get(s, 0) > 1),
        "median": statistics.median(offsets), "p95": offsets[int(0.95 * (len(offsets) - 1))], "max": offsets[-1],
        "min": offsets[0]}


def report(fresh_clock, minutes):
    """The table: fresh_clock() gives the path of a fresh copy of the clock for each run."""
    print("| time line, seen from the screen over %d minutes | seconds | skipped | shown twice | "
          "after its second began: median / 95th percentile / max (ms) |" % minutes)
    print("|---|---|---|---|---|")
    for load, niceness, label in ((0, 0, "idle machine"), (2, 0, "two CPU-heavy processes beside it"),
                                  (2, -5, "the same, the clock's threads at a raised priority (nice -5)")):
        r = measure(fresh_clock(), 60 * minutes, load, niceness)
        print("| %s | %d | %d | %d | %.0f / %.0f / %.0f |" % (label, r["seconds"], r["skipped"], r["doubled"],
                                                               r["median"], r["p95"], r["max"]), flush=True)
        print("  (%d changes seen in %d looks, %d unreadable, earliest %.0f ms)" % (
            r["changes"], r["polls"], r["unread"], r["min"]), flush=True)
