"""The clock on a desktop that changes under it: a screen mode that shrinks, a work area that changes, two monitors,
a taskbar that restarts."""
import os
import subprocess
import tempfile

import bed

WM_CLOSE, WM_SETTINGCHANGE, SPI_SETWORKAREA = 0x10, 0x1A, 0x2F


def visible_time_line(clock):
    """What shows on the screen of the time line of a clock partly left of it."""
    left, top = clock.position()
    x0 = max(0, left + 7)
    return bed.Screenshot().region(x0, top + 28, left + 127 - x0, 19)


def screen_mode(width, height):
    """The X display's mode, changed from outside: Windows programs see the new metrics but get no message."""
    bed.run(["xrandr", "-s", "%dx%d" % (width, height)])


class ScreenModeTest(bed.SettingsTestCase):
    """Xvfb offers 800 x 600 beside its 1024 x 768 once the mode is added; Wine carries out a Windows program's
    ChangeDisplaySettingsEx through RandR and sends WM_DISPLAYCHANGE."""

    def setUp(self):
        super().setUp()
        modes = bed.run(["xrandr"])
        if "800x600" not in modes:
            bed.run(["xrandr", "--newmode", "800x600", "0", "800", "0", "0", "0", "600", "0", "0", "0"])
            bed.run(["xrandr", "--addmode", "screen", "800x600"])

    def tearDown(self):
        screen_mode(1024, 768)  # also when the test failed; Wine reads it afresh with its next server
        super().tearDown()

    def started_at(self, left, top, choices=b""):
        self.write_settings(bed.settings_bytes(left, top) + choices)
        clock = self.start()
        clock.wait_ready()
        self.assertEqual(clock.position(), (left, top))
        return clock

    def wait_position(self, clock, expected, what):
        bed.wait_until(lambda: clock.position() == expected, 5, interval=0.1, what=what)

    def test_a_clock_the_smaller_screen_leaves_off_comes_back_the_shortest_way(self):
        clock = self.started_at(850, 600)
        self.assertEqual(bed.probe("mode", 800, 600).strip(), "0", "the mode changed")
        self.wait_position(clock, (800 - 134, 600 - 98), "the clock wholly on the 800 x 600 screen")
        self.assertTrue(clock.window()["exstyle"] & bed.WS_EX_TOPMOST, "still on top")
        self.assertEqual(bed.probe("mode", 1024, 768).strip(), "0")
        bed.wait_until(lambda: bed.screen_size() == (1024, 768), 5, what="the screen back to 1024 x 768")
        self.assertEqual(clock.position(), (800 - 134, 600 - 98), "a clock in view does not move")

    def test_a_clock_pinned_in_place_is_brought_back_all_the_same(self):
        clock = self.started_at(850, 600, choices=bed.PINNED_KEY + b"=1\r\n")
        self.assertEqual(bed.probe("mode", 800, 600).strip(), "0", "the mode changed")
        self.wait_position(clock, (800 - 134, 600 - 98), "the pinned clock wholly on the 800 x 600 screen")

    def test_a_clock_its_user_left_partly_off_the_screen_stays(self):
        clock = self.started_at(-50, 300)
        self.assertEqual(bed.probe("mode", 800, 600).strip(), "0")
        # Two ticks of the clock's after the change: by then it has looked where it is.
        for _ in range(2):
            before = visible_time_line(clock)
            bed.wait_until(lambda: visible_time_line(clock) != before, 10, interval=0.2, what="a tick")
        self.assertEqual(clock.position(), (-50, 300), "still partly on the smaller screen, where its user put it")

    def test_a_work_area_change_brings_it_back_too(self):
        clock = self.started_at(850, 600)
        screen_mode(800, 600)  # from outside: no message reaches the clock
        bed.wait_until(lambda: "[0, 0, 800, 600]" in bed.probe("monitors"), 5, what="Windows to see 800 x 600")
        self.assertEqual(clock.position(), (850, 600), "nothing told the clock yet")
        # What a taskbar that grows or moves makes Windows send; Wine sends none.
        bed.send(clock.hwnd, WM_SETTINGCHANGE, SPI_SETWORKAREA, 0)
        self.wait_position(clock, (800 - 134, 600 - 98), "the clock back in the work area")


