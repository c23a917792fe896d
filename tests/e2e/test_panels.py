"""The panels, their menus and the tray icon on the desktops people run: a light tray, a tiling
window manager, a compositor with windows behind the panels, and quick clicks."""

import json
import subprocess
import unittest
import uuid

from harness import LINNARO, MENU_KEYS, E2ETestCase, Session, menu_steps, wait_for
from test_measure import measure

WALKTHROUGH = "Welcome to Linnaro"
WALKTHROUGH_SIDE = 556
HISTORY = (456, 496)
MARGIN = 28
# Inside the walkthrough, from its top-left corner: the header between the title and the
# counter (nothing there handles the mouse), and the footer's Skip button.
WALKTHROUGH_HEADER = (MARGIN + 250, MARGIN + 26)
SKIP_BUTTON = (405, 497)
# Inside the history panel, from its top-left corner: on the header's title, which takes no
# click of its own, however many measurements push the header's buttons to the left.
HISTORY_HEADER_GAP = (MARGIN + 60, MARGIN + 24)
CLOSE_BUTTON = (HISTORY[0] - MARGIN - 14 - 12, MARGIN + 24)
EYE_BUTTON = (HISTORY[0] - MARGIN - 14 - 24 - 6 - 24 - 6 - 12, MARGIN + 24)
FIRST_ROW_NOTE = (MARGIN + 290, MARGIN + 112)


def luminance(rgb):
    def linear(c):
        c /= 255
        return c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4
    r, g, b = (linear(c) for c in rgb)
    return 0.2126 * r + 0.7152 * g + 0.0722 * b


def contrast(a, b):
    la, lb = sorted((luminance(a), luminance(b)), reverse=True)
    return (la + 0.05) / (lb + 0.05)


def row_rgb(png, x, y, width):
    """The 8-bit (r, g, b) of each pixel of a row of a screenshot."""
    data = subprocess.run(["convert", str(png), "-crop", f"{width}x1+{x}+{y}", "-depth", "8",
                           "rgb:-"], capture_output=True, check=True).stdout
    return [tuple(data[i:i + 3]) for i in range(0, len(data) - 2, 3)]


def seed_history(session, count):
    items = [{"id": str(uuid.uuid4()).upper(), "date": "2026-01-05T10:00:00Z",
              "axis": "horizontal", "value": 100 + i, "note": "", "unit": "pt"}
             for i in range(count)]
    path = session.history_path()
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_text(json.dumps(items))


def walkthrough(session):
    windows = session.program_windows(WALKTHROUGH)
    return session.window_geometry(windows[0]) if windows else None


def history_panel(session):
    for window in session.program_windows("Linnaro"):
        geometry = session.window_geometry(window)
        if geometry[2] > 100:
            return geometry
    return None


def tray_icon(session):
    for window in session.program_windows("Linnaro"):
        geometry = session.window_geometry(window)
        if geometry[2] <= 64:
            return geometry
    return None


def show_history(session):
    """A second launch asks the running program to show its history panel."""
    subprocess.run([LINNARO], env=session.env(), capture_output=True, timeout=30)
    return wait_for(lambda: history_panel(session), what="the history panel")


def click_at(session, geometry, point):
    session.xdotool("mousemove", geometry[0] + point[0], geometry[1] + point[1])
    session.xdotool("click", 1)


