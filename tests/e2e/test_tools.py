"""The measuring tools on a window of known shapes: Spacing between two blocks, a Box around one,
a Free line along a 3-4-5 triangle's hypotenuse and a Line that snaps to a block's edges from
3 device pixels away. Tools are chosen with their keys while the overlay measures."""

import csv
import io
import subprocess
from pathlib import Path

from harness import (OPENBOX_COMPOSITED, OPENBOX_PLAIN, SCALE2_COMPOSITED, TOOLS, E2ETestCase,
                     on_desktops, wait_for)
from test_measure import measure

# In the program's points; the fixture draws them in device pixels.
BLOCK_A = (200, 200, 200, 150)
BLOCK_B = (520, 200, 160, 150)
TOP_BAR = (0, 0, 1280, 100)
BOTTOM_BAR = (0, 500, 560, 60)
TRIANGLE = ((500, 700), (800, 700), (800, 300))


def show_fixture(session, scale):
    """The fixture window of black shapes on a light screen, drawn at scale device pixels per
    point; returns once it is on screen."""
    args = [str(Path(TOOLS) / "x11-rectangles"), str(1280 * scale), str(800 * scale)]
    for x, y, w, h in (BLOCK_A, BLOCK_B, TOP_BAR, BOTTOM_BAR):
        args += ["rect", f"{x * scale},{y * scale},{w * scale},{h * scale}"]
    args += ["triangle", ",".join(str(v * scale) for point in TRIANGLE for v in point)]
    fixture = subprocess.Popen(args, env=session.env(), stdout=subprocess.PIPE, text=True)
    session.processes.append(fixture)
    ready = fixture.stdout.readline().strip()
    fixture.stdout.close()  # it says nothing more
    if ready != "ready":
        raise AssertionError("the fixture window did not start")


def accent_at(session, point):
    """Whether a fresh screenshot shows the tools' accent (blue well above red) at point: the
    fixture is black and grey, so a mark drawn there shows this way."""
    red, _, blue = session.pixel_rgb(session.screenshot("tools-probe"), *point)
    return blue > red + 40


def history_of(session, count):
    def check():
        history = session.history()
        return history if history is not None and len(history) >= count else None
    return wait_for(check, what=f"{count} measurements")


@on_desktops(OPENBOX_COMPOSITED, OPENBOX_PLAIN, SCALE2_COMPOSITED)
class ToolsTest(E2ETestCase):
    SESSION_ARGS = {"tray": True}

    def press(self, key, setting, value):
        self.session.xdotool("key", key)
        wait_for(lambda: self.session.settings().get(setting) == value, what=f"{setting}={value}")

    def test_spacing_box_free_and_snapping_line(self):
        s = self.session
        d = self.desktop
        pixels = d.scale == 2  # at scale 2 counted in device pixels: every value doubles
        k = d.scale if pixels else 1
        unit = "px" if pixels else "pt"
        show_fixture(s, d.scale)
        s.write_settings({"captureMode": "always", "measureTool": "spacing",
                          "physicalPixels": "true" if pixels else "false"})
        s.launch()
        wait_for(lambda: s.window_ids(name="Linnaro overlay"), what="the overlay")

        # Spacing: between the blocks, under the top bar and over the bottom bar.
        s.xdotool("mousemove", *d.native((460, 300)))
        s.xdotool("click", 1)
        history = history_of(s, 2)
        gaps = {record["axis"]: record for record in history[:2]}
        self.assertEqual(gaps["horizontal"]["value"], 120 * k)
        self.assertEqual(gaps["vertical"]["value"], 400 * k)
        self.assertEqual(gaps["horizontal"]["unit"], unit)
        s.xdotool("mousemove", *d.native((470, 420)))
        wait_for(lambda: accent_at(s, d.native((470, 460))), what="Spacing's line at the pointer")
        s.screenshot(f"tools-spacing-{d.name}")

        # Box: corner to corner of block A.
        self.press("b", "measureTool", "box")
        measure(s, d.native((200, 200)), d.native((400, 350)), chord=None)
        box = history_of(s, 3)[0]
        self.assertEqual((box["value"], box["height"], box["unit"]), (200 * k, 150 * k, unit))
        self.assertNotIn("angle", box)
        s.screenshot(f"tools-box-{d.name}")

        # Free: along the triangle's hypotenuse, up and to the right.
        self.press("f", "measureTool", "free")
        measure(s, d.native(TRIANGLE[0]), d.native(TRIANGLE[2]), chord=None)
        free = history_of(s, 4)[0]
        self.assertEqual((free["value"], free["angle"], free["axis"]), (500 * k, 53.1, "vertical"))
        s.screenshot(f"tools-free-{d.name}")

        # Line with Snap to Edges: from 3 device pixels outside block B to 3 inside its far side.
        self.press("l", "measureTool", "line")
        self.press("e", "snapToEdges", "true")
        start = d.native((520, 335))
        end = d.native((680, 335))
        measure(s, (start[0] - 3, start[1]), (end[0] - 3, end[1]), chord=None)
        line = history_of(s, 5)[0]
        self.assertEqual((line["value"], line["axis"]), (160 * k, "horizontal"))
        s.screenshot(f"tools-line-snap-{d.name}")

        # Every record read back as one clear text: Copy All from the tray.
        s.xdotool("key", "Escape")
        wait_for(lambda: not s.window_ids(name="Linnaro overlay"), what="the overlay to stop")
        s.set_clipboard("")
        s.choose_from_tray("copyAll")
        text = wait_for(lambda: s.clipboard() or None, what="Copy All")
        rows = list(csv.reader(io.StringIO(text), delimiter="\t"))
        header = rows[0]
        by_column = [dict(zip(header, row)) for row in rows[1:6]]
        self.assertEqual((by_column[0]["value"], by_column[0]["axis"]), (str(160 * k), "horizontal"))
        self.assertEqual((by_column[1]["value"], by_column[1]["angle"]), (str(500 * k), "53.1"))
        self.assertEqual((by_column[2]["value"], by_column[2]["height"]), (str(200 * k), str(150 * k)))
