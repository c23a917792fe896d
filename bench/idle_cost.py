#!/usr/bin/env python3
"""Idle cost of the running program: Linnaro under Xvfb with a compositor and a window manager,
overlay active in hold mode (polling at 60 Hz, nothing held), CPU time read from /proc over a
window of wall time. Prints the share of one core, and the same for a bare program that only
polls the pointer at 60 Hz (IdlePollBaseline), measured in the same run, with their ratio.

    bench/idle_cost.py [SECONDS]   (default 20; needs build/bin/linnaro)"""

import os
import subprocess
import sys
import time
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1] / "tests/e2e"))
from harness import Session  # noqa: E402

TICKS = os.sysconf("SC_CLK_TCK")


def cpu_seconds(pid):
    fields = Path(f"/proc/{pid}/stat").read_text().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / TICKS  # utime + stime


def share_of_core(pid, seconds):
    start_cpu, start = cpu_seconds(pid), time.monotonic()
    time.sleep(seconds)  # this is the measuring window itself, not a wait for a condition
    return (cpu_seconds(pid) - start_cpu) / (time.monotonic() - start) * 100


def main():
    seconds = float(sys.argv[1]) if len(sys.argv) > 1 else 20.0
    session = Session()
    try:
        session.write_settings({"hasSeenOnboarding": "true", "captureMode": "holdShift"})
        app = session.launch()
        session.xdotool("mousemove", 640, 400)
        share_of_core(app.pid, 2)  # let start-up settle
        program = share_of_core(app.pid, seconds)
        baseline_bin = Path(app.args[0]).parent / "IdlePollBaseline"
        baseline = subprocess.Popen([str(baseline_bin)], env=session.env())
        try:
            share_of_core(baseline.pid, 2)
            bare = share_of_core(baseline.pid, seconds)
        finally:
            baseline.terminate()
            baseline.wait()
        print(f"linnaro idle, overlay active in hold mode: {program:.2f}% of one core over {seconds:.0f} s")
        print(f"bare 60 Hz pointer poll:                   {bare:.2f}% of one core")
        print(f"ratio: {program / bare:.2f}   (aim: linnaro under 0.5% of one core)")
    finally:
        session.close()


if __name__ == "__main__":
    main()
