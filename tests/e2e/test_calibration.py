"""Calibrating a screen: "Calibrate…" from the tray, a drag along a card held against the glass,
Enter keeps the width for that screen and Esc keeps nothing; picking a unit of the world on a
screen that reports no usable size asks for it by itself."""

import json
import math
import re

from harness import (I3_COMPOSITED, I3_PLAIN, MENU_KEYS, OPENBOX_COMPOSITED, OPENBOX_PLAIN,
                     SCALE2_PLAIN, E2ETestCase, menu_steps, on_desktops, wait_for)
from test_measure import measure
from test_panels import CLOSE_BUTTON, click_at, show_history

WINDOW_TITLE = "Linnaro calibration"
CARD_MILLIMETRES = 85.60
DRAG_PIXELS = 323
# Where the drag runs, in the program's points: below the card in the middle of the screen.
DRAG_START = (200, 680)


def calibrations(settings):
    """The screenCalibrations setting as a dict, or None while there is none. QSettings keeps it
    as a byte array: @ByteArray({\"identity\":width})."""
    raw = settings.get("screenCalibrations")
    if raw is None:
        return None
    match = re.fullmatch(r'@ByteArray\((.*)\)', raw)
    text = (match.group(1) if match else raw).replace('\\"', '"')
    return json.loads(text)


class CalibrationCase(E2ETestCase):
    SESSION_ARGS = {"tray": True}

    def calibration_window(self):
        return self.session.program_windows(WINDOW_TITLE)

    def open_from_tray(self):
        s = self.session
        self.open_tray_menu()
        s.xdotool("key", *menu_steps(MENU_KEYS, "calibrate"), "Return")
        return wait_for(self.calibration_window, what="calibration window")[0]

    def open_tray_menu(self):
        self.session.open_tray_menu()

    def native(self, point):
        return self.desktop.native(point) if self.desktop else point

    def drag_across(self, start, length_pixels):
        """Drags from start (points) to the right by length_pixels X pixels, in steps."""
        s = self.session
        x, y = self.native(start)
        s.xdotool("mousemove", x, y)
        s.xdotool("mousedown", 1)
        for step in (0.25, 0.5, 0.75, 1.0):
            s.xdotool("mousemove", x + round(length_pixels * step), y)
        s.xdotool("mouseup", 1)
        return (x, y), (x + length_pixels, y)

    def line_drawn(self, name, end):
        """A screenshot once the drag's line shows in cyan just left of its end."""
        s = self.session

        def cyan_at_end():
            shot = s.screenshot(name)
            r, g, b = s.pixel_rgb(shot, end[0] - 10, end[1])
            return shot if b > 200 and g > 170 and r < 150 else None
        return wait_for(cyan_at_end, what="the drag's line on screen")


@on_desktops(OPENBOX_COMPOSITED, OPENBOX_PLAIN, I3_PLAIN, I3_COMPOSITED, SCALE2_PLAIN)
class CalibrateFromTrayTest(CalibrationCase):

    def test_a_drag_and_enter_keep_the_screens_width(self):
        s = self.session
        s.launch()
        window = self.open_from_tray()
        x, y, width, height = s.window_geometry(window)
        self.assertEqual((x, y), (0, 0))
        self.assertEqual((width, height), self.native((1280, 800)))
        before = s.screenshot(f"calibration-before-{self.desktop.name}")
        # The screen is dimmed around the card, whatever lay beneath.
        self.assertLess(max(s.pixel_rgb(before, *self.native((40, 40)))), 130)

        _, end = self.drag_across(DRAG_START, DRAG_PIXELS)
        self.line_drawn(f"calibration-after-{self.desktop.name}", end)
        s.xdotool("key", "Return")

        stored = wait_for(lambda: calibrations(s.settings()), what="calibration saved")
        self.assertEqual(len(stored), 1, stored)
        device_width = self.native((1280, 800))[0]
        self.assertAlmostEqual(list(stored.values())[0],
                               CARD_MILLIMETRES / DRAG_PIXELS * device_width, places=6)
        wait_for(lambda: not self.calibration_window(), what="calibration window to close")

    def test_escape_keeps_nothing(self):
        s = self.session
        s.launch()
        self.open_from_tray()
        _, first_end = self.drag_across(DRAG_START, DRAG_PIXELS)
        self.line_drawn(f"calibration-escape-{self.desktop.name}", first_end)
        # A second drag replaces the first on screen too.
        _, end = self.drag_across((DRAG_START[0], DRAG_START[1] + 60), DRAG_PIXELS)
        shot = self.line_drawn(f"calibration-escape-{self.desktop.name}", end)
        r, g, b = s.pixel_rgb(shot, first_end[0] - 10, first_end[1])
        self.assertFalse(b > 200 and g > 170 and r < 150, "the first drag's line is gone")
        before = s.settings_path().read_text()
        s.xdotool("key", "Escape")
        wait_for(lambda: not self.calibration_window(), what="calibration window to close")
        self.assertEqual(s.settings_path().read_text(), before)
        self.assertIsNone(calibrations(s.settings()))


