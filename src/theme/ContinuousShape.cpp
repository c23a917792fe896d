#include "theme/ContinuousShape.h"

#include <QtMath>
#include <algorithm>

namespace {

// How far the easing reaches along each edge, as a fraction of the radius beyond the radius
// itself. About 0.6 matches the look of the desktop's own smooth corners.
constexpr qreal kSmoothing = 0.6;

struct Corner {
    qreal radius = 0;
    qreal p = 0; // distance from the corner where the curve leaves the straight edge
    qreal a = 0; // the control distances of the easing cubic
    qreal b = 0;
    qreal c = 0;
    qreal d = 0;
    qreal arcSweep = 90; // degrees of the circular middle part
};

Corner cornerFor(qreal radius, qreal budget)
{
    Corner k;
    k.radius = std::min(radius, budget);
    if (k.radius <= 0)
        return k;
    // Shorten the easing when the edge is too short for it; at zero this is a circular arc.
    const qreal smoothing = std::clamp(std::min(kSmoothing, budget / k.radius - 1.0), 0.0, 1.0);
    k.p = std::min((1.0 + smoothing) * k.radius, budget);
    k.arcSweep = 90.0 * (1.0 - smoothing);
    const qreal arcChord = qSin(qDegreesToRadians(k.arcSweep / 2.0)) * k.radius * M_SQRT2;
    const qreal alpha = (90.0 - k.arcSweep) / 2.0;
    const qreal p3ToP4 = k.radius * qTan(qDegreesToRadians(alpha / 2.0));
    const qreal beta = 45.0 * smoothing;
    k.c = p3ToP4 * qCos(qDegreesToRadians(beta));
    k.d = k.c * qTan(qDegreesToRadians(beta));
    k.b = (k.p - arcChord - k.c - k.d) / 3.0;
    k.a = 2.0 * k.b;
    return k;
}

// Local frame of one corner: `o` is the corner point, `u` runs back along the edge the path
// arrives on, `v` runs along the edge it leaves on.
void addCorner(QPainterPath &path, const Corner &k, QPointF o, QPointF u, QPointF v)
{
    auto at = [&](qreal along, qreal across) { return o + u * along + v * across; };
    if (k.radius <= 0) {
        path.lineTo(o);
        return;
    }
    path.lineTo(at(k.p, 0));
    const qreal ease = k.p - k.a - k.b - k.c;
    path.cubicTo(at(k.p - k.a, 0), at(k.p - k.a - k.b, 0), at(ease, k.d));
    // Circular middle part around the centre o + (u + v) * radius, approximated by one cubic
    // (at most 90 degrees, so the error stays far below a pixel).
    const QPointF centre = at(k.radius, k.radius);
    const QPointF start = at(ease, k.d);
    const QPointF end = at(k.d, ease);
    const qreal t = 4.0 / 3.0 * qTan(qDegreesToRadians(k.arcSweep) / 4.0);
    const QPointF r0 = start - centre;
    const QPointF r1 = end - centre;
    // Tangents of length radius, pointing along the direction of travel.
    auto perpTowards = [&](QPointF radial, QPointF towards) {
        QPointF tangent(-radial.y(), radial.x());
        if (QPointF::dotProduct(tangent, towards) < 0)
            tangent = -tangent;
        return tangent;
    };
    const QPointF tan0 = perpTowards(r0, end - start);
    const QPointF tan1 = perpTowards(r1, end - start);
    path.cubicTo(start + tan0 * t, end - tan1 * t, end);
    path.cubicTo(at(0, k.p - k.a - k.b), at(0, k.p - k.a), at(0, k.p));
}

} // namespace

namespace ContinuousShape {

QPainterPath roundedRect(const QRectF &rect, qreal radius)
{
    QPainterPath path;
    const QRectF r = rect.normalized();
    if (r.isEmpty())
        return path;
    const Corner k = cornerFor(std::max(radius, 0.0), std::min(r.width(), r.height()) / 2.0);
    if (k.radius <= 0) {
        path.addRect(r);
        return path;
    }
    const QPointF right(1, 0), down(0, 1);
    path.moveTo(r.left() + k.p, r.top());
    addCorner(path, k, r.topRight(), -right, down);
    addCorner(path, k, r.bottomRight(), -down, -right);
    addCorner(path, k, r.bottomLeft(), right, -down);
    addCorner(path, k, r.topLeft(), down, right);
    path.closeSubpath();
    return path;
}

QPainterPath capsule(const QRectF &rect)
{
    return roundedRect(rect, std::min(rect.width(), rect.height()) / 2.0);
}

QPainterPath insideStroke(const QRectF &rect, qreal radius, qreal lineWidth)
{
    const qreal half = lineWidth / 2.0;
    return roundedRect(rect.adjusted(half, half, -half, -half), std::max(0.0, radius - half));
}

} // namespace ContinuousShape
