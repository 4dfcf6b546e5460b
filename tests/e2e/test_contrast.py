"""The open menu and its submenus read at WCAG 2's contrast in every colour scheme, off real screenshots, at 96 and 144
DPI; and the bed itself is dressed as a new Windows 10 profile's desktop.

Wine sends a running program WM_SYSCOLORCHANGE when another sets the colours (SetSysColors), but that program's
GetSysColor keeps the colours it had: a scheme reaches only the clocks started after it, so each scheme has a start of
its own. High contrast cannot be switched on under Wine: tests/win32/ContrastTest.cpp paints the menu in it.
"""
import json
import os
import re

import bed
import contrast

REG_FILE = os.path.join(bed.SOURCE_DIR, "tests", "bed", "windows-desktop.reg")
# The names of HKCU\Control Panel\Colors in the order of their COLOR_ indexes.
COLOR_NAMES = ("Scrollbar", "Background", "ActiveTitle", "InactiveTitle", "Menu", "Window", "WindowFrame", "MenuText",
               "WindowText", "TitleText", "ActiveBorder", "InactiveBorder", "AppWorkspace", "Hilight", "HilightText",
               "ButtonFace", "ButtonShadow", "GrayText", "ButtonText", "InactiveTitleText", "ButtonHilight",
               "ButtonDkShadow", "ButtonLight", "InfoText", "InfoWindow", "ButtonAlternateFace", "HotTrackingColor",
               "GradientActiveTitle", "GradientInactiveTitle", "MenuHilight", "MenuBar")


class DressedAsWindowsTest(bed.BedTestCase):
    def test_the_bed_reports_a_new_windows_10_profiles_colours_menu_font_and_version(self):
        with open(REG_FILE, encoding="utf-8") as f:
            scheme = dict(re.findall(r'^"(\w+)"="(\d+ \d+ \d+)"$', f.read(), re.MULTILINE))
        self.assertEqual(len(scheme), 31, "every value of a new profile's Colors")
        desktop = json.loads(bed.probe("desktop"))
        for index, name in enumerate(COLOR_NAMES):
            self.assertEqual(tuple(desktop["colors"][index]), tuple(int(v) for v in scheme[name].split()), name)
        font = desktop["menu_font"]
        self.assertEqual((font["face"], font["height"], font["weight"]), ("Segoe UI", -12, 400), font)
        self.assertNotIn(font["drawn_as"], ("", "Segoe UI"), "Wine draws a face it has in its place")
        self.assertEqual(desktop["true_version"][:2], [10, 0], desktop)
        self.assertGreaterEqual(desktop["true_version"][2], 10240, desktop)
        self.assertEqual(desktop["version"], [6, 2, 9200], "what Windows 10 tells a program without a manifest")


class MenuContrastTest(bed.BedTestCase):
    """Each scheme's clock opens its menu from the keyboard; each line is read plain, "Закрити" highlighted, and each
    submenu with its first value highlighted as Right opens it."""

    def tearDown(self):
        super().tearDown()
        bed.set_dpi(96)  # a new Wine server, which also forgets the schemes set for the session

    def menu_shown(self, count, highlighted, dpi):
        """A screenshot's lines of the last menu shown, once `count` menus show and the line at that place (or none)
        is highlighted."""
        def looked():
            shown = bed.menus()
            if len(shown) != count:
                return None
            menu = max(shown, key=lambda m: m["left"]) if count == 2 else shown[0]
            lines = contrast.menu_lines(bed.Screenshot(), menu, dpi)
            lit = [i for i, line in enumerate(lines) if line["highlighted"]]
            return lines if lit == ([] if highlighted is None else [highlighted]) else None
        return bed.wait_until(looked, 10, interval=0.2, what="the menu with line %s highlighted" % highlighted)

    def read_every_line(self, dpi):
        """Every line of the menu and both submenus, as a scheme's clock shows them: (names, lines) for each look."""
        clock = self.start()
        clock.wait_ready()
        clock.focus()
        bed.key("shift+F10")
        looks = [(contrast.MENU_LINES, self.menu_shown(1, None, dpi))]
        bed.key(*["Down"] * 6)  # past the three choices and the two submenus to "Закрити"
        looks.append((contrast.MENU_LINES, self.menu_shown(1, 5, dpi)))
        bed.key("Home", "Down", "Down", "Down", "Right")
        looks.append((contrast.SUBMENU_LINES["Розмір"], self.menu_shown(2, 0, dpi)))
        bed.key("Left", "Down", "Right")
        looks.append((contrast.SUBMENU_LINES["Прозорість"], self.menu_shown(2, 0, dpi)))
        bed.key("Escape", "Escape")
        bed.wait_until(lambda: not bed.menus(), 5, what="the menu to close")
        clock.kill()
        bed.end_clocks([])
        return looks

    def check_schemes(self, dpi):
        bed.set_dpi(dpi)
        failures = []
        for scheme in contrast.SCHEMES:
            contrast.set_scheme(scheme)
            for names, lines in self.read_every_line(dpi):
                what = "%s at %d DPI: %s" % (scheme, dpi, contrast.describe(names, lines))
                print(what)
                self.assertEqual(len(lines), len(names), "every line read: " + what)
                for name, line in zip(names, lines):
                    needed = contrast.DISABLED_TEXT_CONTRAST if name == contrast.DISABLED_LINE else contrast.TEXT_CONTRAST
                    if line["contrast"] < needed:
                        failures.append("%s under %s at %d DPI: %.2f:1 (%s on %s), needs %.1f:1" % (
                            name, scheme, dpi, line["contrast"], line["text"], line["background"], needed))
                if scheme == "a dark accent":
                    # White reads on this caption colour: the items are as designed, white on that very colour.
                    for name, line in zip(names, lines):
                        if not line["highlighted"] and name != contrast.DISABLED_LINE:
                            self.assertEqual((line["text"], line["background"]), ((255, 255, 255), (0, 99, 177)),
                                             name)
        self.assertEqual(failures, [])

    def test_every_line_reads_in_every_scheme_at_96_dpi(self):
        self.check_schemes(96)

    def test_every_line_reads_in_every_scheme_at_144_dpi(self):
        self.check_schemes(144)


if __name__ == "__main__":
    bed.main()
