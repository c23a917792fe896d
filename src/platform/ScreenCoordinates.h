#pragma once

#include "platform/Desktop.h"

#include <QPoint>
#include <QPointF>
#include <QRect>

// Qt 6 places a scaled screen at its native top-left and divides only its size by the pixel
// ratio; these convert the display server's native pixels to Qt's logical coordinates.
namespace ScreenCoordinates {
// The screen's area in native pixels.
QRect nativeGeometry(const ScreenInfo &screen);
// A native global point in logical coordinates, scaled by the screen whose native area holds it
// (the first screen, Qt's primary, when none does).
QPoint logicalFromNative(QPoint native, const QList<ScreenInfo> &screens);

// A global point measured from the bottom-left of the primary screen, y upward (macOS screen
// coordinates), in Qt's global coordinates: from its top-left, y downward. Kept fractional.
QPointF topLeftFromBottomLeft(QPointF point, qreal primaryScreenHeight);
// The whole point whose unit square holds a fractional one, as the pointer's pixel.
QPoint pointHolding(QPointF point);
} // namespace ScreenCoordinates
