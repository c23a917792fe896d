/*
 * Computes the geometry of the hover marks as plain values: the four reticle arms around a point,
 * the point's coordinates in counted units, and a coordinate chip frame that stays on screen.
 * Nothing is kept between calls.
 */
#include "overlay/CursorGeometry.h"

#include "overlay/Rounding.h"

#include <algorithm>

namespace CursorGeometry {

QList<QLineF> reticleArms(QPointF c)
{
    // Each arm runs from ReticleGap to ReticleArm out from the centre: right, left, down and up.
    return {
        QLineF(c.x() + ReticleGap, c.y(), c.x() + ReticleArm, c.y()),
        QLineF(c.x() - ReticleGap, c.y(), c.x() - ReticleArm, c.y()),
        QLineF(c.x(), c.y() + ReticleGap, c.x(), c.y() + ReticleArm),
        QLineF(c.x(), c.y() - ReticleGap, c.x(), c.y() - ReticleArm),
    };
}

Coordinates coordinates(QPointF point, qreal pixelFactor)
{
    return {Rounding::toInteger(point.x() * pixelFactor),
            Rounding::toInteger(point.y() * pixelFactor)};
}

QPointF coordChipCenter(QPointF point, QSizeF screen)
{
    const qreal halfWidth = CoordChipWidth / 2;
    const qreal halfHeight = CoordChipHeight / 2;
    // Each axis is clamped separately. On a 1440-wide screen a pointer at x 1400 would put the
    // centre at 1478, which is pulled back to 1440 - 58 - 10 = 1372.
    const qreal x =
        std::min(screen.width() - halfWidth - CoordChipEdgeInset,
                 std::max(halfWidth + CoordChipEdgeInset, point.x() + CoordChipOffsetX));
    const qreal y =
        std::min(screen.height() - halfHeight - CoordChipEdgeInset,
                 std::max(halfHeight + CoordChipEdgeInset, point.y() + CoordChipOffsetY));
    return {x, y};
}

QRectF coordChipFrame(QPointF point, QSizeF screen)
{
    const QPointF c = coordChipCenter(point, screen);
    // The frame is built from the clamped centre, so it also stays 10 points inside every edge.
    return {c.x() - CoordChipWidth / 2, c.y() - CoordChipHeight / 2, CoordChipWidth,
            CoordChipHeight};
}

} // namespace CursorGeometry
