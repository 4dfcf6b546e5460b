"""The clock across midnight, on a faked wall clock: the date line turns over to the new day."""
import functools

import bed

DATE_LINE = (7, 4, 120, 13)


@functools.lru_cache(maxsize=4)
def rendered_date(text):
    return bed.render_label(text, "MS Sans Serif", -11, True, False, DATE_LINE[2], DATE_LINE[3], "center")


def shows_date(window, text):
    return bed.label_mismatches(bed.Screenshot(), window["left"], window["top"], DATE_LINE, rendered_date(text)) <= 2


class MidnightTest(bed.BedTestCase):
    def test_the_date_line_turns_over_at_midnight(self):
        clock = self.start(faketime="2026-12-15 23:59:53")
        window = clock.wait_window(timeout=6)  # well before midnight
        bed.wait_until(lambda: shows_date(window, "15 ч.  12 міс.   2026"), 5, interval=0.2,
                       what="the date of the day the clock was started")
        bed.wait_until(lambda: shows_date(window, "16 ч.  12 міс.   2026"), 15, interval=0.2,
                       what="the next day's date, a few seconds after midnight")
        self.assertTrue(clock.alive())


if __name__ == "__main__":
    bed.main()
