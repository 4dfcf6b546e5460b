"""What the clock remembers, read back from the real registry and the real bytes of its settings file."""
import collections
import contextlib
import ctypes
import glob
import os
import re
import select
import shutil
import signal
import struct
import subprocess
import time

import bed

LEFT_KEY, TOP_KEY, settings_bytes = bed.LEFT_KEY, bed.TOP_KEY, bed.settings_bytes
TIME_LINE = (60, 37)
WM_CLOSE, WM_QUERYENDSESSION, WM_ENDSESSION = 0x10, 0x11, 0x16


class FolderWatch:
    """The changes to a folder's files, as Linux's inotify tells them the moment they happen."""
    IN_MODIFY, IN_CLOSE_WRITE, IN_MOVED_TO, IN_CREATE, IN_DELETE = 0x2, 0x8, 0x80, 0x100, 0x200

    def __init__(self, folder):
        self._libc = ctypes.CDLL(None, use_errno=True)
        self._fd = self._libc.inotify_init1(os.O_NONBLOCK | os.O_CLOEXEC)
        mask = self.IN_MODIFY | self.IN_CLOSE_WRITE | self.IN_MOVED_TO | self.IN_CREATE | self.IN_DELETE
        if self._fd < 0 or self._libc.inotify_add_watch(self._fd, folder.encode(), mask) < 0:
            raise OSError(ctypes.get_errno(), "inotify")

    def __enter__(self):
        return self

    def __exit__(self, *failure):
        os.close(self._fd)

    def wait_first(self, timeout):
        """Waits for the first change and returns the names it touched."""
        ready, _, _ = select.select([self._fd], [], [], timeout)
        if not ready:
            raise AssertionError("timed out after %.1f s waiting for a change in the folder" % timeout)
        data, names = os.read(self._fd, 65536), []
        while data:
            _, _, _, length = struct.unpack_from("iIII", data)
            names.append(data[16:16 + length].rstrip(b"\0").decode())
            data = data[16 + length:]
        return names


def in_place_outcome(old, new, after):
    """What a save written over in place left, if it is one of what it may leave: the old text, the new one, or, cut
    short, the new text up to some byte, the old one after it and a longer new text's end after that: never shorter
    than both. None for anything else."""
    if after in (old, new):
        return "old" if after == old else "new"
    mixed = old + new[len(old):]
    if len(after) != len(mixed):
        return None
    cut = 0
    while cut < min(len(after), len(new)) and after[cut] == new[cut]:
        cut += 1
    return "mixed" if after[cut:] == mixed[cut:] else None


def linux_pid(exe):
    """The Linux process Wine runs a Windows program in: the one whose command line is the program's path."""
    for pid in os.listdir("/proc"):
        try:
            with open("/proc/%s/cmdline" % pid, "rb") as f:
                if pid.isdigit() and f.read().split(b"\0")[0].decode(errors="replace") == exe:
                    return int(pid)
        except OSError:
            pass
    raise AssertionError("no process runs %s" % exe)


def quoted_path(exe):
    return '"%s"' % bed.wine_path(exe)


class PersistTestCase(bed.SettingsTestCase):
    def autostart(self):
        return bed.reg_query(bed.RUN_KEY, "Zeltavik")

    def move(self, clock, to):
        bed.probe("move", clock.hwnd, *to)
        bed.wait_until(lambda: clock.position() == to, 10, what="the clock at %s" % (to,))

    def users_file(self, name, data):
        """A file of the user's outside the clock's folder, which the clock must leave alone; its path."""
        folder = os.path.join(bed.BED_DIR, "installs", "%s papers" % self.id().rsplit(".", 1)[1])
        shutil.rmtree(folder, ignore_errors=True)
        os.makedirs(folder)
        path = os.path.join(folder, name)
        with open(path, "wb") as f:
            f.write(data)
        return path


