"""Helpers for driving the real Project1.exe under Wine and Xvfb, as a user meets it.

Every test runs inside the bed started by tests/bed/bed.sh, whose environment (DISPLAY, WINEPREFIX, HOME,
BED_DIR) it inherits. PROJECT1_EXE and PROBE_EXE name the Windows programs under test.
"""
import functools
import glob
import json
import os
import shutil
import subprocess
import tempfile
import time
import unittest

PROJECT1_EXE = os.environ.get("PROJECT1_EXE", "")
PROBE_EXE = os.environ.get("PROBE_EXE", "")
BED_DIR = os.environ.get("BED_DIR", "")
WINEPREFIX = os.environ.get("WINEPREFIX", "")
SOURCE_DIR = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
CLOCK_TITLE = "Годинник"
APP_TITLE = "Час - Лумвар"
RUN_KEY = r"HKCU\software\microsoft\windows\currentversion\Run"
STARTUP_APPROVED_KEY = r"HKCU\Software\Microsoft\Windows\CurrentVersion\Explorer\StartupApproved\Run"
INTERNATIONAL_KEY = r"HKCU\Control Panel\International"
WS_EX_TOPMOST = 0x8
WS_EX_LAYERED = 0x80000
WS_EX_APPWINDOW = 0x40000
WS_CAPTION = 0xC00000
WS_THICKFRAME = 0x40000


def run(args, timeout=60, env=None, check=True):
    """Runs a command and returns its output. The output goes through files, not pipes: Wine's background
    processes inherit a pipe and would hold it open long after the command has ended."""
    with tempfile.TemporaryFile() as out, tempfile.TemporaryFile() as err:
        result = subprocess.run(args, stdout=out, stderr=err, timeout=timeout, env=env)
        out.seek(0)
        err.seek(0)
        stdout, stderr = out.read(), err.read()
    if check and result.returncode != 0:
        said = (stdout.decode(errors="replace")[-400:] + stderr.decode(errors="replace")[-2000:]).strip()
        raise AssertionError("%s failed (%d): %s" % (args, result.returncode, said))
    return stdout.decode("utf-8", errors="replace")


def run_status(args, timeout=60):
    """A command's exit code and output, whatever the code."""
    with tempfile.TemporaryFile() as out:
        code = subprocess.run(args, stdout=out, stderr=subprocess.DEVNULL, timeout=timeout).returncode
        out.seek(0)
        return code, out.read().decode("utf-8", errors="replace")


def wait_until(condition, timeout, interval=0.1, what="condition"):
    """The condition's first true value. A look that fails (a probe that exits with an error on a busy
    machine, say) counts as not yet, and is tried again until the deadline."""
    deadline = time.monotonic() + timeout
    last_error = None
    while True:
        try:
            value = condition()
            last_error = None
        except (AssertionError, subprocess.SubprocessError, ValueError, KeyError, IndexError) as error:
            value, last_error = None, error
        if value:
            return value
        if time.monotonic() > deadline:
            raise AssertionError("timed out after %.1f s waiting for %s%s" % (
                timeout, what, "; last look failed: %s" % last_error if last_error else ""))
        time.sleep(interval)


def holds(condition, until, interval=0.1, what="condition"):
    """Looks at a condition until a moment (of time.monotonic()) and fails at the first look that finds it false."""
    while True:
        if not condition():
            raise AssertionError("no longer true: %s" % what)
        if time.monotonic() >= until:
            return
        time.sleep(min(interval, max(0.0, until - time.monotonic())))


def wine_path(unix_path):
    return "Z:" + unix_path.replace("/", "\\")


def drive_c(*parts):
    return os.path.join(WINEPREFIX, "drive_c", *parts)


# ---- Windows' view, through the probe ----

def probe(*args, timeout=30):
    return run(["wine", PROBE_EXE] + [str(a) for a in args], timeout=timeout)


