"""Finding and taking out what was measured: typing into the history panel filters its rows,
Copy All puts the rows shown on the clipboard, Export History… writes the history through the
real save dialog."""

import csv
import io
import json
import unittest
import uuid
from datetime import datetime, timezone

from harness import GEAR_KEYS, I3_PLAIN, OPENBOX_PLAIN, E2ETestCase, menu_steps, on_desktops, wait_for
from test_measure import measure

# Enabled items of the tray menu in order, as far as these tests go.
PANEL = (456, 496)
MARGIN = 28
# The gear's middle (from the panel's corner), with the trash button beside it.
GEAR = (MARGIN + 314, MARGIN + 24)
# A point of the card below the rows, where nothing takes the press (from the panel's corner).
CARD_BACKGROUND = (MARGIN + 200, MARGIN + 400)

RECORDS = [
    {"value": 240, "unit": "pt", "axis": "horizontal", "note": "Gap left", "date": "2026-12-16T09:20:05Z"},
    {"value": 120, "unit": "px", "axis": "vertical", "note": "", "date": "2026-12-16T09:10:00Z"},
    {"value": 24, "axis": "horizontal", "note": "says \"hi\", twice\non two lines", "date": "2026-12-15T17:00:30Z"},
]
HEADER = ["date", "axis", "value", "unit", "length", "length unit", "note", "height",
          "height length", "angle"]


def history_records():
    return [dict(record, id=str(uuid.uuid4()).upper()) for record in RECORDS]


def tsv_rows(text):
    return [line.split("\t") for line in text.split("\n") if line]


