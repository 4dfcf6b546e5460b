"""The clock as a screen reader's user meets it: asked from another process for its accessible object (as Narrator
and NVDA do), listened to for its events, and driven from the keyboard."""
import datetime
import json

import bed

DATE_LINE, TIME_LINE, DIAL, ELAPSED, HOURS, HOUR_UNIT, MINUTES, MINUTE_UNIT = range(1, 9)
ROLE_CLOCK, ROLE_STATIC_TEXT, ROLE_DIAL = 0x3D, 0x29, 0x31
STATE_INVISIBLE = 0x8000
EVENT_OBJECT_NAMECHANGE, EVENT_OBJECT_VALUECHANGE = 0x800C, 0x800E
TIME_FONT = ("Quadrangle", -16, True, True)


def date_text(day):
    return "%02d ч.  %02d міс.   %04d" % (day.day, day.month, day.year)


def wait_for_a_tick(window):
    """Until the time line on the screen changes."""
    def time_line():
        return bed.Screenshot().region(window["left"] + 7, window["top"] + 28, 120, 19)
    line = time_line()
    bed.wait_until(lambda: time_line() != line, 10, interval=0.1, what="a tick")


class ScreenReaderTest(bed.SharedClockTestCase):
    """Screen readers reading one start of the clock."""

    def read(self, clock, point):
        """What a screen reader in another process finds, with the child it finds at a point of the screen."""
        return json.loads(bed.probe("accessible", clock.hwnd, *point).strip())

    def test_another_process_reads_the_time_date_and_counters_the_face_shows(self):
        clock, window = self.clock, self.window
        bed.wait_face_painted(window)
        wait_for_a_tick(window)  # read while the clock ticks
        before = datetime.datetime.now()
        found = self.read(clock, (window["left"] + 60, window["top"] + 37))
        after = datetime.datetime.now()
        shot = bed.Screenshot()

        self_ = found["self"]
        self.assertEqual((self_["role"], self_["name"]), (ROLE_CLOCK, bed.APP_TITLE))
        children = found["children"]
        self.assertEqual(len(children), 8)
        time_read = children[TIME_LINE - 1]["name"]
        shown = {m.strftime("%H:%M:%S") for m in (before - datetime.timedelta(seconds=1), before, after)}
        self.assertIn(time_read, shown, "the time now")
        self.assertEqual(children[DATE_LINE - 1]["name"], date_text(before.date()))
        self.assertEqual(self_["value"], "%s, %s" % (time_read, children[DATE_LINE - 1]["name"]))
        self.assertEqual([c["name"] for c in children[ELAPSED - 1:]], ["Пройшло:", "0", "г.", "0", "хв."])
        self.assertEqual((children[DIAL - 1]["role"], children[DIAL - 1]["name"]), (ROLE_DIAL, "Секунди"))
        self.assertEqual(children[MINUTES - 1]["description"], "Пройшло хвилин: 0")
        self.assertTrue(children[HOURS - 1]["state"] & STATE_INVISIBLE, "the hour value is not shown yet")
        self.assertEqual(found["walk"], [1, 2, 3, 4, 7, 8], "a review cursor walks the shown texts")
        self.assertEqual(found["hit"], TIME_LINE)

        # As the face shows it: the time line read off the screen where the object says it is.
        left, top, width, height = children[TIME_LINE - 1]["location"]
        self.assertEqual((left - window["left"], top - window["top"], width, height), (7, 28, 120, 19))
        on_screen = [bed.label_mismatches(shot, window["left"], window["top"], (7, 28, 120, 19), bed.render_label(
            " %s " % t, *TIME_FONT, 120, 19, "center")) for t in shown]
        self.assertLessEqual(min(on_screen), 4, "the face shows a time the object read within a second")

    def test_ui_automation_reads_the_time_and_date_the_face_shows(self):
        clock, window = self.clock, self.window
        bed.wait_face_painted(window)
        before = datetime.datetime.now()
        found = json.loads(bed.probe("automation", clock.hwnd).strip())
        after = datetime.datetime.now()
        self_ = found["self"]
        time_read, date_read = self_["name"].split(", ", 1)
        shown = {m.strftime("%H:%M:%S") for m in (before - datetime.timedelta(seconds=1), before, after)}
        self.assertIn(time_read, shown, "the time now")
        self.assertEqual(date_read, date_text(before.date()))
        self.assertEqual((self_["type"], self_["localizedType"], self_["help"]), (50025, "годинник", bed.APP_TITLE))
        # Wine 8's client does not walk a provider's children across processes (the Windows-layer tests walk them);
        # where a client does, they are the face's texts and dial as the accessible object has them.
        if found["children"]:
            names = [c["name"] for c in self.read(clock, (0, 0))["children"]]
            self.assertEqual([c["name"] for c in found["children"]][:1], names[:1])
            self.assertEqual([c["name"] for c in found["children"]][2:], names[2:])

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
        read = json.loads(bed.probe("automation", clock.hwnd).strip())["self"]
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
