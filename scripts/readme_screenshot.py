#!/usr/bin/env python3
"""Makes docs/screenshot.png: a measurement on screen with its pin and the history panel, taken
from the real program under Xvfb with a compositor and a window manager.

    scripts/readme_screenshot.py   (needs build/bin/linnaro and the test packages)"""

import shutil
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parents[1]
sys.path.insert(0, str(ROOT / "tests/e2e"))
from harness import Session, wait_for  # noqa: E402
from test_measure import measure  # noqa: E402


def main():
    session = Session(screens=((1280, 800),))
    try:
        session.run("xsetroot", "-solid", "#3b4252", check=False)
        session.launch()
        measure(session, (260, 520), (620, 520))
        measure(session, (700, 300), (700, 640))
        wait_for(lambda: session.history() and len(session.history()) == 2, what="two measurements")
        # A live drag in progress, held while the picture is taken.
        session.xdotool("mousemove", 180, 200)
        session.xdotool("keydown", "ctrl+shift")
        wait_for(lambda: session.window_ids(name="Linnaro overlay"), what="overlay")
        session.xdotool("mousedown", 1)
        for x in range(190, 470, 40):
            session.xdotool("mousemove", x, 200)
        shot = session.screenshot("readme")
        session.xdotool("mouseup", 1)
        session.xdotool("keyup", "ctrl+shift")
        target = ROOT / "docs/screenshot.png"
        target.parent.mkdir(exist_ok=True)
        shutil.copy(shot, target)
        print(target)
    finally:
        session.close()


if __name__ == "__main__":
    main()
