"""The clock as a screen reader's user meets it: asked from another process for its accessible object (as NVDA does)
and walked through UI Automation (as Narrator does), listened to for its events, and driven from the keyboard."""
import datetime
import json

import bed

DATE_LINE, TIME_LINE, DIAL, ELAPSED, HOURS, MINUTES = range(1, 7)
ROLE_CLOCK, ROLE_STATIC_TEXT, ROLE_DIAL = 0x3D, 0x29, 0x31
STATE_INVISIBLE = 0x8000
EVENT_OBJECT_NAMECHANGE, EVENT_OBJECT_VALUECHANGE = 0x800C, 0x800E
TIME_FONT = ("Quadrangle", -16, True, True)
TEXT_CONTROL, PROGRESS_BAR_CONTROL, CUSTOM_CONTROL = 50020, 50012, 50025
WALK_DEADLINE_MS = 20000


def date_text(day):
    return "%02d ч.  %02d міс.   %04d" % (day.day, day.month, day.year)


def wait_for_a_tick(window, dpi=96):
    """Until the time line on the screen changes."""
    def time_line():
        left, top, width, height = (bed.scaled(v, dpi) for v in bed.TIME_LINE)
        return bed.Screenshot().region(window["left"] + left, window["top"] + top, width, height)
    line = time_line()
    bed.wait_until(lambda: time_line() != line, 10, interval=0.1, what="a tick")


def shown_while(before, after):
    """The times the face may show between two moments: from the second before the first to the last."""
    moment, shown = before - datetime.timedelta(seconds=1), set()
    while moment <= after:
        shown.add(moment.strftime("%H:%M:%S"))
        moment += datetime.timedelta(seconds=1)
    return shown | {after.strftime("%H:%M:%S")}


def read(clock, point):
    """What a screen reader in another process finds through Active Accessibility, with the child it finds at a point
    of the screen."""
    return json.loads(bed.probe("accessible", clock.hwnd, *point).strip())


def walk(clock):
    """What a UI Automation client in another process reads, walking the face as Narrator does: the root's properties,
    then each child's, from the first child by "next sibling" until there is none. A walk that gets no answer ends at
    its deadline and fails, saying what it had read by then."""
    return json.loads(bed.probe("automation", clock.hwnd, WALK_DEADLINE_MS, timeout=WALK_DEADLINE_MS / 1000 + 40))


class WalkChecks:
    """A reader's walk of one start of the clock, at the screen scale of the class (dpi), alone and with the menu open:
    every part, in reading order, each as a person would say it; and the face goes on changing on the screen after."""
    dpi = 96

    def check_walk(self, found, before, after):
        self_ = found["self"]
        time_read, date_read = self_["name"].split(", ", 1)
        self.assertIn(time_read, shown_while(before, after), "the time now")
        self.assertEqual(date_read, date_text(before.date()))
        self.assertEqual((self_["type"], self_["localizedType"], self_["help"]), (CUSTOM_CONTROL, "годинник",
                                                                                  bed.APP_TITLE))
        children = found["children"]
        self.assertEqual(len(children), 6, "every part walked: %s" % found)
        names = [c["name"] for c in children]
        self.assertEqual(names[DATE_LINE - 1], date_read)
        self.assertRegex(names[TIME_LINE - 1], r"^\d\d:\d\d:\d\d$")
        self.assertEqual(names[DIAL - 1:HOURS], ["Секунди", "Пройшло:", "0 годин"])
        minutes = int(names[MINUTES - 1].split()[0])  # the clock is a few minutes old at most
        ending = {1: "а", 2: "и", 3: "и", 4: "и"}.get(minutes, "")
        self.assertEqual(names[MINUTES - 1], "%d хвилин%s" % (minutes, ending))
        self.assertEqual([c["type"] for c in children], [TEXT_CONTROL, TEXT_CONTROL, PROGRESS_BAR_CONTROL] +
                         [TEXT_CONTROL] * 3)
        self.assertEqual([c["enabled"] for c in children], [True] * 6, "nothing is unavailable")
        self.assertEqual([c["offscreen"] for c in children], [False] * 4 + [True, False], "no hour counted yet")
        self.assertEqual([c["help"] for c in children[ELAPSED - 1:]],
                         ["з моменту запуску", "Пройшло годин: 0", "Пройшло хвилин: %d" % minutes])

    def walk_and_see_a_tick(self):
        before = datetime.datetime.now()
        found = walk(self.clock)
        after = datetime.datetime.now()
        self.check_walk(found, before, after)
        wait_for_a_tick(self.window, self.dpi)  # the face shown still changes

    def test_a_reader_walks_every_part_of_the_face_and_the_face_goes_on(self):
        bed.wait_face_painted(self.window, self.dpi)
        self.walk_and_see_a_tick()

    def test_a_reader_walks_the_face_while_its_menu_is_open_and_the_face_goes_on(self):
        bed.wait_face_painted(self.window, self.dpi)
        # Opened at the face's foot, the menu leaves the time line in sight.
        self.clock.open_menu((bed.scaled(20, self.dpi), self.window["height"] - 2))
        self.walk_and_see_a_tick()
        self.assertTrue(bed.menus(), "the menu is still open")
        bed.key("Escape")
        bed.wait_until(lambda: not bed.menus(), 5, what="the menu to close")