class PositionTest(PersistTestCase):
    def test_first_start_is_centred_and_the_next_opens_where_the_clock_was_left(self):
        clock = self.started()
        centred = bed.centred_position()
        self.assertEqual(clock.position(), centred)
        self.assertFalse(os.path.exists(self.ini), "nothing is written before the clock closes")
        self.assertEqual(clock.drag(TIME_LINE, (37, 23)), (37, 23))
        clock.close_from_menu()
        self.assertEqual(clock.wait_exit(), 0)
        moved = (centred[0] + 37, centred[1] + 23)
        self.assertEqual(self.settings(), settings_bytes(*moved))

        again = self.started()
        self.assertEqual(again.position(), moved)

    def test_stored_places_off_every_monitor_and_partly_on_the_screen(self):
        # Every kind of stored place is a unit test (tests/unit/PlacementTest.cpp); these two show the clock asks
        # Windows for the real monitors.
        centred = bed.centred_position()
        for name, left, top, expected in (("off every monitor: centred", b"5000", b"5000", centred),
                                          ("partly visible: used unchanged", b"-100", b"-50", (-100, -50))):
            self.write_settings(b"[Form1]\r\n" + LEFT_KEY + b"=" + left + b"\r\n" + TOP_KEY + b"=" + top + b"\r\n")
            clock = self.started()
            self.assertEqual(clock.position(), expected, name)
            clock.kill()

    def test_the_file_keeps_what_else_it_holds_and_is_the_same_on_two_code_pages(self):
        other = b"; my notes\r\n[Other]\r\nkeep=\xEF\xF0\xE8\xE2\xB3\xF2\r\n\r\n"
        self.write_settings(other + settings_bytes(300, 200))
        for lang, code_page, moved_to in (("C.UTF-8", "1252", (310, 205)), ("uk_UA.UTF-8", "1251", (320, 210))):
            bed.stop_wine()
            bed.start_wineserver()
            env = {"LANG": lang, "LC_ALL": lang}
            code, out = bed.run_status(["env", "LANG=" + lang, "LC_ALL=" + lang, "wine", bed.PROBE_EXE, "acp"])
            self.assertEqual(out.strip(), code_page, lang)
            clock = self.started(env_extra=env)
            before = clock.position()
            self.assertEqual(clock.drag(TIME_LINE, (moved_to[0] - before[0], moved_to[1] - before[1])),
                             (moved_to[0] - before[0], moved_to[1] - before[1]), lang)
            bed.post(clock.hwnd, WM_CLOSE)
            self.assertEqual(clock.wait_exit(), 0)
            self.assertEqual(self.settings(), other + settings_bytes(*moved_to), lang)

    def test_a_file_larger_than_any_settings_file_is_left_as_it_was_and_the_clock_starts_with_its_defaults(self):
        # 1.5 GB, sparse: what a disk error or a hostile folder can leave. The clock neither reads it (the bytes its
        # process read, all of Wine's own included, stay far below it) nor holds it in memory, says once why, and
        # neither its start nor its close changes the file.
        head = settings_bytes(300, 200) + b"; the user's own\r\n"
        with open(self.ini, "wb") as f:
            f.write(head)
            f.truncate(1536 * 1024 * 1024)

        def state():
            with open(self.ini, "rb") as f:
                start = f.read(len(head))
                f.seek(-4096, os.SEEK_END)
                end = f.read()
            found = os.stat(self.ini)
            return start, end, found.st_size, found.st_mtime_ns, found.st_blocks
        before = state()
        started = time.monotonic()
        clock = self.started()
        shown = time.monotonic() - started
        pid = linux_pid(self.exe)
        with open("/proc/%d/io" % pid) as f:
            read = int(dict(line.split(": ") for line in f.read().splitlines())["rchar"])
        with open("/proc/%d/status" % pid) as f:
            peak = int(dict(line.split(":", 1) for line in f.read().splitlines())["VmHWM"].split()[0]) * 1024
        print("shown after %.1f s, %.1f MB read, at most %.1f MB resident" % (shown, read / 2 ** 20, peak / 2 ** 20))
        self.assertLess(read, 64 * 2 ** 20, "bytes read by the clock's process, Wine's own included")
        self.assertLess(peak, 200 * 2 ** 20, "the clock's peak resident memory")
        self.assertEqual(clock.position(), bed.centred_position(), "its defaults")
        boxes = bed.wait_until(bed.message_boxes, 10, what="the box that says why")
        self.assertEqual(boxes[0]["title"], bed.APP_TITLE)
        self.assertIn("Не вдається прочитати %s: файл більший за 4 МБ" % bed.wine_path(self.ini),
                      " ".join(boxes[0]["children"]))
        self.assertTrue(clock.window()["visible"], "the face shows meanwhile")
        bed.answer_message_boxes()
        bed.wait_until(lambda: not bed.message_boxes(), 10, what="the box answered")
        bed.post(clock.hwnd, WM_CLOSE)
        self.assertEqual(clock.wait_exit(), 0)
        self.assertEqual(bed.message_boxes(), [], "said once")
        self.assertEqual(state(), before, "the file as it was: its bytes, size, time and blocks")
        os.remove(self.ini)

    def test_a_locked_file_at_close_is_reported_once_and_the_clock_still_exits_0(self):
        clock = self.started()
        with bed.ProbeBeside("lock", bed.wine_path(self.ini), "15000") as locker:
            locker.wait_for("locked", 10)
            bed.post(clock.hwnd, WM_CLOSE)
            boxes = bed.wait_until(bed.message_boxes, 10, what="the error box")
            self.assertEqual(boxes[0]["title"], bed.APP_TITLE)
            self.assertIn("Unable to write to %s" % bed.wine_path(self.ini), " ".join(boxes[0]["children"]))
            bed.send(clock.hwnd, WM_CLOSE)  # answered once the clock has handled it
            self.assertEqual(len(bed.message_boxes()), 1, "a second close while the box shows shows no second box")
            bed.answer_message_boxes()
            self.assertEqual(clock.wait_exit(), 0)

    def test_a_file_another_program_keeps_open_is_saved(self):
        # Open for reading and writing, shared for both but not for deleting, as an editor or a sync client keeps it:
        # no new file can replace it, and it is written in place.
        theirs = b"; the user's own\r\n"
        self.write_settings(settings_bytes(100, 100) + theirs)
        clock = self.started()
        bed.probe("move", clock.hwnd, 150, 120)
        bed.wait_until(lambda: clock.position() == (150, 120), 10, what="the clock moved")
        with bed.ProbeBeside("lock", bed.wine_path(self.ini), "30000", "read-write") as holder:
            holder.wait_for("locked", 10)
            bed.post(clock.hwnd, WM_CLOSE)
            self.assertEqual(clock.wait_exit(), 0)
            self.assertEqual(bed.message_boxes(), [])
        self.assertEqual(self.settings(), settings_bytes(150, 120) + theirs)
        self.assertFalse(os.path.exists(self.ini + ".journal"))

    def test_a_file_with_access_rights_of_its_own_keeps_them(self):
        # As Windows sees them (Wine reads a file's mode as rights, and keeps rights set through Windows beside the
        # file); others than the owner may read neither file before or after.
        def look():
            return bed.probe("rights", bed.wine_path(self.ini)).strip(), os.stat(self.ini).st_mode & 0o007
        for what, arrange in (
                ("read and written by its owner alone (mode 600)", lambda: os.chmod(self.ini, 0o600)),
                ("rights set through Windows",
                 lambda: bed.probe("rights", bed.wine_path(self.ini), "D:P(A;;FA;;;S-1-5-21-0-0-0-1000)"))):
            self.write_settings(settings_bytes(100, 100))
            arrange()
            before = look()
            self.assertEqual(before[1], 0, what)
            clock = self.started()
            bed.probe("move", clock.hwnd, 150, 120)
            bed.wait_until(lambda: clock.position() == (150, 120), 10, what="the clock moved")
            bed.post(clock.hwnd, WM_CLOSE)
            self.assertEqual(clock.wait_exit(), 0, what)
            self.assertEqual(self.settings(), settings_bytes(150, 120), what)
            self.assertEqual(look(), before, what)
            os.chmod(self.ini, 0o644)


