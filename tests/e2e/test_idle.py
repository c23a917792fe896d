"""While nothing happens the program sleeps: it is woken by input, not by a clock."""

import os
import signal
import time
import unittest
from pathlib import Path

from harness import DEADLINE, Session, wait_for

IDLE_SECONDS = 3
SETTLED_SECONDS = 1
POLL_CALLS = ("poll(", "ppoll(")


def poll_times(trace, threads=None):
    """Wall-clock times of the poll calls in an `strace -f -ttt` log, of the given threads or of
    all; a call strace had to split counts once, where it began."""
    times = []
    for line in trace.read_text().splitlines():
        fields = line.split(None, 2)
        if len(fields) < 3 or not fields[2].startswith(POLL_CALLS):
            continue
        if threads is None or int(fields[0]) in threads:
            times.append(float(fields[1]))
    return times


def last_poll(trace, threads):
    times = poll_times(trace, threads)
    return times[-1] if times else 0.0


def polls_between(trace, threads, start, end):
    return sum(1 for t in poll_times(trace, threads) if start <= t <= end)


class IdleTest(unittest.TestCase):
    def idle_polls(self, fixed_poll, walkthrough=False):
        """Poll calls over IDLE_SECONDS of a desktop where nobody touches anything, with the
        overlay running in hold mode on two monitors and a tray, and if asked the walkthrough
        open at its practice pad."""
        session = Session(screens=((1280, 800), (1280, 800)), tray=True,
                          environment={"LINNARO_FIXED_POLL": "1"} if fixed_poll else {})
        self.addCleanup(session.close)
        session.write_settings({"hasSeenOnboarding": "false" if walkthrough else "true",
                                "captureMode": "holdShift"})
        trace = session.home / "poll.trace"
        session.launch(prefix=["strace", "-f", "-ttt", "-e", "trace=poll,ppoll", "-o", str(trace)],
                       seen_onboarding=not walkthrough)
        wait_for(lambda: session.program_windows("Linnaro"), what="the tray icon")
        if walkthrough:
            wait_for(lambda: session.program_windows("Welcome to Linnaro"), what="the walkthrough")
        # Only the program's own threads count (strace also follows what it spawns).
        tracer = session.app.pid
        program = int(Path(f"/proc/{tracer}/task/{tracer}/children").read_text().split()[0])
        threads = {int(tid) for tid in os.listdir(f"/proc/{program}/task")}
        if not fixed_poll:
            # Start-up and the tray's embedding are over once the program has slept a while.
            wait_for(lambda: time.time() - last_poll(trace, threads) > SETTLED_SECONDS,
                     what="the program to fall asleep")
        start = time.time()
        time.sleep(IDLE_SECONDS)  # the measuring window itself, not a wait for something
        end = time.time()
        threads |= {int(tid) for tid in os.listdir(f"/proc/{program}/task")}
        os.kill(program, signal.SIGTERM)
        wait_for(lambda: any(line.startswith(f"{program} ") and "+++" in line
                             for line in trace.read_text().splitlines()),
                 what="the trace to record the program's end")
        return polls_between(trace, threads, start, end)

    def test_nothing_is_polled_while_idle(self):
        fixed = self.idle_polls(fixed_poll=True)
        watched = self.idle_polls(fixed_poll=False)
        print(f"poll calls over {IDLE_SECONDS} idle seconds: fixed poll {fixed}, "
              f"input watch {watched}")
        # The fixed poll wakes about 60 times a second; a loaded machine slows it, never to few.
        self.assertGreater(fixed, 20 * IDLE_SECONDS, "the trace sees the fixed poll")
        self.assertLessEqual(watched, max(IDLE_SECONDS, fixed // 50))

    def test_practice_pad_sleeps_too(self):
        fixed = self.idle_polls(fixed_poll=True, walkthrough=True)
        watched = self.idle_polls(fixed_poll=False, walkthrough=True)
        print(f"with the practice pad on screen: fixed poll {fixed}, input watch {watched}")
        self.assertGreater(fixed, 20 * IDLE_SECONDS, "the trace sees the fixed poll")
        self.assertLessEqual(watched, max(IDLE_SECONDS, fixed // 50))


if __name__ == "__main__":
    unittest.main()