class PanelsTest(E2ETestCase):
    SESSION_ARGS = {"tray": True}

    def test_tooltips_show_on_a_panel_that_was_never_activated(self):
        s = self.session
        s.launch()
        panel = show_history(s)
        before = set(s.window_ids(class_name="linnaro"))
        s.xdotool("mousemove", panel[0] + EYE_BUTTON[0], panel[1] + EYE_BUTTON[1])

        def tooltip():
            for window in set(s.window_ids(class_name="linnaro")) - before:
                geometry = s.window_geometry(window)
                if geometry[2] < 300 and geometry[3] < 60:
                    return geometry
            return None
        x, y, width, height = wait_for(tooltip, what="the eye button's tool tip")
        shot = s.screenshot("panels-tooltip-inactive-panel")
        # The panels' dark scheme, not the desktop's light one.
        self.assertLess(luminance(s.pixel_rgb(shot, x + 3, y + height // 2)), 0.05)

    def test_alt_f4_finishes_the_walkthrough_like_its_close_button(self):
        s = self.session
        s.launch(seen_onboarding=False)
        wait_for(lambda: walkthrough(s), what="the walkthrough")
        s.screenshot("panels-walkthrough-before-alt-f4")
        s.xdotool("key", "alt+F4")
        wait_for(lambda: s.settings().get("hasSeenOnboarding") == "true", what="walkthrough seen")
        wait_for(lambda: walkthrough(s) is None, what="the walkthrough to close")
        wait_for(lambda: history_panel(s), what="the history panel")

    def test_ctrl_q_in_the_history_panel_quits(self):
        s = self.session
        s.launch()
        measure(s, (200, 300), (200, 420))
        panel = wait_for(lambda: history_panel(s), what="the history panel")
        window = [w for w in s.program_windows("Linnaro") if s.window_geometry(w)[2] > 100][0]
        s.click((panel[0] + FIRST_ROW_NOTE[0], panel[1] + FIRST_ROW_NOTE[1]))
        wait_for(lambda: s.focused_window() == str(window), what="the note field to take focus")
        # Quitting asks every window to close first; the panel, which refuses a close (it only
        # hides), must not cancel it, whichever window Qt asks first.
        s.xdotool("key", "ctrl+q")
        wait_for(lambda: s.app.poll() is not None, what="the program to end")
        self.assertEqual(s.app.returncode, 0)

    def test_a_quick_click_never_glues_a_panel_to_the_pointer(self):
        s = self.session
        s.launch(seen_onboarding=False)
        start = wait_for(lambda: walkthrough(s), what="the walkthrough")
        click_at(s, start, WALKTHROUGH_HEADER)
        s.xdotool("mousemove_relative", "--", 120, 90)
        self.assertEqual(walkthrough(s), start, "the walkthrough stays where it was")
        # The next click acts: Skip finishes the walkthrough.
        click_at(s, start, SKIP_BUTTON)
        wait_for(lambda: s.settings().get("hasSeenOnboarding") == "true", what="Skip to act")

        panel = wait_for(lambda: history_panel(s), what="the history panel")
        click_at(s, panel, HISTORY_HEADER_GAP)
        s.xdotool("mousemove_relative", "--", -150, 100)
        self.assertEqual(history_panel(s), panel, "the history panel stays where it was")
        click_at(s, panel, CLOSE_BUTTON)
        wait_for(lambda: history_panel(s) is None, what="the close button to act")

    def test_a_click_in_the_walkthroughs_margin_reaches_the_window_behind(self):
        s = self.session
        events = open(s.home / "xev.log", "w")
        self.addCleanup(events.close)
        behind = subprocess.Popen(["xev", "-geometry", "1280x800+0+0", "-event", "button"],
                                  env=s.env(), stdout=events, stderr=subprocess.DEVNULL)
        s.processes.append(behind)
        wait_for(lambda: s.window_ids(name="Event Tester"), what="the window behind")
        s.launch(seen_onboarding=False)
        panel = wait_for(lambda: walkthrough(s), what="the walkthrough")
        s.screenshot("panels-walkthrough-over-a-window")
        click_at(s, panel, (MARGIN // 2, WALKTHROUGH_SIDE // 2))
        wait_for(lambda: "ButtonPress" in (s.home / "xev.log").read_text(),
                 what="the click to reach the window behind")
        self.assertEqual(walkthrough(s), panel)


class TilingPanelsTest(E2ETestCase):
    SESSION_ARGS = {"window_manager": "i3", "compositor": False}

    def test_panels_float_at_their_own_size(self):
        s = self.session
        s.launch(seen_onboarding=False)
        x, y, width, height = wait_for(lambda: walkthrough(s), what="the walkthrough")
        s.screenshot("panels-i3-walkthrough")
        self.assertEqual((width, height), (WALKTHROUGH_SIDE, WALKTHROUGH_SIDE))
        click_at(s, (x, y, width, height), SKIP_BUTTON)
        panel = wait_for(lambda: history_panel(s), what="the history panel")
        s.screenshot("panels-i3-history")
        self.assertEqual(panel[2:], HISTORY)


LIGHT_TRAY = "0xDCDAD5"
DARK_TRAY = "0x202327"
# Well inside any clock a check could run on: the icon follows events.
SOON = 5


def icon_readable(session, name):
    """Whether the ruler across the middle of the tray icon stands out from the tray at 4.5:1."""
    icon = tray_icon(session)
    if not icon:
        return False
    x, y, width, height = icon
    shot = session.screenshot(name)
    background = session.pixel_rgb(shot, x + 1, y + 1)
    best = max(contrast(pixel, background)
               for pixel in row_rgb(shot, x + 2, y + height // 2, width - 4))
    return best >= 4.5


class TrayColoursTest(unittest.TestCase):
    def test_the_tray_icon_contrasts_with_light_and_dark_trays(self):
        for name, tint in (("light", LIGHT_TRAY), ("dark", DARK_TRAY)):
            with self.subTest(tray=name):
                s = Session(tray=True, tray_tint=tint)
                self.addCleanup(s.close)
                s.launch()
                wait_for(lambda: icon_readable(s, f"panels-tray-{name}"),
                         what=f"the ruler to stand out on the {name} tray")
                s.close()

    def test_the_tray_icon_follows_its_tray_after_calibrating_and_a_new_tray_colour(self):
        for compositor in (True, False):
            with self.subTest(compositor=compositor):
                self.follows_its_tray(Session(tray=True, tray_tint=LIGHT_TRAY,
                                              compositor=compositor),
                                      "composited" if compositor else "plain")

    def follows_its_tray(self, s, look):
        self.addCleanup(s.close)
        s.launch()
        wait_for(lambda: icon_readable(s, f"panels-tray-follows-light-{look}"), what="the dark ruler")
        # The calibration's dim covers the tray while it is open; the icon must not take its
        # colour from it.
        s.open_tray_menu()
        s.xdotool("key", *menu_steps(MENU_KEYS, "calibrate"), "Return")
        wait_for(lambda: s.program_windows("Linnaro calibration"), what="the calibration")
        s.xdotool("key", "Escape")
        wait_for(lambda: not s.program_windows("Linnaro calibration"),
                 what="the calibration to close")
        wait_for(lambda: icon_readable(s, f"panels-tray-follows-after-calibrating-{look}"), timeout=SOON,
                 what="the dark ruler once the calibration has closed")
        # The desktop switches to a dark tray: the icon follows at once, not on a clock.
        s.tray.terminate()
        s.tray.wait(timeout=5)
        s.tray = s.start_tray(DARK_TRAY)
        wait_for(lambda: icon_readable(s, f"panels-tray-follows-dark-{look}"), timeout=SOON,
                 what="the white ruler on the dark tray")
        s.close()


if __name__ == "__main__":
    unittest.main()