class ClosedFolderTest(PersistTestCase):
    """A clock in a folder closed to it (as under Program Files, on a read-only share or a write-protected stick) keeps
    its settings in the user's profile, one file for each such folder; once its folder can be written again, beside
    the executable as before, and the profile's file goes."""
    @staticmethod
    def profile_folder():
        """The clock's folder in %LOCALAPPDATA% of the bed's user."""
        [local] = [p for p in glob.glob(bed.drive_c("users", "*", "AppData", "Local")) if "/Public/" not in p]
        return os.path.join(local, "Час - Лумвар")

    def profile_files(self):
        return glob.glob(os.path.join(self.profile_folder(), "*"))

    @contextlib.contextmanager
    def closed(self, how):
        """The settings file closed to every program by the file system's own means (the tests run as root, whom a
        file's mode does not stop): its folder mounted read-only over itself, as a read-only medium is; the folder
        immutable, taking no new file; or the file read-only."""
        folder = os.path.dirname(self.ini)
        if how == "read-only mount":
            bed.run(["mount", "--bind", folder, folder])
            try:
                bed.run(["mount", "-o", "remount,bind,ro", folder])
                yield
            finally:
                bed.run(["umount", "--lazy", folder])
        elif how == "immutable folder":
            bed.run(["chattr", "+i", folder])
            try:
                yield
            finally:
                bed.run(["chattr", "-i", folder])
        else:
            os.chmod(self.ini, 0o444)
            try:
                yield
            finally:
                os.chmod(self.ini, 0o644)

    def test_a_file_closed_to_it_keeps_its_place_in_the_profile_and_once_open_beside_it(self):
        theirs = b"; the user's own\r\n" + settings_bytes(300, 200)
        centred = bed.centred_position()
        for how, beside in (("read-only mount", theirs), ("immutable folder", None), ("read-only file", theirs)):
            for old in self.profile_files():
                os.remove(old)
            if os.path.exists(self.ini):
                os.remove(self.ini)
            if beside is not None:
                self.write_settings(beside)
            with self.closed(how):
                clock = self.started()
                self.assertEqual(clock.position(), (300, 200) if beside else centred, "%s: the file beside it" % how)
                bed.probe("move", clock.hwnd, 320, 210)
                bed.wait_until(lambda: clock.position() == (320, 210), 10, what="the clock moved")
                bed.post(clock.hwnd, WM_CLOSE)
                try:
                    self.assertEqual(clock.wait_exit(timeout=15), 0, how)
                except subprocess.TimeoutExpired:
                    self.fail("%s: not closed; boxes %s" % (how, bed.message_boxes()))
                self.assertEqual(self.settings() if beside else os.path.exists(self.ini), beside or False, how)
                kept = self.profile_files()
                self.assertEqual(len(kept), 1, how)
                self.assertRegex(os.path.basename(kept[0]), r"^[0-9a-f]{16}\.INI$")
                with open(kept[0], "rb") as f:
                    self.assertEqual(f.read(), (b"; the user's own\r\n" if beside else b"") + settings_bytes(320, 210),
                                     "%s: the file beside it, moved" % how)
                again = self.started()
                self.assertEqual(again.position(), (320, 210), "%s: restored from the profile" % how)
                again.kill()

            # Open again: the profile's file, the later one, is read, and the next save is beside the executable.
            clock = self.started()
            self.assertEqual(clock.position(), (320, 210), how)
            bed.post(clock.hwnd, WM_CLOSE)
            self.assertEqual(clock.wait_exit(), 0, how)
            self.assertEqual(self.settings(), (b"; the user's own\r\n" if beside else b"") + settings_bytes(320, 210),
                             how)
            self.assertEqual(self.profile_files(), [], "%s: the profile's file goes once the folder is open" % how)

    def profile_file(self):
        """The profile's file of the test's clock: named after its folder's path in capitals, 16 hexadecimal digits of
        FNV-1a over its UTF-16 units."""
        folder = (bed.wine_path(os.path.dirname(self.exe)) + "\\").upper()
        digest = 14695981039346656037
        for unit in struct.unpack("<%dH" % len(folder), folder.encode("utf-16-le")):
            digest = ((digest ^ unit) * 1099511628211) % 2 ** 64
        os.makedirs(self.profile_folder(), exist_ok=True)
        return os.path.join(self.profile_folder(), "%016x.INI" % digest)

    def test_a_profiles_file_held_at_close_is_never_read_over_the_later_save(self):
        # The profile's file holds the clock's last save (made while its folder was closed); the folder is open again,
        # and another program (an indexer, a backup or sync client) holds that file open without delete sharing while
        # the clock closes, so that it cannot be removed. The user then adds a line beside the clock.
        profile = self.profile_file()
        with open(profile, "wb") as f:
            f.write(b"; the user's own\r\n" + settings_bytes(320, 210))
        self.write_settings(b"; the user's own\r\n" + settings_bytes(300, 200))
        clock = self.started()
        self.assertEqual(clock.position(), (320, 210), "the profile's file holds the later save")
        self.move(clock, (330, 220))
        with bed.ProbeBeside("lock", bed.wine_path(profile), "60000", "read-write") as holder:
            holder.wait_for("locked", 10)
            bed.post(clock.hwnd, WM_CLOSE)
            self.assertEqual(clock.wait_exit(), 0)
            self.assertEqual(bed.message_boxes(), [])
            self.assertTrue(os.path.exists(profile), "held: it could not be removed")
        with open(self.ini, "ab") as f:
            f.write(b"; added after that save\r\n")
        again = self.started()
        self.assertEqual(again.position(), (330, 220), "the later save, not the profile's older one")
        bed.post(again.hwnd, WM_CLOSE)
        self.assertEqual(again.wait_exit(), 0)
        self.assertFalse(os.path.exists(profile), "let go, the profile's file goes")
        self.assertEqual(self.settings(),
                         b"; the user's own\r\n" + settings_bytes(330, 220) + b"; added after that save\r\n")

    def test_a_profiles_file_that_is_a_link_to_a_file_of_the_users_leaves_that_file_alone(self):
        # The user keeps the clock's file of the profile elsewhere (a synced folder, say), through a symbolic link: it
        # is read through the link, and once the clock saves beside it again, neither the link nor its target goes.
        theirs = b"; my synced copy\r\n" + settings_bytes(320, 210)
        target = self.users_file("clock settings.ini", theirs)
        profile = self.profile_file()
        if os.path.lexists(profile):
            os.remove(profile)
        os.symlink(target, profile)
        self.write_settings(settings_bytes(300, 200))
        try:
            clock = self.started()
            self.assertEqual(clock.position(), (320, 210), "read through the link")
            self.move(clock, (330, 220))
            bed.post(clock.hwnd, WM_CLOSE)
            self.assertEqual(clock.wait_exit(), 0)
            self.assertTrue(os.path.exists(target), "the user's file is still there")
            with open(target, "rb") as f:
                self.assertEqual(f.read(), theirs, "the user's file untouched")
            self.assertTrue(os.path.islink(profile), "the link stays")
            self.assertTrue(self.settings().startswith(settings_bytes(330, 220)), self.settings())
        finally:
            os.remove(profile)

    def test_a_folder_that_takes_no_new_file_but_lets_its_file_be_written_keeps_it_there(self):
        self.write_settings(settings_bytes(300, 200))
        with self.closed("immutable folder"):
            clock = self.started()
            bed.probe("move", clock.hwnd, 320, 210)
            bed.wait_until(lambda: clock.position() == (320, 210), 10, what="the clock moved")
            bed.post(clock.hwnd, WM_CLOSE)
            self.assertEqual(clock.wait_exit(), 0)
        self.assertEqual(self.settings(), settings_bytes(320, 210), "written over in place")
        self.assertEqual(self.profile_files(), [])


    def test_a_save_that_fails_in_both_places_is_reported_and_the_clock_still_exits_0(self):
        profile = self.profile_folder()
        os.makedirs(profile, exist_ok=True)
        for old in self.profile_files():
            os.remove(old)
        bed.run(["chattr", "+i", profile])
        try:
            with self.closed("immutable folder"):
                clock = self.started()
                bed.post(clock.hwnd, WM_CLOSE)
                boxes = bed.wait_until(bed.message_boxes, 10, what="the error box")
                self.assertIn("Unable to write to %s" % bed.wine_path(self.ini), " ".join(boxes[0]["children"]))
                bed.answer_message_boxes()
                self.assertEqual(clock.wait_exit(), 0)
        finally:
            bed.run(["chattr", "-i", profile])
        self.assertEqual(self.profile_files(), [])


