#pragma once

#include <QList>
#include <QRect>
#include <cstdint>

struct xcb_connection_t;

// Windows that present themselves as docks (_NET_WM_WINDOW_TYPE_DOCK: panels, taskbars,
// trays), found under the root window whether a window manager framed them or not.
namespace DockWindowsX11 {
// Their areas in native pixels, root coordinates, for those on screen. A handful of pipelined
// round trips; meant for start-up and panel changes, not for a poll.
QList<QRect> nativeAreas(xcb_connection_t *connection, uint32_t root);
} // namespace DockWindowsX11
