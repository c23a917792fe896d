#pragma once

#include <QLineF>
#include <QList>
#include <QPointF>
#include <QRectF>
#include <QSizeF>

// Where the pointer marks sit around a hover point, in a screen's local points.
namespace CursorGeometry {

constexpr qreal ReticleSize = 34;
constexpr qreal ReticleGap = 7;
constexpr qreal ReticleArm = 15;
constexpr qreal SnapRingSize = 30;
constexpr qreal CoordChipWidth = 116;
constexpr qreal CoordChipHeight = 26;
constexpr qreal CoordChipOffsetX = 78;
constexpr qreal CoordChipOffsetY = 30;
constexpr qreal CoordChipEdgeInset = 10;

// The four arms of the crosshair, leaving an open centre 14 points wide.
QList<QLineF> reticleArms(QPointF centre);

// The coordinates the chip shows: the point in counted units, rounded half away from zero.
struct Coordinates {
    qint64 x = 0;
    qint64 y = 0;
    friend bool operator==(const Coordinates &, const Coordinates &) = default;
};
Coordinates coordinates(QPointF point, qreal pixelFactor);

// Below and to the right of the pointer, sliding along the screen edge 10 points inside it.
QPointF coordChipCenter(QPointF point, QSizeF screen);
QRectF coordChipFrame(QPointF point, QSizeF screen);

} // namespace CursorGeometry
