"""A history of a million measurements: the program measures at once while it reads them, and
quitting keeps them all with the new one in front."""

import json
import uuid

from harness import E2ETestCase
from test_measure import measure

COUNT = 1_000_000
# Reading, then writing, a million records on a busy machine.
LONG_DEADLINE = 240


def history_text(count):
    """count records, newest first, as the program writes them (the same few values repeat: the
    file's size is what matters here)."""
    record = ('    {{\n        "axis": "horizontal",\n        "date": "2024-05-0{day}T10:00:00Z",'
              '\n        "id": "{id}",\n        "note": "",\n        "unit": "pt",\n'
              '        "value": {value}\n    }}')
    return "[\n" + ",\n".join(
        record.format(day=1 + i % 9, id=str(uuid.uuid4()).upper(), value=10 + i % 500)
        for i in range(count)) + "\n]\n"


class LongHistoryTest(E2ETestCase):
    def test_a_measurement_taken_while_a_million_records_load_is_kept(self):
        s = self.session
        s.history_path().parent.mkdir(parents=True, exist_ok=True)
        s.history_path().write_text(history_text(COUNT))
        written = s.history_path().stat().st_mtime_ns
        s.launch()

        # The history panel opens after a measurement, over the pin; the file is written once
        # the records are loaded.
        measure(s, (300, 400), (540, 400),
                held_until=(lambda: [w for w in s.program_windows("Linnaro")
                                     if s.window_geometry(w)[2] > 100], "the history panel"))
        s.screenshot("long-history-measured")

        s.app.terminate()  # quitting waits for the load and for the save
        s.app.wait(timeout=LONG_DEADLINE)
        self.assertNotEqual(s.history_path().stat().st_mtime_ns, written)
        history = json.loads(s.history_path().read_text())
        self.assertEqual(len(history), COUNT + 1)
        self.assertEqual(history[0]["value"], 240)
        self.assertEqual(history[0]["axis"], "horizontal")
        self.assertEqual(history[1]["value"], 10)
        self.assertEqual(history[-1]["value"], 10 + (COUNT - 1) % 500)
