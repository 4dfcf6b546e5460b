"""A clock that gets out of the way: of a program in full screen on its monitor, and moved from the keyboard.

Wine sends none of the events Windows sends when a window takes the foreground or goes (EVENT_SYSTEM_FOREGROUND,
EVENT_OBJECT_DESTROY): the probe's window says them itself, as Windows would. Without a window manager Wine shows a
new window above a top-most one on the X screen while its own z-order keeps the top-most one first, so what covers
what is asked of Windows (visible, top-most, the window at a point) rather than read off a screenshot."""
import os

import bed

WM_CLOSE = 0x10
EVENT_OBJECT_LOCATIONCHANGE, OBJID_WINDOW = 0x800B, 0


def window_at(x, y):
    return int(bed.probe("window-at", x, y))


def centre(window):
    return window["left"] + window["width"] // 2, window["top"] + window["height"] // 2


class FullScreenTest(bed.BedTestCase):
    def test_a_full_screen_window_takes_the_clock_out_of_its_way_and_it_is_back_when_that_goes(self):
        clock = self.start()
        before = clock.wait_ready()
        width, height = bed.screen_size()
        with bed.ProbeBeside("foreground-window", 0, 0, width, height, "popup", 60000) as program:
            program_window = int(program.first_line())
            bed.wait_until(lambda: not clock.window()["visible"], 10, what="the clock out of the full screen's way")
            self.assertEqual(window_at(*centre(before)), program_window, "the program is what is at the clock's place")
            bed.post(program_window, WM_CLOSE)
            after = bed.wait_until(lambda: clock.window()["visible"] and clock.window(), 10,
                                   what="the clock back once the program has gone")
        self.assertEqual((after["left"], after["top"]), (before["left"], before["top"]), "where it was")
        self.assertTrue(after["exstyle"] & bed.WS_EX_TOPMOST)
        self.assertEqual(window_at(*centre(after)), clock.hwnd, "on top again")
        bed.wait_until(lambda: bed.current_time_shown(after), 10, interval=0.2, what="the face showing the time now")

    def test_a_second_start_while_the_clock_is_out_of_the_way_ends_with_0_and_leaves_one_clock(self):
        clock = self.start()
        clock.wait_ready()
        width, height = bed.screen_size()
        with bed.ProbeBeside("foreground-window", 0, 0, width, height, "popup", 60000) as program:
            program_window = int(program.first_line())
            bed.wait_until(lambda: not clock.window()["visible"], 10, what="the clock out of the full screen's way")
            second = self.start()
            self.assertEqual(second.wait_exit(timeout=5), 0, "the second start ends at once")
            self.assertEqual([w["hwnd"] for w in bed.clock_windows()], [clock.hwnd], "one clock")
            self.assertFalse(clock.window()["visible"], "still out of the way: not brought over the full screen")
            self.assertEqual(window_at(width // 2, height // 2), program_window)

    def test_a_clock_started_behind_a_full_screen_window_starts_out_of_its_way_and_comes_up_when_it_goes(self):
        width, height = bed.screen_size()
        with bed.ProbeBeside("foreground-window", 0, 0, width, height, "popup", 60000) as program:
            program_window = int(program.first_line())
            clock = self.start()
            window = bed.wait_until(bed.clock_windows, 60,
                                    what="the clock's window made")[0]
            # Its window answers from its message loop: the start, the look at the foreground included, is over.
            bed.wait_until(lambda: bed.send(window["hwnd"], 0).startswith("sent"), 30, what="the clock running")
            self.assertFalse(bed.clock_windows()[0]["visible"], "never shown over the full-screen window")
            self.assertEqual(window_at(width // 2, height // 2), program_window)
            bed.post(program_window, WM_CLOSE)
            clock.wait_window(10)
        self.assertTrue(clock.window()["exstyle"] & bed.WS_EX_TOPMOST)
        self.assertEqual(window_at(*centre(clock.window())), clock.hwnd, "on top, where it starts")

    def test_a_full_screen_window_that_goes_without_a_word_brings_the_clock_back_within_a_few_ticks(self):
        clock = self.start()
        before = clock.wait_ready()
        width, height = bed.screen_size()
        program = bed.ProbeBeside("foreground-window", 0, 0, width, height, "popup", 60000)
        with program:
            program.first_line()
            bed.wait_until(lambda: not clock.window()["visible"], 10, what="the clock out of the full screen's way")
            program.end()  # killed: its window goes, and no event says so
            after = bed.wait_until(lambda: clock.window()["visible"] and clock.window(), 10,
                                   what="the clock back on a tick")
        self.assertEqual((after["left"], after["top"]), (before["left"], before["top"]))
        self.assertEqual(window_at(*centre(after)), clock.hwnd)

    def test_a_maximised_window_with_a_caption_leaves_the_clock_where_it_is(self):
        clock = self.start()
        window = clock.wait_ready()
        width, height = bed.screen_size()
        with bed.ProbeBeside("foreground-window", 0, 0, width, height, "caption", 60000) as program:
            program.first_line()
            # The same event that moves the clock aside for a full-screen window was raised before that line; the
            # clock takes it in order with the messages sent to it, so once it answers one sent after, it has
            # handled the event, and it stays.
            clock.handled_what_came_before()
            self.assertTrue(clock.window()["visible"], "the clock shown")
            self.assertEqual(window_at(*centre(window)), clock.hwnd)


class KeyboardMoveTest(bed.SettingsTestCase):
    def tearDown(self):
        super().tearDown()
        bed.set_dpi(96)
        bed.stop_wine()

    def test_arrows_move_the_focused_clock_by_a_pixel_and_with_shift_by_ten_at_the_screen_scale(self):
        for dpi in (96, 192):
            bed.set_dpi(dpi)
            clock = self.start()
            window = clock.wait_ready()
            clock.focus()
            step = dpi // 96
            expected = (window["left"] + 8 * step, window["top"] + 9 * step)
            with bed.ProbeBeside("events", window["pid"], "60000") as listener:  # as a screen reader listens
                listener.wait_for("listening")
                bed.key("Left", "Left", "Up", "shift+Right", "shift+Down")
                bed.wait_until(lambda: clock.position() == expected, 10,
                               what="the clock moved by keys at %d DPI" % dpi)
                bed.wait_until(lambda: [e for e in listener.records() if e["hwnd"] == clock.hwnd and e["event"] ==
                                        EVENT_OBJECT_LOCATIONCHANGE and e["object"] == OBJID_WINDOW],
                               10, what="a screen reader told the window moved")
            bed.post(clock.hwnd, WM_CLOSE)
            self.assertEqual(clock.wait_exit(), 0)
            self.assertEqual(self.settings(), bed.settings_bytes(*expected), "kept at close, at %d DPI" % dpi)
            os.remove(self.ini)


if __name__ == "__main__":
    bed.main()