class SaveCutShortTest(PersistTestCase):
    """Whatever ends the clock while it saves (a crash, the task manager, a power cut), its settings file is the old one
    or the new one, byte for byte: never empty, never half written."""

    def killed_in_its_save(self, clock, delay):
        """Closes the clock and kills it so many seconds after its save first touches the folder; the file's bytes."""
        with FolderWatch(os.path.dirname(self.ini)) as watch:
            bed.post(clock.hwnd, WM_CLOSE)
            watch.wait_first(30)
            until = time.perf_counter() + delay
            while time.perf_counter() < until:
                pass
            os.kill(clock.process.pid, signal.SIGKILL)
        clock.process.wait()
        return self.settings()

    def test_killed_at_many_moments_of_its_close_the_file_is_the_old_one_or_the_new_one(self):
        theirs = b"; the user's own\r\n[Other]\r\nkeep=\xEF\xF0\xE8\r\n"
        # A 1 MB file keeps the clock writing for a few milliseconds: a file emptied and written again is found half
        # written when killed in that time.
        large = theirs + b"".join(b"line%06d=%s\r\n" % (n, b"x" * 50) for n in range(16000))
        outcomes = collections.Counter()
        for size, user_lines, delays in (("small", theirs, (0, 0.001, 0.005)),
                                         ("large", large, (0, 0.001, 0.002, 0.005))):
            for n, delay in enumerate(delays):
                old = settings_bytes(100, 100) + user_lines
                self.write_settings(old)
                clock = self.started()
                to = (120 + n, 110)
                self.move(clock, to)
                new = settings_bytes(*to) + user_lines
                after = self.killed_in_its_save(clock, delay)
                what = "%s file, killed %.1f ms after its save began: %d bytes" % (size, delay * 1000, len(after))
                self.assertTrue(after in (old, new), what)
                outcomes[size, "new" if after == new else "old"] += 1
        print("outcomes:", dict(outcomes))
        self.assertGreater(outcomes["large", "old"], 0, "some of the kills fell inside a save")

    def killed_at(self, clock, name, delay):
        """Closes the clock and kills it so many seconds after its save first changes the file of that name in the
        folder (any file, for None); the file's bytes then."""
        with FolderWatch(os.path.dirname(self.ini)) as watch:
            bed.post(clock.hwnd, WM_CLOSE)
            while name not in watch.wait_first(30) and name is not None:
                pass
            until = time.perf_counter() + delay
            while time.perf_counter() < until:
                pass
            os.kill(clock.process.pid, signal.SIGKILL)
        clock.process.wait()
        return self.settings()

    def test_killed_in_the_middle_of_an_in_place_save_the_next_start_finds_the_old_or_the_new_text(self):
        # A second name for the file: the save writes it over in place, through a journal beside it. The position
        # grows by some bytes, so that everything after [Form1] moves, in one write of about a megabyte that a kill
        # cuts short.
        other_name = os.path.join(os.path.dirname(self.ini), "other name.ini")
        theirs = b"; the user's own\r\n" + b"".join(b"k%05d=my line %05d\r\n" % (n, n) for n in range(48000))
        old = settings_bytes(5, 5) + theirs
        new = settings_bytes(320, 240) + theirs
        outcomes = collections.Counter()
        for name, delay in ((None, 0), (".INI.journal", 0.001), (".INI", 0), (".INI", 0.0005), (".INI", 0.001),
                            (".INI", 0.002), (".INI", 0.005)):
            self.write_settings(old)
            if os.path.exists(other_name):
                os.remove(other_name)
            os.link(self.ini, other_name)
            clock = self.started()
            self.move(clock, (320, 240))
            after_kill = self.killed_at(clock, name, delay)
            again = self.started()  # its start finishes a save cut short
            after = self.settings()
            what = "killed %.1f ms after the first change of %s: %d bytes after the kill, %d after the next start" % (
                delay * 1000, name or "any file", len(after_kill), len(after))
            self.assertTrue(after in (old, new), what)
            self.assertEqual(again.position(), (320, 240) if after == new else (5, 5), what)
            self.assertTrue(os.path.samefile(self.ini, other_name), "one file under both names")
            self.assertFalse(os.path.exists(self.ini + ".journal"), what + ": the journal gone")
            outcomes["new" if after == new else "old", in_place_outcome(old, new, after_kill)] += 1
            again.kill()
        print("outcomes (after the next start, right after the kill):", dict(outcomes))

    def test_a_full_disk_leaves_a_file_written_in_place_as_it_was_and_says_so(self):
        folder = os.path.join(bed.BED_DIR, "installs", "small disk")
        os.makedirs(folder, exist_ok=True)
        if bed.run_status(["mount", "-t", "tmpfs", "-o", "size=1m", "tmpfs", folder])[0] != 0:
            self.skipTest("a small disk needs mount (root)")
        try:
            exe = os.path.join(folder, "Project1.exe")
            shutil.copy(self.exe, exe)
            ini = os.path.join(folder, ".INI")
            head = settings_bytes(10, 10) + b"; the user's own\r\n"
            old = head + b"x" * (40960 - len(head) - 2) + b"\r\n"  # whole pages: any byte more needs another
            with open(ini, "wb") as f:
                f.write(old)
            os.link(ini, os.path.join(folder, "other name.ini"))
            filler = os.open(os.path.join(folder, "filler"), os.O_WRONLY | os.O_CREAT)
            try:
                while os.write(filler, b"\0" * 4096) == 4096:
                    pass
            except OSError:
                pass  # the disk is full
            finally:
                os.close(filler)
            clock = self.started(exe=exe)
            self.move(clock, (150, 120))
            bed.post(clock.hwnd, WM_CLOSE)
            boxes = bed.wait_until(bed.message_boxes, 10, what="the error box")
            self.assertIn("Unable to write to %s" % bed.wine_path(ini), " ".join(boxes[0]["children"]))
            bed.answer_message_boxes()
            self.assertEqual(clock.wait_exit(), 0)
            with open(ini, "rb") as f:
                self.assertEqual(f.read(), old, "byte for byte as it was")
        finally:
            for clock in self.clocks:
                clock.kill()
            bed.stop_wine()
            bed.run_status(["umount", folder])

    def test_a_leftover_new_file_that_links_to_a_file_of_the_users_leaves_that_file_alone(self):
        elsewhere = os.path.join(bed.BED_DIR, "installs", "the user's papers")
        os.makedirs(elsewhere, exist_ok=True)
        thesis = os.path.join(elsewhere, "thesis.txt")
        with open(thesis, "wb") as f:
            f.write(b"Chapter 1\r\n")
        self.write_settings(settings_bytes(100, 100))
        os.symlink(thesis, self.ini + ".new")
        for to in ((150, 120), (160, 130)):  # every later close as well
            clock = self.started()
            self.move(clock, to)
            bed.post(clock.hwnd, WM_CLOSE)
            self.assertEqual(clock.wait_exit(), 0)
            with open(thesis, "rb") as f:
                self.assertEqual(f.read(), b"Chapter 1\r\n", "the user's file untouched, where it was")
            self.assertFalse(os.path.samefile(self.ini, thesis))
            self.assertEqual(self.settings(), settings_bytes(*to))
            self.assertEqual([name for name in os.listdir(os.path.dirname(self.ini)) if name.startswith(".INI.new.")],
                             [], "nothing of the save's own left beside it")

    def test_a_settings_file_that_is_a_symbolic_link_has_its_target_replaced_and_the_journal_is_the_links(self):
        # Beside the target, a file of the user's that bears the name the target's journal would have: the clock's
        # journal is named for the file it opened, the link, and the user's file is not cleared away as one cut short.
        target = self.users_file("clock", settings_bytes(100, 100))
        theirs = target + ".journal"
        with open(theirs, "wb") as f:
            f.write(b"my own journal\r\n")
        os.symlink(target, self.ini)
        clock = self.started()
        self.assertEqual(clock.position(), (100, 100))
        self.assertTrue(os.path.exists(theirs), "the user's file is still there after the start")
        self.move(clock, (150, 120))
        bed.post(clock.hwnd, WM_CLOSE)
        self.assertEqual(clock.wait_exit(), 0)
        self.assertTrue(os.path.islink(self.ini), "still a link")
        self.assertEqual(self.settings(), settings_bytes(150, 120))
        # The target given a second name: the save is written over it in place, through a journal, beside the link.
        second = target + " too"
        os.link(target, second)
        clock = self.started()
        self.move(clock, (160, 130))
        with FolderWatch(os.path.dirname(self.ini)) as watch:
            bed.post(clock.hwnd, WM_CLOSE)
            self.assertEqual(clock.wait_exit(), 0)
            self.assertTrue(os.path.exists(theirs), "the user's file is still there after a save written in place")
            self.assertIn(".INI.journal", watch.wait_first(0), "the journal was made beside the link")
        self.assertTrue(os.path.islink(self.ini), "still a link")
        self.assertTrue(os.path.samefile(target, second), "written in place, one file under both names")
        self.assertEqual(self.settings(), settings_bytes(160, 130))
        self.assertFalse(os.path.exists(self.ini + ".journal"))
        with open(theirs, "rb") as f:
            self.assertEqual(f.read(), b"my own journal\r\n", "the user's file untouched")

    def test_at_session_end_a_file_that_cannot_be_written_holds_nothing_up(self):
        old = settings_bytes(100, 100)
        self.write_settings(old)
        os.chmod(self.ini, 0o444)  # read-only to Windows
        clock = self.started()
        self.move(clock, (150, 120))
        bed.send(clock.hwnd, WM_QUERYENDSESSION, 0, 0)
        bed.send(clock.hwnd, WM_ENDSESSION, 1, 0)  # returns at once: no box waits for an answer nobody gives
        self.assertEqual(bed.message_boxes(), [])
        self.assertEqual(clock.wait_exit(), 0)
        self.assertEqual(self.settings(), old)


