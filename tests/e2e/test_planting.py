"""Nothing dropped beside the clock runs inside it. Stand-in DLLs named after system DLLs lie beside the executable,
and Wine is told to prefer a DLL it finds over its own (for these names), so that it searches the way Windows does
for DLLs that are not among Windows' KnownDLLs: the application's folder first. Each stand-in leaves a marker file
if it is ever loaded."""
import glob
import os
import shutil

import bed

STANDIN_DLL = os.environ.get("STANDIN_DLL", "")
# Wine's own DLLs load version.dll and imm32.dll before any code of the clock runs, which Windows' do not (and imm32
# is a KnownDLL there): planting those two would show Wine's start, not the clock's.
PLANTED = ("winmm", "mciwave", "msacm32", "comctl32", "uxtheme", "dwmapi", "oleacc", "propsys", "msimg32", "cryptbase",
           "wldp")
HINT_POINT = (20, 87)


def prefer_dlls_found(names, how="n,b"):
    return {"WINEDLLOVERRIDES": os.environ.get("WINEDLLOVERRIDES", "") + ";" + ",".join(names) + "=" + how}


class PlantingTest(bed.BedTestCase):
    def setUp(self):
        super().setUp()
        self.folder = os.path.dirname(self.exe)
        for name in PLANTED:
            shutil.copy(STANDIN_DLL, os.path.join(self.folder, name + ".dll"))

    def markers(self):
        return sorted(os.path.basename(path) for path in glob.glob(os.path.join(self.folder, "*.loaded")))

    def test_no_planted_dll_is_loaded_while_the_clock_starts_chimes_shows_its_hint_and_menu(self):
        clock = self.start(env_extra=prefer_dlls_found(PLANTED))
        try:
            window = clock.wait_window(timeout=30)
        except AssertionError as error:
            raise AssertionError("planted DLLs loaded: %s; %s" % (self.markers(), error)) from None
        self.assertEqual(bed.message_boxes(), [], "the chime's device opened")

        # The hint, which loads the common controls; then the menu, opened and closed.
        bed.mouse(("mousemove", window["left"] + HINT_POINT[0], window["top"] + HINT_POINT[1]))
        tips = bed.wait_until(lambda: [w for w in bed.windows() if w["class"] == "tooltips_class32" and w["visible"]
                                       and w["title"]], 10, interval=0.3, what="the hint")
        self.assertEqual(tips[0]["title"], "з моменту запуску")
        bed.mouse(("mousemove", 5, 5))
        clock.open_menu()
        bed.key("Escape")
        bed.wait_until(lambda: not bed.menus(), 5, what="the menu to close")

        self.assertEqual(self.markers(), [])
        self.assertTrue(clock.alive(), "the clock still runs after its hint and menu")
        modules = [path.lower() for path in bed.probe("modules", window["pid"]).splitlines() if path.strip()]
        beside = [path for path in modules if path.startswith(bed.wine_path(self.folder).lower() + "\\")]
        self.assertEqual(beside, [bed.wine_path(self.exe).lower()], "nothing but the clock from its own folder")
        for name in ("winmm", "mciwave", "uxtheme"):
            self.assertIn("c:\\windows\\system32\\%s.dll" % name, modules)
        common_controls = [path for path in modules if path.endswith("\\comctl32.dll")]
        self.assertEqual(len(common_controls), 1, modules)
        self.assertIn("common-controls_6595b64144ccf1df_6.0.", common_controls[0],
                      "the manifest's common controls, version 6, side by side")
        self.assertTrue(clock.alive())
        self.assertEqual(bed.message_boxes(), [])

    def test_a_multimedia_library_that_cannot_be_loaded_ends_start_up_like_a_chime_device_that_cannot_open(self):
        clock = self.start(env_extra=prefer_dlls_found(["winmm"], how="d"))
        boxes = bed.wait_until(bed.message_boxes, 30, interval=0.5, what="the Application Error box")
        self.assertEqual(boxes[0]["title"], "Application Error")
        text = " ".join(boxes[0]["children"])
        self.assertIn("Exception EMCIDeviceError in module Project1.exe.", text)
        self.assertEqual(bed.clock_windows(), [])
        bed.answer_message_boxes()
        self.assertEqual(clock.wait_exit(), 1)
        self.assertEqual(self.markers(), [])


if __name__ == "__main__":
    bed.main()
