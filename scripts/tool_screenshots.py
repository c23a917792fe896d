#!/usr/bin/env python3
"""The README's pictures of the measuring tools, taken from the real program under Xvfb on the
fixture window of the tools' end-to-end test (openbox, xcompmgr, a tray, one 1280x800 screen).

Each tool gets a fresh session in hold mode with that tool chosen: the chord is held, the pointer
hovers (Spacing) or drags and stays pressed (Line with Snap to Edges, Box, Free), and the screen
is taken once the tool's line shows in it; then everything is let go.

    scripts/tool_screenshots.py [FOLDER]   (default docs/tools; needs build/bin/linnaro and the
                                           test packages)"""

import subprocess
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parents[1]
sys.path.insert(0, str(ROOT / "tests/e2e"))
from harness import Session, wait_for  # noqa: E402
from test_tools import accent_at, show_fixture  # noqa: E402

OVERLAY = "Linnaro overlay"
# tool, settings, pointer path (pressed from the second point on), a point on the drawn line,
# and the part of the screen shown (x, y, width, height).
SHOTS = [
    ("spacing", {"measureTool": "spacing"}, [(470, 280)], (430, 280), (150, 96, 700, 424)),
    ("box", {"measureTool": "box"}, [(200, 200), (400, 350)], (300, 200), (120, 120, 440, 330)),
    ("free", {"measureTool": "free"}, [(500, 700), (800, 300)], (650, 500), (420, 240, 580, 520)),
    # Pressed 3 points left of the block's left edge and let go 3 left of its right edge: the
    # ends land on both edges.
    ("line-snap", {"measureTool": "line", "snapToEdges": "true"}, [(517, 275), (677, 275)],
     (600, 275), (440, 150, 370, 260)),
]


def take(name, settings, path, probe, crop, folder):
    # With a tray the history panel does not open at launch to stand in for it.
    session = Session(compositor=True, tray=True)
    try:
        show_fixture(session, 1)
        session.write_settings({"hasSeenOnboarding": "true", "captureMode": "holdShift",
                                **settings})
        session.launch()
        session.xdotool("mousemove", *path[0])
        session.xdotool("keydown", "ctrl+shift")
        try:
            wait_for(lambda: session.window_ids(name=OVERLAY), what="the overlay")
            if len(path) > 1:
                session.xdotool("mousedown", 1)
                start, end = path[0], path[-1]
                steps = 8
                for step in range(1, steps + 1):
                    session.xdotool("mousemove", start[0] + (end[0] - start[0]) * step // steps,
                                    start[1] + (end[1] - start[1]) * step // steps)
            wait_for(lambda: accent_at(session, probe), what=f"the {name} marks")
            shot = session.screenshot(f"tool-{name}")
            x, y, width, height = crop
            target = folder / f"{name}.png"
            subprocess.run(["convert", str(shot), "-crop", f"{width}x{height}+{x}+{y}", "+repage",
                            str(target)], check=True)
            print(target)
        finally:
            if len(path) > 1:
                session.xdotool("mouseup", 1)
            session.xdotool("keyup", "ctrl+shift")
    finally:
        session.close()


def main():
    folder = Path(sys.argv[1]) if len(sys.argv) > 1 else ROOT / "docs/tools"
    folder.mkdir(parents=True, exist_ok=True)
    for shot in SHOTS:
        take(*shot, folder)


if __name__ == "__main__":
    main()
