#!/usr/bin/env python3
"""Launch cost of the real program at 0, 100,000 and 1,000,000 saved measurements, as ratios to
the empty launch measured in the same run.

Each size runs under its own Xvfb (one 1280x800 screen, openbox, xcompmgr, trayer). Timed from
starting the process: the tray icon embedded, and the overlay mapped for the chord pressed as
soon as the icon is there (the hot key and the overlay ready). Then one measurement is dragged
while the history may still be loading, and the run waits until the file holds every record
plus that one. Reported besides: resident memory at the end with the history panel open (it
opens after the measurement), its peak, and bytes per record over the empty launch.

    bench/launch_cost.py [SIZES...]   (default 0 100000 1000000; needs build/bin/linnaro)"""

import sys
import time
import uuid
from datetime import datetime, timedelta, timezone
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1] / "tests/e2e"))
from harness import Session, wait_for  # noqa: E402
from test_measure import measure  # noqa: E402

SCREEN = (1280, 800)
OVERLAY = "Linnaro overlay"
# Loading and saving a million records on a busy machine.
LONG_DEADLINE = 300


def history_text(count):
    """count records, newest first, in the file's own layout."""
    now = datetime.now(timezone.utc).replace(microsecond=0)
    records = []
    for i in range(count):
        date = (now - timedelta(minutes=7 * i)).strftime("%Y-%m-%dT%H:%M:%SZ")
        note = f"item {i}" if i % 4 == 0 else ""
        axis = "horizontal" if i % 3 else "vertical"
        records.append(
            f'    {{\n        "axis": "{axis}",\n        "date": "{date}",\n'
            f'        "id": "{str(uuid.uuid4()).upper()}",\n        "note": "{note}",\n'
            f'        "unit": "pt",\n        "value": {40 + (i * 37) % 900}\n    }}')
    return "[\n" + ",\n".join(records) + ("\n]\n" if records else "]\n")


def memory_mb(pid, key):
    for line in Path(f"/proc/{pid}/status").read_text().splitlines():
        if line.startswith(key + ":"):
            return int(line.split()[1]) / 1024
    return 0.0


def file_count(session):
    """Records in the history file, counted without parsing a million of them."""
    try:
        return session.history_path().read_text().count('"id":')
    except OSError:
        return -1


def run(count):
    session = Session(screens=(SCREEN,), tray=True)
    try:
        session.write_settings({"hasSeenOnboarding": "true", "captureMode": "holdShift"})
        session.history_path().parent.mkdir(parents=True, exist_ok=True)
        session.history_path().write_text(history_text(count))
        start = time.monotonic()
        app = session.launch()
        wait_for(session.tray_icon_center, what="the tray icon")
        tray = time.monotonic() - start
        session.xdotool("mousemove", 300, 400)
        session.xdotool("keydown", "ctrl+shift")
        try:
            wait_for(lambda: session.window_ids(name=OVERLAY), what="the overlay")
            overlay = time.monotonic() - start
        finally:
            session.xdotool("keyup", "ctrl+shift")
        measure_while_loading(session)
        wait_for(lambda: file_count(session) == count + 1, timeout=LONG_DEADLINE,
                 what=f"{count + 1} records in the file")
        saved = time.monotonic() - start
        return {"tray": tray, "overlay": overlay, "saved": saved,
                "rss": memory_mb(app.pid, "VmRSS"), "peak": memory_mb(app.pid, "VmHWM")}
    finally:
        session.close()


def measure_while_loading(session):
    """measure(), without waiting for the file: it is written once loaded."""
    measure(session, (300, 400), (540, 400),
            held_until=(lambda: session.window_ids(name=OVERLAY), "the pin"))


def main():
    sizes = [int(arg) for arg in sys.argv[1:]] or [0, 100000, 1000000]
    if 0 not in sizes:
        sizes.insert(0, 0)
    results = {count: run(count) for count in sizes}
    empty = results[0]
    print(f"{'records':>9} {'tray s':>8} {'ratio':>6} {'overlay s':>10} {'ratio':>6} "
          f"{'all saved s':>12} {'RSS MB':>7} {'peak MB':>8} {'B/record':>9}")
    for count, r in results.items():
        per_record = (r["rss"] - empty["rss"]) * 1024 * 1024 / count if count else 0
        print(f"{count:>9} {r['tray']:>8.3f} {r['tray'] / empty['tray']:>6.2f} "
              f"{r['overlay']:>10.3f} {r['overlay'] / empty['overlay']:>6.2f} "
              f"{r['saved']:>12.2f} {r['rss']:>7.1f} {r['peak']:>8.1f} {per_record:>9.0f}")
    print("aims: tray and overlay ratios <= 1.5; <= 60 MB at 100,000 with the panel open; "
          "<= 200 bytes per record at 1,000,000")


if __name__ == "__main__":
    main()
