"""Nothing is lost when the disk or the files around the program misbehave: settings on a full
disk keep every key, an export to a full disk leaves no file, measurements taken while the disk
was full reach it on quit, a lock file that goes away still leaves one writer, and a FIFO in the
settings file's place does not hang the start."""

import fcntl
import json
import os
import subprocess
import unittest
import uuid

from harness import LINNARO, E2ETestCase, wait_for
from test_measure import CYAN, close_to, measure
from test_search_export import PANEL

# The notice under the panel's header is written in a soft red (255, 92, 102).
def reddish(pixel):
    r, g, b = pixel
    return r > 140 and r - g > 60 and r - b > 50


class SmallDisk:
    """A 64 KB tmpfs at a folder of the session's home; filled with one file, freed by removing
    it. Mounting needs root: without it the test is skipped."""

    def __init__(self, test, path):
        path.mkdir(parents=True, exist_ok=True)
        mounted = subprocess.run(["mount", "-t", "tmpfs", "-o", "size=64k", "tmpfs", str(path)],
                                 capture_output=True)
        if mounted.returncode != 0:
            test.skipTest("no right to mount a tmpfs")
        # Cleanups run last in, first out: unmounted after the session (and its program) ended.
        test.addCleanup(subprocess.run, ["umount", "-l", str(path)], capture_output=True)
        self.path = path
        self.filler = path / "filler"

    def fill(self):
        fd = os.open(self.filler, os.O_WRONLY | os.O_CREAT, 0o600)
        try:
            while os.write(fd, b"x" * 1024) > 0:
                pass
        except OSError:
            pass
        finally:
            os.close(fd)

    def free(self):
        self.filler.unlink()


def records(count):
    return [{"id": str(uuid.uuid4()).upper(), "date": f"2026-12-16T09:{minute:02d}:00Z",
             "axis": "horizontal", "value": 100 + minute, "unit": "pt", "note": ""}
            for minute in range(count)]


