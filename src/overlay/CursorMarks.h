#pragma once

#include "overlay/CursorGeometry.h"

#include <QPointF>
#include <QRectF>

class QPainter;

// The marks at the hover point while a screen measures and no drag runs: the crosshair reticle,
// the ring around a snapped point and the coordinate chip. Each paints at a given place; the
// scene decides positions and animation.
namespace CursorMarks {

constexpr qreal ReticleShadowOpacity = 0.8;
constexpr qreal ReticleShadowRadius = 5;
constexpr qreal ReticleUnderlayOpacity = 0.4;
constexpr qreal ReticleUnderlayWidth = 3;
constexpr qreal ReticleLineWidth = 1.2;

constexpr qreal SnapRingBorder = 2;
constexpr qreal SnapRingShadowRadius = 8;
constexpr qreal SnapRingStartScale = 1.9;
constexpr qreal SnapRingStartOpacity = 0.2;
// The pop: response and damping fraction of the spring that shrinks the ring onto the point.
constexpr qreal SnapRingResponse = 0.25;
constexpr qreal SnapRingDamping = 0.55;

constexpr qreal CoordChipRadius = 13;
constexpr qreal CoordChipGlow = 0.2;
constexpr qreal CoordChipSpacing = 6;
constexpr qreal CoordChipFontSize = 11;

void paintReticle(QPainter &painter, QPointF centre);
QRectF reticleBounds(QPointF centre);

// `scale` about the centre (1.9 before the pop, 1 after) and `opacity` (0.2 before, 1 after).
void paintSnapRing(QPainter &painter, QPointF centre, qreal scale, qreal opacity);
QRectF snapRingBounds(QPointF centre, qreal scale);

void paintCoordChip(QPainter &painter, const QRectF &frame, CursorGeometry::Coordinates values);
QRectF coordChipBounds(const QRectF &frame);

} // namespace CursorMarks
