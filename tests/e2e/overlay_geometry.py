"""Where the overlay puts a pin's chip and its buttons, in local points, so tests can click them."""


def chip_frame(start, end, axis, value, screen_size):
    width = len(str(value)) * 10.5 + 16 + 122
    half = width / 2
    mid = ((start[0] + end[0]) / 2, (start[1] + end[1]) / 2)
    if axis == "vertical":
        cx, cy = mid[0] + 20 + half, mid[1]
    else:
        cx, cy = mid[0], mid[1] - 32
    cx = min(screen_size[0] - half - 10, max(cx, half + 10))
    cy = min(screen_size[1] - 17 - 10, max(cy, 27))
    return cx - half, cy - 17, width, 34


def chip_buttons(frame):
    """Centres of the copy and close buttons: 24-point circles at the chip's trailing end, 8
    apart, inside 12 points of padding."""
    x, y, width, height = frame
    right, middle = x + width, y + height / 2
    close = (right - 12 - 12, middle)
    copy = (right - 12 - 24 - 8 - 12, middle)
    return copy, close