class DiskFaultTest(E2ETestCase):
    SESSION_ARGS = {"tray": True}

    def panel(self):
        s = self.session
        for window in s.program_windows("Linnaro"):
            geometry = s.window_geometry(window)
            if geometry[2:] == PANEL:
                return geometry
        return None

    def panel_tells_a_problem(self, name):
        """A line of soft red text under the panel's header."""
        x, y, width, height = wait_for(self.panel, what="the history panel")
        shot = self.session.screenshot(name)
        band = self.session.pixels_rgb(shot, x + 40, y + 70, width - 80, 60)
        return sum(1 for pixel in band if reddish(pixel)) > 20

    def measure_unsaved(self, start, end):
        """A measurement the way a person makes one, when it cannot be saved: the pin left on
        screen tells that the program took it."""
        s = self.session
        s.xdotool("mousemove", *start)
        s.xdotool("keydown", "ctrl+shift")
        try:
            wait_for(lambda: s.window_ids(name="Linnaro overlay"), what="overlay to arm")
            s.xdotool("mousedown", 1)
            for step in range(1, 9):
                s.xdotool("mousemove", start[0] + (end[0] - start[0]) * step // 8, start[1])
            s.xdotool("mouseup", 1)
            middle = ((start[0] + end[0]) // 2, start[1])
            wait_for(lambda: close_to(s.pixel_rgb(s.screenshot("unsaved-pin"), *middle), CYAN),
                     what="the pin of the measurement")
        finally:
            s.xdotool("keyup", "ctrl+shift")

    def launch_with_three_records_on_a_disk_then_fill_it(self):
        s = self.session
        disk = SmallDisk(self, s.home / "data")
        s.history_path().parent.mkdir(parents=True, exist_ok=True)
        s.history_path().write_text(json.dumps(records(3), indent=4))
        s.launch()
        disk.fill()
        return disk

    def quit_from_tray(self):
        self.session.choose_from_tray("quit")

    def test_settings_on_a_full_disk_keep_every_key_and_the_panel_tells_it(self):
        s = self.session
        disk = SmallDisk(self, s.home / "config")
        s.write_settings({"hasSeenOnboarding": "true", "captureMode": "hold",
                          "holdKey": "controlShift", "snapToPrevious": "true",
                          "physicalPixels": "false",
                          "screenCalibrations": "@Variant(\\0\\0\\0\\b\\0\\0\\0\\0)"})
        before = s.settings_path().read_bytes()
        s.launch()
        disk.fill()
        s.xdotool("mousemove", 300, 400)
        s.xdotool("keydown", "ctrl+shift")
        try:
            wait_for(lambda: s.window_ids(name="Linnaro overlay"), what="overlay to arm")
            s.xdotool("mousedown", 1)
            for x in range(330, 541, 30):
                s.xdotool("mousemove", x, 400)
            s.xdotool("mouseup", 1)
            wait_for(lambda: len(s.history() or []) == 1, what="the measurement saved")
        finally:
            s.xdotool("keyup", "ctrl+shift")
        # Placing the panel wrote its frame, which the full disk refused.
        wait_for(lambda: self.panel_tells_a_problem("full-settings-disk"),
                 what="the panel to tell that settings can't be saved")
        self.assertEqual(s.settings_path().read_bytes(), before, "every key kept, byte for byte")
        self.assertEqual(sorted(p.name for p in disk.path.rglob("*") if p.is_file()),
                         ["Linnaro.conf", "filler"], "no temporary file left")

    def test_export_to_a_full_disk_tells_it_and_leaves_no_file(self):
        s = self.session
        s.history_path().parent.mkdir(parents=True, exist_ok=True)
        s.history_path().write_text(json.dumps(records(400), indent=4))
        disk = SmallDisk(self, s.home / "exports")
        disk.fill()
        s.launch()
        s.choose_from_tray("export")
        dialog = wait_for(lambda: s.window_ids(name="Export History"), what="the save dialog")[0]
        wait_for(lambda: s.run("xdotool", "getwindowfocus").stdout.strip() == str(dialog),
                 what="the dialog to take the keyboard")
        s.xdotool("key", "ctrl+a")
        s.xdotool("type", "--delay", "20", str(disk.path / "out.csv"))
        s.xdotool("key", "Return")
        # The dialog closes and the one-sentence warning comes up under the same title.
        message = wait_for(lambda: [w for w in s.window_ids(name="Export History") if w != dialog],
                           what="the warning")[0]
        s.screenshot("export-full-disk")
        self.assertLess(s.window_geometry(message)[2], 700, "a message box, not the dialog")
        self.assertEqual(sorted(p.name for p in disk.path.iterdir()), ["filler"])
        s.xdotool("key", "Return")
        wait_for(lambda: not s.window_ids(name="Export History"), what="the warning to close")
        self.assertEqual(sorted(p.name for p in disk.path.iterdir()), ["filler"])

    def test_quitting_after_the_disk_recovered_keeps_every_record_shown(self):
        s = self.session
        disk = self.launch_with_three_records_on_a_disk_then_fill_it()
        self.measure_unsaved((300, 300), (540, 300))
        self.measure_unsaved((300, 500), (420, 500))
        wait_for(lambda: self.panel_tells_a_problem("unsaved-measurements"),
                 what="the panel to tell that measurements can't be saved")
        self.assertEqual(len(s.history()), 3)

        disk.free()
        self.quit_from_tray()
        self.assertEqual(s.app.wait(timeout=30), 0)
        self.assertEqual(len(s.history()), 5)

    def test_quitting_while_the_disk_is_full_asks_and_saves_once_it_recovered(self):
        s = self.session
        disk = self.launch_with_three_records_on_a_disk_then_fill_it()
        self.measure_unsaved((300, 300), (540, 300))
        self.quit_from_tray()
        dialog = wait_for(lambda: s.program_windows("Quit Linnaro"), what="the quit warning")[0]
        s.screenshot("quit-unsaved")
        self.assertIsNone(s.app.poll(), "no quiet exit over unsaved records")
        self.assertIn("couldn't save your latest changes", s.log_text())

        disk.free()
        wait_for(lambda: s.run("xdotool", "getwindowfocus").stdout.strip() == str(dialog),
                 what="the warning to take the keyboard")
        s.xdotool("key", "Return")  # Try Again, the default
        self.assertEqual(s.app.wait(timeout=30), 0)
        self.assertEqual(len(s.history()), 4)

    def test_a_removed_lock_still_leaves_one_writer(self):
        s = self.session
        s.launch()
        lock = s.history_path().parent / "history.lock"
        lock.unlink()
        second = subprocess.run([LINNARO], env=s.env(), capture_output=True, text=True, timeout=60)
        self.assertEqual(second.returncode, 0, second.stderr)
        self.assertIsNone(s.app.poll(), "the first keeps running")

        measure(s, (300, 400), (540, 400))
        # The first took the lock at the path again before it saved.
        with open(lock, "rb") as file:
            with self.assertRaises(BlockingIOError):
                fcntl.flock(file, fcntl.LOCK_EX | fcntl.LOCK_NB)
        third = subprocess.run([LINNARO], env=s.env(), capture_output=True, text=True, timeout=60)
        self.assertEqual(third.returncode, 0, third.stderr)
        self.assertEqual(len(s.history()), 1)

    def test_a_fifo_in_place_of_the_settings_file_does_not_hang_the_start(self):
        s = self.session
        s.settings_path().parent.mkdir(parents=True, exist_ok=True)
        os.mkfifo(s.settings_path())
        s.launch(seen_onboarding=False)
        # The walkthrough shows, as with no settings at all.
        wait_for(lambda: s.program_windows("Welcome to Linnaro"), what="the walkthrough")
        self.assertIsNone(s.app.poll())


if __name__ == "__main__":
    unittest.main()
