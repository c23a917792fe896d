"""A measurement made the way a person makes one: hold Ctrl+Shift, drag, release."""

import subprocess
import unittest

from harness import E2ETestCase, Session, wait_for
from overlay_geometry import chip_buttons, chip_frame

CYAN = (92, 224, 255)  # the theme's cyan in 8-bit sRGB


def close_to(colour, target, tolerance=40):
    return all(abs(a - b) <= tolerance for a, b in zip(colour, target))


def overlay_armed_under_pointer(session, overlays):
    """At least `overlays` overlay windows are up and the one under the pointer takes it, as
    its crosshair shows a person. Pins keep an overlay mapped that lets clicks through until the
    program has seen the chord: a press before then goes to the window below, as it should."""
    windows = session.window_ids(name="Linnaro overlay")
    return len(windows) >= overlays and pointer_window(session) in windows


def pointer_window(session):
    """The top-level window under the pointer as the X server routes a press there."""
    out = session.run("xdotool", "getmouselocation", "--shell", check=False).stdout
    fields = dict(line.split("=", 1) for line in out.splitlines() if "=" in line)
    return int(fields.get("WINDOW", 0))


def measure(session, start, end, chord=("ctrl", "shift"), overlays=1, held_until=None):
    """Holds the chord, waits for the overlay under the pointer, drags from start to end and
    lets go of the chord once the measurement is saved.
    overlays: how many overlay windows are on screen once it arms (pins keep others up).
    held_until: (condition, what) to wait for instead, where the file is written later (a long
    history still loading)."""
    session.xdotool("mousemove", *start)
    saved = len(session.history() or [])
    if chord:
        session.xdotool("keydown", "+".join(chord))
    try:
        wait_for(lambda: overlay_armed_under_pointer(session, overlays), what="overlay to arm")
        session.xdotool("mousedown", 1)
        steps = 8
        for step in range(1, steps + 1):
            x = start[0] + (end[0] - start[0]) * step // steps
            y = start[1] + (end[1] - start[1]) * step // steps
            session.xdotool("mousemove", x, y)
        session.xdotool("mouseup", 1)
        if chord:
            # Held until the program has seen the drag: on a loaded machine a poll may read the
            # released chord before the queued press, and a screen that is not measuring
            # ignores the press, as it should.
            condition, what = held_until or (lambda: len(session.history() or []) > saved,
                                             "the measurement saved")
            wait_for(condition, what=what)
    finally:
        if chord:
            session.xdotool("keyup", "+".join(chord))


def history_count(session, count):
    def check():
        history = session.history()
        return history if history is not None and len(history) == count else None
    return check


class MeasureTest(E2ETestCase):
    def test_drag_records_pin_copies_and_closes(self):
        s = self.session
        s.launch()
        measure(s, (300, 400), (540, 400))
        history = wait_for(history_count(s, 1), what="one saved measurement")
        record = history[0]
        self.assertEqual(record["axis"], "horizontal")
        self.assertEqual(record["value"], 240)
        self.assertEqual(record["unit"], "pt")
        self.assertEqual(record["note"], "")

        # The pin stays: its cyan line runs along row 400.
        shot = s.screenshot("measure-pin")
        for x in (320, 420, 520):
            self.assertTrue(close_to(s.pixel_rgb(shot, x, 400), CYAN),
                            f"no cyan line at ({x}, 400): {s.pixel_rgb(shot, x, 400)}")

        copy, close = chip_buttons(chip_frame((300, 400), (540, 400), "horizontal", 240, (1280, 800)))
        s.set_clipboard("something else")
        s.click(copy)
        wait_for(lambda: s.clipboard() == "240pt", what="240pt on the clipboard")
        s.click(close)
        wait_for(lambda: not close_to(s.pixel_rgb(s.screenshot("measure-closed"), 420, 400), CYAN),
                 what="the pin to go")
        self.assertEqual(len(s.history()), 1, "closing a pin keeps its record")

    def test_clicks_pass_through_without_the_chord(self):
        s = self.session
        s.launch()
        # A pin keeps the overlay window on screen; clicks away from its chip still reach the
        # window underneath.
        measure(s, (100, 700), (300, 700))
        wait_for(history_count(s, 1), what="one saved measurement")
        below = subprocess.Popen(["xev", "-geometry", "400x300+500+200", "-event", "button"],
                                 env=s.env(), stdout=subprocess.PIPE, text=True)
        self.addCleanup(below.wait)
        self.addCleanup(below.terminate)
        wait_for(lambda: s.window_ids(name="Event Tester"), what="a window underneath")
        self.assertTrue(s.window_ids(name="Linnaro overlay"), "the overlay is on screen with its pin")
        s.xdotool("mousemove", 700, 350)
        s.xdotool("click", 1)
        below.terminate()
        output, _ = below.communicate(timeout=10)
        self.assertIn("ButtonPress", output)
        self.assertEqual(len(s.history()), 1, "no measurement without the chord")


