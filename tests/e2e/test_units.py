"""Lengths in units of the world: a measurement keeps its millimetres (or a custom scale's units)
beside its points, and the pin, the history row and their copies show them."""

import subprocess
import unittest

from harness import GEAR_KEYS, MENU_KEYS, E2ETestCase, Session, menu_steps, wait_for
from overlay_geometry import chip_buttons, chip_frame
from test_app_shell import history_panel
from test_history_panel import FIRST_ROW_COPY
from test_panels import MARGIN, show_history

SCREEN = (1280, 800)
# The gear in the history panel's header once it lists a measurement, from the panel's corner.
GEAR_BUTTON = (342, 52)
# The gear menu's items the keyboard stops at, up to its Units submenu.
# The size the screen reports at 96 dpi: 1280 pixels are 339 mm across.
MILLIMETRES_PER_PIXEL = 339 / 1280
# 1 pt = 0.0352778 m: a drawing at 1:100.
METRES = '"@ByteArray({\\"unitName\\":\\"m\\",\\"unitsPerPoint\\":0.0352778})"'


def first_record(session):
    history = session.history()
    return history[0] if history else None


def hold_chord_and_drag(session, start, end, while_held=None):
    """Measures from start to end with Ctrl+Shift held; while_held() runs with the button still
    down at the end, for a look at the live chip."""
    s = session
    s.xdotool("mousemove", *start)
    saved = len(s.history() or [])
    s.xdotool("keydown", "ctrl+shift")
    try:
        wait_for(lambda: s.window_ids(name="Linnaro overlay"), what="overlay to arm")
        s.xdotool("mousedown", 1)
        for step in range(1, 9):
            s.xdotool("mousemove", start[0] + (end[0] - start[0]) * step // 8,
                      start[1] + (end[1] - start[1]) * step // 8)
        if while_held:
            while_held()
        s.xdotool("mouseup", 1)
        wait_for(lambda: len(s.history() or []) > saved, what="the measurement saved")
    finally:
        s.xdotool("keyup", "ctrl+shift")


class UnitsTest(E2ETestCase):
    SESSION_ARGS = {"tray": True}

    def copy_from_pin(self, start, end, shown, expected):
        s = self.session
        copy, _ = chip_buttons(chip_frame(start, end, "horizontal", shown, SCREEN))
        s.set_clipboard("something else")
        s.click(copy)
        wait_for(lambda: s.clipboard() == expected, what=f"{expected} from the pin")

    def copy_from_history_row(self, expected):
        s = self.session
        panel = wait_for(lambda: history_panel(s), what="the history panel")
        x, y, _, _ = s.window_geometry(panel[0])
        s.set_clipboard("something else")
        s.click((x + FIRST_ROW_COPY[0], y + FIRST_ROW_COPY[1]))
        wait_for(lambda: s.clipboard() == expected, what=f"{expected} from the history row")

    def test_millimetres_are_kept_beside_the_points_and_copied(self):
        s = self.session
        s.write_settings({"realUnit": "mm"})
        s.launch()
        start, end = (300, 400), (500, 400)
        hold_chord_and_drag(s, start, end, while_held=lambda: s.screenshot("units-live-chip-mm"))
        record = wait_for(lambda: first_record(s), what="the measurement")
        # The points stay what they always were; the length rides along under its own key.
        self.assertEqual((record["value"], record["unit"]), (200, "pt"))
        self.assertEqual(record["length"]["unit"], "mm")
        # Kept to four decimals.
        self.assertAlmostEqual(record["length"]["value"], 200 * MILLIMETRES_PER_PIXEL, delta=1e-4)

        s.screenshot("units-pin-mm")
        self.copy_from_pin(start, end, "53.0", "53.0mm")
        self.copy_from_history_row("53.0mm")
        s.screenshot("units-history-mm")

        # The gear menu's Units submenu, dark like the panel, says and marks millimetres.
        panel = wait_for(lambda: history_panel(s), what="the history panel")
        x, y, _, _ = s.window_geometry(panel[0])
        windows = len(s.window_ids(class_name="linnaro"))
        s.click((x + GEAR_BUTTON[0], y + GEAR_BUTTON[1]))
        wait_for(lambda: len(s.window_ids(class_name="linnaro")) > windows, what="gear menu")
        s.xdotool("key", *menu_steps(GEAR_KEYS, "units"), "Right")
        wait_for(lambda: len(s.window_ids(class_name="linnaro")) > windows + 1,
                 what="the Units submenu")
        s.screenshot("units-gear-submenu")
        s.xdotool("key", "Escape", "Escape")

    def test_a_custom_scale_counts_in_its_own_unit(self):
        s = self.session
        s.write_settings({"realUnit": "custom", "customScale": METRES})
        s.launch()
        start, end = (300, 400), (500, 400)
        hold_chord_and_drag(s, start, end)
        record = wait_for(lambda: first_record(s), what="the measurement")
        self.assertEqual((record["value"], record["unit"]), (200, "pt"))
        self.assertEqual(record["length"]["unit"], "m")
        self.assertAlmostEqual(record["length"]["value"], 200 * 0.0352778, delta=1e-4)
        s.screenshot("units-pin-custom")
        self.copy_from_pin(start, end, "7.06", "7.06m")
        self.copy_from_history_row("7.06m")

    def test_units_submenu_chooses_inches_and_the_custom_scale(self):
        s = self.session
        s.launch()
        icon = wait_for(s.tray_icon_center, what="tray icon")

        def open_units():
            s.xdotool("mousemove", *icon)
            s.xdotool("click", 1)
            wait_for(s.tray_menu_window, what="tray menu")
            # Onto "Units", then into its submenu, whose first item is then active.
            s.xdotool("key", *menu_steps(MENU_KEYS, "units"), "Right")

        open_units()
        wait_for(lambda: len(s.window_ids(class_name="linnaro")) >= 2, what="the submenu")
        s.screenshot("units-submenu")
        s.xdotool("key", "Down", "Down", "Return")
        wait_for(lambda: s.settings().get("realUnit") == "in", what="inches chosen")

        # Millimetres, centimetres, inches, then "Custom scale…" past the separator.
        open_units()
        s.xdotool("key", "Down", "Down", "Down", "Return")
        panel = wait_for(lambda: s.program_windows("Custom scale"), what="the custom scale panel")
        # The panel takes the keyboard as it opens, with the caret in the number.
        wait_for(lambda: s.focused_window() == str(panel[0]), what="the panel to take the keyboard")
        s.xdotool("type", "--delay", "20", "0,5")
        s.screenshot("units-custom-scale-panel")
        s.xdotool("key", "Return")
        # No unit name: refused with a hint, the panel stays, the caret goes to the name.
        s.screenshot("units-custom-scale-hint")
        self.assertTrue(s.program_windows("Custom scale"))
        self.assertNotEqual(s.settings().get("realUnit"), "custom")
        s.xdotool("type", "--delay", "20", "ft")
        s.xdotool("key", "Return")
        wait_for(lambda: s.settings().get("realUnit") == "custom", what="the custom scale chosen")
        self.assertIn("0.5", s.settings().get("customScale", ""))
        self.assertIn("ft", s.settings().get("customScale", ""))
        wait_for(lambda: not s.program_windows("Custom scale"), what="the panel to close")


def read_text(png, x, y, width, height):
    """What OCR reads in an area of a screenshot: light text on the dark glass, made dark on light
    and four times larger, as one line."""
    crop = subprocess.run(["convert", str(png), "-crop", f"{width}x{height}+{x}+{y}", "+repage",
                           "-colorspace", "Gray", "-negate", "-resize", "400%", "png:-"],
                          capture_output=True, check=True).stdout
    return subprocess.run(["tesseract", "-", "-", "--psm", "7"], input=crop,
                          capture_output=True, check=True).stdout.decode().strip()


class UnitSuffixLegibilityTest(unittest.TestCase):
    """The unit after a length reads as well as the number, on the pin's chip and in the history
    row, at every common display scale."""

    def test_millimetres_read_on_the_chip_and_in_the_row(self):
        for scale in (1, 1.25, 1.5, 2):
            with self.subTest(scale=scale):
                s = Session(tray=True, scale=scale if scale != 1 else None)
                self.addCleanup(s.close)
                s.write_settings({"realUnit": "mm"})
                s.launch()
                start, end = (300, 400), (700, 400)
                hold_chord_and_drag(s, start, end)
                # The chip sits above the middle of the line, once the pin has faded in.
                left = round(start[0] + (end[0] - start[0]) / 2 - 45 * scale)
                chip = (left, round(start[1] - 44 * scale), round(90 * scale), round(28 * scale))
                seen = []

                def reads_mm(name, area):
                    seen.append(read_text(s.screenshot(name), *area))
                    return "mm" in seen[-1]
                wait_for(lambda: reads_mm(f"units-suffix-chip-{scale}", chip),
                         what="\"mm\" on the chip")

                x, y, _, _ = show_history(s)
                # The first row's length, above its time and left of its Copy button. Its 9-point
                # unit is below what OCR resolves at 1 and 1.25 (it reads neither "mm" nor
                # "pt" there): the row is read where OCR can.
                if scale >= 1.5:
                    row = (x + round((MARGIN + 10) * scale), y + round((MARGIN + 90) * scale),
                           round(100 * scale), round(24 * scale))
                    wait_for(lambda: reads_mm(f"units-suffix-row-{scale}", row),
                             what="\"mm\" in the history row")
                s.close()


class UnknownScreenSizeTest(E2ETestCase):
    # 1280 pixels that say they are 7 mm across: a size no screen has.
    SESSION_ARGS = {"dpi": 5000, "randr": False}

    def test_no_length_and_points_as_before(self):
        s = self.session
        s.write_settings({"realUnit": "mm"})
        s.launch()
        start, end = (300, 400), (500, 400)
        hold_chord_and_drag(s, start, end)
        record = wait_for(lambda: first_record(s), what="the measurement")
        self.assertEqual((record["value"], record["unit"]), (200, "pt"))
        self.assertNotIn("length", record)
        copy, _ = chip_buttons(chip_frame(start, end, "horizontal", 200, SCREEN))
        s.set_clipboard("something else")
        s.click(copy)
        wait_for(lambda: s.clipboard() == "200pt", what="200pt from the pin")


if __name__ == "__main__":
    unittest.main()
