"""The pause/resume hot key, pressed from outside the program."""

import subprocess
import unittest
from pathlib import Path

from harness import TOOLS, E2ETestCase, wait_for

XK_M = 0x6D
CONTROL_ALT = 4 | 8


class HotKeyTest(E2ETestCase):
    def overlay_mapped(self):
        return bool(self.session.window_ids(name="Linnaro overlay"))

    def launch_always(self):
        # In "always" mode the overlay windows are on screen exactly while the overlay runs.
        self.session.write_settings({"hasSeenOnboarding": "true", "captureMode": "always"})
        self.session.launch()
        wait_for(self.overlay_mapped, what="overlay on screen at launch")

    def toggle_and_expect(self, mapped):
        self.session.xdotool("key", "ctrl+alt+m")
        wait_for(lambda: self.overlay_mapped() == mapped,
                 what=f"overlay {'shown' if mapped else 'hidden'} by the hot key")

    def test_hot_key_stops_and_starts_the_overlay(self):
        self.launch_always()
        self.toggle_and_expect(False)
        self.toggle_and_expect(True)

    def test_hot_key_works_with_num_lock_on(self):
        self.launch_always()
        self.session.xdotool("key", "Num_Lock")
        self.toggle_and_expect(False)
        self.toggle_and_expect(True)

    def test_combination_held_by_another_program_is_refused_quietly(self):
        s = self.session
        holder = subprocess.Popen([str(Path(TOOLS) / "x11-grab-key"), hex(XK_M), str(CONTROL_ALT)],
                                  env=s.env(), stdout=subprocess.PIPE, text=True)
        self.addCleanup(holder.stdout.close)
        self.addCleanup(holder.wait)
        self.addCleanup(holder.terminate)
        self.assertEqual(holder.stdout.readline().strip(), "grabbed")
        self.launch_always()
        s.xdotool("key", "ctrl+alt+m")
        # The press went to the other program; Linnaro keeps running with its overlay up.
        s.xdotool("key", "ctrl+alt+m")
        self.assertIsNone(s.app.poll(), "Linnaro is still running")
        self.assertTrue(self.overlay_mapped())
        self.assertNotIn("X Error", s.log_text())


if __name__ == "__main__":
    unittest.main()