class PinButtonsFirstClickTest(E2ETestCase):
    """A pin's copy and close buttons act on the first click in every capture mode, also when the
    pointer arrives by a warp (automation, accessibility tools), which wakes no poll."""

    START, END = (300, 400), (540, 400)

    def pin_by_mode(self, mode):
        s = self.session
        s.write_settings({"captureMode": mode})
        s.launch()
        # Hold mode measures with the chord; once (armed at start) and always without it.
        measure(s, self.START, self.END, chord=("ctrl", "shift") if mode == "holdShift" else ())
        wait_for(history_count(s, 1), what="one saved measurement")

    def first_click_after_a_warp_copies_and_closes(self, mode):
        s = self.session
        self.pin_by_mode(mode)
        copy, close = chip_buttons(chip_frame(self.START, self.END, "horizontal", 240, (1280, 800)))
        # The pin is on screen before the pointer comes back to it.
        wait_for(lambda: close_to(s.pixel_rgb(s.screenshot(f"first-click-{mode}-pin"), 420, 400),
                                  CYAN), what="the pin drawn")
        s.set_clipboard("something else")
        s.warp_pointer((900, 700))
        s.warp_pointer(copy)
        s.xdotool("click", 1)
        wait_for(lambda: s.clipboard() == "240pt", what="240pt copied by the first click")
        s.warp_pointer(close)
        s.xdotool("click", 1)
        wait_for(lambda: not close_to(s.pixel_rgb(s.screenshot(f"first-click-{mode}-closed"),
                                                  420, 400), CYAN),
                 what="the pin closed by the first click")
        self.assertEqual(len(s.history()), 1, "closing a pin keeps its record")

    def test_hold_mode(self):
        self.first_click_after_a_warp_copies_and_closes("holdShift")

    def test_once_mode(self):
        self.first_click_after_a_warp_copies_and_closes("once")

    def test_always_mode(self):
        self.first_click_after_a_warp_copies_and_closes("always")


class ScaledPixelsTest(E2ETestCase):
    SESSION_ARGS = {"scale": 2}

    def test_pixels_at_scale_two(self):
        s = self.session
        s.write_settings({"physicalPixels": "true"})
        s.launch()
        # 240 logical points are 480 device pixels on the X screen at scale 2.
        measure(s, (200, 400), (680, 400))
        record = wait_for(history_count(s, 1), what="one saved measurement")[0]
        self.assertEqual((record["axis"], record["value"], record["unit"]), ("horizontal", 480, "px"))

    def test_every_device_pixel_counts_at_scale_two(self):
        s = self.session
        s.write_settings({"physicalPixels": "true"})
        s.launch()
        # Odd device pixels lie between two points: 201 is point 100.5.
        measure(s, (201, 401), (600, 401))
        record = wait_for(history_count(s, 1), what="one saved measurement")[0]
        self.assertEqual((record["axis"], record["value"], record["unit"]), ("horizontal", 399, "px"))


class TwoScreensTest(E2ETestCase):
    SESSION_ARGS = {"screens": ((1024, 768), (800, 600))}

    def test_measurement_on_second_screen(self):
        s = self.session
        s.launch()
        # The second monitor starts at x = 1024.
        measure(s, (1100, 300), (1100, 420))
        record = wait_for(history_count(s, 1), what="one saved measurement")[0]
        self.assertEqual((record["axis"], record["value"], record["unit"]), ("vertical", 120, "pt"))
        shot = s.screenshot("second-screen-pin")
        self.assertTrue(close_to(s.pixel_rgb(shot, 1100, 360), CYAN), "pin drawn on the second screen")


    def test_monitor_change_in_the_middle_of_a_drag(self):
        s = self.session
        s.launch()
        measure(s, (1100, 300), (1100, 420))
        wait_for(history_count(s, 1), what="one saved measurement")
        s.xdotool("mousemove", 200, 300)
        s.xdotool("keydown", "ctrl+shift")
        try:
            wait_for(lambda: len(s.window_ids(name="Linnaro overlay")) >= 1, what="overlay to arm")
            s.xdotool("mousedown", 1)
            s.xdotool("mousemove", 260, 300)
            # The second monitor goes away while the drag is under way.
            s.run("xrandr", "--delmonitor", "linnaro-1")
            s.xdotool("mousemove", 320, 300)
            s.xdotool("mouseup", 1)
        finally:
            s.xdotool("keyup", "ctrl+shift")
        # The overlay comes back for the remaining monitor and keeps measuring.
        measure(s, (200, 500), (440, 500))
        history = wait_for(lambda: (s.history() or [None])[0] and s.history()[0]["value"] == 240
                           and s.history(), what="a measurement after the change")
        self.assertIsNone(s.app.poll(), "Linnaro survived the change")
        self.assertEqual(history[-1]["value"], 120, "the earlier measurement is kept")


if __name__ == "__main__":
    unittest.main()
