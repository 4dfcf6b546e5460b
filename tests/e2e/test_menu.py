"""Moving the clock with the mouse, its context menu, and the date line, driven with the mouse and keyboard."""
import datetime

import bed

# Points of the face, in window coordinates.
BACKGROUND = (2, 25)
TIME_LINE = (60, 37)
DATE_LINE = (60, 10)
DIAL = (66, 66)
UPPER_SEPARATOR = (60, 19)
LOWER_SEPARATOR = (60, 49)
ELAPSED_LABEL = (20, 87)
MINUTE_VALUE = (100, 87)
MINUTE_UNIT = (115, 87)

MENU_BORDER = bed.MENU_BORDER
AUTOSTART_ROW = bed.MENU_AUTOSTART_ROW
CLOSE_ROW = bed.MENU_CLOSE_ROW
CREDITS_ROW = bed.MENU_CREDITS_ROW
menus = bed.menus


def highlighted_row(menu, y):
    """The pixels across the menu item at that row once it is shown highlighted (in shades of red)."""
    def red():
        shot = bed.Screenshot()
        row = [shot.pixel(x, y - 8) for x in range(menu["left"] + MENU_BORDER + 1, menu["left"] + menu["width"] - 4)]
        return row if row[0][0] >= 250 and row[0][1:] == (0, 0) else None
    return bed.wait_until(red, 5, interval=0.1, what="the item highlighted")


class MenuTestCase(bed.BedTestCase):
    def setUp(self):
        super().setUp()
        self.clock = self.start()
        self.window = self.clock.wait_window()

    def position(self):
        return self.clock.position()

    def open_menu(self, point=TIME_LINE):
        return self.clock.open_menu(point)

    def autostart_picture(self, menu):
        """The inside of the autostart item's picture (clear of any highlight or check frame)."""
        return bed.choice_picture(menu, AUTOSTART_ROW)


class DragTest(MenuTestCase):
    def drag(self, point, by=(37, 23), moves=True):
        return self.clock.drag(point, by, moves=moves)

    def test_dragging_the_background_time_line_or_date_line_moves_the_clock(self):
        for name, point in (("background", BACKGROUND), ("time line", TIME_LINE), ("date line", DATE_LINE)):
            self.assertEqual(self.drag(point), (37, 23), name)
        self.assertEqual(self.drag(TIME_LINE, by=(-50, -40)), (-50, -40))

    def test_dragging_the_dial_separators_or_elapsed_row_does_not_move_it(self):
        for name, point in (("dial", DIAL), ("upper separator", UPPER_SEPARATOR),
                            ("lower separator", LOWER_SEPARATOR), ("elapsed label", ELAPSED_LABEL),
                            ("minute value", MINUTE_VALUE), ("minute unit", MINUTE_UNIT)):
            self.assertEqual(self.drag(point, moves=False), (0, 0), name)