class ScreenReaderTest(WalkChecks, bed.SharedClockTestCase):
    """Screen readers reading one start of the clock."""

    def test_another_process_reads_the_time_date_and_counters_the_face_shows(self):
        clock, window = self.clock, self.window
        bed.wait_face_painted(window)
        wait_for_a_tick(window)  # read while the clock ticks
        before = datetime.datetime.now()
        found = read(clock, (window["left"] + 60, window["top"] + 37))
        after = datetime.datetime.now()
        shot = bed.Screenshot()

        self_ = found["self"]
        self.assertEqual((self_["role"], self_["name"]), (ROLE_CLOCK, bed.APP_TITLE))
        children = found["children"]
        self.assertEqual(len(children), 6)
        time_read = children[TIME_LINE - 1]["name"]
        shown = shown_while(before, after)
        self.assertIn(time_read, shown, "the time now")
        self.assertEqual(children[DATE_LINE - 1]["name"], date_text(before.date()))
        self.assertEqual(self_["value"], "%s, %s" % (time_read, children[DATE_LINE - 1]["name"]))
        self.assertEqual([c["name"] for c in children[ELAPSED - 1:]], ["Пройшло:", "0 годин", "0 хвилин"])
        self.assertEqual((children[DIAL - 1]["role"], children[DIAL - 1]["name"]), (ROLE_DIAL, "Секунди"))
        self.assertEqual(children[MINUTES - 1]["description"], "Пройшло хвилин: 0")
        self.assertTrue(children[HOURS - 1]["state"] & STATE_INVISIBLE, "the hour value is not shown yet")
        self.assertEqual(found["walk"], [1, 2, 3, 4, 6], "a review cursor walks the shown texts")
        self.assertEqual(found["hit"], TIME_LINE)

        # As the face shows it: the time line read off the screen where the object says it is.
        left, top, width, height = children[TIME_LINE - 1]["location"]
        self.assertEqual((left - window["left"], top - window["top"], width, height), (7, 28, 120, 19))
        on_screen = [bed.label_mismatches(shot, window["left"], window["top"], (7, 28, 120, 19), bed.render_label(
            " %s " % t, *TIME_FONT, 120, 19, "center")) for t in shown]
        self.assertLessEqual(min(on_screen), 4, "the face shows a time the object read within a second")

    def test_a_listening_screen_reader_is_not_told_of_the_time_every_second(self):
        clock, window = self.clock, self.window
        with bed.ProbeBeside("events", window["pid"], "60000") as listener:
            listener.wait_for("listening")
            for _ in range(2):  # two ticks while it listens
                wait_for_a_tick(window)
            listener.end()  # each event is written as it comes
            from_clock = [e for e in listener.records() if e["hwnd"] == clock.hwnd and e["event"] in (
                EVENT_OBJECT_NAMECHANGE, EVENT_OBJECT_VALUECHANGE)]
            self.assertEqual(from_clock, [])


