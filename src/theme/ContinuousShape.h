#pragma once

#include <QPainterPath>
#include <QRectF>

// Rounded rectangles with continuous ("smooth") corners: each corner eases out of the straight
// edge instead of meeting a circular arc abruptly, so curvature has no jump. Where the rectangle
// is too short for the easing (a capsule), the corner falls back to a plain circular arc.
namespace ContinuousShape {

QPainterPath roundedRect(const QRectF &rect, qreal radius);
// A rounded rectangle whose radius is half the shorter side.
QPainterPath capsule(const QRectF &rect);
// The outline to stroke with `lineWidth` so that the stroke lies inside `rect`'s edge.
QPainterPath insideStroke(const QRectF &rect, qreal radius, qreal lineWidth);

} // namespace ContinuousShape
