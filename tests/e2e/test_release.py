"""The release as a Windows user meets it: the zip scripts/dist makes, unzipped into a folder whose name has a space
and Cyrillic letters, the clock started from there, closed from its menu, its position file found beside it."""
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import zipfile

import bed

PACK = os.path.join(bed.SOURCE_DIR, "scripts", "pack_release.py")


def pack(folder):
    """The release zip of the executable under test, made as scripts/dist makes it."""
    out = subprocess.run([sys.executable, PACK, bed.PROJECT1_EXE, "lumvar-clock-test-win64", folder],
                         capture_output=True, text=True, check=True, env=dict(os.environ, SOURCE_DATE_EPOCH="1765800000"))
    return out.stdout.strip()


class ReleaseTest(bed.BedTestCase):
    def test_the_zip_holds_the_clock_its_licence_and_guide_and_is_the_same_bytes_when_made_again(self):
        with tempfile.TemporaryDirectory() as one, tempfile.TemporaryDirectory() as two:
            first, second = pack(one), pack(two)
            with open(first, "rb") as f, open(second, "rb") as g:
                self.assertEqual(f.read(), g.read(), "the same bytes, made again elsewhere")
            with zipfile.ZipFile(first) as z:
                self.assertEqual(z.namelist(), ["Project1.exe", "LICENSE", "README.txt"])
                with open(bed.PROJECT1_EXE, "rb") as f:
                    self.assertEqual(z.read("Project1.exe"), f.read())
                self.assertIn(b"MIT License", z.read("LICENSE"))
                guide = z.read("README.txt").decode("utf-8")
                self.assertIn("Автозагрузка з Windows", guide)
                self.assertIn("certutil -hashfile", guide)
                self.assertNotIn("\n", guide.replace("\r\n", ""), "Windows line ends")
            with open(os.path.join(one, "SHA256SUMS")) as f:
                self.assertEqual([line.split()[1] for line in f], ["lumvar-clock-test-win64.zip"])
            # As a user of Git Bash or Linux checks the download, in the folder it came to.
            checked = subprocess.run(["sha256sum", "-c", "SHA256SUMS"], cwd=one, capture_output=True, text=True)
            self.assertEqual(checked.returncode, 0, checked.stdout + checked.stderr)
        with open(bed.PROJECT1_EXE, "rb") as f:
            image = f.read()
        header = struct.unpack_from("<I", image, 0x3C)[0]
        self.assertEqual(struct.unpack_from("<I", image, header + 8)[0], 0, "no link time stamp")

    def test_unzipped_into_a_folder_with_a_space_and_cyrillic_letters_the_clock_runs_and_keeps_its_place_there(self):
        folder = os.path.join(bed.BED_DIR, "installs", "Мій годинник")
        shutil.rmtree(folder, ignore_errors=True)
        os.makedirs(folder)
        with tempfile.TemporaryDirectory() as packed:
            with zipfile.ZipFile(pack(packed)) as z:
                z.extractall(folder)
        clock = self.start(exe=os.path.join(folder, "Project1.exe"))
        window = clock.wait_ready()
        bed.wait_face_painted(window)
        moved = clock.drag((60, 37), (25, 15))
        self.assertEqual(moved, (25, 15))
        clock.close_from_menu()
        self.assertEqual(clock.wait_exit(), 0)
        with open(os.path.join(folder, ".INI"), "rb") as f:
            self.assertEqual(f.read(), bed.settings_bytes(window["left"] + 25, window["top"] + 15))


if __name__ == "__main__":
    bed.main()
