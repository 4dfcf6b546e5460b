"""The clock window as a user first meets it: shape, translucency, no taskbar button, the face's layout,
and a time line that shows the current time and changes every second."""
import datetime
import time

import bed

FACE_FONT = ("MS Sans Serif", -11, True, False)
TIME_FONT = ("Quadrangle", -16, True, True)
TIME_LINE = (7, 28, 120, 19)


def time_line_text(moment):
    return " %s " % moment.strftime("%H:%M:%S")


def shows_label(shot, window, rect, text, font, align):
    face, height, bold, ansi = font
    rendered = bed.render_label(text, face, height, bold, ansi, rect[2], rect[3], align)
    return bed.label_mismatches(shot, window["left"], window["top"], rect, rendered)


class FaceTest(bed.BedTestCase):
    def setUp(self):
        super().setUp()
        bed.set_time_format("HH:mm:ss")

    def test_window_is_a_small_translucent_topmost_face_without_taskbar_button(self):
        clock = self.start()
        window = clock.wait_window()
        self.assertEqual((window["width"], window["height"]), (134, 98))
        self.assertEqual(window["style"] & (bed.WS_CAPTION | bed.WS_THICKFRAME), 0, "no caption bar, no frame")
        self.assertTrue(window["exstyle"] & bed.WS_EX_TOPMOST, "stays on top")
        self.assertTrue(window["exstyle"] & bed.WS_EX_LAYERED)
        self.assertEqual((window["alpha"], window["layered_flags"]), (180, 2), "constant alpha 180")
        self.assertEqual(window["title"], bed.CLOCK_TITLE)
        self.assertEqual((window["left"], window["top"]), bed.centred_position(), "centred on a first start")

        # No taskbar button: the clock is owned by the application's window, which is hidden after show,
        # and no other window of the process is left visible.
        time.sleep(1)
        mine = [w for w in bed.windows() if w["pid"] == window["pid"]]
        owner = [w for w in mine if w["hwnd"] == window["owner"]]
        self.assertEqual(len(owner), 1)
        self.assertEqual(owner[0]["title"], bed.APP_TITLE)
        self.assertFalse(owner[0]["visible"])
        self.assertFalse(window["exstyle"] & bed.WS_EX_APPWINDOW)
        visible = [w for w in mine if w["visible"]]
        self.assertEqual([w["hwnd"] for w in visible], [window["hwnd"]])

        # The X server sees one mapped 134 x 98 window, transient for the hidden owner, at opacity 180/255.
        xids = bed.x_windows()
        self.assertEqual(len(xids), 1)
        left, top, width, height, state = bed.x_geometry(xids[0])
        self.assertEqual((left, top, width, height, state), bed.centred_position() + (134, 98, "IsViewable"))
        props = bed.run(["xprop", "-id", str(xids[0])])
        self.assertIn("WM_TRANSIENT_FOR", props)
        self.assertIn("_NET_WM_WINDOW_OPACITY(CARDINAL) = %d" % (180 * 0x01010101), props)

    def test_time_line_shows_the_current_time_and_changes_every_second(self):
        clock = self.start()
        window = clock.wait_window()
        shown_at = time.monotonic()

        def current_time_shown():
            before = datetime.datetime.now()
            shot = bed.Screenshot()
            after = datetime.datetime.now()
            for moment in {before.replace(microsecond=0), after.replace(microsecond=0)}:
                if shows_label(shot, window, TIME_LINE, time_line_text(moment), TIME_FONT, "center") <= 4:
                    return shot
            return None

        first = bed.wait_until(current_time_shown, 2.5, interval=0.2, what="the current time on the time line")
        self.assertLess(time.monotonic() - shown_at, 2.5)
        time.sleep(1.0)
        second = bed.Screenshot()
        left, top = window["left"] + TIME_LINE[0], window["top"] + TIME_LINE[1]
        self.assertNotEqual(first.region(left, top, TIME_LINE[2], TIME_LINE[3]),
                            second.region(left, top, TIME_LINE[2], TIME_LINE[3]),
                            "the time line changes from one second to the next")
        self.assertTrue(current_time_shown(), "still the current time a second later")

    def test_hovering_shows_the_hints(self):
        clock = self.start()
        window = clock.wait_window()
        time.sleep(1.5)  # the first tick has set the counters' hints

        def tip_at(x, y):
            bed.mouse(("mousemove", window["left"] + x, window["top"] + y))

            def shown():
                tips = [w for w in bed.windows() if w["class"] == "tooltips_class32" and w["visible"]]
                return tips[0]["title"] if tips and tips[0]["title"] else None
            text = bed.wait_until(shown, 8, interval=0.3, what="a tooltip at %d, %d" % (x, y))
            bed.mouse(("mousemove", 5, 5))
            bed.wait_until(lambda: not [w for w in bed.windows() if w["class"] == "tooltips_class32" and w["visible"]],
                           8, interval=0.3, what="the tooltip to go")
            return text

        self.assertEqual(tip_at(20, 87), "з моменту запуску")
        self.assertEqual(tip_at(100, 87), "Пройшло хвилин: 0")

    def test_face_layout(self):
        clock = self.start()
        window = clock.wait_window()
        time.sleep(1.5)
        shot = bed.Screenshot()

        def at(x, y):
            return shot.pixel(window["left"] + x, window["top"] + y)

        frame, dark, light = (213, 213, 219), (52, 52, 52), (73, 73, 73)
        # The background's light frame, inset one pixel, and its top row.
        for x, y in ((1, 50), (132, 50), (60, 1), (60, 96)):
            self.assertEqual(at(x, y), frame, (x, y))
        self.assertEqual(at(60, 0), dark)
        # Both separators: dark, light, grey rows; only their leftmost 119 columns show.
        for top in (18, 48):
            for x in (7, 60, 125):
                self.assertEqual((at(x, top), at(x, top + 1), at(x, top + 2)), (dark, frame, light), (x, top))
            self.assertNotEqual(at(126, top + 1), frame, "column 120 of the separator is not drawn")
        # The dial: white inner area, the half ellipse in the menu bar colour with a black outline and border.
        menubar = bed.syscolor(30)
        self.assertEqual(at(8, 53), (255, 255, 255))
        self.assertEqual(at(96, 71), menubar)
        self.assertEqual(at(6, 60), (0, 0, 0))
        self.assertEqual(at(66, 51 + 1), (0, 0, 0), "top of the ellipse outline")
        # The elapsed row: "Пройшло: " and "0" minutes with "хв."; the hour value and "г." are hidden.
        for rect, text, align in (((6, 81, 62, 13), "Пройшло: ", "left"), ((88, 81, 19, 13), "0", "right"),
                                  ((110, 81, 18, 13), "хв.", "left"), ((62, 81, 15, 13), "", "right"),
                                  ((78, 81, 11, 13), "", "left")):
            self.assertLessEqual(shows_label(shot, window, rect, text, FACE_FONT, align), 2, text)


if __name__ == "__main__":
    bed.main()
