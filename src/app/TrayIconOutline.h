#pragma once

#include <QColor>
#include <QIcon>
#include <QImage>

// The tray icon for bars whose colours cannot be read (a Wayland bar draws the icon itself, out
// of the program's sight): the ruler filled light and ringed dark, so the light part reads on a
// dark bar and the dark ring on a light one.
namespace TrayIconOutline {
QColor fill();
QColor ring();
QIcon icon();
// One size of the icon, for tests and the icon above.
QImage image(int side);
} // namespace TrayIconOutline
