"""What works in a Wayland session (sway with XWayland), over a native Wayland window and over an
X window. Each test is one row of the README's Wayland table and asserts what truly happens, so a
change either way turns it red and the table must follow."""

import subprocess
import time
import unittest

from harness import LINNARO, wait_for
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
    # "window": the overlay as an X window through XWayland (the user's escape hatch, and what
    # a compositor without the layer shell gets); None: the layer surface sway offers.
    OVERLAY = "window"
    EDGE = (0, 40, 4, 60)  # the overlay's edge glow while measuring, at the screen's left edge

    def setUp(self):
        environment = {"LINNARO_OVERLAY": self.OVERLAY} if self.OVERLAY else {}
        self.session = WaylandSession(bar=self.BAR, environment=environment)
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
        # A measuring layer surface holds the keyboard: the window cannot take the focus.
        self.open_window(kind, focused=self.OVERLAY == "window" or mode == "holdShift")

    def open_window(self, kind, focused=True):
        s = self.session
        window = s.open_native_window(focused) if kind == "native" else s.open_x_window(focused)
        s.pointer.move(*START)
        return window

    def launch(self, mode, **settings):
        values = {"hasSeenOnboarding": "true", "captureMode": mode}
        values.update(settings)
        self.session.write_settings(values)
        self.session.launch()

    def overlay_mapped(self):
        """The overlay up, measuring: its X window mapped, or the layer surface drawing the edge
        glow (it draws nothing but pins while idle)."""
        x_window = bool(self.session.window_ids(name="Linnaro overlay"))
        if self.OVERLAY == "window":
            return x_window
        self.assertFalse(x_window, "an X overlay window where sway offers the layer shell")
        return self.edge_glow_shown("wayland-layer-overlay")

    def edge_glow_shown(self, name):
        """The glow's cyan and violet in a grim screenshot: saturated, where foot, xmessage and
        sway's background are greys."""
        edge = self.session.pixels_rgb(self.session.screenshot(name), *self.EDGE)
        return any(max(pixel) - min(pixel) > 0x30 for pixel in edge)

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

    def overlay_above_x_window(self):
        """In the X stacking order (xwininfo lists the root's children top first)."""
        lines = self.session.run("xwininfo", "-root", "-children", check=False).stdout.splitlines()
        order = [line for line in lines if '"Linnaro overlay"' in line or '"Xmessage"' in line]
        return bool(order) and '"Linnaro overlay"' in order[0] and len(order) > 1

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
    @unittest.skip("under sway the hold drag over an X window records 240 in only some runs "
                   "(2 of 4 here): not a row that can be asserted yet")
    def test_hold_drag_over_x_window(self):
        s = self.session
        self.start_over("x", "holdShift")
        chord = s.hold("ctrl", "shift")
        wait_for(self.overlay_mapped, what="the overlay armed by the chord")
        # As in the other modes: the press lands once the overlay lies above the X window.
        wait_for(self.overlay_above_x_window, what="the overlay raised over the X window")
        s.pointer.drag(START, END)
        s.screenshot("wayland-hold-drag-x-window")
        chord.release()
        self.measured(240)

    def drag_with_overlay_up(self, kind, mode):
        self.start_over(kind, mode)
        wait_for(self.overlay_mapped, what="the overlay up at launch")
        if kind == "x" and self.OVERLAY == "window":
            wait_for(self.overlay_above_x_window, what="the overlay raised over the X window")
        self.session.pointer.drag(START, END)
        self.session.screenshot(f"wayland-{mode}-drag-{kind}-window")

    def test_once_drag_over_native_window(self):
        self.drag_with_overlay_up("native", "once")
        self.measured(240)

    def test_once_drag_over_x_window(self):
        # The overlay raises itself over the X window mapped after it.
        self.drag_with_overlay_up("x", "once")
        self.measured(240)

    def test_always_drag_over_native_window(self):
        self.drag_with_overlay_up("native", "always")
        self.measured(240)

    def test_always_drag_over_x_window(self):
        self.drag_with_overlay_up("x", "always")
        self.measured(240)


