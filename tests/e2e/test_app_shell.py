"""The tray icon and its menu, a second launch, launch at login, and life without a tray."""

import subprocess
import unittest

from harness import LINNARO, MENU_KEYS, E2ETestCase, Session, menu_steps, wait_for



class TrayTest(E2ETestCase):
    SESSION_ARGS = {"tray": True}

    def tray_icon(self):
        return self.session.tray_icon_center()

    def menu_window(self):
        return self.session.tray_menu_window()

    def choose(self, item):
        self.session.choose_from_tray(item)

    def test_tray_menu_shows_and_sets_pixels(self):
        s = self.session
        s.launch()
        icon = wait_for(self.tray_icon, what="tray icon")
        s.xdotool("mousemove", *icon)
        s.xdotool("click", 1)
        wait_for(self.menu_window, what="tray menu")
        s.screenshot("tray-menu")
        s.xdotool("key", *menu_steps(MENU_KEYS, "pixels"), "Return")
        wait_for(lambda: s.settings().get("physicalPixels") == "true", what="physicalPixels saved")

    def test_launch_at_login_writes_and_removes_the_autostart_entry(self):
        s = self.session
        s.launch()
        entry = s.home / "config/autostart/linnaro.desktop"
        self.choose("launchAtLogin")
        wait_for(entry.exists, what="autostart entry")
        self.assertIn(f'Exec="{LINNARO}"', entry.read_text().replace("\\\\", "\\"))
        self.choose("launchAtLogin")
        wait_for(lambda: not entry.exists(), what="autostart entry removed")


def history_panel(session):
    return [w for w in session.program_windows("Linnaro") if session.window_geometry(w)[2] > 100]


class ReopenTest(E2ETestCase):
    SESSION_ARGS = {"tray": True}

    def history_panel(self):
        return history_panel(self.session)

    def test_second_launch_shows_history_and_exits(self):
        s = self.session
        s.launch()
        wait_for(lambda: s.program_windows("Linnaro"), what="tray icon")
        self.assertFalse(self.history_panel(), "no history panel at launch")
        second = subprocess.run([LINNARO], env=s.env(), capture_output=True, timeout=30)
        self.assertEqual(second.returncode, 0)
        wait_for(self.history_panel, what="history panel shown by the running instance")
        self.assertIsNone(s.app.poll(), "the first instance keeps running")

    def test_showing_the_panel_leaves_the_rest_of_the_settings_file_alone(self):
        s = self.session
        original = ("; tidied by hand\n"
                    "[General]\n"
                    "hasSeenOnboarding=true\n"
                    "captureMode=@Invalid()\n"
                    "futureSetting=keep me, exactly\n"
                    "\n"
                    "[Elsewhere]\n"
                    "holdKey=not ours\n")
        path = s.settings_path()
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_text(original)
        s.launch()
        subprocess.run([LINNARO], env=s.env(), capture_output=True, timeout=30)
        wait_for(self.history_panel, what="history panel")
        # The panel remembers where it stands: that key is added, nothing else changes.
        wait_for(lambda: "LinnaroHistory=" in path.read_text(), what="panel frame saved")
        kept = [line for line in path.read_text().splitlines()
                if not line.startswith("LinnaroHistory=")]
        self.assertEqual(kept, original.splitlines())

    def test_unreachable_running_instance_keeps_the_second_launch_out(self):
        # Something else sits where the socket goes: the first instance cannot listen, yet it
        # holds the history's lock, so a second launch must not run beside it.
        s = self.session
        (s.home / "runtime").mkdir(mode=0o700, exist_ok=True)
        (s.home / "runtime/linnaro.socket").mkdir()
        s.launch()
        second = subprocess.run([LINNARO], env=s.env(), capture_output=True, text=True,
                                timeout=60)
        self.assertEqual(second.returncode, 1)
        said = [line for line in second.stderr.splitlines() if "Linnaro" in line]
        self.assertEqual(len(said), 1, second.stderr)
        self.assertIn("already running", said[0])
        self.assertIsNone(s.app.poll(), "the first instance keeps running")
        self.assertFalse(self.history_panel(), "nobody asked the first instance to show itself")


class NoTrayTest(E2ETestCase):
    def test_history_panel_stands_in_for_a_missing_tray(self):
        s = self.session
        s.launch()
        wait_for(lambda: history_panel(s), what="history panel at launch")

    def test_icon_appears_when_a_tray_comes_up_later(self):
        s = self.session
        s.launch()
        wait_for(lambda: history_panel(s), what="history panel at launch")
        s.start_tray()
        wait_for(lambda: any(s.window_geometry(w)[2] <= 32 for w in s.program_windows("Linnaro")),
                 what="tray icon once the tray is up")


if __name__ == "__main__":
    unittest.main()
