/*
 * Converts the display server's native pixel coordinates into Qt's logical ones, using each
 * screen's top-left and device pixel ratio. A screen's native area keeps its logical top-left and
 * multiplies only its size. A point is scaled by whichever screen holds it natively: its offset
 * from that screen's origin is divided by the ratio. Small helpers test containment, floor points
 * and flip a bottom-up y axis.
 */
#include "platform/ScreenCoordinates.h"

#include <QtMath>
#include <cmath>

namespace ScreenCoordinates {

QRect nativeGeometry(const ScreenInfo &screen)
{
    const QRect &logical = screen.geometry;
    // A zero or negative ratio counts as 1. A screen at (1920,0), 1280x720 at ratio 2, covers
    // native (1920,0) 2560x1440.
    const qreal ratio = screen.devicePixelRatio > 0 ? screen.devicePixelRatio : 1.0;
    return {logical.topLeft(),
            QSize(qRound(logical.width() * ratio), qRound(logical.height() * ratio))};
}

namespace {

// The screen whose native area holds the point; the first (Qt's primary) when none does.
const ScreenInfo &holderOf(QPoint native, const QList<ScreenInfo> &screens)
{
    for (const ScreenInfo &screen : screens) {
        if (nativeGeometry(screen).contains(native))
            return screen;
    }
    // This needs a non-empty list. Both callers return early on an empty one.
    return screens.first();
}

qreal ratioOf(const ScreenInfo &screen)
{
    return screen.devicePixelRatio > 0 ? screen.devicePixelRatio : 1.0;
}

} // namespace

QPointF logicalFromNative(QPoint native, const QList<ScreenInfo> &screens)
{
    if (screens.isEmpty())
        return native;
    const ScreenInfo &holder = holderOf(native, screens);
    const QPoint origin = holder.geometry.topLeft();
    // On that screen, native (2221,10) gives 1920 + 301/2 = 2070.5 and y 5.
    return QPointF(origin) + QPointF(native - origin) / ratioOf(holder);
}

QRect logicalFromNative(const QRect &native, const QList<ScreenInfo> &screens)
{
    if (screens.isEmpty())
        return native;
    // Scaled as a whole by the screen that holds its top-left corner, as a window is placed.
    const qreal ratio = ratioOf(holderOf(native.topLeft(), screens));
    const QRectF logical(logicalFromNative(native.topLeft(), screens),
                         QSizeF(native.width() / ratio, native.height() / ratio));
    // This rounds outward. At ratio 2, native (1921,0,3,3) is logical x 1920.5..1922 and y 0..1.5,
    // giving (1920,0,2,2).
    return logical.toAlignedRect();
}

QPoint enclosingPoint(QPointF point)
{
    // Floor rather than truncation, so -0.5 becomes -1, not 0.
    return {int(std::floor(point.x())), int(std::floor(point.y()))};
}

bool contains(const QRect &logicalGeometry, QPointF point)
{
    return point.x() >= logicalGeometry.x() && point.y() >= logicalGeometry.y() &&
           point.x() < logicalGeometry.x() + logicalGeometry.width() &&
           point.y() < logicalGeometry.y() + logicalGeometry.height();
}

QPointF topLeftFromBottomLeft(QPointF point, qreal primaryScreenHeight)
{
    // With a primary height of 1080, y 100 measured upward becomes 980 measured downward.
    return {point.x(), primaryScreenHeight - point.y()};
}

} // namespace ScreenCoordinates