class SearchExportTest(E2ETestCase):
    SESSION_ARGS = {"tray": True}

    def setUp(self):
        super().setUp()
        s = self.session
        s.history_path().parent.mkdir(parents=True, exist_ok=True)
        s.history_path().write_text(json.dumps(history_records(), indent=4))
        s.launch()

    # --- helpers ------------------------------------------------------------------------------
    def menu_window(self):
        """The tray menu while it is open (the history panel has a menu's size too)."""
        s = self.session
        panel = self.panel()
        for window in s.window_ids(class_name="linnaro"):
            x, y, width, height = s.window_geometry(window)
            if 150 < width < 600 and height > 300 and (not panel or window != panel[0]):
                return window
        return None

    def choose(self, item):
        self.session.choose_from_tray(item)

    def panel(self):
        s = self.session
        for window in s.program_windows("Linnaro"):
            geometry = s.window_geometry(window)
            if geometry[2:] == PANEL:
                return window, geometry
        return None

    def focus_panel(self):
        """Clicks the card once where no control is; the panel then has the keyboard."""
        s = self.session
        window, (x, y, _, _) = wait_for(self.panel, what="the history panel")
        s.click((x + CARD_BACKGROUND[0], y + CARD_BACKGROUND[1]))
        wait_for(lambda: s.focused_window() == str(window), what="the panel to take the keyboard")

    def screenshot(self, name):
        """Named after the desktop too, when the test runs on more than one."""
        return self.session.screenshot(f"{name}-{self.desktop.name}" if self.desktop else name)

    def copy_all(self):
        s = self.session
        s.set_clipboard("something else")
        self.choose("copyAll")
        return tsv_rows(wait_for(lambda: s.clipboard() if s.clipboard() != "something else" else None,
                                 what="Copy All on the clipboard"))

    # --- tests --------------------------------------------------------------------------------
    def test_typing_filters_the_rows_and_esc_shows_them_all_again(self):
        s = self.session
        self.choose("history")
        self.focus_panel()
        self.screenshot("search-before-typing")

        s.xdotool("type", "--delay", "80", "24")
        shot = self.screenshot("search-typed-24")
        rows = self.copy_all()
        self.assertEqual(rows[0], HEADER)
        self.assertEqual([row[2:4] for row in rows[1:]], [["240", "pt"], ["24", "pt"]])

        self.focus_panel()
        s.xdotool("type", "--delay", "80", "X")  # 24x: nothing matches
        self.screenshot("search-no-matches")
        self.assertEqual(self.copy_all(), [HEADER])

        self.focus_panel()
        s.xdotool("key", "Escape")
        self.screenshot("search-cleared")
        rows = self.copy_all()
        self.assertEqual([row[2] for row in rows[1:]], ["240", "120", "24"])
        # Notes flatten to one line of cells; an absent unit reads pt.
        self.assertEqual(rows[3][3], "pt")
        self.assertEqual(rows[3][6], "says \"hi\", twice on two lines")
        self.assertTrue(shot.exists())

        # Ctrl+F opens an empty filter; what is typed next goes into it.
        self.focus_panel()
        s.xdotool("key", "ctrl+f")
        s.xdotool("type", "--delay", "80", "GAP")
        self.screenshot("search-ctrl-f-gap")
        rows = self.copy_all()
        self.assertEqual([row[6] for row in rows[1:]], ["Gap left"])

    def test_copy_all_with_the_panel_closed_takes_everything(self):
        rows = self.copy_all()
        self.assertEqual(rows[0], HEADER)
        self.assertEqual(len(rows), 4)
        for row, record in zip(rows[1:], RECORDS):
            self.assertEqual(datetime.fromisoformat(row[0]).astimezone(timezone.utc),
                             datetime.fromisoformat(record["date"].replace("Z", "+00:00")))
            self.assertEqual(row[1:4], [record["axis"], str(record["value"]), record.get("unit", "pt")])

    def test_gear_menu_copies_the_rows_shown(self):
        s = self.session
        self.choose("history")
        self.focus_panel()
        s.xdotool("type", "--delay", "80", "px")
        _, (x, y, _, _) = self.panel()
        s.set_clipboard("something else")
        s.click((x + GEAR[0], y + GEAR[1]))
        wait_for(self.menu_window, what="the gear menu")
        self.screenshot("search-gear-menu")
        s.xdotool("key", *menu_steps(GEAR_KEYS, "copyAll"), "Return")
        text = wait_for(lambda: s.clipboard() if s.clipboard() != "something else" else None,
                        what="Copy All on the clipboard")
        self.assertEqual([row[2:4] for row in tsv_rows(text)[1:]], [["120", "px"]])

    def export_through_the_dialog(self, path):
        s = self.session
        self.choose("export")
        dialog = wait_for(lambda: s.window_ids(name="Export History"), what="the save dialog")[0]
        s.screenshot("export-dialog")
        wait_for(lambda: s.run("xdotool", "getwindowfocus").stdout.strip() == str(dialog),
                 what="the dialog to take the keyboard")
        # The file name field has the keyboard, the suggested name selected.
        s.xdotool("key", "ctrl+a")
        s.xdotool("type", "--delay", "20", str(path))
        s.xdotool("key", "Return")
        wait_for(lambda: not s.window_ids(name="Export History"), what="the dialog to close")
        return wait_for(lambda: path.read_bytes() if path.exists() else None, what=f"{path.name}")

    def test_export_writes_json_equal_to_the_history_file_and_csv_rows_equal_to_its_records(self):
        s = self.session
        # One measurement, so the history file on disk is the program's own writing.
        measure(s, (300, 300), (540, 300))
        wait_for(lambda: len(s.history() or []) == len(RECORDS) + 1, what="the measurement saved")
        exported = self.export_through_the_dialog(s.home / "exported.json")
        self.assertEqual(exported, s.history_path().read_bytes())

        exported = self.export_through_the_dialog(s.home / "exported.csv")
        self.assertIn(b"\r\n", exported)
        rows = list(csv.reader(io.StringIO(exported.decode("utf-8"), newline="")))
        self.assertEqual(rows[0], HEADER)
        history = json.loads(s.history_path().read_text())
        self.assertEqual(len(rows), len(history) + 1)
        for row, record in zip(rows[1:], history):
            self.assertEqual(datetime.fromisoformat(row[0]).astimezone(timezone.utc),
                             datetime.fromisoformat(record["date"].replace("Z", "+00:00")))
            # A line has no height, height length or angle.
            self.assertEqual(row[1:], [record["axis"], str(record["value"]), record.get("unit", "pt"),
                                       "", "", record["note"], "", "", ""])



# The filter line's look depends on the compositor, and the keyboard's way to the panel on the
# window manager: the filter on a desktop without a compositor, and under i3, too.
@on_desktops(OPENBOX_PLAIN, I3_PLAIN)
class FilterOnOtherDesktops(SearchExportTest):
    def test_copy_all_with_the_panel_closed_takes_everything(self):
        pass  # desktop-independent: run once, above

    def test_export_writes_json_equal_to_the_history_file_and_csv_rows_equal_to_its_records(self):
        pass  # desktop-independent: run once, above

    def test_gear_menu_copies_the_rows_shown(self):
        pass  # desktop-independent: run once, above


if __name__ == "__main__":
    unittest.main()
