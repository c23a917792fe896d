#pragma once

#include "platform/Desktop.h"

#include <QPoint>
#include <QRect>

// Qt 6 places a scaled screen at its native top-left and divides only its size by the pixel
// ratio; these convert the display server's native pixels to Qt's logical coordinates.
namespace ScreenCoordinates {
// The screen's area in native pixels.
QRect nativeGeometry(const ScreenInfo &screen);
// A native global point in logical coordinates, scaled by the screen whose native area holds it
// (the first screen, Qt's primary, when none does).
QPoint logicalFromNative(QPoint native, const QList<ScreenInfo> &screens);
} // namespace ScreenCoordinates
