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


class CommandLineTest(E2ETestCase):
    """What a desktop binding runs: linnaro --toggle and its siblings."""
    SESSION_ARGS = {"tray": True}

    def command(self, *args):
        return subprocess.run([LINNARO, *args], env=self.session.env(), capture_output=True,
                              text=True, timeout=30)

    def overlay_mapped(self):
        return bool(self.session.window_ids(name="Linnaro overlay"))

    def test_requests_reach_the_running_instance(self):
        s = self.session
        s.write_settings({"hasSeenOnboarding": "true", "captureMode": "always"})
        s.launch()
        wait_for(self.overlay_mapped, what="the overlay at launch")
        for args, shown in ((["--stop"], False), (["--start"], True), (["--toggle"], False),
                            (["--toggle"], True)):
            result = self.command(*args)
            self.assertEqual((result.returncode, result.stderr), (0, ""), args)
            wait_for(lambda: self.overlay_mapped() == shown, what=f"{args} done")
        self.assertFalse(history_panel(s))
        self.assertEqual(self.command("--show-history").returncode, 0)
        wait_for(lambda: history_panel(s), what="the history panel shown on request")
        self.assertIsNone(s.app.poll(), "the running instance keeps running")

    def test_with_none_running_toggle_starts_one_and_stop_does_not(self):
        s = self.session
        s.write_settings({"hasSeenOnboarding": "true", "captureMode": "always"})
        result = self.command("--stop")
        self.assertEqual(result.returncode, 0)
        self.assertIn("not running", result.stderr)
        self.assertFalse(s.window_ids(class_name="linnaro", only_visible=False))
        s.launch("--toggle")
        wait_for(self.overlay_mapped, what="the overlay of the instance --toggle started")

    def test_options_it_does_not_know_end_with_one_line_and_status_2(self):
        result = self.command("--frobnicate")
        self.assertEqual(result.returncode, 2)
        self.assertEqual(result.stderr.strip().count("\n"), 0, result.stderr)
        self.assertIn("--frobnicate", result.stderr)
        help_text = self.command("--help")
        self.assertEqual(help_text.returncode, 0)
        self.assertIn("--toggle", help_text.stdout)
        self.assertFalse(self.session.window_ids(class_name="linnaro", only_visible=False))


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
