#!/usr/bin/env python3
"""Idle cost and chord latency of the running program, for the input watch (the normal build)
and for the fixed 60 Hz poll (LINNARO_FIXED_POLL=1, a diagnostic), side by side.

Each design runs under its own Xvfb with two 1920x1080 monitors, openbox, xcompmgr, trayer and
1,000 saved measurements, the overlay active in hold mode and nothing held. Over one window of
wall time, and at the same time, it measures Linnaro and a bare C program that only asks X for
the pointer 60 times a second (IdlePollBaseline): share of one core (CPU time from
/proc/<pid>/task/*/schedstat, summed per thread id so threads that end inside the window still
count), wake-ups per second (context switches of every thread, summed the same way), and
Linnaro's resident memory. Then it presses the chord with xdotool again and again and times,
from the key press to the overlay window being mapped, as an X client sees both
(OverlayMapWatch).

    bench/idle_cost.py [SECONDS] [PRESSES]   (default 20 and 20; needs build/bin/linnaro)"""

import json
import os
import select
import statistics
import subprocess
import sys
import time
import uuid
from datetime import datetime, timedelta, timezone
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1] / "tests/e2e"))
from harness import LINNARO, Session, wait_for  # noqa: E402

BIN = Path(LINNARO).parent
MONITORS = ((1920, 1080), (1920, 1080))
SAVED = 1000
# Longer than the program's quiet spell after input, so every press finds it asleep.
REST_BEFORE_PRESS = 0.5
# Start-up, and the overlay's hint, which fades away 6 s after the start: work, not idling.
SETTLE_SECONDS = 8


def tasks(pid):
    return list(Path(f"/proc/{pid}/task").iterdir())


def thread_counters(pid):
    """CPU nanoseconds and context switches of each live thread, by thread id."""
    counters = {}
    for task in tasks(pid):
        try:
            cpu = int((task / "schedstat").read_text().split()[0])
            switches = 0
            for line in (task / "status").read_text().splitlines():
                if line.startswith(("voluntary_ctxt_switches", "nonvoluntary_ctxt_switches")):
                    switches += int(line.split()[1])
        except (FileNotFoundError, ProcessLookupError):
            continue  # ended while being read
        counters[task.name] = (cpu, switches)
    return counters


class ThreadTotals:
    """CPU time and context switches of a process over a window, summed per thread id: a thread
    that ends inside the window keeps what it had spent at the last sample, and one that starts
    counts from zero (a process-wide difference of live threads would drop the first and could
    even turn negative)."""

    def __init__(self, pid):
        self.pid = pid
        self.first = thread_counters(pid)
        self.last = dict(self.first)

    def sample(self):
        self.last.update(thread_counters(self.pid))

    def totals(self):
        cpu = sum(c - self.first.get(t, (0, 0))[0] for t, (c, _) in self.last.items())
        switches = sum(s - self.first.get(t, (0, 0))[1] for t, (_, s) in self.last.items())
        return cpu, switches


def resident_mb(pid):
    for line in Path(f"/proc/{pid}/status").read_text().splitlines():
        if line.startswith("VmRSS:"):
            return int(line.split()[1]) / 1024
    return 0.0


def saved_measurements(count):
    now = datetime.now(timezone.utc).replace(microsecond=0)
    return [{"id": str(uuid.uuid4()).upper(),
             "date": (now - timedelta(minutes=7 * i)).isoformat().replace("+00:00", "Z"),
             "axis": "horizontal" if i % 3 else "vertical",
             "value": 40 + (i * 37) % 900,
             "note": f"item {i}" if i % 4 == 0 else ""} for i in range(count)]


# Sampled this often, so a thread that ends inside the window loses at most this much of its time.
SAMPLE_SECONDS = 0.25


def measure_idle(pids, seconds):
    """Share of one core and wake-ups per second of each process over the same window."""
    totals = {pid: ThreadTotals(pid) for pid in pids}
    start = time.monotonic()
    while time.monotonic() - start < seconds:  # the measuring window itself
        time.sleep(min(SAMPLE_SECONDS, max(0.0, seconds - (time.monotonic() - start))))
        for total in totals.values():
            total.sample()
    elapsed = time.monotonic() - start
    result = {}
    for pid, total in totals.items():
        cpu, switches = total.totals()
        result[pid] = (cpu / 1e9 / elapsed * 100, switches / elapsed)
    return result


