#!/usr/bin/env python3
"""How soon the real program lets go of the screen's picture once measuring stops.

One Xvfb screen of 3840x2160 (openbox; xcompmgr with --compositor), the program in hold mode with the Spacing
tool. Each round holds the chord until the picture is in the program's memory (the shared
memory segment the X server filled, listed in /proc/sysvipc/shm) and the overlay is on screen,
lets go, and times from the key release until the kernel has freed the segment. Resident memory is read before the first round, while
measuring and after the last round, so a picture that is kept or leaked shows there too.

    bench/picture_memory.py [ROUNDS] [--compositor]   (default 10; needs build/bin/linnaro)"""

import statistics
import sys
import time
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1] / "tests/e2e"))
from harness import Session, wait_for  # noqa: E402

SCREEN = (3840, 2160)
PICTURE_MB = SCREEN[0] * SCREEN[1] * 4 / 2**20
GOAL_MS = 1000
# Start-up and the hint's fade-out settle before the first reading.
SETTLE_SECONDS = 8


def picture_mb(pid):
    """The shared memory segments the program made (the picture the X server filled), in MB:
    listed until both the program and the server have let go and the kernel freed them."""
    rows = Path("/proc/sysvipc/shm").read_text().splitlines()
    header = rows[0].split()
    total = 0
    for row in rows[1:]:
        fields = dict(zip(header, row.split()))
        if fields.get("cpid") == str(pid):
            total += int(fields["size"])
    return total / 2**20


def resident_mb(pid):
    for line in Path(f"/proc/{pid}/status").read_text().splitlines():
        if line.startswith("VmRSS:"):
            return int(line.split()[1]) / 1024
    return 0.0


def one_round(session, pid):
    session.xdotool("keydown", "ctrl+shift")
    try:
        wait_for(lambda: picture_mb(pid) >= PICTURE_MB * 0.99, what="the picture taken")
        # Let go once the overlay is up, as a person who saw it does.
        wait_for(lambda: session.window_ids(name="Linnaro overlay"), what="the overlay")
        measuring = resident_mb(pid)
    finally:
        # Timed from before the release is sent: xdotool's own start-up counts against us.
        released = time.monotonic()
        session.xdotool("keyup", "ctrl+shift")
    wait_for(lambda: picture_mb(pid) == 0, timeout=10, what="the picture freed")
    return (time.monotonic() - released) * 1000, measuring


def main():
    numbers = [arg for arg in sys.argv[1:] if arg.isdigit()]
    rounds = int(numbers[0]) if numbers else 10
    compositor = "--compositor" in sys.argv
    session = Session(screens=(SCREEN,), compositor=compositor)
    try:
        session.write_settings({"hasSeenOnboarding": "true", "captureMode": "holdShift",
                                "measureTool": "spacing"})
        app = session.launch()
        session.xdotool("mousemove", SCREEN[0] // 2, SCREEN[1] // 2)
        time.sleep(SETTLE_SECONDS)  # a quiet spell to read the idle memory in, not a wait
        before = resident_mb(app.pid)
        results = [one_round(session, app.pid) for _ in range(rounds)]
        freed_ms = [ms for ms, _ in results]
        after = resident_mb(app.pid)
    finally:
        session.close()
    worst = max(freed_ms)
    print(f"{rounds} rounds, {SCREEN[0]}x{SCREEN[1]} screen, "
          f"{'xcompmgr' if compositor else 'no compositor'}, picture {PICTURE_MB:.1f} MB")
    print("key release to picture freed, each round, ms  " + " ".join(f"{ms:.0f}" for ms in freed_ms))
    print(f"key release to picture freed, median ms       {statistics.median(freed_ms):10.1f}")
    print(f"key release to picture freed, worst ms        {worst:10.1f}")
    print(f"worst as a share of the {GOAL_MS} ms goal            {worst / GOAL_MS:10.3f}")
    print(f"resident memory idle before, MB               {before:10.1f}")
    print(f"resident memory while measuring (last), MB    {results[-1][1]:10.1f}")
    print(f"resident memory idle after, MB                {after:10.1f}")
    print(f"after / before                                {after / before:10.3f}")


if __name__ == "__main__":
    main()
