"""A person's first day with Linnaro, step by step: each step is done once and its result is
checked right after it, on the desktops people run."""

import unittest

from harness import (GEAR_KEYS, I3_PLAIN, OPENBOX_COMPOSITED, OPENBOX_PLAIN, E2ETestCase,
                     menu_steps, on_desktops, wait_for)
from overlay_geometry import chip_buttons, chip_frame
from test_measure import CYAN, close_to, measure
from test_onboarding import NEXT_BUTTON, PRACTICE_CARD, STATUS_DOT, TITLE

PANEL = (456, 496)
MARGIN = 28
FIRST_ROW_COPY = (MARGIN + 156, MARGIN + 112)
FIRST_ROW_NOTE = (MARGIN + 290, MARGIN + 112)
GEAR = (MARGIN + 314, MARGIN + 24)
# On the header's title, clear of the buttons however many there are.
HEADER_GAP = (MARGIN + 60, MARGIN + 24)
OVERLAY = "Linnaro overlay"
FIRST, SECOND = ((300, 400), (540, 400)), ((300, 600), (420, 600))


@on_desktops(OPENBOX_COMPOSITED, OPENBOX_PLAIN, I3_PLAIN)
class FirstDayTest(E2ETestCase):
    def walkthrough(self):
        windows = self.session.program_windows(TITLE)
        return self.session.window_geometry(windows[0]) if windows else None

    def history_panel(self):
        return self.session.window_of_size(PANEL)

    def shot(self, name):
        return self.session.screenshot(f"first-day-{name}-{self.desktop.name}")

    def pin_shown(self, point):
        return close_to(self.session.pixel_rgb(self.shot("pins"), *point), CYAN)

    def panel_has_keyboard(self):
        s = self.session
        window, _ = self.history_panel()
        wait_for(lambda: s.focused_window() == str(window), what="the panel to have the keyboard")

    def open_gear_item(self, item, *more_keys):
        s = self.session
        _, (x, y, _, _) = self.history_panel()
        before = set(s.window_ids(class_name="linnaro"))
        s.click((x + GEAR[0], y + GEAR[1]))
        wait_for(lambda: set(s.window_ids(class_name="linnaro")) - before, what="the gear menu")
        s.xdotool("key", *menu_steps(GEAR_KEYS, item), *more_keys)

    def copied_all(self):
        s = self.session
        return [line.split("\t") for line in (s.clipboard() or "").split("\n")[1:] if line]

    def esc_closes(self, title):
        s = self.session
        s.escape_closes(title)
        self.assertTrue(s.window_ids(name=OVERLAY), f"measuring still runs after Esc in {title}")
        self.assertTrue(self.pin_shown((420, 400)), f"the pins stay after Esc in {title}")

    def test_first_day(self):
        s = self.session
        # Launch: the walkthrough greets a new user.
        s.launch(seen_onboarding=False)
        x, y, _, _ = wait_for(self.walkthrough, what="the walkthrough")

        # Practise on the pad: the chord lights the dot, a drag draws the practice line.
        card = (x + PRACTICE_CARD[0], y + PRACTICE_CARD[1])
        s.xdotool("mousemove", *card)
        s.xdotool("keydown", "ctrl+shift")
        try:
            # Read where the walkthrough is at each look: i3 maps a frameless window below a
            # title bar it never draws, and the program puts it back a moment later.
            def dot_lit():
                wx, wy, _, _ = self.walkthrough()
                return close_to(s.pixel_rgb(self.shot("pad-chord"), wx + STATUS_DOT[0],
                                            wy + STATUS_DOT[1]), CYAN, 60)
            wait_for(dot_lit, what="the status dot to light")
            x, y, _, _ = self.walkthrough()
            card = (x + PRACTICE_CARD[0], y + PRACTICE_CARD[1])
            s.xdotool("mousemove", *card)
            s.xdotool("mousedown", 1)
            for dx in range(0, 101, 25):
                s.xdotool("mousemove", card[0] + dx, card[1])
            wait_for(lambda: close_to(s.pixel_rgb(self.shot("pad-drag"), card[0] + 50, card[1]),
                                      CYAN, 90), what="the practice line")
            s.xdotool("mouseup", 1)
        finally:
            s.xdotool("keyup", "ctrl+shift")
        self.assertIsNone(s.history(), "practice never reaches the history")

        # Finish: Next, Next, Start Measuring.
        for page in (2, 3):
            before = s.pixels_rgb(self.shot(f"page-{page - 1}"), x, y, PANEL[0], 60)
            s.click((x + NEXT_BUTTON[0], y + NEXT_BUTTON[1]))
            wait_for(lambda: s.pixels_rgb(self.shot(f"page-{page}"), x, y, PANEL[0], 60) != before,
                     what=f"page {page}")
        s.click((x + NEXT_BUTTON[0], y + NEXT_BUTTON[1]))
        wait_for(lambda: s.settings().get("hasSeenOnboarding") == "true", what="walkthrough done")
        wait_for(lambda: self.walkthrough() is None, what="the walkthrough to close")

        # Measure twice.
        measure(s, *FIRST)
        wait_for(lambda: len(s.history() or []) == 1, what="the first measurement")
        measure(s, *SECOND)
        wait_for(lambda: len(s.history() or []) == 2, what="the second measurement")
        self.assertEqual([r["value"] for r in s.history()], [120, 240])

        # Copy from a pin: the first click on its copy button.
        wait_for(lambda: self.pin_shown((360, 600)), what="the second pin drawn")
        copy, _ = chip_buttons(chip_frame(*SECOND, "horizontal", 120, (1280, 800)))
        s.set_clipboard("something else")
        s.click(copy)
        wait_for(lambda: s.clipboard() == "120pt", what="120pt copied from the pin")

        # Copy from a row of the history panel.
        window, (px, py, _, _) = wait_for(self.history_panel, what="the history panel")
        s.set_clipboard("something else")
        s.click((px + FIRST_ROW_COPY[0], py + FIRST_ROW_COPY[1]))
        wait_for(lambda: s.clipboard() == "120pt", what="120pt copied from the row")

        # Write a note, press Return.
        s.click((px + FIRST_ROW_NOTE[0], py + FIRST_ROW_NOTE[1]))
        self.panel_has_keyboard()
        s.xdotool("type", "--delay", "40", "gap")
        wait_for(lambda: s.history()[0]["note"] == "gap", what="the note saved")
        s.xdotool("key", "Return")
        self.shot("note-done")

        # Type a filter: the panel kept the keyboard.
        self.panel_has_keyboard()
        s.xdotool("type", "24")
        s.set_clipboard("something else")
        self.open_gear_item("copyAll", "Return")
        wait_for(lambda: s.clipboard() != "something else", what="Copy All")
        self.assertEqual([row[2] for row in self.copied_all()], ["240"], "the filter's rows")

        # Export History… and Esc: the dialog goes, measuring and the pins stay.
        self.open_gear_item("export", "Return")
        self.esc_closes("Export History")

        # Custom scale… and Esc, the same.
        self.open_gear_item("units", "Right", "Down", "Down", "Down", "Return")
        self.esc_closes("Custom scale")

        # Quit with Ctrl+Q from the panel.
        s.click((px + HEADER_GAP[0], py + HEADER_GAP[1]))
        self.panel_has_keyboard()
        s.xdotool("key", "ctrl+q")
        wait_for(lambda: s.app.poll() is not None, what="the program to end")
        self.assertEqual(s.app.returncode, 0)
        self.assertEqual(len(s.history()), 2, "every measurement kept")


if __name__ == "__main__":
    unittest.main()