class OneClockTest(PersistTestCase):
    """One clock per executable: a second start of the same file, however its path's letters are written, ends at once
    and leaves the running clock alone; a copy in another folder is a clock of its own."""

    def visible_clocks(self):
        return [w for w in bed.clock_windows() if w["visible"]]

    def test_started_twice_one_clock_stays_and_the_second_start_ends_with_0(self):
        bed.reg_delete(bed.RUN_KEY, "Zeltavik")
        first = self.started()
        first.toggle_autostart()
        self.assertEqual(first.drag(TIME_LINE, (0, 150)), (0, 150))
        at = first.position()
        second = self.start()
        self.assertEqual(second.wait_exit(), 0)
        shouted = bed.run_status(["wine", bed.wine_path(self.exe).upper()])[0]
        self.assertEqual(shouted, 0, "the same executable, its path in capitals")
        self.assertEqual([w["hwnd"] for w in self.visible_clocks()], [first.hwnd])
        self.assertFalse(os.path.exists(self.ini), "neither second start wrote the settings file")
        self.assertIsNone(self.autostart(), "nor the Run value")
        bed.post(first.hwnd, WM_CLOSE)
        self.assertEqual(first.wait_exit(), 0)
        self.assertEqual(self.settings(), settings_bytes(*at), "the running clock's position, written when it closed")
        self.assertEqual(self.autostart(), ("REG_SZ", quoted_path(self.exe)))

    def test_a_second_start_by_another_path_to_the_same_file_ends_with_0(self):
        first = self.started()
        folder = os.path.dirname(self.exe)
        linked = folder + " linked"
        if os.path.lexists(linked):
            os.remove(linked)
        os.symlink(folder, linked)
        self.assertEqual(bed.run_status(["wine", os.path.join(linked, "Project1.exe")])[0], 0,
                         "through a symbolic link to its folder")
        short = bed.probe("short-path", bed.wine_path(self.exe)).strip()
        self.assertNotEqual(short.upper(), bed.wine_path(self.exe).upper(), "Wine makes an 8.3 name for the folder")
        self.assertEqual(bed.run_status(["wine", short])[0], 0, "through its 8.3 name " + short)
        self.assertEqual([w["hwnd"] for w in self.visible_clocks()], [first.hwnd])

    def test_a_mark_left_behind_does_not_keep_a_clock_from_starting(self):
        # A handle to the clock's one-clock mark held open elsewhere, as by a clock that crashed and has not yet ended.
        with bed.ProbeBeside("hold-mark", bed.wine_path(self.exe), "60000") as holder:
            holder.wait_for("holding", 30)
            clock = self.started()
            self.assertEqual([w["hwnd"] for w in self.visible_clocks()], [clock.hwnd])
            self.assertEqual(self.start().wait_exit(), 0, "the clock that started holds the mark now")

    def test_a_copy_in_another_folder_is_a_clock_of_its_own(self):
        first = self.started()
        other = self.started(exe=bed.install("another-folder"))
        self.assertEqual(sorted(w["hwnd"] for w in self.visible_clocks()), sorted([first.hwnd, other.hwnd]))


