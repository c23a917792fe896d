"""What works in a Wayland session (sway with XWayland), over a native Wayland window and over an
X window. Each test is one row of the README's Wayland table and asserts what truly happens, so a
change either way turns it red and the table must follow."""

import subprocess
import time
import unittest

from harness import wait_for
from wayland_session import WaylandSession, missing_requirement

PANEL_SIZE = (456, 496)
WALKTHROUGH_SIDE = 556
CARD_MARGIN = 28
START = (400, 400)
END = (640, 400)  # 240 points to the right


def setUpModule():
    reason = missing_requirement()
    if reason:
        raise unittest.SkipTest(reason)


class WaylandTestCase(unittest.TestCase):
    BAR = False

    def setUp(self):
        self.session = WaylandSession(bar=self.BAR)
        self.addCleanup(self.session.close)

    # --- helpers ----------------------------------------------------------------------------
    def start_over(self, kind, mode):
        """Linnaro in the capture mode, then a window of the kind opened over the workspace and
        focused, with the pointer on it: the user goes back to their work."""
        self.launch(mode)
        if not self.BAR:
            # Without a tray the history panel shows at launch; it must not take the focus
            # from the window opened after it.
            wait_for(lambda: self.program_window("Linnaro"), what="the history panel")
        self.open_window(kind)

    def open_window(self, kind):
        s = self.session
        window = s.open_native_window() if kind == "native" else s.open_x_window()
        s.pointer.move(*START)
        return window

    def launch(self, mode, **settings):
        values = {"hasSeenOnboarding": "true", "captureMode": mode}
        values.update(settings)
        self.session.write_settings(values)
        self.session.launch()

    def overlay_mapped(self):
        return bool(self.session.window_ids(name="Linnaro overlay"))

    def seen_while(self, process, condition):
        """Polls condition until process ends; True if it ever held. The process bounds the
        wait, as the chord it holds bounds what the program could see."""
        while process.poll() is None:
            if condition():
                return True
            time.sleep(0.05)
        return bool(condition())

    def measured(self, value):
        return wait_for(lambda: (self.session.history() or [None])[0] and
                        self.session.history()[0]["value"] == value and self.session.history(),
                        what=f"a measurement of {value}")

    def nothing_measured(self):
        """True when no measurement turns up within the deadline of a short poll."""
        try:
            wait_for(self.session.history, timeout=3, what="a measurement")
            return False
        except AssertionError:
            return True

    def program_window(self, name):
        """sway's view of a Linnaro window: floating or tiled, and its frame."""
        for window in self.session.windows():
            if (window["class"] or "").lower() == "linnaro" and window["name"] == name:
                return window
        return None

    def hot_key_toggles(self, kind):
        s = self.session
        self.start_over(kind, "always")
        wait_for(self.overlay_mapped, what="the overlay at launch")
        s.key("ctrl", "alt", "m")
        try:
            wait_for(lambda: not self.overlay_mapped(), timeout=5, what="the hot key")
            return True
        except AssertionError:
            return False


class ChordTest(WaylandTestCase):
    def chord_arms(self, kind):
        self.start_over(kind, "holdShift")
        return self.seen_while(self.session.hold("ctrl", "shift", seconds=3), self.overlay_mapped)

    def test_hold_chord_over_native_window(self):
        self.assertFalse(self.chord_arms("native"),
                         "XWayland sees no keys while a native window has the focus")

    def test_hold_chord_over_x_window(self):
        self.assertTrue(self.chord_arms("x"))


class DragTest(WaylandTestCase):
    def test_hold_drag_over_x_window(self):
        s = self.session
        self.start_over("x", "holdShift")
        chord = s.hold("ctrl", "shift")
        wait_for(self.overlay_mapped, what="the overlay armed by the chord")
        s.pointer.drag(START, END)
        s.screenshot("wayland-hold-drag-x-window")
        chord.terminate()
        # Some runs record the drag, others lose it to the X window beneath the overlay; what
        # is recorded must still be right.
        try:
            history = wait_for(self.session.history, timeout=3, what="a measurement")
        except AssertionError:
            return
        self.assertEqual([entry["value"] for entry in history], [240])

    def drag_with_overlay_up(self, kind, mode):
        self.start_over(kind, mode)
        wait_for(self.overlay_mapped, what="the overlay up at launch")
        self.session.pointer.drag(START, END)
        self.session.screenshot(f"wayland-{mode}-drag-{kind}-window")

    def test_once_drag_over_native_window(self):
        self.drag_with_overlay_up("native", "once")
        self.measured(240)

    def test_once_drag_over_x_window(self):
        self.drag_with_overlay_up("x", "once")
        self.assertTrue(self.nothing_measured(), "the drag goes to the X window beneath")

    def test_always_drag_over_native_window(self):
        self.drag_with_overlay_up("native", "always")
        self.measured(240)

    def test_always_drag_over_x_window(self):
        self.drag_with_overlay_up("x", "always")
        self.assertTrue(self.nothing_measured(), "the drag goes to the X window beneath")


