"""The clock across midnight, on a faked wall clock: the date line turns over to the new day."""
import functools

import bed

DATE_LINE = (7, 4, 120, 13)
DATE_LINE_CHILD = 1  # the date line's child id in the clock's accessible object
EVENT_OBJECT_NAMECHANGE = 0x800C


@functools.lru_cache(maxsize=4)
def rendered_date(text):
    return bed.render_label(text, "MS Sans Serif", -11, True, False, DATE_LINE[2], DATE_LINE[3], "center")


def shows_date(window, text):
    return bed.label_mismatches(bed.Screenshot(), window["left"], window["top"], DATE_LINE, rendered_date(text)) <= 2


class MidnightTest(bed.BedTestCase):
    def test_the_date_line_turns_over_at_midnight_and_a_screen_reader_is_told(self):
        wall = bed.FakedWallClock("2026-12-15 23:30:00")
        clock = self.start(wall_clock=wall)
        window = clock.wait_window()
        with bed.ProbeBeside("events", window["pid"], "60000") as listener:
            listener.wait_for("listening", 30)
            self.assertTrue(shows_date(window, "15 ч.  12 міс.   2026"),
                            "the date of the day the clock was started, still shown once a screen reader listens")
            wall.set("2026-12-15 23:59:57")
            bed.wait_until(lambda: shows_date(window, "16 ч.  12 міс.   2026"), 15, interval=0.2,
                           what="the next day's date, a few seconds after midnight")

            def told():
                return [e["child"] for e in listener.records()
                        if e["hwnd"] == clock.hwnd and e["event"] == EVENT_OBJECT_NAMECHANGE]
            self.assertEqual(bed.wait_until(told, 10, what="the date's change announced"), [DATE_LINE_CHILD])
        self.assertTrue(clock.alive())


if __name__ == "__main__":
    bed.main()