class StartButtonTest(WaylandTestCase):
    # The Start/Stop capsule in the history panel's header, from the panel's top-left corner: it
    # ends 6 points left of the filter button whatever its title, so this point lies on it.
    START_BUTTON = (280, 52)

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
        # With a keyboard whose keymap is set once, as a real one's is.
        self.assertTrue(self.hot_key_toggles("x"))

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


class HoldThroughPortalTest(WaylandTestCase):
    def measuring_shown(self, name):
        return self.edge_glow_shown(name)

    def test_hold_shortcut_drag_over_native_window(self):
        """The desktop's "hold to measure" shortcut stands in for the chord XWayland cannot see
        over a native window: down arms, a drag measures, up lets go."""
        self.hold_shortcut_drag("native")

    def hold_shortcut_drag(self, kind):
        from wayland_session import start_stand_in_portal
        s = self.session
        bus = start_stand_in_portal(s)
        self.start_over(kind, "holdShift")
        session = wait_for(lambda: next((b[0] for b in bus.portal_bindings()
                                         if b[1] == "hold-to-measure"), None),
                           what="the hold shortcut bound at the portal")
        self.assertFalse(self.measuring_shown("wayland-portal-hold-before"))
        bus.portal_press(session, "hold-to-measure")
        wait_for(lambda: self.measuring_shown("wayland-portal-hold-armed"), what="the overlay drawn")
        s.pointer.drag(START, END)
        self.measured(240)

        bus.portal_release(session, "hold-to-measure")
        wait_for(lambda: not self.measuring_shown("wayland-portal-hold-released"),
                 what="the overlay let go")
        # Let go, a drag is the window's: the next measurement is the only other record.
        s.pointer.drag((400, 600), (520, 600))
        bus.portal_press(session, "hold-to-measure")
        wait_for(lambda: self.measuring_shown("wayland-portal-hold-again"), what="armed again")
        s.pointer.drag((400, 700), (600, 700))
        bus.portal_release(session, "hold-to-measure")
        self.measured(200)
        self.assertEqual([r["value"] for r in s.history()], [200, 240])


class LayerDragTest(DragTest):
    """The same drags through the layer surface sway offers, above native and X windows alike."""
    OVERLAY = None

    def test_hold_drag_over_x_window(self):
        # The chord is read from the X window, which keeps the keyboard; the layer surface
        # takes the pointer while it is held.
        s = self.session
        self.start_over("x", "holdShift")
        chord = s.hold("ctrl", "shift")
        wait_for(self.overlay_mapped, what="the overlay armed by the chord")
        s.pointer.drag(START, END)
        s.screenshot("wayland-layer-hold-drag-x-window")
        chord.release()
        self.measured(240)


class LayerChordTest(ChordTest):
    OVERLAY = None


class LayerHoldThroughPortalTest(HoldThroughPortalTest):
    OVERLAY = None

    def test_hold_shortcut_drag_over_x_window(self):
        self.hold_shortcut_drag("x")


class LayerStartButtonTest(StartButtonTest):
    """The history panel lies under the layer surface: the overlay lets its clicks through."""
    OVERLAY = None