@on_desktops(OPENBOX_COMPOSITED, OPENBOX_PLAIN, I3_PLAIN)
class CalibrateOverPanelsTest(CalibrationCase):

    def panel_brightness(self, shot, panel):
        x, y, width, height = panel
        pixels = self.session.pixels_rgb(shot, x, y, width, height)
        return sum(sum(p) for p in pixels) / len(pixels)

    def test_the_window_covers_the_history_panel_and_its_gear_offers_calibrate(self):
        s = self.session
        s.launch()
        panel = show_history(s)
        gear = (CLOSE_BUTTON[0] - 30, CLOSE_BUTTON[1])

        def gear_menu():
            for window in s.window_ids(class_name="linnaro"):
                geometry = s.window_geometry(window)
                if geometry != panel and geometry[3] > 300 and geometry[2] < 600:
                    return geometry
            return None
        click_at(s, panel, gear)
        wait_for(gear_menu, what="the gear menu")
        s.screenshot(f"calibration-gear-menu-{self.desktop.name}")
        # A click beside it closes it.
        s.xdotool("mousemove", 200, 600)
        s.xdotool("click", 1)
        wait_for(lambda: not gear_menu(), what="the gear menu to close")
        before = self.panel_brightness(s.screenshot("calibration-panel-before"), panel)

        self.open_from_tray()

        def panel_dimmed():
            shot = s.screenshot(f"calibration-over-panel-{self.desktop.name}")
            return self.panel_brightness(shot, panel) < 0.6 * before
        wait_for(panel_dimmed, what="the history panel dimmed under the calibration")


class QuitWhileCalibratingTest(CalibrationCase):

    def test_ctrl_q_quits_with_the_calibration_open_and_keeps_nothing(self):
        s = self.session
        s.launch()
        self.open_from_tray()
        _, end = self.drag_across(DRAG_START, DRAG_PIXELS)
        self.line_drawn("calibration-before-quit", end)
        s.xdotool("key", "ctrl+q")
        wait_for(lambda: s.app.poll() is not None, what="Linnaro to quit")
        self.assertEqual(s.app.returncode, 0)
        self.assertIsNone(calibrations(s.settings()))


class AskForCalibrationTest(CalibrationCase):
    # A display without RandR that claims 10 dpi: 3251 mm wide, which no 1280-pixel screen is.
    SESSION_ARGS = {"tray": True, "dpi": 10, "randr": False}

    def test_choosing_millimetres_asks_for_a_calibration_then_measures_in_them(self):
        s = self.session
        s.launch()
        self.open_tray_menu()
        # The Units submenu, then its first choice, millimetres.
        s.xdotool("key", *menu_steps(MENU_KEYS, "units"), "Right", "Return")
        wait_for(lambda: s.settings().get("realUnit") == "mm", what="millimetres chosen")
        wait_for(self.calibration_window, what="calibration window asking by itself")
        s.screenshot("calibration-asked")
        _, end = self.drag_across(DRAG_START, DRAG_PIXELS)
        self.line_drawn("calibration-asked-after", end)
        s.xdotool("key", "Return")
        stored = wait_for(lambda: calibrations(s.settings()), what="calibration saved")
        self.assertAlmostEqual(list(stored.values())[0], CARD_MILLIMETRES / DRAG_PIXELS * 1280,
                               places=6)
        wait_for(lambda: not self.calibration_window(), what="calibration window to close")

        # The next measurement on the calibrated screen counts in millimetres.
        measure(s, (300, 300), (500, 300))
        record = wait_for(lambda: (s.history() or [None])[0], what="the measurement saved")
        self.assertEqual((record["value"], record["unit"]), (200, "pt"))
        self.assertEqual(record["length"]["unit"], "mm")
        self.assertAlmostEqual(record["length"]["value"], 200 * CARD_MILLIMETRES / DRAG_PIXELS,
                               places=3)

    def test_a_screen_without_a_usable_size_can_be_calibrated(self):
        s = self.session
        s.launch()
        self.open_from_tray()
        _, end = self.drag_across(DRAG_START, DRAG_PIXELS)
        self.line_drawn("calibration-no-size", end)
        s.xdotool("key", "KP_Enter")
        stored = wait_for(lambda: calibrations(s.settings()), what="calibration saved")
        self.assertAlmostEqual(list(stored.values())[0], CARD_MILLIMETRES / DRAG_PIXELS * 1280,
                               places=6)