class ScreenReaderAt144DpiTest(WalkChecks, bed.SharedClockTestCase):
    """The same walks of a clock on a screen of 144 pixels per inch, and the time line found where the face shows it
    at that scale."""
    dpi = 144

    @classmethod
    def setUpClass(cls):
        bed.set_dpi(cls.dpi)
        try:
            super().setUpClass()
        except BaseException:
            bed.set_dpi(96)
            raise

    @classmethod
    def tearDownClass(cls):
        super().tearDownClass()
        bed.set_dpi(96)

    def test_the_time_line_is_found_where_the_face_shows_it(self):
        window = self.window
        rect = [bed.scaled(v, self.dpi) for v in bed.TIME_LINE]
        found = read(self.clock, (window["left"] + rect[0] + rect[2] // 2, window["top"] + rect[1] + rect[3] // 2))
        self.assertEqual(found["hit"], TIME_LINE)
        left, top, width, height = found["children"][TIME_LINE - 1]["location"]
        self.assertEqual([left - window["left"], top - window["top"], width, height], rect)


def resident_kb(pid):
    with open("/proc/%d/status" % pid) as f:
        return int(next(line.split()[1] for line in f if line.startswith("VmRSS:")))


class AutomationLoadTest(bed.BedTestCase):
    WM_GETOBJECT, UIA_ROOT_OBJECT_ID = 0x3D, -25

    def test_a_client_asking_again_and_again_is_always_answered_and_one_that_never_collects_is_bounded(self):
        clock = self.start()
        clock.wait_ready()
        # As a UI Automation client in a loop: the root asked for, its name read, the node let go.
        said = bed.probe("automation-asks", clock.hwnd, 300, timeout=300).splitlines()
        self.assertEqual(said[-1].strip(), "300 asked, 300 answered")
        # Asked for the root by one that never takes the answer (about 5 KB an answer, unbounded, before): what it
        # holds stops growing.
        bed.send(clock.hwnd, self.WM_GETOBJECT, 0, self.UIA_ROOT_OBJECT_ID, 600)
        after_first = resident_kb(clock.process.pid)
        bed.send(clock.hwnd, self.WM_GETOBJECT, 0, self.UIA_ROOT_OBJECT_ID, 1000)
        grown = resident_kb(clock.process.pid) - after_first
        self.assertLess(grown, 1024, "1,000 more uncollected answers held %d KB more" % grown)
        clock.close_from_menu()
        self.assertEqual(clock.wait_exit(), 0)


class FloodTest(bed.BedTestCase):
    WM_GETOBJECT, OBJID_CLIENT = 0x003D, -4

    def test_a_flood_of_asks_nobody_collects_leaves_the_sessions_atoms_to_others_and_the_clock_readable(self):
        # Each answer Active Accessibility hands out keeps a global atom until a client collects it; the session has
        # some 16,000 for every program in it.
        clock = self.start()
        clock.wait_ready()
        bed.send(clock.hwnd, self.WM_GETOBJECT, 0, self.OBJID_CLIENT, 20000)
        self.assertEqual(bed.probe("add-atom", "another program's atom").strip(), "added")
        read = walk(clock)["self"]
        self.assertEqual(read["localizedType"], "годинник", "UI Automation reads the clock")
        self.assertRegex(read["name"], r"^\d\d:\d\d:\d\d, ", "the time it shows")
        found = json.loads(bed.probe("accessible", clock.hwnd, 0, 0).strip())
        self.assertTrue(found["self"]["name"], "Active Accessibility still answers for the window")
        clock.close_from_menu()
        self.assertEqual(clock.wait_exit(), 0)


class KeyboardTest(bed.BedTestCase):
    def test_shift_f10_and_the_menu_key_open_the_menu_at_the_clock(self):
        clock = self.start()
        window = clock.wait_ready()
        for keys in ("shift+F10", "Menu"):
            clock.focus()
            bed.key(keys)
            menu = bed.wait_until(bed.menus, 5, what="the menu opened with %s" % keys)[0]
            self.assertEqual((menu["left"], menu["top"]), (window["left"], window["top"]), keys)
            bed.key("Escape")
            bed.wait_until(lambda: not bed.menus(), 5, what="the menu to close")
        self.assertTrue(clock.alive())


if __name__ == "__main__":
    bed.main()
