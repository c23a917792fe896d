"""Everyday actions that must work on the first try: Esc in the program's own dialogs and panels
while measuring runs, typing after a note, a filter after scrolling, and a panel that comes back
where it was. Each step clicks or types once and then waits for what it shows."""

import json
import unittest

from harness import (GEAR_KEYS, MENU_KEYS, E2ETestCase, Session, menu_steps, wait_for)
from test_measure import CYAN, close_to, measure
from test_panels import HISTORY_HEADER_GAP, seed_history, show_history

PANEL = (456, 496)
MARGIN = 28
FIRST_ROW_COPY = (MARGIN + 156, MARGIN + 112)
FIRST_ROW_NOTE = (MARGIN + 290, MARGIN + 112)
# The filter line opens under the header and moves the rows down.
FILTER_LINE = 40
CLOSE_BUTTON = (PANEL[0] - MARGIN - 14 - 12, MARGIN + 24)
OVERLAY = "Linnaro overlay"


def history_panel(session):
    return session.window_of_size(PANEL)


def tsv_values(text):
    return [line.split("\t")[2] for line in text.split("\n")[1:] if line]


class EscapeInTheProgramsWindowsTest(E2ETestCase):
    """Always mode: the overlay runs over every screen with a pin on it; Esc in a dialog or
    panel of the program closes that window, and measuring and the pin stay."""

    SESSION_ARGS = {"tray": True}

    def setUp(self):
        super().setUp()
        s = self.session
        s.write_settings({"captureMode": "always"})
        s.launch()
        measure(s, (300, 400), (540, 400), chord=())
        wait_for(lambda: len(s.history() or []) == 1, what="the measurement saved")

    def assert_measuring_with_the_pin(self, name):
        s = self.session
        self.assertTrue(s.window_ids(name=OVERLAY), "the overlay still runs")
        shot = s.screenshot(name)
        self.assertTrue(close_to(s.pixel_rgb(shot, 420, 400), CYAN), "the pin is still there")

    def test_esc_closes_the_custom_scale_panel(self):
        s = self.session
        menu = s.open_tray_menu()
        # Millimetres, centimetres, inches, then "Custom scale…" past the separator.
        s.xdotool("key", *menu_steps(MENU_KEYS, "units"), "Right", "Down", "Down", "Down",
                  "Return")
        wait_for(lambda: menu not in s.window_ids(class_name="linnaro"), what="menu to close")
        s.escape_closes("Custom scale")
        self.assert_measuring_with_the_pin("first-try-esc-custom-scale")

    def test_esc_cancels_the_export_dialog(self):
        self.session.choose_from_tray("export")
        self.session.escape_closes("Export History")
        self.assert_measuring_with_the_pin("first-try-esc-export")

    def test_esc_closes_a_message_box(self):
        s = self.session
        s.choose_from_tray("export")
        dialog = wait_for(lambda: s.program_windows("Export History"), what="the save dialog")[0]
        wait_for(lambda: s.focused_window() == str(dialog), what="the dialog to have the keyboard")
        # A folder that does not exist: the export is refused with a message box.
        s.xdotool("key", "ctrl+a")
        s.xdotool("type", "--delay", "20", "/nonexistent/folder/history.json")
        s.xdotool("key", "Return")
        box = wait_for(lambda: [w for w in s.program_windows("Export History") if w != dialog],
                       what="the message box")[0]
        wait_for(lambda: s.focused_window() == str(box), what="the message box to have the keyboard")
        s.screenshot("first-try-message-box")
        s.xdotool("key", "Escape")
        wait_for(lambda: not s.program_windows("Export History"), what="Esc to close the box")
        self.assert_measuring_with_the_pin("first-try-esc-message-box")