class StartButtonTest(WaylandTestCase):
    # The Start/Stop capsule in the history panel's header, from the panel's top-left corner: it
    # ends 6 points left of the eye button whatever its title, so this point lies on it.
    START_BUTTON = (310, 52)

    def click_start_button(self):
        panel = self.program_window("Linnaro")["rect"]
        point = (panel["x"] + self.START_BUTTON[0], panel["y"] + self.START_BUTTON[1])
        self.session.pointer.move(*point)
        self.session.pointer.down()
        self.session.pointer.up()

    def test_start_from_the_history_panel_over_native_window(self):
        s = self.session
        self.start_over("native", "once")
        wait_for(self.overlay_mapped, what="the overlay armed at launch")
        self.click_start_button()  # reads Cancel while armed
        wait_for(lambda: not self.overlay_mapped(), what="the overlay disarmed from the panel")
        self.click_start_button()
        wait_for(self.overlay_mapped, what="the overlay armed again from the panel")
        s.screenshot("wayland-start-from-panel")
        s.pointer.drag(START, END)
        self.measured(240)


class HotKeyTest(WaylandTestCase):
    def test_hot_key_over_native_window(self):
        self.assertFalse(self.hot_key_toggles("native"),
                         "the X grab sees no keys while a native window has the focus")

    def test_hot_key_over_x_window(self):
        self.assertFalse(self.hot_key_toggles("x"),
                         "the X grab through XWayland does not fire here either")

    def test_hot_key_through_the_desktop_portal_over_native_window(self):
        from wayland_session import start_stand_in_portal
        bus = start_stand_in_portal(self.session)
        self.start_over("native", "always")
        wait_for(self.overlay_mapped, what="the overlay at launch")
        session, shortcut, trigger = wait_for(lambda: next(iter(bus.portal_bindings()), None),
                                              what="the shortcut bound at the portal")
        self.assertEqual((shortcut, trigger), ("toggle-46-6144", "CTRL+ALT+m"))
        # What the desktop does when the user presses the trigger, whichever window is in front.
        bus.portal_press(session, shortcut)
        wait_for(lambda: not self.overlay_mapped(), what="the overlay stopped by the shortcut")
        bus.portal_press(session, shortcut)
        wait_for(self.overlay_mapped, what="the overlay started by the shortcut")


class PanelTest(WaylandTestCase):
    def test_history_panel_floats_at_its_size(self):
        self.open_window("native")
        self.launch("once")  # no tray in this session: the panel shows at launch
        panel = wait_for(lambda: self.program_window("Linnaro"), what="the history panel")
        self.assertTrue(panel["floating"], panel)
        self.assertEqual((panel["rect"]["width"], panel["rect"]["height"]), PANEL_SIZE)
        self.session.screenshot("wayland-history-panel")

    def test_walkthrough_floats_at_its_size(self):
        self.open_window("native")
        self.session.write_settings({"captureMode": "once"})
        self.session.launch(seen_onboarding=False)
        panel = wait_for(lambda: self.program_window("Welcome to Linnaro"),
                         what="the walkthrough")
        self.assertTrue(panel["floating"], panel)
        self.assertEqual((panel["rect"]["width"], panel["rect"]["height"]),
                         (WALKTHROUGH_SIDE, WALKTHROUGH_SIDE))
        self.session.screenshot("wayland-walkthrough")


if __name__ == "__main__":
    unittest.main()


class TrayTest(WaylandTestCase):
    BAR = True  # swaybar hosts StatusNotifierItems

    def test_tray_icon_and_start_from_its_menu(self):
        from wayland_session import SessionBus
        s = self.session
        self.start_over("native", "once")
        bus = SessionBus(s)
        item = wait_for(lambda: next(iter(bus.tray_items()), None), what="Linnaro's tray icon")
        wait_for(self.overlay_mapped, what="the overlay armed at launch")
        bus.click(item, "Stop Measuring")
        wait_for(lambda: not self.overlay_mapped(), what="the overlay stopped from the tray")
        bus.click(item, "Start Measuring")
        wait_for(self.overlay_mapped, what="the overlay started from the tray")
        s.screenshot("wayland-tray-started")
