#pragma once

#include <QList>
#include <QRect>
#include <cstdint>

struct xcb_connection_t;

// Windows that present themselves as docks (_NET_WM_WINDOW_TYPE_DOCK: panels, taskbars,
// trays), found under the root window whether a window manager framed them or not.
namespace DockWindowsX11 {
struct Dock {
    uint32_t window = 0;
    // Native pixels, root coordinates.
    QRect area;
};
// The docks on screen. A handful of pipelined round trips; meant for start-up and panel
// changes, not for a poll. Each dock found is also watched (structure events reach this
// client), since a tray grows and shrinks with its icons without the client list changing.
QList<Dock> onScreen(xcb_connection_t *connection, uint32_t root);
} // namespace DockWindowsX11