class HistoryKeyboardTest(E2ETestCase):
    SESSION_ARGS = {"tray": True}

    def open_panel(self):
        s = self.session
        show_history(s)
        return wait_for(lambda: history_panel(s), what="the history panel")

    def copy_all(self):
        s = self.session
        s.set_clipboard("something else")
        s.choose_from_tray("copyAll")
        return tsv_values(wait_for(lambda: s.clipboard() if s.clipboard() != "something else"
                                   else None, what="Copy All on the clipboard"))

    def write_note(self, panel, note, end_key):
        s = self.session
        window, (x, y, _, _) = panel
        s.click((x + FIRST_ROW_NOTE[0], y + FIRST_ROW_NOTE[1]))
        wait_for(lambda: s.focused_window() == str(window), what="the note field's keyboard")
        s.xdotool("type", "--delay", "40", note)
        wait_for(lambda: s.history()[0]["note"] == note, what=f"note {note!r} saved")
        s.xdotool("key", end_key)

    def test_typing_after_a_note_filters(self):
        s = self.session
        seed_history(s, 3)  # 100, 101, 102
        s.launch()
        panel = self.open_panel()
        self.write_note(panel, "gap", "Return")
        # The panel keeps the keyboard: the next key typed opens the filter with that key.
        s.xdotool("type", "2")
        self.assertEqual(self.copy_all(), ["102"])

    def test_ctrl_f_after_esc_in_a_note(self):
        s = self.session
        seed_history(s, 3)
        s.launch()
        panel = self.open_panel()
        self.write_note(panel, "gap", "Escape")
        self.assertEqual(s.history()[0]["note"], "gap", "Esc ends the note and keeps it")
        s.xdotool("key", "ctrl+f")
        s.xdotool("type", "--delay", "40", "gap")
        self.assertEqual(self.copy_all(), ["100"])

    def test_a_filter_after_scrolling_shows_the_newest_match_on_top(self):
        s = self.session
        seed_history(s, 999)  # 100 ... 1098, newest first
        s.launch()
        window, (x, y, _, _) = self.open_panel()
        s.xdotool("mousemove", x + PANEL[0] // 2, y + 300)
        s.xdotool("click", "--repeat", "40", "--delay", "10", 5)  # well down the list
        s.click((x + HISTORY_HEADER_GAP[0], y + HISTORY_HEADER_GAP[1]))
        wait_for(lambda: s.focused_window() == str(window), what="the panel's keyboard")
        s.xdotool("type", "9")
        s.screenshot("first-try-filter-after-scroll")
        # The first row shown is the newest match.
        s.set_clipboard("something else")
        s.click((x + FIRST_ROW_COPY[0], y + FIRST_ROW_COPY[1] + FILTER_LINE))
        wait_for(lambda: s.clipboard() == "109pt", what="the newest match copied from the top row")


class ReopenOnI3Test(E2ETestCase):
    """A tiling manager frames floating windows; the panel still comes back where it was."""

    SESSION_ARGS = {"window_manager": "i3", "compositor": False}

    def frame(self, window):
        """The window's frame on screen: its geometry grown by the manager's frame extents."""
        s = self.session
        x, y, width, height = s.window_geometry(window)
        out = s.run("xprop", "-id", str(window), "_NET_FRAME_EXTENTS", check=False).stdout
        left = right = top = bottom = 0
        if "=" in out:
            left, right, top, bottom = (int(v) for v in out.split("=")[1].split(","))
        return x - left, y - top, width + left + right, height + top + bottom

    @staticmethod
    def whole_on_screen(frame, screen=(1280, 800)):
        x, y, width, height = frame
        on_screen = x >= 0 and y >= 0 and x + width <= screen[0] and y + height <= screen[1]
        return frame if on_screen else None

    # i3 places a frameless floating window below a title bar it does not draw (+2, +18) when
    # it maps it; without the program's correction each reopen came back 18 px lower.
    def test_reopened_ten_times_the_panel_stays_where_it_was(self):
        s = self.session
        s.launch()  # no tray: the panel shows at launch
        window, _ = wait_for(lambda: history_panel(s), what="the history panel")
        # The manager's placement comes first and the program's correction right after it.
        first = wait_for(lambda: self.whole_on_screen(self.frame(window)),
                         what="the panel's frame whole on screen")
        for _ in range(10):
            _, (px, py, _, _) = history_panel(s)
            s.click((px + CLOSE_BUTTON[0], py + CLOSE_BUTTON[1]))
            wait_for(lambda: history_panel(s) is None, what="the panel to close")
            show_history(s)
            wait_for(lambda: history_panel(s) and self.frame(history_panel(s)[0]) == first,
                     what=f"the panel back at {first}")
        # And after a restart, from the remembered frame.
        s.app.terminate()
        s.app.wait(timeout=10)
        s.launch()
        wait_for(lambda: history_panel(s) and self.frame(history_panel(s)[0]) == first,
                 what=f"the panel back at {first} after a restart")
        s.screenshot("first-try-i3-reopened")


if __name__ == "__main__":
    unittest.main()
