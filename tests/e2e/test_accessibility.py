"""The history panel and the walkthrough as a screen reader sees them, over the AT-SPI bus:
every control has a name and a role, a row says its value, and a copy is announced."""

import json
import shutil
import subprocess
import sys
import unittest
from pathlib import Path

from harness import E2ETestCase, Session, wait_for
from test_measure import measure

PROBE = Path(__file__).with_name("atspi_probe.py")
SYSTEM_PYTHON = "/usr/bin/python3"
CONTROLS = ("push button", "toggle button", "check box", "text", "page tab", "list item")


def have_atspi():
    if not shutil.which("dbus-daemon") or not Path("/usr/libexec/at-spi-bus-launcher").exists():
        return False
    return subprocess.run([SYSTEM_PYTHON, "-c", "import pyatspi"],
                          capture_output=True).returncode == 0


class AccessibleSession(Session):
    """A session with its own D-Bus session bus, on which the accessibility bus starts."""

    def __init__(self, **kwargs):
        self.bus_address = None
        super().__init__(**kwargs)
        bus = subprocess.Popen(["dbus-daemon", "--session", "--nofork", "--print-address"],
                               stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
                               env=self.env(), text=True)
        self.processes.append(bus)
        self.bus_address = bus.stdout.readline().strip()
        bus.stdout.close()

    def env(self):
        env = super().env()
        if self.bus_address:
            env["DBUS_SESSION_BUS_ADDRESS"] = self.bus_address
        env["QT_LINUX_ACCESSIBILITY_ALWAYS_ON"] = "1"
        env["QT_ACCESSIBILITY"] = "1"
        return env

    def listen_for_menu(self):
        """Starts the probe that reads the next menu to open; returns it once it listens."""
        listener = subprocess.Popen([SYSTEM_PYTHON, str(PROBE), "menu"], env=self.env(),
                                    stdout=subprocess.PIPE, text=True)
        self.processes.append(listener)
        listener.stdout.readline()  # {"listening": true}
        return listener

    def menu_items(self, listener):
        """The names of the menu the listener heard open (None if none did)."""
        out, _ = listener.communicate(timeout=60)
        for line in out.splitlines():
            if line.startswith("{") and "menu" in json.loads(line):
                return json.loads(line)["menu"]
        return None

    def probe(self, *args):
        result = subprocess.run([SYSTEM_PYTHON, str(PROBE), *args], env=self.env(),
                                capture_output=True, text=True, timeout=60)
        return [json.loads(line) for line in result.stdout.splitlines() if line.startswith("{")]


@unittest.skipUnless(have_atspi(), "needs at-spi2-core, dbus and python3-pyatspi")
class AccessibilityTreeTest(E2ETestCase):
    """Pins, the history panel and the walkthrough read over AT-SPI."""

    SESSION_ARGS = {"screens": ((1280, 800),), "tray": True}

    def setUp(self):
        self.session = AccessibleSession(**self.SESSION_ARGS)
        self.addCleanup(self.session.close)

    def objects(self, *names):
        """The tree once every name is in it (the bridge registers windows as they map)."""
        def complete():
            nodes = self.session.probe("tree")
            found = {node.get("name") for node in nodes}
            self.last_tree = nodes
            return nodes if all(name in found for name in names) else None
        return wait_for(complete, what=f"accessible objects named {names}")

    def test_history_panel_names_every_control_and_announces_a_copy(self):
        s = self.session
        s.launch()
        measure(s, (200, 300), (440, 300))
        rows = [n for n in wait_for(
            lambda: [n for n in s.probe("tree") if n.get("role") == "list item"] or None,
            what="a history row")]
        row_name = rows[0]["name"]
        self.assertRegex(row_name, r"^240 points, horizontal, \d\d?:\d\d")
        nodes = self.objects("Copy 240pt", "Add note", f"Delete {row_name}", "Settings",
                             "Filter", "Hide measurements on screen", "Clear all measurements",
                             "Close", "Pin 240pt", "Close pin 240pt")
        by_name = {node["name"]: node for node in nodes}
        self.assertEqual(by_name["Copy 240pt"]["role"], "push button")
        self.assertIn("Press", by_name["Copy 240pt"]["actions"])
        self.assertEqual(by_name["Add note"]["role"], "text")
        copies = [node for node in nodes if node["name"] == "Copy 240pt"]
        self.assertEqual(len(copies), 2, "the row's copy and the pin's")
        self.assertTrue({"Start", "Stop", "Cancel"} & set(by_name), "the Start/Stop button")
        unnamed = [node for node in nodes if node["role"] in CONTROLS and not node["name"]]
        self.assertEqual(unnamed, [], "every control has a name")

        # The overlay's pin comes first in the tree, then the panel's row.
        for nth, owner in enumerate(("pin", "row")):
            s.set_clipboard("something else")
            announced = s.probe("press", "Copy 240pt", str(nth))
            self.assertEqual(announced, [{"announced": ["Copied 240pt"]}], owner)
            wait_for(lambda: s.clipboard() == "240pt", what=f"the {owner}'s 240pt copied")

    def test_walkthrough_names_its_pills_steps_and_switches(self):
        s = self.session
        s.launch(seen_onboarding=False)
        nodes = self.objects("Next", "Skip", "Close the walkthrough", "Step 1 of 3",
                             "Step 2 of 3", "Step 3 of 3")
        steps = [node for node in nodes if node["name"].startswith("Step ")]
        self.assertTrue(all(node["role"] == "page tab" for node in steps), steps)
        # The last page holds the switches; its step dot is pressed through its action.
        s.probe("press", "Step 3 of 3")
        nodes = self.objects("Launch at login", "Show in taskbar", "Points (pt)", "Pixels (px)",
                             "Ctrl+Shift", "Back", "Start Measuring")
        switches = [node for node in nodes if node["role"] == "check box"]
        self.assertEqual({node["name"] for node in switches}, {"Launch at login",
                                                               "Show in taskbar"})
        self.assertTrue(any(node["name"].startswith("Pause/resume shortcut ") for node in nodes))
        unnamed = [node for node in nodes if node["role"] in CONTROLS and not node["name"]]
        self.assertEqual(unnamed, [], "every control has a name")


class PanelKeyboardTest(E2ETestCase):
    SESSION_ARGS = {"screens": ((1280, 800),), "tray": True}

    def test_tab_reaches_a_row_copy_once_the_panel_has_the_keyboard_and_return_presses_it(self):
        s = self.session
        s.launch()
        measure(s, (200, 300), (440, 300))
        x, y, width, height = wait_for(lambda: next(
            (g for g in map(s.window_geometry, s.program_windows("Linnaro")) if g[2] > 100),
            None), what="the history panel")
        s.set_clipboard("something else")
        # A click on the card's empty lower part gives the panel the keyboard.
        s.xdotool("mousemove", x + width // 2, y + height - 90, "click", "1")
        wait_for(lambda: s.run("xdotool", "getactivewindow", check=False).stdout.strip()
                 in {str(w) for w in s.program_windows("Linnaro")}, what="the panel active")
        # Start/Stop, filter, eye, gear, trash, close, then the row's copy.
        s.xdotool("key", "--delay", "50", *["Tab"] * 7)
        s.xdotool("key", "Return")
        wait_for(lambda: s.clipboard() == "240pt", what="240pt on the clipboard")
        s.screenshot("history-panel-keyboard-copy")


if __name__ == "__main__":
    unittest.main()
