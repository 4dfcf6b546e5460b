"""What the clock remembers, read back from the real registry and the real bytes of its settings file."""
import os

import bed

LEFT_KEY = "З ліва ".encode("cp1251")
TOP_KEY = "З гори ".encode("cp1251")
TIME_LINE = (60, 37)
WM_CLOSE, WM_QUERYENDSESSION, WM_ENDSESSION = 0x10, 0x11, 0x16


def settings_bytes(left, top):
    return b"[Form1]\r\n" + LEFT_KEY + b"=" + str(left).encode() + b"\r\n" + TOP_KEY + b"=" + str(top).encode() + b"\r\n"


def quoted_path(exe):
    return '"%s"' % bed.wine_path(exe)


class PersistTestCase(bed.BedTestCase):
    def setUp(self):
        super().setUp()
        self.ini = os.path.join(os.path.dirname(self.exe), ".INI")

    def write_settings(self, data):
        with open(self.ini, "wb") as f:
            f.write(data)

    def settings(self):
        with open(self.ini, "rb") as f:
            return f.read()

    def autostart(self):
        return bed.reg_query(bed.RUN_KEY, "Zeltavik")

    def started(self, **kwargs):
        clock = self.start(**kwargs)
        clock.wait_ready()
        return clock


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

    def test_stored_positions(self):
        centred = bed.centred_position()
        cases = [
            ("a stored left of -1 means nothing stored", b"-1", b"50", centred),
            ("hexadecimal left", b"0x20", b"40", (32, 40)),
            ("left not a number", b"abc", b"60", centred),
            ("top not a number keeps the design top", b"100", b"zz", (100, 112)),
            ("off every monitor: centred", b"5000", b"5000", centred),
            ("above and left of the screen: centred", b"-500", b"-400", centred),
            ("partly visible: used unchanged", b"-100", b"-50", (-100, -50)),
        ]
        for name, left, top, expected in cases:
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

    def test_a_locked_file_at_close_is_reported_and_the_clock_still_exits_0(self):
        clock = self.started()
        with bed.ProbeBeside("lock", bed.wine_path(self.ini), "15000") as locker:
            locker.wait_for("locked", 10)
            bed.post(clock.hwnd, WM_CLOSE)
            boxes = bed.wait_until(bed.message_boxes, 10, what="the error box")
            self.assertEqual(boxes[0]["title"], bed.APP_TITLE)
            self.assertIn("Unable to write to %s" % bed.wine_path(self.ini), " ".join(boxes[0]["children"]))
            bed.answer_message_boxes()
            self.assertEqual(clock.wait_exit(), 0)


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
    def test_a_present_value_of_any_kind_starts_checked(self):
        bed.reg_add(bed.RUN_KEY, "Zeltavik", "5", kind="REG_DWORD")
        clock = self.started()
        menu = clock.open_menu()
        shown = bed.Screenshot().region(menu["left"] + bed.MENU_BORDER + 3 + 2, menu["top"] + bed.MENU_BORDER + 3 + 2,
                                        12, 12)
        green = sum(pixel == (0, 128, 0) for row in shown for pixel in row)
        self.assertGreater(green, 10, "the ticked box: its green tick shows")
        bed.key("Escape")
        bed.wait_until(lambda: not bed.menus(), 5, what="the menu to close")
        bed.post(clock.hwnd, WM_CLOSE)
        self.assertEqual(clock.wait_exit(), 0)
        self.assertEqual(self.autostart(), ("REG_SZ", quoted_path(self.exe)),
                         "still checked at close: rewritten with this executable's path")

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

    def test_toggling_twice_leaves_the_registry_as_found_but_for_the_path(self):
        clock = self.started()
        clock.toggle_autostart()
        clock.toggle_autostart()
        clock.close_from_menu()
        self.assertEqual(clock.wait_exit(), 0)
        self.assertIsNone(self.autostart())

        moved = bed.install("moved-clock")
        bed.reg_add(bed.RUN_KEY, "Zeltavik", '"C:\\old place\\Project1.exe"')
        clock = self.started(exe=moved)
        clock.toggle_autostart()
        clock.toggle_autostart()
        clock.close_from_menu()
        self.assertEqual(clock.wait_exit(), 0)
        self.assertEqual(self.autostart(), ("REG_SZ", quoted_path(moved)))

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
