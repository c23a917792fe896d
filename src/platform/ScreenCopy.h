#pragma once

#include <QImage>
#include <QRect>

// The compositor's own pixels of a Wayland desktop. Under XWayland the root window holds the X
// windows only and reads black wherever a native window is, so pictures of the desktop come
// from the compositor there, through a connection of the program's own.
namespace ScreenCopy {
// Whether the compositor copies outputs for clients (wlroots desktops do, GNOME does not).
bool isOffered();

// The pixels of the output placed at area's top-left in the compositor's layout (where XWayland
// places its screen), at the output's own resolution, in Format_RGB32. Null outside a Wayland
// session, where the compositor copies no outputs for clients, or when the copy fails.
QImage captureOutputAt(const QRect &area);
} // namespace ScreenCopy
