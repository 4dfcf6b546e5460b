"""The user's own choices in the menu: the hourly chime switched off and on, the clock pinned in place, both kept in the
settings file across a start; and the clock registered to come back after an update's restart."""
import json
import re
import time

import bed

TIME_LINE = (60, 37)
CHIME_KEY, PINNED_KEY, LEFT_KEY, TOP_KEY = bed.HOURLY_CHIME_KEY, bed.PINNED_KEY, bed.LEFT_KEY, bed.TOP_KEY


def shown_time(clock):
    """The time the face shows, as a screen reader in another process reads it."""
    return json.loads(bed.probe("accessible", clock.hwnd, 0, 0).strip())["children"][1]["name"]


def ticked(clock, row):
    """Whether a choice's item shows its ticked box (a green tick) in the menu, which is closed again."""
    picture = bed.choice_picture(clock.open_menu(), row)
    bed.key("Escape")
    bed.wait_until(lambda: not bed.menus(), 5, what="the menu to close")
    return bed.shows_tick(picture)


class ChoicesTestCase(bed.SettingsTestCase):
    def closed(self, clock):
        clock.close_from_menu()
        self.assertEqual(clock.wait_exit(), 0)


class ChimeSwitchTest(ChoicesTestCase):
    def setUp(self):
        super().setUp()
        bed.clear_sound()

    def test_switched_off_it_is_kept_and_silent_at_the_hour_and_switched_on_again_it_chimes(self):
        clock = self.started()
        self.assertTrue(ticked(clock, bed.MENU_HOURLY_CHIME_ROW), "on until the user switches it off")
        clock.toggle(bed.MENU_HOURLY_CHIME_ROW)
        self.closed(clock)
        self.assertIn(b"\r\n" + CHIME_KEY + b"=0\r\n", self.settings())

        wall = bed.FakedWallClock("2026-12-15 13:30:00")
        clock = self.start(wall_clock=wall)
        clock.wait_ready()
        self.assertFalse(ticked(clock, bed.MENU_HOURLY_CHIME_ROW), "still off after a start")
        wall.set("2026-12-15 13:59:57")
        # Once the face shows two seconds past the hour, the tick of the hour has been handled, without a sound.
        bed.wait_until(lambda: shown_time(clock) >= "14:00:02", 15, interval=0.2, what="the face past 14:00")
        self.assertFalse(bed.sound_written(), "no chime at 14:00 while switched off")

        clock.toggle(bed.MENU_HOURLY_CHIME_ROW)
        wall.set("2026-12-15 14:59:57")
        hour_at = wall.real_moment("2026-12-15 15:00:00")
        bed.wait_until(bed.sound_written, hour_at + 3 - time.monotonic(), what="the chime within 3 s of 15:00")
        self.assertEqual(bed.message_boxes(), [])
        self.closed(clock)
        self.assertIn(b"\r\n" + CHIME_KEY + b"=1\r\n", self.settings(), "a key the file holds is written again")


class MissingChimeFileTest(ChoicesTestCase, bed.WithoutChimeFileTestCase):
    def test_switched_off_the_clock_starts_without_it_and_switching_it_on_says_why_it_cannot(self):
        self.write_settings(b"[Form1]\r\n" + CHIME_KEY + b"=0\r\n")
        clock = self.started()
        self.assertEqual(bed.message_boxes(), [])
        clock.toggle(bed.MENU_HOURLY_CHIME_ROW)
        boxes = bed.wait_until(bed.message_boxes, 10, what="the error box")
        self.assertEqual(boxes[0]["title"], bed.APP_TITLE)
        self.assertTrue(any(text.strip() for text in boxes[0]["children"]), "the box says what went wrong")
        bed.answer_message_boxes()
        bed.wait_until(lambda: not bed.message_boxes(), 5, what="the box to close")
        self.assertFalse(ticked(clock, bed.MENU_HOURLY_CHIME_ROW), "still off")
        self.closed(clock)
        self.assertIn(b"\r\n" + CHIME_KEY + b"=0\r\n", self.settings())


class PinnedTest(ChoicesTestCase):
    def assert_stays_put(self, clock):
        """A drag and the arrow keys leave the clock where it is: shown once a right click after them has opened the
        menu, which the clock takes after them (input comes in order), where the mouse is."""
        before = clock.position()
        left, top = before
        clock.focus()
        bed.mouse(("mousemove", left + TIME_LINE[0], top + TIME_LINE[1]), ("mousedown", 1),
                  ("mousemove", left + TIME_LINE[0] + 20, top + TIME_LINE[1] + 15),
                  ("mousemove", left + TIME_LINE[0] + 37, top + TIME_LINE[1] + 23), ("mouseup", 1))
        bed.key("Right", "Down", "shift+Left")
        menu = clock.open_menu(TIME_LINE)
        self.assertEqual((menu["left"], menu["top"]), (left + TIME_LINE[0], top + TIME_LINE[1]),
                         "the menu opens at the mouse on the face")
        self.assertEqual(clock.position(), before)
        bed.key("Escape")
        bed.wait_until(lambda: not bed.menus(), 5, what="the menu to close")

    def test_pinned_neither_a_drag_nor_the_arrows_move_it_after_a_restart_too_and_unpinned_they_do(self):
        clock = self.started()
        clock.toggle(bed.MENU_PINNED_ROW)
        self.assert_stays_put(clock)
        self.closed(clock)
        self.assertIn(b"\r\n" + PINNED_KEY + b"=1\r\n", self.settings())

        clock = self.started()
        self.assertTrue(ticked(clock, bed.MENU_PINNED_ROW))
        self.assert_stays_put(clock)
        clock.toggle(bed.MENU_PINNED_ROW)
        self.assertEqual(clock.drag(TIME_LINE, (37, 23)), (37, 23))
        self.closed(clock)
        self.assertIn(b"\r\n" + PINNED_KEY + b"=0\r\n", self.settings())

    def test_a_pinned_clock_stored_off_every_monitor_starts_in_view(self):
        self.write_settings(b"[Form1]\r\n" + LEFT_KEY + b"=5000\r\n" + TOP_KEY + b"=5000\r\n" + PINNED_KEY + b"=1\r\n")
        clock = self.started()
        self.assertEqual(clock.position(), bed.centred_position())


