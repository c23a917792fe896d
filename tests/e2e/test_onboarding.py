"""The walkthrough a new user sees at first launch."""

import re
import unittest

from harness import E2ETestCase, wait_for

TITLE = "Welcome to Linnaro"
SIDE = 556
# Places inside the 556-point panel, from its top-left corner.
NEXT_BUTTON = (470, 497)
SKIP_BUTTON = (405, 497)
PRACTICE_CARD = (278, 345)
STATUS_DOT = (75, 249)
SHORTCUT_RECORDER = (441, 390)
CYAN = (92, 224, 255)


def close_to(colour, target, tolerance=60):
    return all(abs(a - b) <= tolerance for a, b in zip(colour, target))


class OnboardingTest(E2ETestCase):
    SESSION_ARGS = {"screens": ((1024, 768), (1280, 800)), "tray": True}

    def panel(self):
        windows = self.session.program_windows(TITLE)
        return self.session.window_geometry(windows[0]) if windows else None

    def click_in_panel(self, point):
        x, y, _, _ = self.panel()
        self.session.xdotool("mousemove", x + point[0], y + point[1])
        self.session.xdotool("click", 1)

    def launch_first_time(self):
        s = self.session
        s.xdotool("mousemove", 1024 + 300, 300)  # on the second monitor
        s.launch(seen_onboarding=False)
        return wait_for(self.panel, what="the walkthrough")

    def test_first_launch_centres_on_the_pointer_screen_and_skip_finishes(self):
        s = self.session
        x, y, width, height = self.launch_first_time()
        self.assertEqual((width, height), (SIDE, SIDE))
        self.assertAlmostEqual(x + width / 2, 1024 + 1280 / 2, delta=2)
        self.assertAlmostEqual(y + height / 2, 800 / 2, delta=2)
        s.screenshot("onboarding-page-1")

        self.click_in_panel(SKIP_BUTTON)
        wait_for(lambda: s.settings().get("hasSeenOnboarding") == "true", what="walkthrough seen")
        wait_for(lambda: not self.panel(), what="the walkthrough to close")
        wait_for(lambda: [w for w in s.program_windows("Linnaro") if s.window_geometry(w)[2] > 100],
                 what="the history panel")

        s.app.terminate()
        s.app.wait(timeout=10)
        s.launch(seen_onboarding=False)
        wait_for(lambda: s.program_windows("Linnaro"), what="tray icon of the second run")
        self.assertIsNone(self.panel(), "no walkthrough on the second launch")

    def test_practice_pad_answers_the_chord_and_measures(self):
        s = self.session
        x, y, _, _ = self.launch_first_time()
        card = (x + PRACTICE_CARD[0], y + PRACTICE_CARD[1])
        s.xdotool("mousemove", *card)
        s.xdotool("keydown", "ctrl+shift")
        try:
            wait_for(lambda: close_to(s.pixel_rgb(s.screenshot("pad-chord"), x + STATUS_DOT[0],
                                                  y + STATUS_DOT[1]), CYAN),
                     what="the status dot to light")
            s.xdotool("mousedown", 1)
            for dx in range(0, 101, 25):
                s.xdotool("mousemove", card[0] + dx, card[1])
            # The practice line runs along the card while the drag lasts.
            wait_for(lambda: all(close_to(s.pixel_rgb(s.screenshot("pad-dragging"), card[0] + dx,
                                                      card[1]), CYAN, 90)
                                 for dx in (10, 50, 90)),
                     what="the practice line")
            s.xdotool("mouseup", 1)
        finally:
            s.xdotool("keyup", "ctrl+shift")
        s.screenshot("pad-measured")
        self.assertIsNone(s.history(), "practice never reaches the real history")

    def test_recorded_shortcut_becomes_the_hot_key(self):
        s = self.session
        self.launch_first_time()
        self.click_in_panel(NEXT_BUTTON)

        def saved(key_code, mask):
            # Stored as the shortcut's JSON, e.g. {"carbonModifiers":4608,"keyCode":40,...}.
            value = s.settings().get("toggleShortcut", "")
            return (re.search(rf'keyCode\W*{key_code}\b', value)
                    and re.search(rf'carbonModifiers\W*{mask}\b', value))

        # The overlay's windows exist, hidden until the chord, exactly while it runs.
        overlay = lambda: bool(s.window_ids(name="Linnaro overlay", only_visible=False))
        wait_for(overlay, what="overlay running")

        # The current shortcut itself can be recorded: its keys reach the recorder, not the hot key.
        self.click_in_panel(SHORTCUT_RECORDER)
        s.xdotool("key", "ctrl+alt+m")
        wait_for(lambda: saved(46, 6144), what="Ctrl+Alt+M recorded")
        self.assertTrue(overlay(), "recording did not toggle the overlay")

        self.click_in_panel(SHORTCUT_RECORDER)
        s.screenshot("recording")
        s.xdotool("key", "ctrl+shift+k")
        wait_for(lambda: saved(40, 4608), what="Ctrl+Shift+K saved")
        s.xdotool("key", "ctrl+shift+k")
        wait_for(lambda: not overlay(), what="the new hot key to stop the overlay")


if __name__ == "__main__":
    unittest.main()
