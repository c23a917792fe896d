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
// (the first screen, Qt's primary, when none does). Not rounded: at scale 2 native 301 is 150.5.
QPointF logicalFromNative(QPoint native, const QList<ScreenInfo> &screens);
// A native rectangle in logical coordinates: the smallest whole rectangle that covers it.
QRect logicalFromNative(const QRect &native, const QList<ScreenInfo> &screens);
// Whether a logical point lies on the screen: left and top edges in, right and bottom edges
// out, so the last device pixel of a scaled screen (e.g. 1279.5 of 1280) is still on it.
bool contains(const QRect &logicalGeometry, QPointF point);
// The whole logical point whose square holds the point (rounded down), for code that places
// windows rather than measures.
QPoint enclosingPoint(QPointF point);

// A global point measured from the bottom-left of the primary screen, y upward (macOS screen
// coordinates), in Qt's global coordinates: from its top-left, y downward. Kept fractional.
QPointF topLeftFromBottomLeft(QPointF point, qreal primaryScreenHeight);
} // namespace ScreenCoordinates
