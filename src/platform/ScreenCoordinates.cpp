#include "platform/ScreenCoordinates.h"

#include <QtMath>

namespace ScreenCoordinates {

QRect nativeGeometry(const ScreenInfo &screen)
{
    const QRect &logical = screen.geometry;
    const qreal ratio = screen.devicePixelRatio > 0 ? screen.devicePixelRatio : 1.0;
    return {logical.topLeft(),
            QSize(qRound(logical.width() * ratio), qRound(logical.height() * ratio))};
}

QPoint logicalFromNative(QPoint native, const QList<ScreenInfo> &screens)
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
    // QPoint division rounds half away from zero, as Qt's own conversion does.
    return origin + (native - origin) / ratio;
}

QPointF topLeftFromBottomLeft(QPointF point, qreal primaryScreenHeight)
{
    return {point.x(), primaryScreenHeight - point.y()};
}

QPoint pointHolding(QPointF point)
{
    return {qFloor(point.x()), qFloor(point.y())};
}

} // namespace ScreenCoordinates
