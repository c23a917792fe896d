/*
 * Paints the pointer marks (reticle, snap ring and coordinate chip) and gives the rectangle each
 * can touch, shadow reach included. Shapes that never change are built once around the origin,
 * with their blurred shadows held in static GlowShadow objects. They are drawn by translating the
 * painter, and for the ring by scaling it too. The chip draws its glass card through CachedGlass,
 * then lays four coloured text pieces over it.
 */
#include "overlay/CursorMarks.h"

#include "overlay/CachedGlass.h"
#include "overlay/GlowShadow.h"
#include "overlay/MeasureGeometry.h"
#include "theme/GlassCard.h"
#include "theme/SoftShadow.h"
#include "theme/Theme.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPathStroker>
#include <algorithm>

namespace {

QPainterPath reticlePath(QPointF centre)
{
    QPainterPath path;
    for (const QLineF &arm : CursorGeometry::reticleArms(centre)) {
        path.moveTo(arm.p1());
        // Each arm is its own subpath, so stroking never joins the arms across the open centre.
        path.lineTo(arm.p2());
    }
    return path;
}

QPainterPath outline(const QPainterPath &path, qreal width)
{
    QPainterPathStroker stroker;
    stroker.setWidth(width);
    // Flat caps make the outline, and so the shadow, end where the flat-capped strokes end.
    stroker.setCapStyle(Qt::FlatCap);
    return stroker.createStroke(path);
}

QRectF ringRect(QPointF centre)
{
    return MeasureGeometry::centeredRect(
        centre, {CursorGeometry::SnapRingSize, CursorGeometry::SnapRingSize});
}

QFont coordFont()
{
    return Theme::font(CursorMarks::CoordChipFontSize, QFont::Medium,
                       Theme::FontDesign::Monospaced);
}

// The chip uses the radius and glow above and the full glass rather than the lightweight kind.
const GlassStyle CoordChipStyle{CursorMarks::CoordChipRadius, CursorMarks::CoordChipGlow, false};

} // namespace

namespace CursorMarks {

void paintReticle(QPainter &painter, QPointF centre)
{
    // The shape never changes: its shadow is blurred once, around the origin, and moved.
    static const GlowShadow shadow(outline(reticlePath({0, 0}), ReticleUnderlayWidth),
                                   Theme::withOpacity(Theme::cyan(), ReticleShadowOpacity),
                                   ReticleShadowRadius);
    const QPainterPath path = reticlePath(centre);
    painter.save();
    // The shadow was built around the origin, so the painter moves to the centre for it and back
    // before stroking the path that is already placed at the centre.
    painter.translate(centre);
    shadow.draw(painter);
    painter.translate(-centre);
    painter.setRenderHint(QPainter::Antialiasing);
    // A wider translucent black stroke under the cyan line outlines it on both sides.
    painter.strokePath(path, QPen(Theme::withOpacity(Qt::black, ReticleUnderlayOpacity),
                                  ReticleUnderlayWidth, Qt::SolidLine, Qt::FlatCap));
    painter.strokePath(path, QPen(Theme::cyan(), ReticleLineWidth, Qt::SolidLine, Qt::FlatCap));
    painter.restore();
}

QRectF reticleBounds(QPointF centre)
{
    // The reach of the blurred shadow plus one point, added on every side of the 34-point square.
    const qreal reach = SoftShadow::reach(ReticleShadowRadius) + 1;
    return MeasureGeometry::centeredRect(centre,
                                         {CursorGeometry::ReticleSize, CursorGeometry::ReticleSize})
        .adjusted(-reach, -reach, reach, reach);
}

void paintSnapRing(QPainter &painter, QPointF centre, qreal scale, qreal opacity)
{
    // A zero or negative scale or opacity draws nothing.
    if (opacity <= 0 || scale <= 0)
        return;
    // The border lies inside the circle: stroke a circle inset by half the border width.
    // Drawn around the origin, then moved and scaled onto the centre.
    const qreal inset = SnapRingBorder / 2;
    // Built on the first call only; inset comes from a constant, so later calls would build the
    // same path.
    static const QPainterPath ring = [inset] {
        QPainterPath path;
        path.addEllipse(ringRect({0, 0}).adjusted(inset, inset, -inset, -inset));
        return path;
    }();
    static const GlowShadow shadow(outline(ring, SnapRingBorder), Theme::cyan(),
                                   SnapRingShadowRadius);
    painter.save();
    // Opacity above 1 is capped and multiplied into any opacity the painter already carries.
    painter.setOpacity(painter.opacity() * std::min(opacity, 1.0));
    painter.translate(centre);
    painter.scale(scale, scale);
    shadow.draw(painter);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.strokePath(ring, QPen(Theme::cyan(), SnapRingBorder));
    painter.restore();
}

QRectF snapRingBounds(QPointF centre, qreal scale)
{
    // Half the ring plus shadow reach plus one point, grown with scale but never shrunk: at scale
    // 0.5 the bounds stay the unscaled size.
    const qreal half =
        (CursorGeometry::SnapRingSize / 2 + SoftShadow::reach(SnapRingShadowRadius) + 1) *
        std::max(scale, 1.0);
    return {centre.x() - half, centre.y() - half, 2 * half, 2 * half};
}

void paintCoordChip(QPainter &painter, const QRectF &frame, CursorGeometry::Coordinates values)
{
    const QFont font = coordFont();
    const QFontMetricsF metrics(font);
    const QString xLabel = QStringLiteral("x");
    const QString yLabel = QStringLiteral("y");
    const QString xValue = QString::number(values.x);
    const QString yValue = QString::number(values.y);
    const QString pieces[] = {xLabel, xValue, yLabel, yValue};
    const QColor colours[] = {Theme::cyan(), Theme::primaryText(), Theme::violet(),
                              Theme::primaryText()};
    // Three gaps between the four pieces are added to their widths, so the whole row can be
    // centred in the chip.
    qreal width = CoordChipSpacing * 3;
    for (const QString &piece : pieces)
        width += metrics.horizontalAdvance(piece);
    // The card's content never reaches its border, so the finished card goes first.
    CachedGlass::paint(painter, frame, CoordChipStyle);
    painter.save();
    painter.setFont(font);
    qreal x = frame.center().x() - width / 2;
    // Centres the text's ascent-plus-descent box vertically in the frame and puts the baseline at
    // its ascent.
    const qreal baseline = frame.top() +
                           (frame.height() - metrics.ascent() - metrics.descent()) / 2 +
                           metrics.ascent();
    for (int i = 0; i < 4; ++i) {
        painter.setPen(colours[i]);
        painter.drawText(QPointF(x, baseline), pieces[i]);
        x += metrics.horizontalAdvance(pieces[i]) + CoordChipSpacing;
    }
    painter.restore();
}

QRectF coordChipBounds(const QRectF &frame)
{
    // The glass shadow's margins plus one more point on each side.
    return frame.marginsAdded(glassShadowMargins(CoordChipStyle)).adjusted(-1, -1, 1, 1);
}

} // namespace CursorMarks