class ProbeBeside:
    """A probe command that keeps working beside the clock (holding a file's lock or the clock's mark, showing a window,
    listening to events) until the with-block ends; what it prints is read line by line as it prints it."""

    def __init__(self, *args):
        self._said = tempfile.TemporaryFile()
        self._process = subprocess.Popen(["wine", PROBE_EXE] + [str(a) for a in args], stdout=self._said,
                                         stderr=subprocess.DEVNULL)

    def __enter__(self):
        return self

    def __exit__(self, *failure):
        self.end()
        self._said.close()

    def end(self):
        if self._process.poll() is None:
            self._process.kill()
        self._process.wait()

    def lines(self):
        """The whole lines printed so far (a line still being written is not one yet; a Windows program ends its lines
        with CR LF)."""
        self._said.seek(0)
        said = self._said.read().decode("utf-8", errors="replace")
        return said[:said.rfind("\n") + 1].splitlines()

    def wait_for(self, line, timeout=30):
        wait_until(lambda: line in self.lines(), timeout, what="the probe to say %r" % line)

    def first_line(self, timeout=30):
        return wait_until(lambda: next(iter(self.lines()), None), timeout, what="the probe's first line")

    def records(self):
        """The lines that are JSON objects, read."""
        return [json.loads(line) for line in self.lines() if line.startswith("{")]


def windows():
    """Every window Windows holds, top-level and message-only. A listing whose probe fails (seen once while the screen
    mode changed) is asked again."""
    listing = wait_until(lambda: [probe("windows")], 30, what="the probe's list of windows")[0]
    return [json.loads(line) for line in listing.splitlines() if line.startswith("{")]


def clock_windows():
    return [w for w in windows() if w["class"] == "LumvarClock"]


def message_boxes():
    """Visible message boxes: their caption and the texts of their controls."""
    return [w for w in windows() if w["class"] == "#32770" and w["visible"]]


