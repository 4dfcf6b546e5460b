"""The clock on screens of 96, 120, 144 and 192 pixels per inch: the same face at the screen's scale, every line a
solid band of whole pixels, the text drawn at the scaled size, and a menu and hints that grow with it."""
import os

import bed

FRAME, DARK, LIGHT, BOTTOM = (213, 213, 219), (52, 52, 52), (73, 73, 73), (6, 6, 6)
TIME_LINE = bed.TIME_LINE
# The face as it was drawn before it followed the screen's scale, at 96 DPI, with the parts that change from
# second to second (the date and time lines and the dial) left out of the comparison.
REFERENCE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "reference", "face_96dpi.ppm")
CHANGING = ((7, 4, 120, 13), TIME_LINE, (6, 51, 121, 30))
MENU_CONTENT_AT_96 = 7 * 22 + 2 * 7  # seven items and two separators


def read_ppm(path):
    with open(path, "rb") as f:
        magic, size, _, pixels = f.read().split(b"\n", 3)
    width, height = map(int, size.split())
    return [[tuple(pixels[(y * width + x) * 3:(y * width + x) * 3 + 3]) for x in range(width)] for y in range(height)]


class DpiTest(bed.BedTestCase):
    def tearDown(self):
        super().tearDown()
        bed.set_dpi(96)
        bed.stop_wine()

    def face_at(self, dpi):
        bed.set_dpi(dpi)
        clock = self.start()
        window = clock.wait_window()
        return clock, window, bed.wait_face_painted(window, dpi)

    def check_bands(self, shot, window, dpi):
        """The frame, the top and bottom rows and both separators: solid bands of their exact colour, each as
        many pixels as a design pixel becomes, with no blended edge."""
        width, height, band = window["width"], window["height"], bed.scaled(1, dpi)

        def row(y, x0, x1):
            return {shot.pixel(window["left"] + x, window["top"] + y) for x in range(x0, x1)}

        def column(x, y0, y1):
            return {shot.pixel(window["left"] + x, window["top"] + y) for y in range(y0, y1)}
        for i in range(band):
            self.assertEqual(row(i, 0, width), {DARK}, "top band, row %d" % i)
            self.assertEqual(row(height - 1 - i, 0, width), {BOTTOM}, "bottom band")
            self.assertEqual(row(band + i, band, width - band), {FRAME}, "frame, top")
            self.assertEqual(row(height - 2 * band + i, band, width - band), {FRAME}, "frame, bottom")
            self.assertEqual(column(band + i, 2 * band, height - 2 * band), {FRAME}, "frame, left")
            self.assertEqual(column(width - 2 * band + i, 2 * band, height - 2 * band), {FRAME}, "frame, right")
        self.assertNotIn(FRAME, column(2 * band, 2 * band, height - 2 * band), "the frame ends sharply")
        for top in (18, 48):
            x0, x1 = bed.scaled(7, dpi), bed.scaled(7, dpi) + bed.scaled(119, dpi)
            y0 = bed.scaled(top, dpi)
            for i, colour in enumerate((DARK, FRAME, LIGHT)):
                for j in range(band):
                    self.assertEqual(row(y0 + i * band + j, x0, x1), {colour}, "separator at %d, band %d" % (top, i))
            self.assertNotIn(FRAME, row(y0 + band, x1, x1 + 1), "the separator is 119 design pixels long")

    def check_time_line(self, window, dpi):
        """The time line reads the current time, drawn at the scaled size: looked at until it does (the first
        tick may come late on a busy machine) or the time is up."""
        bed.wait_until(lambda: bed.current_time_shown(window, dpi), 10, interval=0.2,
                       what="the current time at %d DPI" % dpi)

    def hint_height(self, window):
        bed.mouse(("mousemove", window["left"] + bed.scaled(20, window["dpi"]),
                   window["top"] + bed.scaled(87, window["dpi"])))

        def shown():
            tips = [w for w in bed.windows() if w["class"] == "tooltips_class32" and w["visible"] and w["title"]]
            return tips[0] if tips else None
        tip = bed.wait_until(shown, 8, interval=0.3, what="the hint")
        bed.mouse(("mousemove", 5, 5))
        self.assertEqual(tip["title"], "з моменту запуску")
        return tip["height"]

    def test_the_face_menu_and_hints_follow_the_screen_scale(self):
        hint_at_96 = None
        for dpi in (96, 120, 144, 192):
            with self.subTest(dpi=dpi):
                clock, window, shot = self.face_at(dpi)
                window["dpi"] = dpi
                self.assertEqual((window["width"], window["height"]), (bed.scaled(134, dpi), bed.scaled(98, dpi)))
                self.check_bands(shot, window, dpi)
                self.check_time_line(window, dpi)
                self.check_bands(bed.Screenshot(), window, dpi)  # and as ticks have repainted parts of the face
                menu = clock.open_menu((bed.scaled(60, dpi), bed.scaled(37, dpi)))
                self.assertGreaterEqual(menu["height"] - 2 * bed.MENU_BORDER, round(MENU_CONTENT_AT_96 * dpi / 96))
                bed.key("Escape")
                bed.wait_until(lambda: not bed.menus(), 5, what="the menu to close")
                hint = self.hint_height(window)
                if dpi == 96:
                    hint_at_96 = hint
                else:
                    self.assertGreaterEqual(hint, round(0.8 * hint_at_96 * dpi / 96), "the hint's text is scaled")
                clock.kill()
                self.clocks.remove(clock)

    def test_each_size_chosen_from_the_keyboard_is_drawn_at_it_kept_and_restored(self):
        ini = os.path.join(os.path.dirname(self.exe), ".INI")
        for dpi in (96, 144):
            if os.path.exists(ini):
                os.remove(ini)
            bed.set_dpi(dpi)
            clock = self.start()
            window = clock.wait_ready()
            corner = (window["left"], window["top"])
            for percent in (125, 200, 100, 150):
                what = "%d %% at %d DPI" % (percent, dpi)
                clock.choose_from_submenu(bed.SIZE_SUBMENU, bed.SIZES.index(percent))
                drawn_at = dpi * percent // 100  # the face drawn as at a screen of that resolution
                size = (bed.scaled(134, drawn_at), bed.scaled(98, drawn_at))
                window = bed.wait_until(lambda: (lambda w: (w["width"], w["height"]) == size and w)(clock.window()), 5,
                                        what=what)
                self.assertEqual((window["left"], window["top"]), corner, what + ": about its top-left corner")
                if percent == 200:
                    # Sharp: every line a band of whole pixels, the time drawn at the size, no picture scaled up. Looked
                    # at until the face has painted where the closed menu was, or the time is up.
                    bed.wait_until(lambda: self.check_bands(bed.Screenshot(), window, drawn_at) or True, 5,
                                   interval=0.2, what="sharp bands at " + what)
                    self.check_time_line(window, drawn_at)
            bed.post(clock.hwnd, 0x10)  # WM_CLOSE
            self.assertEqual(clock.wait_exit(), 0)
            with open(ini, "rb") as f:
                self.assertIn(b"\r\n" + bed.SIZE_KEY + b"=150\r\n", f.read())
            again = self.start()
            window = again.wait_ready()
            self.assertEqual((window["width"], window["height"]), size, "150 %% at %d DPI, restored" % dpi)
            again.kill()

    def test_at_96_dpi_the_face_is_what_it_was(self):
        _, window, shot = self.face_at(96)
        reference = read_ppm(REFERENCE)
        named = {FRAME, DARK, LIGHT, BOTTOM}
        worst = 0
        for y in range(98):
            for x in range(134):
                if any(l <= x < l + w and t <= y < t + h for l, t, w, h in CHANGING):
                    continue
                expected = reference[y][x]
                actual = shot.pixel(window["left"] + x, window["top"] + y)
                if expected in named:
                    self.assertEqual(actual, expected, (x, y))
                worst = max(worst, max(abs(a - b) for a, b in zip(actual, expected)))
        self.assertLessEqual(worst, 3, "every other pixel within a few levels")


if __name__ == "__main__":
    bed.main()