def x_opacity(clock):
    """The opacity Wine gives the clock's X window (_NET_WM_WINDOW_OPACITY, 0xFFFFFFFF for opaque), None without it."""
    window = clock.window()
    xid = [x for x in bed.x_windows(visible_only=True) if bed.x_geometry(x)[:2] == (window["left"], window["top"])][0]
    found = re.search(r"_NET_WM_WINDOW_OPACITY\(CARDINAL\) = (\d+)", bed.run(["xprop", "-id", str(xid)]))
    return int(found.group(1)) if found else None


class SizeAndTransparencyTest(ChoicesTestCase):
    def test_each_transparency_chosen_from_the_keyboard_sets_the_windows_alpha_and_is_kept(self):
        clock = self.started()
        self.assertEqual(clock.window()["alpha"], 180)
        for percent, alpha in ((0, 255), (15, 217), (50, 128), (30, 180), (15, 217)):
            clock.choose_from_submenu(bed.TRANSPARENCY_SUBMENU, bed.TRANSPARENCIES.index(percent))
            bed.wait_until(lambda: clock.window()["alpha"] == alpha, 5, what="alpha %d for %d %%" % (alpha, percent))
            opaque = 255 * 0x01010101
            bed.wait_until(lambda: x_opacity(clock) in ((alpha * 0x01010101,) if alpha < 255 else (opaque, None)), 5,
                           what="the X window's opacity for %d %%" % percent)
        self.closed(clock)
        self.assertIn(b"\r\n" + bed.TRANSPARENCY_KEY + b"=15\r\n", self.settings())
        self.assertNotIn(bed.SIZE_KEY, self.settings(), "the size, never changed, is not written")

        clock = self.started()
        self.assertEqual(clock.window()["alpha"], 217, "kept")

    def test_a_clock_at_the_right_edge_chosen_larger_stays_in_view_and_one_in_view_grows_about_its_corner(self):
        width, height = bed.screen_size()
        self.write_settings(bed.settings_bytes(width - 134, 200))
        clock = self.started()
        clock.choose_from_submenu(bed.SIZE_SUBMENU, bed.SIZES.index(200))
        grown = bed.wait_until(lambda: (lambda w: w["width"] == 268 and w)(clock.window()), 5, what="the clock grown")
        self.assertEqual((grown["left"], grown["top"], grown["height"]), (width - 268, 200, 196), "brought into view")
        clock.choose_from_submenu(bed.SIZE_SUBMENU, bed.SIZES.index(125))
        shrunk = bed.wait_until(lambda: (lambda w: w["width"] == 168 and w)(clock.window()), 5, what="the clock shrunk")
        self.assertEqual((shrunk["left"], shrunk["top"], shrunk["height"]), (width - 268, 200, 123),
                         "about its top-left corner")


class HandWrittenChoicesTest(ChoicesTestCase):
    def test_a_choice_written_by_hand_reads_as_windows_reads_it_and_stays_as_it_was(self):
        # Windows' profile functions read the digits that lead a value: a note after them changes nothing.
        position = bed.settings_bytes(200, 150)
        # A size or a transparency the menu does not offer reads as the default.
        for line, chime, pinned, size, alpha in (("Щогодинний сигнал=0 ; тихо", False, False, 134, 180),
                                                 ("Закріпити на місці=1 ; note", True, True, 134, 180),
                                                 ("Закріпити на місці = yes", True, False, 134, 180),
                                                 ("Розмір=175\r\nПрозорість=50 ; faint", True, False, 134, 128),
                                                 ("Розмір=200\r\nПрозорість=100", None, None, 268, 180)):
            old = position + line.encode("cp1251") + b"\r\n"
            self.write_settings(old)
            clock = self.started()
            if chime is not None:  # the rows of a menu at 100 %
                self.assertEqual(ticked(clock, bed.MENU_HOURLY_CHIME_ROW), chime, line)
                self.assertEqual(ticked(clock, bed.MENU_PINNED_ROW), pinned, line)
            window = clock.window()
            self.assertEqual((window["width"], window["alpha"]), (size, alpha), line)
            bed.post(clock.hwnd, 0x10)  # WM_CLOSE
            self.assertEqual(clock.wait_exit(), 0, line)
            self.assertEqual(self.settings(), old, line + ": not written again")


class RestartAfterUpdateTest(ChoicesTestCase):
    def test_the_clock_registers_to_be_opened_again_with_no_command_line(self):
        # Wine keeps no list of programs to restart, but says, when asked to, what each call asked of it.
        clock = self.started(env_extra={"WINEDEBUG": "fixme+process"})
        said = bed.wait_until(lambda: "RegisterApplicationRestart" in clock.error_output() and clock.error_output(),
                              10, what="the registration")
        self.assertIn("RegisterApplicationRestart ((null),3)", said, "no command line; not after a crash or hang")


if __name__ == "__main__":
    bed.main()