def read_line(process, timeout=10.0):
    ready, _, _ = select.select([process.stdout], [], [], timeout)
    if not ready:
        raise AssertionError("OverlayMapWatch said nothing")
    return process.stdout.readline().strip()


def chord_latencies(session, presses):
    watcher = subprocess.Popen([str(BIN / "OverlayMapWatch")], env=session.env(),
                               stdout=subprocess.PIPE, text=True)
    try:
        ready = read_line(watcher)
        if ready == "ready 0":
            raise AssertionError("no overlay window found")
        latencies = []
        for _ in range(presses):
            time.sleep(REST_BEFORE_PRESS)
            session.xdotool("keydown", "ctrl+shift")
            line = read_line(watcher)
            session.xdotool("keyup", "ctrl+shift")
            if line.startswith("mapped "):
                latencies.append(float(line.split()[1]))
                read_line(watcher)  # unmapped, after the keys came up
        return latencies
    finally:
        watcher.terminate()
        watcher.wait()


def run_design(fixed_poll, seconds, presses):
    session = Session(screens=MONITORS, tray=True,
                      environment={"LINNARO_FIXED_POLL": "1"} if fixed_poll else {})
    try:
        session.write_settings({"hasSeenOnboarding": "true", "captureMode": "holdShift"})
        session.history_path().parent.mkdir(parents=True, exist_ok=True)
        session.history_path().write_text(json.dumps(saved_measurements(SAVED), indent=2))
        app = session.launch()
        wait_for(lambda: session.program_windows("Linnaro"), what="the tray icon")
        session.xdotool("mousemove", 640, 400)
        baseline = subprocess.Popen([str(BIN / "IdlePollBaseline")], env=session.env())
        try:
            measure_idle([app.pid], SETTLE_SECONDS)
            idle = measure_idle([app.pid, baseline.pid], seconds)
        finally:
            baseline.terminate()
            baseline.wait()
        rss = resident_mb(app.pid)
        latencies = chord_latencies(session, presses)
        return {"share": idle[app.pid][0], "wakeups": idle[app.pid][1],
                "bare": idle[baseline.pid][0], "bare_wakeups": idle[baseline.pid][1],
                "rss": rss, "latency": statistics.median(latencies) if latencies else float("nan"),
                "latency_max": max(latencies) if latencies else float("nan"),
                "presses": len(latencies)}
    finally:
        session.close()


def main():
    seconds = float(sys.argv[1]) if len(sys.argv) > 1 else 20.0
    presses = int(sys.argv[2]) if len(sys.argv) > 2 else 20
    watch = run_design(False, seconds, presses)
    fixed = run_design(True, seconds, presses)

    def row(label, key, fmt):
        print(f"{label:<44}{format(watch[key], fmt):>14}{format(fixed[key], fmt):>14}")

    print(f"idle over {seconds:.0f} s, hold mode, {len(MONITORS)} monitors, tray, {SAVED} saved "
          f"measurements; chord pressed {presses} times")
    print(f"{'':<44}{'input watch':>14}{'fixed poll':>14}")
    row("linnaro idle, % of one core", "share", ".3f")
    row("bare C xcb_query_pointer 60 Hz, % of a core", "bare", ".3f")
    for design in (watch, fixed):
        design["ratio"] = design["share"] / design["bare"] if design["bare"] else float("nan")
    row("ratio linnaro / bare poll", "ratio", ".3f")
    row("linnaro wake-ups per idle second", "wakeups", ".2f")
    row("bare poll wake-ups per second", "bare_wakeups", ".2f")
    row("linnaro resident memory, MB", "rss", ".1f")
    row("chord to overlay mapped, median ms", "latency", ".2f")
    row("chord to overlay mapped, worst ms", "latency_max", ".2f")
    print(f"latency ratio input watch / fixed poll: {watch['latency'] / fixed['latency']:.2f}")
    print("aims: idle <= 0.05% and <= 0.1x the bare poll, <= 1 wake-up per second, "
          "<= 40 MB, latency ratio <= 1.1")


if __name__ == "__main__":
    main()
