#include "platform/ScreenCoordinates.h"

#include <QtMath>
#include <cmath>

namespace ScreenCoordinates {

QRect nativeGeometry(const ScreenInfo &screen)
{
    const QRect &logical = screen.geometry;
    const qreal ratio = screen.devicePixelRatio > 0 ? screen.devicePixelRatio : 1.0;
    return {logical.topLeft(),
            QSize(qRound(logical.width() * ratio), qRound(logical.height() * ratio))};
}

QPointF logicalFromNative(QPoint native, const QList<ScreenInfo> &screens)
{
    if (screens.isEmpty())
        return native;
    const ScreenInfo *holder = &screens.first();
    for (const ScreenInfo &screen : screens) {
        if (nativeGeometry(screen).contains(native)) {
            holder = &screen;
            break;
        }
    }
    const qreal ratio = holder->devicePixelRatio > 0 ? holder->devicePixelRatio : 1.0;
    const QPoint origin = holder->geometry.topLeft();
    return QPointF(origin) + QPointF(native - origin) / ratio;
}

QRect logicalFromNative(const QRect &native, const QList<ScreenInfo> &screens)
{
    // Both corners by the screen that holds the top-left one, as a window is placed.
    const QPointF topLeft = logicalFromNative(native.topLeft(), screens);
    const QPointF nearCorner = logicalFromNative(native.topLeft() + QPoint(1, 1), screens);
    const QPointF perPixel = nearCorner - topLeft;
    const QRectF logical(topLeft, QSizeF(native.width() * perPixel.x(),
                                         native.height() * perPixel.y()));
    return logical.toAlignedRect();
}

QPoint enclosingPoint(QPointF point)
{
    return {int(std::floor(point.x())), int(std::floor(point.y()))};
}

bool contains(const QRect &logicalGeometry, QPointF point)
{
    return point.x() >= logicalGeometry.x() && point.y() >= logicalGeometry.y() &&
           point.x() < logicalGeometry.x() + logicalGeometry.width() &&
           point.y() < logicalGeometry.y() + logicalGeometry.height();
}

} // namespace ScreenCoordinates
