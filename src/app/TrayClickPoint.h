#pragma once

#include <QPoint>
#include <optional>

// Where the desktop says the tray icon was clicked. A StatusNotifierItem host (a Wayland bar)
// sends the point of the click with it, but Qt 6.4 passes on only that there was a click and
// writes the point to its "qt.qpa.tray" debug log; the point is read from there, so the menu
// opens at the icon and not where XWayland last saw the pointer.
namespace TrayClickPoint {
// Once, before the icon is shown: turns that log on and reads it (it is not printed).
void watch();
// The point of the click being delivered, once; nothing for clicks that came without one.
std::optional<QPoint> take();
// What the log says for one message of that category; exposed for tests.
std::optional<QPoint> parse(const QString &message);
} // namespace TrayClickPoint
