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
    def test_window_is_a_small_translucent_topmost_face_without_taskbar_button(self):
        bed.mouse(("mousemove", 0, 0))  # away from the face: its hints' window is made on the first hover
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
        mine = [w for w in bed.windows() if w["pid"] == window["pid"]]
        owner = [w for w in mine if w["hwnd"] == window["owner"]]
        self.assertEqual(len(owner), 1)
        self.assertEqual(owner[0]["title"], bed.APP_TITLE)
        self.assertFalse(owner[0]["visible"])
        self.assertFalse(window["exstyle"] & bed.WS_EX_APPWINDOW)
        visible = [w for w in mine if w["visible"]]
        self.assertEqual([w["hwnd"] for w in visible], [window["hwnd"]])
        # The windows the clock holds, message-only ones too: the face and its hidden owner. The input method's and
        # COM's, which Windows makes for a thread, are not the clock's own.
        own = sorted(w["class"] for w in mine if w["class"] not in ("IME", "OleMainThreadWndClass"))
        self.assertEqual(own, ["LumvarClock", "LumvarClockOwner"])

        # The X server sees one mapped 134 x 98 window, transient for the hidden owner, at opacity 180/255.
        xids = bed.x_windows()
        self.assertEqual(len(xids), 1)
        left, top, width, height, state = bed.x_geometry(xids[0])
        self.assertEqual((left, top, width, height, state), bed.centred_position() + (134, 98, "IsViewable"))
        props = bed.run(["xprop", "-id", str(xids[0])])
        self.assertIn("WM_TRANSIENT_FOR", props)
        self.assertIn("_NET_WM_WINDOW_OPACITY(CARDINAL) = %d" % (180 * 0x01010101), props)

    def test_no_window_but_the_face_is_ever_shown_during_start_up(self):
        """Sampled on the X display as fast as it answers, from the start of the process until well after the
        face is mapped: the application's own window (which would give a taskbar button) never appears."""
        started = time.monotonic()
        clock = self.start()
        app_mapped, face_mapped_at, samples = [], None, 0
        while time.monotonic() - started < 60:
            samples += 1
            app_mapped += bed.x_windows(bed.APP_TITLE, visible_only=True)
            if face_mapped_at is None and bed.x_windows(visible_only=True):
                face_mapped_at = time.monotonic()
            if face_mapped_at is not None and time.monotonic() - face_mapped_at > 3:
                break
        self.assertIsNotNone(face_mapped_at, "the clock's window is mapped")
        self.assertEqual(app_mapped, [], "no application window in %d samples" % samples)
        window = clock.wait_window()
        owner = [w for w in bed.windows() if w["hwnd"] == window["owner"]]
        self.assertEqual([w["visible"] for w in owner], [False])


class FaceLookTest(bed.SharedClockTestCase):
    """What a user sees on a running clock, all read off one start of it."""

    def test_time_line_shows_the_current_time_and_changes_every_second(self):
        window = self.window

        def current_time_shown():
            before = datetime.datetime.now()
            shot = bed.Screenshot()
            after = datetime.datetime.now()
            for moment in {before.replace(microsecond=0), after.replace(microsecond=0)}:
                if shows_label(shot, window, TIME_LINE, time_line_text(moment), TIME_FONT, "center") <= 4:
                    return shot
            return None

        first = bed.wait_until(current_time_shown, 10, interval=0.2, what="the current time on the time line")
        left, top = window["left"] + TIME_LINE[0], window["top"] + TIME_LINE[1]
        before = first.region(left, top, TIME_LINE[2], TIME_LINE[3])
        bed.wait_until(lambda: bed.Screenshot().region(left, top, TIME_LINE[2], TIME_LINE[3]) != before, 5,
                       interval=0.2, what="the time line to change with the next second")
        self.assertTrue(current_time_shown(), "still the current time a second later")

    def test_hovering_shows_the_hints(self):
        window = self.window

        def tips():
            return [w for w in bed.windows() if w["class"] == "tooltips_class32" and w["visible"] and w["title"]]

        def tip_at(x, y, expected):
            """The hint shown on hovering there; hovered again until it is the one expected (the minute value's
            hint is written by the first tick) or the time is up."""
            deadline = time.monotonic() + 20
            while True:
                bed.mouse(("mousemove", window["left"] + x, window["top"] + y))
                try:
                    text = bed.wait_until(tips, 8, interval=0.3, what="a tooltip at %d, %d" % (x, y))[0]["title"]
                except AssertionError:
                    text = None
                bed.mouse(("mousemove", 5, 5))
                bed.wait_until(lambda: not tips(), 8, interval=0.3, what="the tooltip to go")
                if text == expected or time.monotonic() > deadline:
                    return text

        self.assertEqual(tip_at(20, 87, "з моменту запуску"), "з моменту запуску")
        # The minutes since the clock started, which it counts from a moment after self.started.
        minutes = int(time.monotonic() - self.started) // 60
        shown = tip_at(100, 87, "Пройшло хвилин: %d" % minutes)
        self.assertIn(shown, ["Пройшло хвилин: %d" % m for m in (minutes, minutes - 1)])

    def test_face_layout(self):
        window = self.window
        shot = bed.wait_face_painted(window)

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

    def test_every_label_shows_white_text_placed_as_aligned(self):
        """Read off the screen alone, with no text drawn by the clock's own painter to compare with."""
        window = self.window
        labels = (  # rect, visible characters, alignment
            (TIME_LINE, 8, "center"), ((7, 4, 120, 13), 18, "center"), ((6, 81, 62, 13), 8, "left"),
            ((88, 81, 19, 13), 1, "right"), ((110, 81, 18, 13), 3, "left"))

        def date_shown():  # written when the window is shown
            shot = bed.Screenshot()
            return shot if bed.ink_box(shot, window["left"], window["top"], (7, 4, 120, 13)) else None
        shot = bed.wait_until(date_shown, 10, interval=0.3, what="the date line")
        for rect, characters, align in labels:
            found = bed.ink_box(shot, window["left"], window["top"], rect)
            self.assertIsNotNone(found, rect)
            (left, top, right, bottom), white = found
            self.assertGreater(white, characters * 3, "white text %s" % (rect,))
            self.assertTrue(5 <= bottom - top <= rect[3], "a line of text high %s: %s" % (rect, found))
            self.assertTrue(characters * 3 <= right - left <= characters * 12, "text wide %s: %s" % (rect, found))
            if align == "center":
                self.assertLessEqual(abs(left - (rect[2] - right)), 2, "centred %s: %s" % (rect, found))
            elif align == "left":
                self.assertLessEqual(left, 2, "left-aligned %s: %s" % (rect, found))
            else:
                self.assertGreaterEqual(right, rect[2] - 2, "right-aligned %s: %s" % (rect, found))
        for hidden in ((62, 81, 15, 13), (78, 81, 11, 13)):
            self.assertIsNone(bed.ink_box(shot, window["left"], window["top"], hidden), "hidden %s" % (hidden,))


if __name__ == "__main__":
    bed.main()
