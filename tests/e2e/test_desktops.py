"""The overlay on every desktop of the matrix (harness.EVERY_DESKTOP): with and without a
compositor, openbox and i3, scale 1 and 2. Only what depends on the desktop runs here: a
measurement and its pin, nothing black left behind, clicks beside a pin reaching the window
underneath, and the tray staying usable while the overlay captures the mouse."""

import subprocess
import unittest

import test_measure as measuring
from harness import (EVERY_DESKTOP, I3_PLAIN, MENU_KEYS, OPENBOX_COMPOSITED, OPENBOX_PLAIN,
                     E2ETestCase, menu_steps, on_desktops, wait_for)

# A mid blue desktop, so anything black the overlay leaves is plain to see.
BACKGROUND = "#4f7cac"
OVERLAY = "Linnaro overlay"


def is_black(rgb):
    # What a window without a compositor shows where it draws nothing: transparent is (0, 0, 0).
    return max(rgb) <= 8


def overlay_windows(session):
    return session.window_ids(name=OVERLAY)


@on_desktops(*EVERY_DESKTOP)
class OverlayOnEveryDesktop(E2ETestCase):
    # Points of the program (1280 x 800 on every desktop), clear of the history panel that
    # opens at the top right after a measurement.
    START, END = (100, 250), (340, 250)
    MARKS_AT = ((450, 120), (420, 330))

    def setUp(self):
        super().setUp()
        self.session.run("xsetroot", "-solid", BACKGROUND)

    def native(self, point):
        return self.desktop.native(point)

    def black_pixels_around(self, shot, point):
        """Black pixels where the reticle (34 x 34 around the point) and the coordinate chip
        (116 x 26, 78 right of and 30 below the point) are drawn while measuring."""
        s, scale = self.session, self.desktop.scale
        areas = [(point[0] - 17, point[1] - 17, 34, 34),
                 (point[0] + 78 - 58, point[1] + 30 - 13, 116, 26)]
        black = []
        for x, y, width, height in areas:
            x, y = self.native((x, y))
            pixels = s.pixels_rgb(shot, x, y, int(width * scale), int(height * scale))
            black += [p for p in pixels if is_black(p)]
        return black

    def pin_area(self):
        """Where the pin of START -> END draws, in native pixels: its line with caps, and its chip
        (generously: the chip sizes to its text)."""
        (x0, y0), (x1, y1) = self.START, self.END
        chip_x, chip_y, chip_w, chip_h = measuring.chip_frame(self.START, self.END, "horizontal",
                                                              240, (1280, 800))
        boxes = [(x0 - 14, y0 - 14, x1 + 14, y1 + 14),
                 (chip_x - 12, chip_y - 12, chip_x + chip_w + 12, chip_y + chip_h + 12)]
        return [tuple(v * self.desktop.scale for v in box) for box in boxes]

    def test_measurement_leaves_its_pin_and_nothing_black(self):
        s = self.session
        s.launch()
        measuring.measure(s, self.native(self.START), self.native(self.END))
        record = wait_for(measuring.history_count(s, 1), what="one saved measurement")[0]
        self.assertEqual((record["axis"], record["value"], record["unit"]), ("horizontal", 240, "pt"))

        # Hold the chord with the pointer elsewhere, then let go: the reticle and the coordinate
        # chip shown there must go without a trace.
        for point in self.MARKS_AT:
            s.xdotool("mousemove", *self.native(point))
            s.xdotool("keydown", "ctrl+shift")
            try:
                wait_for(lambda: not self.black_pixels_around(s.screenshot("desktop-marks"), point)
                         and self.marks_drawn(point), what="the marks at the pointer")
            finally:
                s.xdotool("keyup", "ctrl+shift")
            shot = wait_for(lambda: self.marks_gone(point), what="the marks to go")
            self.assertEqual(self.black_pixels_around(shot, point), [],
                             f"black left where the marks were on {self.desktop}")

        # The pin stays, drawn in cyan along its row.
        shot = s.screenshot(f"desktop-pin-{self.desktop}")
        mid = self.native(((self.START[0] + self.END[0]) // 2, self.START[1]))
        self.assertTrue(measuring.close_to(s.pixel_rgb(shot, *mid), measuring.CYAN),
                        f"no cyan pin line at {mid}: {s.pixel_rgb(shot, *mid)}")

        if not self.desktop.compositor:
            # Idle, the window is cut to exactly what it draws: the pin's line and chip.
            windows = overlay_windows(s)
            self.assertEqual(len(windows), 1, "the overlay shows its pin")
            shape = s.window_shape(windows[0])
            self.assertTrue(shape, "the shape is not empty")
            boxes = self.pin_area()
            for x, y, width, height in shape:
                self.assertTrue(any(x >= bx0 and y >= by0 and x + width <= bx1 and y + height <= by1
                                    for bx0, by0, bx1, by1 in boxes),
                                f"shape rectangle {(x, y, width, height)} lies outside the pin")

    def reticle_arm_shows(self, shot, point):
        """Whether the reticle's cyan arm 11 points right of the point is on screen: the 1.2 point
        line may fall between two pixel rows, so any cyan-leaning pixel of a few around counts
        (the blue background has green - red = 45, the arm about 95)."""
        x, y = self.native((point[0] + 11, point[1]))
        return any(g - r > 80 for r, g, _ in self.session.pixels_rgb(shot, x - 1, y - 2, 3, 5))

    def marks_drawn(self, point):
        return self.reticle_arm_shows(self.session.screenshot("desktop-reticle"), point)

    def marks_gone(self, point):
        shot = self.session.screenshot("desktop-after-marks")
        return None if self.reticle_arm_shows(shot, point) else shot

    def test_clicks_beside_a_pin_reach_the_window_underneath(self):
        s = self.session
        s.launch()
        measuring.measure(s, self.native((60, 350)), self.native((200, 350)))
        wait_for(measuring.history_count(s, 1), what="one saved measurement")
        x, y = self.native((250, 100))
        width, height = self.native((300, 200))
        below = subprocess.Popen(["xev", "-geometry", f"{width}x{height}+{x}+{y}", "-event", "button"],
                                 env=s.env(), stdout=subprocess.PIPE, text=True)
        self.addCleanup(below.wait)
        self.addCleanup(below.terminate)
        wait_for(lambda: s.window_ids(name="Event Tester"), what="a window underneath")
        self.assertTrue(overlay_windows(s), "the overlay is on screen with its pin")
        s.xdotool("mousemove", *self.native((400, 200)))  # inside the window underneath
        s.xdotool("click", 1)
        below.terminate()
        output, _ = below.communicate(timeout=10)
        self.assertIn("ButtonPress", output)
        self.assertEqual(len(s.history()), 1, "no measurement without the chord")


@on_desktops(OPENBOX_COMPOSITED, OPENBOX_PLAIN, I3_PLAIN)
class TrayWhileCapturing(E2ETestCase):
    """Always mode takes every click on the screens, but not the tray's."""

    SESSION_ARGS = {"tray": True}

    def tray_icon(self):
        return self.session.tray_icon_center()

    def tray_menu(self):
        return self.session.tray_menu_window()

    def test_tray_menu_opens_in_always_mode(self):
        s = self.session
        s.write_settings({"captureMode": "always"})
        s.launch()
        icon = wait_for(self.tray_icon, what="tray icon")
        wait_for(lambda: overlay_windows(s), what="the overlay over the screen")
        s.xdotool("mousemove", *icon)
        s.xdotool("click", 1)
        wait_for(self.tray_menu, what="tray menu over the capturing overlay")
        s.screenshot(f"tray-menu-always-{self.desktop}")
        s.xdotool("key", "Escape")
        wait_for(lambda: not self.tray_menu(), what="menu to close")
        self.assertTrue(overlay_windows(s), "closing the menu leaves the overlay running")

    def test_esc_stops_the_overlay_after_switching_mode_from_the_tray(self):
        s = self.session
        s.launch()  # hold mode: the overlay runs, hidden, and leaves the keyboard alone
        icon = wait_for(self.tray_icon, what="tray icon")
        s.xdotool("mousemove", *icon)
        s.xdotool("click", 1)
        wait_for(self.tray_menu, what="tray menu")
        s.xdotool("key", *menu_steps(MENU_KEYS, "always"), "Return")
        wait_for(lambda: not self.tray_menu(), what="menu to close")
        wait_for(lambda: s.settings().get("captureMode") == "always", what="always mode saved")
        wait_for(lambda: overlay_windows(s), what="the overlay over the screen")
        s.xdotool("mousemove", 400, 300)
        # Always mode hands the overlay the keyboard as the menu closes: Esc is then its own.
        wait_for(lambda: s.focused_window() in [str(w) for w in overlay_windows(s)],
                 what="the overlay to have the keyboard")
        s.xdotool("key", "Escape")
        wait_for(lambda: not overlay_windows(s), what="Esc to stop the overlay")


class MixedScalesTest(E2ETestCase):
    """A 1x monitor beside a 2x one (Qt scales each screen by its name); X coordinates stay
    device pixels, and the second monitor starts at device pixel 1024."""

    SESSION_ARGS = {"screens": ((1024, 768), (1600, 1200)), "compositor": False,
                    "environment": {"QT_SCREEN_SCALE_FACTORS": "linnaro-0=1;linnaro-1=2"}}

    def test_points_and_pixels_on_each_monitor(self):
        s = self.session
        s.launch()
        measuring.measure(s, (200, 300), (440, 300))
        measuring.measure(s, (1024 + 200, 300), (1024 + 680, 300), overlays=2)
        history = wait_for(measuring.history_count(s, 2), what="two saved measurements")
        self.assertEqual([(r["value"], r["unit"]) for r in history], [(240, "pt"), (240, "pt")],
                         "480 device pixels on the 2x monitor are 240 points")

        s.app.terminate()
        s.app.wait(timeout=10)
        settings = s.settings()
        settings["physicalPixels"] = "true"
        s.write_settings(settings)
        s.launch()
        # An odd device pixel of the 2x monitor is a point of its own.
        measuring.measure(s, (1024 + 201, 501), (1024 + 600, 501))
        record = wait_for(measuring.history_count(s, 3), what="a third measurement")[0]
        self.assertEqual((record["value"], record["unit"]), (399, "px"))



if __name__ == "__main__":
    unittest.main()
