"""The history panel as a person uses it after measuring."""

import unittest

from harness import E2ETestCase, wait_for
from test_measure import measure

PANEL = (456, 496)
MARGIN = 28
# Inside the panel, from its top-left corner: the first row's copy pill and note field, and the
# header's close button (card = panel less the 28-point margin).
FIRST_ROW_COPY = (MARGIN + 156, MARGIN + 112)
FIRST_ROW_NOTE = (MARGIN + 290, MARGIN + 112)
CLOSE_BUTTON = (MARGIN + 374, MARGIN + 24)


def history_count(session, count):
    def check():
        history = session.history()
        return history if history is not None and len(history) == count else None
    return check


class HistoryPanelTest(E2ETestCase):
    SESSION_ARGS = {"screens": ((1024, 768), (1280, 800)), "tray": True}

    def panel(self):
        s = self.session
        for window in s.program_windows("Linnaro"):
            geometry = s.window_geometry(window)
            if geometry[2] > 100:
                return geometry
        return None

    def at(self, point):
        x, y, _, _ = self.panel()
        return x + point[0], y + point[1]

    def test_panel_opens_top_right_of_the_measured_screen_and_copies(self):
        s = self.session
        s.launch()
        self.assertIsNone(self.panel())
        measure(s, (1200, 400), (1440, 400))
        x, y, width, height = wait_for(self.panel, what="the history panel")
        self.assertEqual((width, height), PANEL)
        self.assertEqual((x + width, y), (1024 + 1280, 0), "flush with the top-right corner")
        s.screenshot("history-panel")
        window = [w for w in s.program_windows("Linnaro") if s.window_geometry(w)[2] > 100][0]
        desktop = s.run("xprop", "-id", str(window), "_NET_WM_DESKTOP").stdout
        self.assertIn("4294967295", desktop, "the panel shows on every workspace")

        s.set_clipboard("something else")
        s.click(self.at(FIRST_ROW_COPY))
        wait_for(lambda: s.clipboard() == "240pt", what="240pt on the clipboard")

    def test_note_is_saved_on_every_key_while_the_overlay_runs(self):
        s = self.session
        s.launch()
        measure(s, (200, 300), (200, 420))
        wait_for(self.panel, what="the history panel")
        s.click(self.at(FIRST_ROW_NOTE))
        wait_for(lambda: s.focused_window() in [str(w) for w in s.program_windows("Linnaro")],
                 what="the note field to take focus")
        typed = ""
        for key in "gap":
            s.xdotool("type", key)
            typed += key
            wait_for(lambda: s.history()[0]["note"] == typed, what=f"note {typed!r} saved")

    def test_closed_panel_stays_closed_on_the_next_measurement(self):
        s = self.session
        s.launch()
        measure(s, (200, 300), (440, 300))
        wait_for(self.panel, what="the history panel")
        s.click(self.at(CLOSE_BUTTON))
        wait_for(lambda: self.panel() is None, what="the panel to close")
        measure(s, (200, 500), (440, 500))
        wait_for(history_count(s, 2), what="the second measurement")
        self.assertIsNone(self.panel(), "a closed panel stays closed")

    def test_panel_stays_above_the_overlay(self):
        s = self.session
        s.write_settings({"captureMode": "always"})
        s.launch()
        measure(s, (200, 300), (440, 300), chord=())
        wait_for(self.panel, what="the history panel")
        s.set_clipboard("something else")
        # The overlay covers every screen and takes every click; the panel still gets its own.
        s.click(self.at(FIRST_ROW_COPY))
        wait_for(lambda: s.clipboard() == "240pt",
                 what="the panel's copy pill to work over the overlay")


if __name__ == "__main__":
    unittest.main()