class AutostartTest(PersistTestCase):
    def autostart_ticked(self, clock):
        menu = clock.open_menu()
        ticked = bed.shows_tick(bed.choice_picture(menu, bed.MENU_AUTOSTART_ROW))
        bed.key("Escape")
        bed.wait_until(lambda: not bed.menus(), 5, what="the menu to close")
        return ticked

    def test_a_value_that_is_not_this_clocks_reads_unticked_and_is_left_as_it_was(self):
        # Another copy's, or nobody's: a close with the item untouched writes nothing, and only ticking it here takes
        # Windows' start-up over.
        another_copy = '"C:\\Program Files\\Clock\\Project1.exe"'
        for what, data, kind, ticked in (
                ("another copy's path", another_copy, "REG_SZ", False),
                ("an empty string", "", "REG_SZ", False),
                ("a number", "5", "REG_DWORD", False),
                ("an expandable string to a missing file", "%SystemRoot%\\no such clock.exe", "REG_EXPAND_SZ", False),
                ("this clock's path in capitals, unquoted", bed.wine_path(self.exe).upper(), "REG_SZ", True)):
            bed.reg_add(bed.RUN_KEY, "Zeltavik", data, kind=kind)
            found = self.autostart()
            clock = self.started()
            self.assertEqual(self.autostart_ticked(clock), ticked, what)
            clock.close_from_menu()
            self.assertEqual(clock.wait_exit(), 0, what)
            self.assertEqual(self.autostart(), found, what + ": left as it was")

        bed.reg_add(bed.RUN_KEY, "Zeltavik", another_copy)
        clock = self.started()
        clock.toggle_autostart()
        clock.close_from_menu()
        self.assertEqual(clock.wait_exit(), 0)
        self.assertEqual(self.autostart(), ("REG_SZ", quoted_path(self.exe)), "ticked here: taken over")

    def test_switched_off_in_windows_start_up_list_it_reads_unticked_and_ticked_again_windows_starts_it(self):
        bed.reg_add(bed.RUN_KEY, "Zeltavik", quoted_path(self.exe))
        bed.reg_add(bed.STARTUP_APPROVED_KEY, "Zeltavik", "030000007A4B1C2D3E4F5A01", kind="REG_BINARY")
        clock = self.started()
        clock.toggle_autostart()  # unticked as Windows will not start it: ticked now
        clock.close_from_menu()
        self.assertEqual(clock.wait_exit(), 0)
        self.assertEqual(self.autostart(), ("REG_SZ", quoted_path(self.exe)))
        self.assertIsNone(bed.reg_query(bed.STARTUP_APPROVED_KEY, "Zeltavik"), "the off mark is gone")

        bed.reg_add(bed.STARTUP_APPROVED_KEY, "Zeltavik", "030000007A4B1C2D3E4F5A01", kind="REG_BINARY")
        clock = self.started()
        clock.close_from_menu()  # left unticked: untouched, nothing is written
        self.assertEqual(clock.wait_exit(), 0)
        self.assertEqual(self.autostart(), ("REG_SZ", quoted_path(self.exe)))
        self.assertEqual(bed.reg_query(bed.STARTUP_APPROVED_KEY, "Zeltavik"), ("REG_BINARY", "030000007A4B1C2D3E4F5A01"))

    def test_toggling_on_then_off(self):
        clock = self.started()
        clock.toggle_autostart()
        self.assertIsNone(self.autostart(), "nothing is written before the clock closes")
        clock.close_from_menu()
        self.assertEqual(clock.wait_exit(), 0)
        self.assertEqual(self.autostart(), ("REG_SZ", quoted_path(self.exe)))

        clock = self.started()
        clock.toggle_autostart()
        clock.close_from_menu()
        self.assertEqual(clock.wait_exit(), 0)
        self.assertIsNone(self.autostart())

    def test_toggling_twice_leaves_the_registry_as_found(self):
        for found in (None, ("REG_SZ", '"C:\\old place\\Project1.exe"')):
            if found:
                bed.reg_add(bed.RUN_KEY, "Zeltavik", found[1])
            clock = self.started()
            clock.toggle_autostart()
            clock.toggle_autostart()
            clock.close_from_menu()
            self.assertEqual(clock.wait_exit(), 0)
            self.assertEqual(self.autostart(), found)

    def test_a_killed_clock_writes_nothing(self):
        clock = self.started()
        clock.toggle_autostart()
        clock.drag(TIME_LINE, (20, 20))
        clock.kill()
        self.assertIsNone(self.autostart())
        self.assertFalse(os.path.exists(self.ini))

    def test_without_the_run_key_nothing_is_written_and_nothing_complains(self):
        bed.reg_delete(bed.RUN_KEY)
        try:
            clock = self.started()
            clock.toggle_autostart()
            clock.close_from_menu()
            self.assertEqual(clock.wait_exit(), 0)
            code, _ = bed.run_status(["wine", "reg", "query", bed.RUN_KEY])
            self.assertNotEqual(code, 0, "the key was not created")
        finally:
            bed.run(["wine", "reg", "add", bed.RUN_KEY, "/f"])

    def test_the_session_ending_saves_autostart_and_position(self):
        clock = self.started()
        clock.toggle_autostart()
        self.assertEqual(clock.drag(TIME_LINE, (-30, 40)), (-30, 40))
        at = clock.position()
        bed.send(clock.hwnd, WM_QUERYENDSESSION, 0, 0)
        bed.send(clock.hwnd, WM_ENDSESSION, 1, 0)
        self.assertEqual(self.autostart(), ("REG_SZ", quoted_path(self.exe)))
        self.assertEqual(self.settings(), settings_bytes(*at))
        self.assertEqual(clock.wait_exit(), 0)


if __name__ == "__main__":
    bed.main()