def send(hwnd, message, wparam=0, lparam=0, times=1):
    """Sends a message and returns what the window answered; with times, sends it so many times, each answered."""
    if times == 1:
        return probe("send", hwnd, message, wparam, lparam, timeout=90)
    return probe("send", hwnd, message, wparam, lparam, times, timeout=90 + times // 10)


def post(hwnd, message, wparam=0, lparam=0):
    return probe("post", hwnd, message, wparam, lparam)


def answer_message_boxes():
    for box in message_boxes():
        post(box["hwnd"], 0x0111, 1, 0)  # WM_COMMAND IDOK


def syscolor(index):
    return tuple(int(v) for v in probe("syscolor", index).split())


def render_label(text, face, height, bold, ansi, width, rows, align, dpi=96):
    """The label's text drawn white on black the way the clock draws it at a screen resolution (size and font
    in 96-DPI units): rows of brightness values."""
    out = probe("render", text, face, height, int(bold), int(ansi), width, rows, align, dpi)
    return [[int(v) for v in line.split()] for line in out.splitlines() if line.strip()]


# ---- the registry and settings ----

def reg_query(key, value):
    """(type, data) of a value as `wine reg query` prints it, or None when it is absent."""
    code, out = run_status(["wine", "reg", "query", key, "/v", value], timeout=30)
    if code != 0:
        return None
    for line in out.splitlines():
        parts = line.strip().split(None, 2)
        if len(parts) >= 2 and parts[0].lower() == value.lower() and parts[1].startswith("REG_"):
            return (parts[1], parts[2] if len(parts) > 2 else "")
    return None


def reg_add(key, value, data, kind="REG_SZ"):
    run(["wine", "reg", "add", key, "/v", value, "/t", kind, "/d", data, "/f"])


def reg_delete(key, value=None):
    run_status(["wine", "reg", "delete", key, "/f"] + (["/v", value] if value else []), timeout=30)


_time_format_is_default = False  # known to be the 24-hour form, as this module last wrote it


def set_time_format(pattern="HH:mm:ss", twelve_hour=False, leading_zero=True, separator=":"):
    """The user's regional time settings, as the Region control panel writes them, in one registry import."""
    global _time_format_is_default
    _time_format_is_default = False
    values = (("sTimeFormat", pattern), ("iTime", "0" if twelve_hour else "1"),
              ("iTLZero", "1" if leading_zero else "0"), ("sTime", separator),
              ("s1159", "AM"), ("s2359", "PM"), ("iTimePrefix", "0"))
    lines = ["Windows Registry Editor Version 5.00", "", "[HKEY_CURRENT_USER\\Control Panel\\International]"]
    lines += ['"%s"="%s"' % (name, data) for name, data in values]
    with tempfile.NamedTemporaryFile("w", suffix=".reg", delete=False, encoding="utf-16") as f:
        f.write("\r\n".join(lines) + "\r\n")
    try:
        # An import that fails (seen once on a busy machine, just after a new Wine server started) is tried again.
        wait_until(lambda: run_status(["wine", "reg", "import", wine_path(f.name)])[0] == 0, 30,
                   what="the time settings imported")
    finally:
        os.unlink(f.name)
    _time_format_is_default = (pattern, twelve_hour, leading_zero, separator) == ("HH:mm:ss", False, True, ":")


# ---- the X display ----

def x_windows(name=CLOCK_TITLE, visible_only=False):
    """The X windows of that title; with visible_only, those mapped and viewable."""
    args = ["xdotool", "search"] + (["--onlyvisible"] if visible_only else []) + ["--name", "^%s$" % name]
    return [int(w) for w in run_status(args, timeout=10)[1].split()]


def x_geometry(xid):
    out = run(["xwininfo", "-id", str(xid)])
    fields = {}
    for line in out.splitlines():
        if ":" in line:
            key, _, value = line.strip().partition(":")
            fields[key.strip()] = value.strip()
    return (int(fields["Absolute upper-left X"]), int(fields["Absolute upper-left Y"]), int(fields["Width"]),
            int(fields["Height"]), fields.get("Map State"))


def mouse(*steps):
    """xdotool mouse steps, for example ("mousemove", 10, 20), ("mousedown", 1). The X server hands them to Wine in
    their order, and the clock takes each press, move and release as it was when it happened, so no step needs to
    wait for the one before: the caller waits for what the steps should bring about."""
    for step in steps:
        run(["xdotool"] + [str(s) for s in step])


def key(*names):
    for name in names:
        run(["xdotool", "key", name])


class Screenshot:
    def __init__(self):
        with tempfile.TemporaryFile() as out:
            subprocess.run(["import", "-window", "root", "-depth", "8", "ppm:-"], stdout=out, check=True, timeout=30)
            out.seek(0)
            data = out.read()
        # P6 header: magic, width, height, maximum, then the pixels.
        fields = data.split(maxsplit=4)
        self.width, self.height = int(fields[1]), int(fields[2])
        self.pixels = fields[4]

    def pixel(self, x, y):
        i = (y * self.width + x) * 3
        return tuple(self.pixels[i:i + 3])

    def region(self, left, top, width, height):
        return [[self.pixel(left + x, top + y) for x in range(width)] for y in range(height)]


DESKTOP_KEY = r"HKCU\Control Panel\Desktop"
TIME_LINE = (7, 28, 120, 19)
TIME_FONT = ("Quadrangle", -16, True, True)


def set_dpi(dpi):
    """The resolution the next Wine programs see; the Wine server is restarted for it."""
    if dpi == 96:
        reg_delete(DESKTOP_KEY, "LogPixels")
    else:
        reg_add(DESKTOP_KEY, "LogPixels", str(dpi), kind="REG_DWORD")
    stop_wine()
    start_wineserver()


def current_time_shown(window, dpi=96):
    """Whether the clock's time line on the screen reads the current time (or the second before), drawn at its scale."""
    rect = tuple(scaled(v, dpi) for v in TIME_LINE)
    face, height, bold, ansi = TIME_FONT
    picture = background(window["width"], window["height"])
    shot = Screenshot()
    for moment in {time.strftime(" %H:%M:%S ", time.localtime(time.time() - d)) for d in (0, 1)}:
        rendered = render_label(moment, face, height, bold, ansi, TIME_LINE[2], TIME_LINE[3], "center", dpi)
        if label_mismatches(shot, window["left"], window["top"], rect, rendered, picture) <= 4 * (dpi // 96) ** 2:
            return True
    return False


def scaled(value, dpi):
    """A length of the 96-DPI design at a screen resolution, rounded halves away from zero as MulDiv does."""
    product = value * dpi
    return (product + 48) // 96 if product >= 0 else -((-product + 48) // 96)


@functools.lru_cache(maxsize=8)
def background(width=134, height=98):
    """The face's background picture as designed, drawn at a size, as rows of (r, g, b): a grey gradient inside a
    light frame inset one band from the edges, a dark top band and a darker bottom one; a band is as many pixels
    as one design pixel becomes."""
    band = max(1, int(height / 98 + 0.5))
    frame = (213, 213, 219)

    def design(i, size, design_size):
        return i if size == design_size else (i + 0.5) * design_size / size - 0.5

    def pixel(x, y):
        if y < band:
            return (52, 52, 52)
        if y >= height - band:
            return (6, 6, 6)
        if y < 2 * band or y >= height - 2 * band or band <= x < 2 * band or width - 2 * band <= x < width - band:
            return frame
        t = (design(y, height, 98) - 1) / 95
        level = 73 - 68 * t
        level -= 8 * t * t * (1 - abs(design(x, width, 134) - 66.5) / 66.5)
        v = max(5, min(73, round(level)))
        return (v, v, v)
    return tuple(tuple(pixel(x, y) for x in range(width)) for y in range(height))


FRAME = (213, 213, 219)


def wait_face_painted(window, dpi=96, timeout=10):
    """A screenshot once the clock's face is on the screen: its light frame, and the elapsed row, written by the
    first paint."""
    band = scaled(1, dpi)
    picture = background(window["width"], window["height"])

    def painted():
        shot = Screenshot()
        frame = shot.pixel(window["left"] + band, window["top"] + window["height"] // 2) == FRAME
        row = ink_box(shot, window["left"], window["top"], tuple(scaled(v, dpi) for v in (6, 81, 62, 13)), picture)
        return shot if frame and row else None
    return wait_until(painted, timeout, interval=0.2, what="the face painted")


def brightness(rgb):
    return sum(rgb) / 3.0


def label_mismatches(shot, window_left, window_top, label_rect, rendered, picture=None):
    """How many pixels of a label on screen disagree with the text rendered for it: a pixel counts as ink
    when it is nearer white than the background picture beneath it (at 96 DPI unless given)."""
    picture = picture or background()
    left, top, width, height = label_rect
    mismatches = 0
    for y in range(height):
        for x in range(width):
            bg = brightness(picture[top + y][left + x])
            on_screen = brightness(shot.pixel(window_left + left + x, window_top + top + y))
            ink_screen = (on_screen - bg) > (255 - bg) / 2
            ink_expected = rendered[y][x] > 127
            mismatches += ink_screen != ink_expected
    return mismatches


def ink_box(shot, window_left, window_top, label_rect, picture=None):
    """Where a label's text lies on the screenshot, read without drawing any text ourselves: the bounding box
    (left, top, right, bottom, in label coordinates, right and bottom exclusive) of the pixels nearer white than
    the background picture beneath them, and how many of those are pure white. None when there is no ink."""
    picture = picture or background()
    left, top, width, height = label_rect
    xs, ys, white = [], [], 0
    for y in range(height):
        for x in range(width):
            bg = brightness(picture[top + y][left + x])
            rgb = shot.pixel(window_left + left + x, window_top + top + y)
            if brightness(rgb) - bg > (255 - bg) / 2:
                xs.append(x)
                ys.append(y)
                white += rgb == (255, 255, 255)
    if not xs:
        return None
    return (min(xs), min(ys), max(xs) + 1, max(ys) + 1), white


# ---- the clock process ----

_seen_clock_windows = set()

# Rows of the context menu: 3-pixel border, items 22 pixels high, separators 7.
MENU_BORDER = 3
MENU_AUTOSTART_ROW = MENU_BORDER + 11
MENU_HOURLY_CHIME_ROW = MENU_BORDER + 22 + 11
MENU_PINNED_ROW = MENU_BORDER + 2 * 22 + 11
MENU_SIZE_ROW = MENU_BORDER + 3 * 22 + 11
MENU_TRANSPARENCY_ROW = MENU_BORDER + 4 * 22 + 11
MENU_CLOSE_ROW = MENU_BORDER + 5 * 22 + 7 + 11
# The submenus, by their items' places among the menu's (the first is 0), and the values each offers, in their order.
SIZE_SUBMENU, SIZES = 3, (100, 125, 150, 200)
TRANSPARENCY_SUBMENU, TRANSPARENCIES = 4, (0, 15, 30, 50)
MENU_CREDITS_ROW = MENU_BORDER + 6 * 22 + 2 * 7 + 11


def choice_picture(menu, row):
    """The inside of the picture of the open menu's item at that row (clear of any highlight or check frame)."""
    top = menu["top"] + row - 11
    return Screenshot().region(menu["left"] + MENU_BORDER + 3 + 2, top + 3 + 2, 12, 12)


def shows_tick(picture):
    """Whether a choice's picture is the ticked box: its green tick shows."""
    return sum(pixel == (0, 128, 0) for row in picture for pixel in row) > 10


# The settings file's keys, each as the clock writes it (Windows-1251); those of the position end in a space.
LEFT_KEY = "З ліва ".encode("cp1251")
TOP_KEY = "З гори ".encode("cp1251")
HOURLY_CHIME_KEY = "Щогодинний сигнал".encode("cp1251")
PINNED_KEY = "Закріпити на місці".encode("cp1251")
SIZE_KEY = "Розмір".encode("cp1251")
TRANSPARENCY_KEY = "Прозорість".encode("cp1251")


def settings_bytes(left, top):
    """The settings file the clock writes for a position, when nothing else was in it."""
    return b"[Form1]\r\n" + LEFT_KEY + b"=" + str(left).encode() + b"\r\n" + TOP_KEY + b"=" + str(top).encode() + b"\r\n"


def menus():
    return [w for w in windows() if w["class"] == "#32768" and w["visible"]]


class FakedWallClock:
    """A wall clock that can be set while the programs on it run: libfaketime reads its offset from the real time out of
    a file at every look. A test starts the clock on it and, once the clock is ready, sets it to just before the moment
    it needs, rather than waiting out a start of unknown length. Only the wall clock is faked: Wine's timers keep to
    the real monotonic clock."""
    LIBRARY = "/usr/lib/x86_64-linux-gnu/faketime/libfaketime.so.1"

    def __init__(self, moment):
        self.file = os.path.join(BED_DIR, "faked-wall-clock")
        self.set(moment)

    @staticmethod
    def seconds(moment):
        return time.mktime(time.strptime(moment, "%Y-%m-%d %H:%M:%S"))

    def set(self, moment):
        """Sets the wall clock to a moment ("2026-12-15 13:59:57") now; returns time.monotonic() of that moment."""
        self.offset = round(self.seconds(moment) - time.time())
        with open(self.file + ".new", "w") as f:
            f.write("%+d\n" % self.offset)
        os.replace(self.file + ".new", self.file)  # whole, for a program that reads it meanwhile
        return time.monotonic() + (self.seconds(moment) - self.offset - time.time())

    def real_moment(self, moment):
        """time.monotonic() when the faked wall clock reaches a moment."""
        return time.monotonic() + (self.seconds(moment) - self.offset - time.time())

    def env(self):
        return {"LD_PRELOAD": self.LIBRARY, "FAKETIME_TIMESTAMP_FILE": self.file, "FAKETIME_NO_CACHE": "1",
                "FAKETIME_DONT_FAKE_MONOTONIC": "1"}


class Clock:
    """A running Project1.exe."""

    def __init__(self, exe=None, faketime=None, env_extra=None, cwd=None, wall_clock=None):
        self.exe = exe or PROJECT1_EXE
        env = dict(os.environ)
        env.update(env_extra or {})
        args = ["wine", self.exe]
        if faketime:
            # A Wine server of its own, started under the same fake clock.
            stop_wine()
            start_wineserver(faketime)
            env["FAKETIME_DONT_FAKE_MONOTONIC"] = "1"
            args = ["faketime", faketime] + args
        if wall_clock:
            # A Wine server of its own, on the same wall clock.
            stop_wine()
            start_wineserver(env_extra=wall_clock.env())
            env.update(wall_clock.env())
        # What Wine says goes to a file, so that a start that fails can tell why.
        self.errors = tempfile.TemporaryFile()
        self.process = subprocess.Popen(args, stdout=subprocess.DEVNULL, stderr=self.errors, env=env,
                                        cwd=cwd or os.path.dirname(self.exe))

    def error_output(self):
        self.errors.seek(0)
        return self.errors.read().decode("utf-8", errors="replace")[-2000:]

    def wait_window(self, timeout=60):
        """The clock's Windows window once it is shown (a window not seen before, when several clocks run)."""
        def shown():
            found = [w for w in clock_windows() if w["visible"] and w["hwnd"] not in _seen_clock_windows]
            return found[-1] if found else None
        try:
            window = wait_until(shown, timeout, interval=0.5, what="the clock window")
        except AssertionError as error:
            raise AssertionError("%s; process %s; windows: %s; Wine said: %s" % (
                error, "running" if self.alive() else "ended with %s" % self.process.returncode,
                [(w["class"], w["title"], w["visible"]) for w in windows() if w["class"] != "IME"],
                self.error_output() or "nothing")) from None
        _seen_clock_windows.add(window["hwnd"])
        self.hwnd = window["hwnd"]
        return window

    def wait_ready(self, timeout=60):
        """The clock's window once it is shown and the X server has it mapped where Windows has it, so that the mouse
        reaches it."""
        window = self.wait_window(timeout)

        def mapped():
            geometry = (window["left"], window["top"], window["width"], window["height"], "IsViewable")
            return any(x_geometry(xid) == geometry for xid in x_windows(visible_only=True))
        wait_until(mapped, 10, interval=0.1, what="the clock's window mapped on the X display")
        return window

    def window(self):
        found = [w for w in clock_windows() if w["hwnd"] == self.hwnd]
        return found[0] if found else None

    def handled_what_came_before(self):
        """Returns once the clock has handled the events and messages that reached it before this call: Windows hands
        a window's thread its accessibility events and the messages other threads send it in the order they came, so
        once the clock answers a message sent now, it has handled everything before it."""
        send(self.hwnd, 0)  # WM_NULL

    def position(self):
        window = self.window()
        return window["left"], window["top"]

    def drag(self, point, by, button=1, moves=True):
        """Drags from a point of the face (window coordinates) by an offset; returns how far the clock moved: once it
        has followed the mouse, or, where it has not (at once for a drag that should not move it), once it has shown
        that it handled the drag (see moved_after_handling)."""
        left, top = self.position()
        x, y = left + point[0], top + point[1]
        mouse(("mousemove", x, y), ("mousedown", button), ("mousemove", x + by[0] // 2, y + by[1] // 2),
              ("mousemove", x + by[0], y + by[1]), ("mouseup", button))
        if not moves:
            return self.moved_after_handling(left, top)
        try:
            return wait_until(lambda: (lambda at: (at[0] - left, at[1] - top) == tuple(by) and tuple(by))(
                self.position()), 2, what="the clock to follow the mouse")
        except AssertionError:
            return self.moved_after_handling(left, top)

    def focus(self):
        """Gives the clock's X window the keyboard, as a click on it would."""
        window = self.window()
        xid = [x for x in x_windows(visible_only=True) if x_geometry(x)[:2] == (window["left"], window["top"])][0]
        run(["xdotool", "windowfocus", "--sync", str(xid)])

    def moved_after_handling(self, left, top):
        """How far the clock has moved from where it was, by what was sent to it before, once it has handled that:
        it takes its input in order, so once a Right arrow sent after it has moved it one pixel on, everything
        before it was handled (at the bed's 96 DPI)."""
        before = self.position()
        self.focus()
        key("Right")
        after = wait_until(lambda: (lambda at: at != before and at)(self.position()), 10,
                           what="the clock moved by the arrow key sent after")
        return after[0] - 1 - left, after[1] - top

    def open_menu(self, point=(60, 37)):
        left, top = self.position()
        mouse(("mousemove", left + point[0], top + point[1]), ("click", 3))
        return wait_until(menus, 5, what="the context menu")[0]

    def choose(self, row):
        """Opens the context menu and clicks the item at a row of it."""
        menu = self.open_menu()
        mouse(("mousemove", menu["left"] + 60, menu["top"] + row), ("click", 1))

    def toggle(self, row):
        """Ticks or unticks a choice of the menu, at its row."""
        self.choose(row)
        wait_until(lambda: not menus(), 5, what="the menu to close")

    def toggle_autostart(self):
        self.toggle(MENU_AUTOSTART_ROW)

    def choose_from_submenu(self, submenu, value):
        """Chooses a submenu's value with the keyboard alone: Shift+F10 on the focused clock opens the menu, Home and
        Down go to the submenu's item, Right opens it, and Home, Down and Return choose the value at that place."""
        self.focus()
        key("shift+F10")
        wait_until(menus, 5, what="the menu opened with Shift+F10")
        key("Home", *["Down"] * submenu, "Right")
        wait_until(lambda: len(menus()) == 2, 5, what="the submenu opened with Right")
        key("Home", *["Down"] * value, "Return")
        wait_until(lambda: not menus(), 5, what="the menu to close")

    def close_from_menu(self):
        self.choose(MENU_CLOSE_ROW)

    def wait_exit(self, timeout=30):
        return self.process.wait(timeout=timeout)

    def alive(self):
        return self.process.poll() is None

    def kill(self):
        if self.alive():
            self.process.kill()
            self.process.wait()
        self.errors.close()


def install(name):
    """A copy of Project1.exe in a folder of its own, so that each test has its own settings file."""
    folder = os.path.join(BED_DIR, "installs", name)
    shutil.rmtree(folder, ignore_errors=True)
    os.makedirs(folder)
    exe = os.path.join(folder, "Project1.exe")
    shutil.copy(PROJECT1_EXE, exe)
    return exe


def screen_size():
    fields = dict(line.strip().split(":", 1) for line in run(["xwininfo", "-root"]).splitlines() if ":" in line)
    return int(fields["Width"]), int(fields["Height"])


def centred_position():
    width, height = screen_size()
    return (width - 134) // 2, (height - 98) // 2


class BedTestCase(unittest.TestCase):
    """Each test starts from no running clock, no autostart value, the 24-hour time format and a fresh copy of the
    clock in a folder of its own, and ends with no clock running, whatever it left behind. The tests of a module share
    one Wine server, which a new one's start would cost each of them: a test that fakes the wall clock or changes the
    screen's scale starts a server of its own, and the next test a plain one again; a test that leaves a clock's window
    behind that does not go when its process is ended has the server ended too."""

    def setUp(self):
        self.clocks = []
        self.exe = prepare_bed(self.id().split(".", 1)[1])

    def tearDown(self):
        end_clocks(self.clocks)

    def start(self, **kwargs):
        kwargs.setdefault("exe", self.exe)
        clock = Clock(**kwargs)
        self.clocks.append(clock)
        return clock


AUDIO = os.path.join(BED_DIR, "audio.raw")  # what Wine plays, written by the bed's ALSA configuration
CHIME_FILE = drive_c("windows", "Media", "tada.wav")


def clear_sound():
    if os.path.exists(AUDIO):
        os.remove(AUDIO)


def sound_written():
    return os.path.exists(AUDIO) and os.path.getsize(AUDIO) > 0


class WithoutChimeFileTestCase(BedTestCase):
    """Each test runs with the chime file moved aside, and puts it back after."""

    def setUp(self):
        super().setUp()
        self.saved_chime = CHIME_FILE + ".saved"
        shutil.move(CHIME_FILE, self.saved_chime)

    def tearDown(self):
        super().tearDown()
        shutil.move(self.saved_chime, CHIME_FILE)


class SettingsTestCase(BedTestCase):
    """Tests that read and write the settings file (.INI) beside the test's own copy of the clock."""

    def setUp(self):
        super().setUp()
        self.ini = os.path.join(os.path.dirname(self.exe), ".INI")

    def write_settings(self, data):
        with open(self.ini, "wb") as f:
            f.write(data)

    def settings(self):
        with open(self.ini, "rb") as f:
            return f.read()

    def started(self, **kwargs):
        clock = self.start(**kwargs)
        clock.wait_ready()
        return clock


class SharedClockTestCase(BedTestCase):
    """Tests that only look at a clock: the tests of a class share one start of it, made as a test's own would be
    before the first of them, and ended after the last; self.clock and self.window are that clock and its window
    once it is ready. started is when it was started (time.monotonic())."""

    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        cls.clocks = []
        cls.exe = prepare_bed(cls.__name__)
        try:
            cls.started = time.monotonic()
            cls.clock = Clock(exe=cls.exe)
            cls.clocks.append(cls.clock)
            cls.window = cls.clock.wait_ready()
        except BaseException:
            end_clocks(cls.clocks)
            raise

    @classmethod
    def tearDownClass(cls):
        end_clocks(cls.clocks)
        super().tearDownClass()

    def setUp(self):
        self.assertTrue(self.clock.alive(), "the shared clock runs")

    def tearDown(self):
        pass


def prepare_bed(name):
    """No running clock, no autostart value, the 24-hour time format, the mouse in the screen's corner, and a fresh
    copy of the clock in a folder of its own named so, whose executable is returned. (A mouse left where an earlier
    test clicked may rest where this test's clock shows or grows, and the hint it then shows lies over the face.)"""
    mouse(("mousemove", 0, 0))
    if not _plain_server_runs:
        stop_wine()
        start_wineserver()
    reg_delete(RUN_KEY, "Zeltavik")
    reg_delete(STARTUP_APPROVED_KEY, "Zeltavik")
    if not _time_format_is_default:
        set_time_format()  # the prefix outlives a test: every test starts from the 24-hour form
    return install(name)


def end_clocks(clocks):
    """Ends the clocks' processes, and the Wine server too where their windows do not go with them."""
    for clock in clocks:
        clock.kill()
    if _plain_server_runs:
        try:
            wait_until(lambda: not clock_windows() and not message_boxes(), 10,
                       what="the clocks' windows gone with their processes")
        except AssertionError:
            stop_wine()
    else:
        stop_wine()


_servers = []
_plain_server_runs = False  # a Wine server of this module's runs, started on the real wall clock


def wineserver_listens():
    """Whether the Wine server of the bed's prefix listens: its socket, in a folder named after the prefix's device
    and inode, exists while it runs (upstream Wine keeps that folder in /tmp/.wine-UID, Debian's in /tmp/wine-*)."""
    prefix = os.stat(WINEPREFIX)
    server = "server-%x-%x" % (prefix.st_dev, prefix.st_ino)
    return bool(glob.glob("/tmp/.wine-%d/%s/socket" % (os.getuid(), server)) +
                glob.glob("/tmp/wine-*/%s/socket" % server))


def start_wineserver(faketime=None, env_extra=None):
    """Starts the Wine server on its own, so that no later command's output pipe is held open by it, and waits
    until it listens (a program started before that would start a server of its own)."""
    global _plain_server_runs
    args = ["wineserver", "-f", "-p"]
    if faketime:
        # Only the wall clock is faked; Wine's timers keep running on the real monotonic clock.
        args = ["env", "FAKETIME_DONT_FAKE_MONOTONIC=1", "faketime", faketime] + args
    env = dict(os.environ)
    env.update(env_extra or {})
    server = subprocess.Popen(args, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                              start_new_session=True, env=env)
    _servers.append(server)
    wait_until(lambda: wineserver_listens() or server.poll() is not None, 30, interval=0.02,
               what="the Wine server to listen")
    _plain_server_runs = faketime is None and not env_extra


def stop_wine():
    global _plain_server_runs
    _plain_server_runs = False
    _seen_clock_windows.clear()  # a new Wine server hands out the same window handles again
    subprocess.run(["wineserver", "-k"], stderr=subprocess.DEVNULL, timeout=60)
    subprocess.run(["wineserver", "-w"], stderr=subprocess.DEVNULL, timeout=60)
    while _servers:
        server = _servers.pop()
        server.kill()
        server.wait()
    wait_until(lambda: not wineserver_listens(), 30, interval=0.02, what="the Wine server gone")


def main():
    unittest.main(verbosity=2)
