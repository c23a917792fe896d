#pragma once

#include <QColor>
#include <QImage>
#include <QPainterPath>
#include <QPointF>
#include <QRectF>

class QPainter;

// A view's coloured shadow under the overlay's lines, dots and rings. A shadow has no fine
// detail, so it is blurred at a reduced resolution and scaled up when drawn: a glow along a whole
// screen costs about as much as a short one, which keeps every drag step cheap.
class GlowShadow {
public:
    GlowShadow() = default;
    // The shadow of the filled `shape` (local points) with this shadow radius.
    GlowShadow(const QPainterPath &shape, const QColor &colour, qreal radius);

    void draw(QPainter &painter, qreal opacity = 1.0) const;
    // Draws only the part that falls into `area`: a large shadow repainted in small pieces.
    void drawPart(QPainter &painter, const QRectF &area, qreal opacity = 1.0) const;
    // Where it can paint; empty for an empty shape.
    QRectF bounds() const { return m_bounds; }
    bool isNull() const { return m_image.isNull(); }

    // Draws the shadow of `shape` at once.
    static void paint(QPainter &painter, const QPainterPath &shape, const QColor &colour,
                      qreal radius);

private:
    QImage m_image;
    QPointF m_origin;
    QRectF m_bounds;
};