class ContextMenuTest(MenuTestCase):
    def test_right_click_opens_the_menu_at_the_mouse_on_every_part_of_the_face(self):
        for name, point in (("background", BACKGROUND), ("time line", TIME_LINE), ("date line", DATE_LINE),
                            ("dial", DIAL)):
            left, top = self.position()
            menu = self.open_menu(point)
            self.assertEqual((menu["left"], menu["top"]), (left + point[0], top + point[1]), name)
            self.assertEqual(self.position(), (left, top), "a right click does not move the clock")
            bed.key("Escape")
            bed.wait_until(lambda: not menus(), 5, what="the menu to close")

    def test_highlighted_item_is_a_red_to_maroon_gradient(self):
        menu = self.open_menu()
        y = menu["top"] + CLOSE_ROW
        bed.mouse(("mousemove", menu["left"] + 60, y))
        row = highlighted_row(menu, y)
        reds = [r for r, g, b in row]
        self.assertTrue(all(g == 0 and b == 0 for r, g, b in row), "only shades of red")
        self.assertGreaterEqual(reds[0], 250)
        self.assertLessEqual(abs(reds[-1] - 128), 3)
        self.assertEqual(reds, sorted(reds, reverse=True), "darkening from left to right")
        bed.key("Escape")

    def test_choosing_close_ends_the_program_with_exit_code_0(self):
        menu = self.open_menu()
        bed.mouse(("mousemove", menu["left"] + 60, menu["top"] + CLOSE_ROW), ("click", 1))
        self.assertEqual(self.clock.wait_exit(), 0)

    def test_closing_from_the_keyboard(self):
        self.open_menu()
        bed.key("Down", "Down", "Down", "Down", "Down", "Down", "Return")  # past the three choices and two submenus
        self.assertEqual(self.clock.wait_exit(), 0)

    def test_toggling_autostart_twice_returns_check_and_picture(self):
        menu = self.open_menu()
        unchecked = self.autostart_picture(menu)
        bed.mouse(("mousemove", menu["left"] + 60, menu["top"] + AUTOSTART_ROW), ("click", 1))
        bed.wait_until(lambda: not menus(), 5, what="the menu to close")

        menu = self.open_menu(BACKGROUND)
        checked = self.autostart_picture(menu)
        self.assertNotEqual(checked, unchecked, "a ticked box once checked")
        bed.key("Down", "Return")  # from the keyboard this time
        bed.wait_until(lambda: not menus(), 5, what="the menu to close")

        menu = self.open_menu(DATE_LINE)
        self.assertEqual(self.autostart_picture(menu), unchecked)
        bed.key("Escape")
        self.assertTrue(self.clock.alive())

    def test_the_credits_line_cannot_be_chosen(self):
        menu = self.open_menu()
        bed.mouse(("mousemove", menu["left"] + 60, menu["top"] + CREDITS_ROW), ("click", 1))
        # Still open after the click: it goes on to highlight the item the mouse moves to next.
        bed.mouse(("mousemove", menu["left"] + 60, menu["top"] + CLOSE_ROW))
        highlighted_row(menu, menu["top"] + CLOSE_ROW)
        self.assertEqual(len(menus()), 1, "the menu stays open")
        bed.key("Escape")
        bed.wait_until(lambda: not menus(), 5, what="the menu to close")
        self.assertTrue(self.clock.alive())
        self.assertEqual(bed.message_boxes(), [])


class CloseWhileMenuOpenTest(bed.SettingsTestCase):
    """A close, or the end of the Windows session, that comes while the context menu is open ends the clock all the
    same: its place is kept, its process ends with 0, and the next start shows at once."""
    WM_CLOSE, WM_QUERYENDSESSION, WM_ENDSESSION = 0x10, 0x11, 0x16

    def test_a_close_or_a_session_end_with_the_menu_open_by_mouse_or_keyboard(self):
        for opened, ending in (("mouse", "close"), ("keyboard", "close"), ("mouse", "session end"),
                               ("keyboard", "session end")):
            what = "menu opened by %s, then %s" % (opened, ending)
            clock = self.started()
            self.assertEqual(clock.drag(TIME_LINE, (11, 7)), (11, 7), what)
            at = clock.position()
            if opened == "mouse":
                clock.open_menu()
            else:
                clock.focus()
                bed.key("shift+F10")
                bed.wait_until(menus, 5, what="the menu opened with Shift+F10")
            if ending == "close":
                bed.post(clock.hwnd, self.WM_CLOSE)
            else:
                bed.send(clock.hwnd, self.WM_QUERYENDSESSION, 0, 0)
                bed.send(clock.hwnd, self.WM_ENDSESSION, 1, 0)
            self.assertEqual(clock.wait_exit(timeout=10), 0, what)
            self.assertEqual(self.settings(), bed.settings_bytes(*at), what)
            self.assertEqual(bed.clock_windows(), [], what)


class DateLineTest(MenuTestCase):
    @staticmethod
    def rendered(day):
        text = "%02d ч.  %02d міс.   %04d" % (day.day, day.month, day.year)
        return bed.render_label(text, "MS Sans Serif", -11, True, False, 120, 13, "center")

    def mismatches(self, shot, day):
        return bed.label_mismatches(shot, self.window["left"], self.window["top"], (7, 4, 120, 13), self.rendered(day))

    def test_the_date_line_shows_today(self):
        # Today as read before and after the screenshot: a test that runs across midnight finds one of the two.
        before = datetime.date.today()
        shot = bed.Screenshot()
        after = datetime.date.today()
        self.assertLessEqual(min(self.mismatches(shot, day) for day in {before, after}), 2)
        self.assertGreater(self.mismatches(shot, before - datetime.timedelta(days=1)), 5,
                           "the comparison tells dates apart")


if __name__ == "__main__":
    bed.main()
