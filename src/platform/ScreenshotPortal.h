#pragma once

#include <QDBusConnection>
#include <QImage>

// The desktop's picture through the portal's Screenshot, on desktops whose compositor copies no
// outputs for clients (GNOME): asked without a dialog, and answered with a file the portal wrote.
namespace ScreenshotPortal {

// Whether a portal runs on the bus to ask.
bool isOffered(QDBusConnection bus);

// The whole desktop, in the compositor's layout. Null where no portal runs, the desktop refuses
// or cancels, the answer is not a readable local picture, or none comes within waitMs. The file
// the portal wrote for this request is removed once read, so measuring leaves no screenshots
// behind.
QImage captureDesktop(QDBusConnection bus, int waitMs);

} // namespace ScreenshotPortal
