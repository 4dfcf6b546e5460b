"""The hourly chime, heard through the real sound stack: Wine's MCI playback writes what it plays to the
bed's audio file."""
import os
import time

import bed



def time_line(window):
    """The time line's pixels on the screen."""
    return bed.Screenshot().region(window["left"] + 7, window["top"] + 28, 120, 19)


class ChimeTest(bed.BedTestCase):
    def setUp(self):
        super().setUp()
        bed.clear_sound()

    def start_before_the_hour(self, **kwargs):
        """Starts the clock on a faked wall clock and, once it shows, sets that to three seconds before 14:00:00;
        returns the clock and the real moment of the hour."""
        wall = bed.FakedWallClock("2026-12-15 13:30:00")
        clock = self.start(wall_clock=wall, **kwargs)
        window = clock.wait_window()
        wall.set("2026-12-15 13:59:57")
        return clock, window, wall.real_moment("2026-12-15 14:00:00")

    def assert_chimes_at_the_hour(self, clock, hour_at):
        bed.holds(lambda: not bed.sound_written(), hour_at - 1.0, what="no sound before the hour")
        bed.wait_until(bed.sound_written, hour_at + 3 - time.monotonic(), what="the chime within 3 s of the hour")
        self.assertTrue(clock.alive())
        self.assertEqual(bed.message_boxes(), [])

    def test_chimes_at_the_full_hour_only(self):
        clock, _, hour_at = self.start_before_the_hour()
        self.assert_chimes_at_the_hour(clock, hour_at)

    def test_no_chime_a_second_past_the_hour(self):
        clock = self.start(faketime="2026-12-15 14:00:01")
        window = clock.wait_window()
        for _ in range(4):  # the ticks of the seconds after the one that started it
            before = time_line(window)
            bed.wait_until(lambda: time_line(window) != before, 10, interval=0.2, what="the next tick")
            self.assertFalse(bed.sound_written())
        self.assertTrue(clock.alive())

    def test_chimes_on_a_twelve_hour_locale(self):
        bed.set_time_format("h:mm:ss tt", twelve_hour=True, leading_zero=False)
        clock, _, hour_at = self.start_before_the_hour()
        self.assert_chimes_at_the_hour(clock, hour_at)

    def test_without_an_audio_device_the_error_is_shown_and_the_clock_goes_on(self):
        home = os.path.join(bed.BED_DIR, "home-without-sound")
        os.makedirs(home, exist_ok=True)
        with open(os.path.join(home, ".asoundrc"), "w") as f:
            f.write("pcm.!default { type hw card 7 }\nctl.!default { type hw card 7 }\n")
        clock, window, hour_at = self.start_before_the_hour(env_extra={"HOME": home})
        boxes = bed.wait_until(bed.message_boxes, hour_at + 10 - time.monotonic(), what="the error box")
        self.assertEqual(boxes[0]["title"], bed.APP_TITLE)
        self.assertEqual(boxes[0]["owner"], window["hwnd"])
        self.assertTrue(any(text.strip() for text in boxes[0]["children"]), "the box says what went wrong")
        # The clock keeps ticking while the box is open (moved aside so as not to hide it).
        bed.probe("move", boxes[0]["hwnd"], 0, 0)
        bed.wait_until(lambda: [(b["left"], b["top"]) for b in bed.message_boxes()] == [(0, 0)], 5,
                       what="the box moved aside")
        first = time_line(window)
        bed.wait_until(lambda: time_line(window) != first, 5, interval=0.2, what="a tick while the box is open")
        bed.answer_message_boxes()
        bed.wait_until(lambda: not bed.message_boxes(), 5, what="the box to close")
        self.assertTrue(clock.alive())


class MissingChimeTest(bed.WithoutChimeFileTestCase):
    def test_start_up_fails_with_the_application_error_box_and_exit_code_1(self):
        clock = self.start()
        boxes = bed.wait_until(bed.message_boxes, 30, interval=0.5, what="the Application Error box")
        self.assertEqual(len(boxes), 1)
        self.assertEqual(boxes[0]["title"], "Application Error")
        text = " ".join(boxes[0]["children"])
        self.assertIn("Exception EMCIDeviceError in module Project1.exe.", text)
        self.assertGreater(len(text), len("Exception EMCIDeviceError in module Project1.exe.") + 5,
                           "the device's error text follows: " + text)
        self.assertEqual(bed.clock_windows(), [], "no clock window was ever created")
        self.assertEqual(bed.x_windows(), [])
        bed.answer_message_boxes()
        self.assertEqual(clock.wait_exit(), 1)


if __name__ == "__main__":
    bed.main()