class LayerPinTest(WaylandTestCase):
    """A pin left on the layer surface: its buttons take one click, a click beside it is the
    window's below."""
    OVERLAY = None

    def measure_once(self):
        """One measurement over foot in once mode; the overlay then shows only its pin."""
        self.start_over("native", "once")
        wait_for(self.overlay_mapped, what="the overlay armed at launch")
        self.session.pointer.drag(START, END)
        self.measured(240)
        wait_for(lambda: not self.overlay_mapped(), what="the overlay disarmed after one drag")

    def test_copy_button_copies_on_one_click(self):
        from overlay_geometry import chip_buttons, chip_frame
        s = self.session
        self.measure_once()
        copy, _ = chip_buttons(chip_frame(START, END, "horizontal", 240, s.size))
        s.set_clipboard("something else")
        # Arrive with a motion, as a hand does, then one click.
        s.pointer.move(copy[0] - 1, copy[1])
        s.pointer.move(*copy)
        s.screenshot("wayland-layer-pin")
        s.pointer.down()
        s.pointer.up()
        wait_for(lambda: s.clipboard() == "240pt", what="240pt copied from the pin")

    def test_click_beside_a_pin_reaches_the_window_below(self):
        s = self.session
        self.measure_once()
        # foot loses the focus to a second window beside it; a click on foot beside the pin
        # gives it back, as sway focuses what a click lands on.
        s.swaymsg("[app_id=linnaro-test-native] split horizontal")
        s.open_x_window()
        native = next(w for w in s.windows() if w["app_id"] == "linnaro-test-native")["rect"]
        beside = (native["x"] + native["width"] // 2, START[1] + 80)
        s.pointer.move(beside[0] - 1, beside[1])
        s.pointer.move(*beside)
        s.pointer.down()
        s.pointer.up()
        s.screenshot("wayland-layer-click-beside-pin")
        wait_for(lambda: s._focused(app_id="linnaro-test-native"),
                 what="foot focused by the click beside the pin")
        self.assertEqual(len(s.history()), 1, "the click measured nothing")


class LayerKeysTest(WaylandTestCase):
    """The keys a measuring overlay takes, from the compositor while the layer surface holds the
    keyboard."""
    OVERLAY = None

    def test_tool_keys_while_measuring(self):
        s = self.session
        self.start_over("native", "always")
        wait_for(self.overlay_mapped, what="the overlay at launch")
        s.key("b")
        wait_for(lambda: s.settings().get("measureTool") == "box", what="B chose Box")
        s.key("l")
        wait_for(lambda: s.settings().get("measureTool") == "line", what="L chose Line")
        self.assertTrue(self.overlay_mapped(), "still measuring")

    def test_escape_while_measuring_stops(self):
        s = self.session
        self.start_over("native", "always")
        wait_for(self.overlay_mapped, what="the overlay at launch")
        s.pointer.move(*START)
        s.key("escape")  # foot has the focus; the measuring overlay takes the keyboard
        wait_for(lambda: not self.overlay_mapped(), what="the overlay stopped by Esc")


class PanelTest(WaylandTestCase):
    def assert_centred(self, panel):
        """sway centres a floating window on the output, whatever the program asks for."""
        width, height = self.session.size
        rect = panel["rect"]
        self.assertLessEqual(abs(rect["x"] - (width - rect["width"]) // 2), 1, rect)
        self.assertLessEqual(abs(rect["y"] - (height - rect["height"]) // 2), 1, rect)

    def test_history_panel_floats_at_its_size(self):
        self.open_window("native")
        self.launch("once")  # no tray in this session: the panel shows at launch
        panel = wait_for(lambda: self.program_window("Linnaro"), what="the history panel")
        self.assertTrue(panel["floating"], panel)
        self.assertEqual((panel["rect"]["width"], panel["rect"]["height"]), PANEL_SIZE)
        self.assert_centred(panel)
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
        self.assert_centred(panel)
        self.session.screenshot("wayland-walkthrough")


class TrayTest(WaylandTestCase):
    BAR = True  # swaybar hosts StatusNotifierItems
    def bar_height(self):
        """Where the workspace starts, under swaybar's bar at the top."""
        return self.session.swaymsg("-t", "get_workspaces")[0]["rect"]["y"]

    SEARCHED = 120  # the bar's right end, where swaybar puts its tray

    def shown_icon(self):
        """The tray icon in a grim screenshot, as ((left, top, right, bottom), its pixels by
        position): swaybar draws nothing else at the bar's right end (its status line is
        empty), so every pixel there that is not the bar's black is the icon's."""
        width = self.session.size[0]
        shot = self.session.screenshot("wayland-tray")
        area = self.session.pixels_rgb(shot, width - self.SEARCHED, 0, self.SEARCHED,
                                       self.bar_height())
        found = {}
        for index, rgb in enumerate(area):
            if rgb != (0, 0, 0):
                found[(width - self.SEARCHED + index % self.SEARCHED,
                       index // self.SEARCHED)] = rgb
        if not found:
            return None
        xs, ys = [p[0] for p in found], [p[1] for p in found]
        box = (min(xs), min(ys), max(xs), max(ys))
        # Until the bar is drawn the workspace shows there instead: no icon-sized box yet.
        if box[2] - box[0] > self.bar_height() * 2:
            return None
        return box, found

    def test_tray_icon_reads_on_the_bar(self):
        # In "Hold" mode nothing of the overlay tints the bar while the chord is up.
        self.start_over("native", "holdShift")
        box, pixels = wait_for(self.shown_icon, what="Linnaro's icon on the bar")
        left, top, right, bottom = box
        # The part of the icon that stands out from the bar's black at 3:1 or more spans the
        # ruler: the icon reads, rather than being registered and invisible.
        readable = [p for p, rgb in pixels.items()
                    if contrast(luminance(rgb), luminance((0, 0, 0))) >= 3.0]
        self.assertTrue(readable, f"nothing of the icon reads on the bar: {box}")
        span = max(p[0] for p in readable) - min(p[0] for p in readable) + 1
        # All but the dark ring and its smoothed edge on either side.
        self.assertGreaterEqual(span, right - left + 1 - 4, box)
        self.assertGreaterEqual(span, 12, "a ruler, not a speck")

    def test_stop_from_the_menu_opened_by_a_click_on_the_icon(self):
        from wayland_session import SessionBus
        s = self.session
        # In "Hold" mode nothing of the overlay lies over the bar while the chord is up.
        self.start_over("native", "holdShift")
        box, _ = wait_for(self.shown_icon, what="Linnaro's icon on the bar")
        icon = ((box[0] + box[2]) // 2, (box[1] + box[3]) // 2)
        s.pointer.move(*icon)
        s.pointer.down()
        s.pointer.up()
        menu = wait_for(self.menu_window, what="the tray menu")
        x, y, width, height = s.window_geometry(menu)
        s.screenshot("wayland-tray-menu")
        # At the icon: under the bar, reaching to the icon's column.
        self.assertLessEqual(y, self.bar_height() + 8, (x, y, width, height))
        self.assertLessEqual(x, icon[0])
        self.assertGreaterEqual(x + width, icon[0] - 40, (x, y, width, height, icon))
        # Its first entry is Stop Measuring while measuring; the bar's menu then offers Start.
        s.pointer.move(x + width // 2, y + 16)
        s.pointer.down()
        s.pointer.up()
        bus = SessionBus(s)
        item = next(iter(bus.tray_items()))
        wait_for(lambda: any(label.replace("_", "") == "Start Measuring"
                             for _, label in bus.menu_items(item)[1]),
                 what="measuring stopped from the tray menu")

    def menu_window(self):
        """The program's visible popup menu (an X window of its own without a title)."""
        for window in self.session.window_ids(class_name="linnaro"):
            name = self.session.run("xdotool", "getwindowname", str(window),
                                    check=False).stdout.strip()
            x, y, width, height = self.session.window_geometry(window)
            if name != "Linnaro overlay" and width > 100 and height > 100:
                return window
        return None


def luminance(rgb):
    def channel(value):
        value /= 255
        return value / 12.92 if value <= 0.03928 else ((value + 0.055) / 1.055) ** 2.4
    r, g, b = rgb[:3]
    return 0.2126 * channel(r) + 0.7152 * channel(g) + 0.0722 * channel(b)


def contrast(a, b):
    return (max(a, b) + 0.05) / (min(a, b) + 0.05)


class CommandLineTest(WaylandTestCase):
    def test_toggle_from_a_desktop_binding_over_native_window(self):
        from wayland_session import TOGGLE_KEYS
        s = self.session
        self.start_over("native", "always")
        wait_for(self.overlay_mapped, what="the overlay at launch")
        for shown in (False, True):
            s.key(*TOGGLE_KEYS)  # over foot, which has the focus
            wait_for(lambda: not s.user or s.bound_commands.exists(), what="sway's binding")
            s.run_bound_commands()
            wait_for(lambda: self.overlay_mapped() == shown,
                     what=f"the overlay {'started' if shown else 'stopped'} by linnaro --toggle")


class PictureTest(WaylandTestCase):
    """The edge tools read what the user sees: the compositor's pixels, native windows
    included. The X root window alone reads black there, and the gap would run to the screen's
    far edge."""
    NATIVE_AT = (600, 640, 400, 120)  # beside and below the history panel
    POINTER = (300, 700)
    HINT_BAND = (0, 40, 1280, 60)  # where the hint chip shows when measuring starts

    def test_spacing_finds_a_native_windows_edge(self):
        s = self.session
        self.launch("once", measureTool="spacing")
        wait_for(self.overlay_mapped, what="the overlay at launch")
        self.linnaro("--stop")
        wait_for(lambda: not self.overlay_mapped(), what="measuring stopped")
        self.open_window("native")
        x, y, width, height = self.NATIVE_AT
        s.swaymsg(f"[app_id=linnaro-test-native] floating enable, resize set {width} {height},"
                  f" move absolute position {x} {y}")
        # Its left edge is what Spacing must find; a terminal may round its size to its cells.
        def floated():
            return any(w["app_id"] == "linnaro-test-native" and w["floating"] and
                       (w["rect"]["x"], w["rect"]["y"]) == (x, y) for w in s.windows())
        try:
            wait_for(floated, what="foot floated")
        except AssertionError:
            raise AssertionError(f"foot not floated at ({x}, {y}): sway has {s.windows()}")
        # Measuring starts over the desktop as it now is: the picture is taken then. The user
        # points once the overlay shows (its hint chip), as the compositor routes the pointer
        # to what it shows.
        before = s.pixels_rgb(s.screenshot("wayland-spacing-before"), *self.HINT_BAND)
        self.linnaro("--start")
        wait_for(lambda: s.pixels_rgb(s.screenshot("wayland-spacing-started"),
                                      *self.HINT_BAND) != before, what="the overlay drawn")
        s.pointer.move(self.POINTER[0] - 1, self.POINTER[1])
        s.pointer.move(*self.POINTER)
        s.pointer.down()
        s.pointer.up()
        records = wait_for(lambda: len(s.history() or []) == 2 and s.history(),
                           what="the two gaps recorded")
        gaps = {record["axis"]: record["value"] for record in records}
        self.assertEqual(gaps, {"horizontal": x, "vertical": s.size[1]})

    def linnaro(self, *arguments):
        result = subprocess.run([LINNARO, *arguments], env=self.session.env(),
                                capture_output=True, text=True, timeout=30)
        self.assertEqual(result.returncode, 0, result.stderr)

class LayerHotKeyTest(HotKeyTest):
    """While measuring, the layer surface holds the keyboard and reads the shortcut itself,
    whatever window lies below."""
    OVERLAY = None

    def test_hot_key_over_native_window(self):
        self.assertTrue(self.hot_key_toggles("native"))


class LayerCommandLineTest(CommandLineTest):
    """sway runs its bindings before a layer surface that holds the keyboard sees the keys."""
    OVERLAY = None


class LayerPictureTest(PictureTest):
    OVERLAY = None


class LayerTrayTest(TrayTest):
    OVERLAY = None


if __name__ == "__main__":
    unittest.main()