class TaskbarTest(bed.BedTestCase):
    def test_a_taskbar_that_restarts_puts_the_clock_on_top_again(self):
        clock = self.start()
        clock.wait_ready()
        # A new top-most window comes above the clock, as a restarted taskbar does.
        with bed.ProbeBeside("topmost-window", "30000") as taskbar:
            taskbar_window = int(taskbar.first_line())

            def clock_above_it():
                order = [w["hwnd"] for w in bed.windows()]
                return order.index(clock.hwnd) < order.index(taskbar_window)
            bed.wait_until(lambda: not clock_above_it(), 5, what="the stand-in taskbar above the clock")
            # Explorer broadcasts the registered message "TaskbarCreated" once the taskbar is there; Wine never does.
            bed.post(clock.hwnd, int(bed.probe("register", "TaskbarCreated")))
            bed.wait_until(clock_above_it, 5, what="the clock on top again")
            self.assertTrue(clock.window()["exstyle"] & bed.WS_EX_TOPMOST)


class TwoMonitorsTest(bed.SettingsTestCase):
    """Xvfb gives Wine one monitor; Xephyr, run inside the bed's display, gives it two: a primary at 0, 0 and a second
    monitor at -1024, 0, left of it."""

    def setUp(self):
        super().setUp()
        self.bed_display = os.environ["DISPLAY"]
        self.display_file = tempfile.TemporaryFile()
        fd = self.display_file.fileno()
        self.xephyr = subprocess.Popen(
            ["Xephyr", "-displayfd", str(fd), "-nolisten", "tcp", "-noreset", "-extension", "RANDR", "+xinerama",
             "-origin", "1024,0", "-screen", "1024x768", "-origin", "0,0", "-screen", "1024x768"],
            pass_fds=(fd,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

        def display():
            self.display_file.seek(0)
            return self.display_file.read().decode().strip()
        os.environ["DISPLAY"] = ":" + bed.wait_until(display, 30, what="Xephyr's display")
        bed.stop_wine()  # a Wine server whose desktop is on Xephyr's display
        bed.start_wineserver()
        monitors = bed.wait_until(lambda: bed.probe("monitors").count("monitor"), 30, what="Wine's monitors")
        self.assertEqual(monitors, 2)

    def tearDown(self):
        super().tearDown()
        # Wine keeps the monitors it found for as long as its server runs: the next test in this bed must find the
        # bed's one monitor, not Xephyr's two.
        bed.stop_wine()
        os.environ["DISPLAY"] = self.bed_display
        self.xephyr.kill()
        self.xephyr.wait()
        self.display_file.close()

    def test_a_full_screen_window_on_the_other_monitor_leaves_the_clock_shown(self):
        clock = self.start()
        clock.wait_window()
        with bed.ProbeBeside("foreground-window", -1024, 0, 1024, 768, "popup", 60000) as program:
            program_window = int(program.first_line())
            clock.handled_what_came_before()
            self.assertTrue(clock.window()["visible"], "the clock shown")
            bed.post(program_window, WM_CLOSE)
        # The same window on the clock's own monitor does take it out of the way: its events reach the clock here.
        with bed.ProbeBeside("foreground-window", 0, 0, 1024, 768, "popup", 60000) as program:
            program.first_line()
            bed.wait_until(lambda: not clock.window()["visible"], 10, what="the clock out of the way")

    def test_a_position_on_the_left_monitor_is_kept_and_one_off_both_comes_back(self):
        for stored, expected in (((-900, 300), (-900, 300)),
                                 ((-3000, 300), ((1024 - 134) // 2, (768 - 98) // 2))):
            self.write_settings(bed.settings_bytes(*stored))
            clock = self.start()
            clock.wait_window()
            self.assertEqual(clock.position(), expected, stored)
            clock.kill()


if __name__ == "__main__":
    bed.main()
