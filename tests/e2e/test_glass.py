"""The panels' glass on each desktop: where the desktop announces a blur behind windows, each
panel asks for it over exactly its card; everywhere else the card is a solid surface, so text
behind it (another panel, a page of text) never reads through."""

import statistics
import subprocess
import unittest

from harness import (E2ETestCase, OPENBOX_COMPOSITED, OPENBOX_PLAIN, I3_COMPOSITED,
                     SCALE2_COMPOSITED, on_desktops, wait_for)
from test_panels import MARGIN, history_panel, show_history, walkthrough

BLUR_REGION = "_KDE_NET_WM_BLUR_BEHIND_REGION"
# A page of text in the colours of a document, filling the screen behind the panels.
TEXT_LINE = "Linnaro 105.3mm Copy  Hold & drag  1 / 3  How to Use  240pt  Gap left  " * 3


def announce_blur(session):
    """What a blurring compositor (KWin) does: a property of that name on the root window."""
    session.run("xprop", "-root", "-f", BLUR_REGION, "32c", "-set", BLUR_REGION, "0")


def blur_region(session, window):
    """The rectangles (x, y, width, height) the window asks to be blurred behind, or None."""
    out = session.run("xprop", "-id", str(window), BLUR_REGION, check=False).stdout
    if "=" not in out:
        return None
    values = [int(v) for v in out.split("=", 1)[1].replace(",", " ").split()]
    return [tuple(values[i:i + 4]) for i in range(0, len(values) - 3, 4)]


def bounds(rectangles):
    left = min(x for x, _, _, _ in rectangles)
    top = min(y for _, y, _, _ in rectangles)
    right = max(x + w for x, _, w, _ in rectangles)
    bottom = max(y + h for _, y, _, h in rectangles)
    return left, top, right - left, bottom - top


def history_window(session):
    for window in session.program_windows("Linnaro"):
        if session.window_geometry(window)[2] > 100:
            return window
    return None


@on_desktops(OPENBOX_COMPOSITED, SCALE2_COMPOSITED)
class BlurBehindTheCard(E2ETestCase):
    def test_the_blur_region_is_the_card_where_the_desktop_announces_blur(self):
        s = self.session
        announce_blur(s)
        s.launch()
        show_history(s)
        window = wait_for(lambda: history_window(s), what="the history panel's window")
        region = wait_for(lambda: blur_region(s, window), what="the blur region")
        _, _, width, height = s.window_geometry(window)
        margin = self.desktop.native((MARGIN, MARGIN))[0]
        self.assertEqual(bounds(region), (margin, margin, width - 2 * margin, height - 2 * margin))
        # The rounded corners are cut off, the rest is covered once: the area lies between the
        # card's rectangle and that rectangle less four corner squares.
        area = sum(w * h for _, _, w, h in region)
        card = (width - 2 * margin) * (height - 2 * margin)
        self.assertLess(area, card)
        self.assertGreater(area, card - 4 * (16 * self.desktop.scale) ** 2)

    def test_no_blur_is_asked_for_where_none_is_announced(self):
        s = self.session
        s.launch()
        show_history(s)
        window = wait_for(lambda: history_window(s), what="the history panel's window")
        s.screenshot(f"glass-no-blur-announced-{self.desktop.name}")
        self.assertIsNone(blur_region(s, window))


@on_desktops(OPENBOX_COMPOSITED, OPENBOX_PLAIN, I3_COMPOSITED, SCALE2_COMPOSITED)
class SolidCardOverText(E2ETestCase):
    def test_text_behind_the_walkthrough_does_not_read_through_it(self):
        s = self.session
        s.launch(seen_onboarding=False)
        card = wait_for(lambda: walkthrough(s), what="the walkthrough")
        # The walkthrough alone over the empty desktop, once it has faded in: two screenshots
        # in a row agree on a line across its card.
        name = f"glass-walkthrough-alone-{self.desktop.name}"
        line = (card[0], card[1] + card[3] // 2, card[2], 1)
        seen = []

        def faded_in():
            shot = s.screenshot(name)
            seen.append(s.pixels_rgb(shot, *line))
            return shot if len(seen) > 1 and seen[-1] == seen[-2] else None
        plain = wait_for(faded_in, what="the walkthrough shown in full")
        # Then a page of dark text on white and the history panel beneath it.
        page = subprocess.Popen(
            ["xmessage", "-geometry", "2560x1600+0+0", "-bg", "white", "-fg", "black",
             "\n".join([TEXT_LINE] * 60)], env=s.env(), stdout=subprocess.DEVNULL,
            stderr=subprocess.DEVNULL)
        s.processes.append(page)
        wait_for(lambda: s.window_ids(name="xmessage"), what="the page of text")
        show_history(s)
        # Put the history panel half under the walkthrough, as a user's drag would.
        window = wait_for(lambda: history_window(s), what="the history panel's window")
        target = (card[0] + card[2] // 2, card[1] + card[3] // 4)
        s.xdotool("windowmove", str(window), *map(str, target))
        panel = wait_for(lambda: (lambda g: g if g[:2] == target else None)(
            s.window_geometry(window)), what="the history panel under the walkthrough")
        busy = s.screenshot(f"glass-walkthrough-over-text-and-history-{self.desktop.name}")
        # Where the walkthrough's card covers the history panel: inside both cards, clear of
        # their borders.
        inset = self.desktop.native((MARGIN + 12, 0))[0]
        left = max(card[0], panel[0]) + inset
        top = max(card[1], panel[1]) + inset
        right = min(card[0] + card[2], panel[0] + panel[2]) - inset
        bottom = min(card[1] + card[3], panel[1] + panel[3]) - inset
        self.assertGreater(right - left, 20)
        self.assertGreater(bottom - top, 20)
        before = s.pixels_rgb(plain, left, top, right - left, bottom - top)
        after = s.pixels_rgb(busy, left, top, right - left, bottom - top)
        # What lies behind may tint the card evenly; text or edges behind it show as pixels that
        # moved by a different amount from the rest. A ghost of the page's text two levels
        # fainter than the card around it is enough to fail; allow a sliver for the
        # walkthrough's own animations.
        shifts = [sum(b) - sum(a) for a, b in zip(before, after)]
        tint = statistics.median(shifts)
        showing = sum(1 for shift in shifts if abs(shift - tint) > 3)
        self.assertLess(showing / len(shifts), 0.02,
                        f"{showing} of {len(shifts)} pixels show what lies behind")


if __name__ == "__main__":
    unittest.main()
