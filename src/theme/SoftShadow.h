#pragma once

#include <QColor>
#include <QImage>
#include <QPainterPath>
#include <QPointF>

class QPainter;

// Soft shadows and glows as the look describes them: a shape's silhouette in a colour, blurred
// by a radius (Gaussian with sigma = radius / 2) and moved by an offset.
namespace SoftShadow {

// How far beyond its shape a shadow of `radius` is visible, in the same units as the radius.
qreal reach(qreal radius);

// Blurs an 8-bit alpha mask in place; `sigma` in pixels of the image.
void blurAlpha(QImage &mask, qreal sigma);

// The shadow of `shape` (logical units) rendered at `scale` device pixels per unit. The image
// carries `scale` as its device pixel ratio; `origin` receives the logical position of its
// top-left corner.
QImage render(const QPainterPath &shape, const QColor &colour, qreal radius, QPointF offset,
              qreal scale, QPointF *origin);

// Paints the shadow of the filled `shape` under whatever is drawn next.
void paint(QPainter &painter, const QPainterPath &shape, const QColor &colour, qreal radius,
           QPointF offset = {});

// Device pixels per logical unit of what the painter draws on (pixel ratio and world scale).
qreal deviceScale(const QPainter &painter);

} // namespace SoftShadow
