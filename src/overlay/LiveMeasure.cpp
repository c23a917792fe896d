/*
 * Lays out a drag once in the constructor: the line end, the tick marks, the "0" badge and the
 * value chip, all derived from the drag's axis. paintRegion and changedRegion then give the areas
 * to repaint, shadows included, and paint draws only the parts that meet the requested area. Until
 * the axis is known, only the origin dot with its glow exists, and the line fields keep their
 * defaults.
 */
#include "overlay/LiveMeasure.h"

#include "overlay/CachedGlass.h"
#include "overlay/GlowShadow.h"
#include "overlay/MeasureGeometry.h"
#include "overlay/MeasureLinePainter.h"
#include "theme/GlassCard.h"
#include "theme/SoftShadow.h"
#include "theme/Theme.h"

#include <QPainter>
#include <QPainterPathStroker>
#include <algorithm>
#include <cmath>

namespace {

// Shared by paintRegion and paint, so the badge's repaint area matches what is drawn.
const GlassStyle BadgeStyle{LiveMeasure::BadgeRadius, LiveMeasure::BadgeGlow, false};

// Rounds out to whole pixels and adds one more pixel on every side.
QRect outward(const QRectF &rect)
{
    return rect.toAlignedRect().adjusted(-1, -1, 1, 1);
}

QRectF dotRect(QPointF origin)
{
    return MeasureGeometry::centeredRect(origin, {LiveMeasure::DotSize, LiveMeasure::DotSize});
}

} // namespace

LiveMeasure::LiveMeasure(const ActiveDrag &drag, const LengthText &shown, qreal tickStep,
                         QSizeF screen)
    : m_drag(drag)
    , m_end(MeasureGeometry::lineEnd(drag.origin, drag.current, drag.axis))
    , m_tickStep(tickStep)
{
    // Without an axis the marks, badge and chip stay default; hasLine() is then false.
    if (!drag.axis)
        return;
    // Line and ticks from origin to the axis-locked end, one tick per tickStep points.
    m_marks = MeasureGeometry::lineMarks(drag.origin, m_end, *drag.axis, tickStep);
    m_badge =
        MeasureGeometry::centeredRect(MeasureGeometry::zeroBadgeCenter(drag.origin, *drag.axis),
                                      {MeasureGeometry::BadgeSize, MeasureGeometry::BadgeSize});
    m_chip.axis = *drag.axis;
    m_chip.number = shown.number;
    m_chip.unit = shown.unit;
    // The estimated width only keeps the chip inside the screen; the chip fits its content.
    const qreal width = MeasureGeometry::liveChipWidth(shown);
    // The estimated width only places the centre; the layout then sizes the frame to the chip's
    // own content.
    m_chipLayout = m_chip.layout(
        MeasureGeometry::liveChipCenter(drag.origin, m_end, *drag.axis, width, screen));
}

QRegion LiveMeasure::paintRegion() const
{
    if (!hasLine()) {
        // The dot's area is grown by its glow's reach.
        const qreal reach = SoftShadow::reach(DotShadowRadius);
        return outward(dotRect(m_drag.origin).adjusted(-reach, -reach, reach, reach));
    }
    const qreal reach = SoftShadow::reach(LineShadowRadius);
    QRegion region(outward(
        MeasureGeometry::lineArea(m_drag.origin, m_end).adjusted(-reach, -reach, reach, reach)));
    region += outward(m_badge.marginsAdded(glassShadowMargins(BadgeStyle)));
    region += outward(m_chip.paintBounds(m_chipLayout));
    return region;
}

QRegion LiveMeasure::changedRegion(const LiveMeasure &previous) const
{
    const auto side = [](const LiveMeasure &live) {
        // True when the end lies at or past the origin by summed offset. Example: origin (100,
        // 100) and end (90, 100) give -10, so false.
        const QPointF d = live.m_end - live.m_drag.origin;
        return d.x() + d.y() >= 0;
    };
    // When either state has no line, the origin, axis or tick step differs, or the end crossed to
    // the other side, the old and new full areas are repainted.
    if (!hasLine() || !previous.hasLine() || previous.m_drag.origin != m_drag.origin ||
        previous.m_drag.axis != m_drag.axis || previous.m_tickStep != m_tickStep ||
        side(previous) != side(*this))
        return previous.paintRegion().united(paintRegion());
    // Otherwise only the rectangle between the old and new ends, widened by the line margin and
    // shadow reach, plus both chips. Example: ends at x 200 and 210 repaint just that span.
    const qreal reach = MeasureGeometry::LineAreaMargin + SoftShadow::reach(LineShadowRadius);
    QRegion region(
        outward(QRectF(previous.m_end, m_end).normalized().adjusted(-reach, -reach, reach, reach)));
    region += outward(previous.m_chip.paintBounds(previous.m_chipLayout));
    region += outward(m_chip.paintBounds(m_chipLayout));
    return region;
}

void LiveMeasure::paint(QPainter &painter, const QRectF &area) const
{
    if (!hasLine()) {
        paintDot(painter);
        return;
    }
    const QRectF all = MeasureGeometry::lineArea(m_drag.origin, m_end);
    // A null area means the whole line area.
    const QRectF target = area.isNull() ? all : area;
    // Each part is drawn only when its bounds, shadow included, meet the target.
    if (target.intersects(
            all.adjusted(-SoftShadow::reach(LineShadowRadius), -SoftShadow::reach(LineShadowRadius),
                         SoftShadow::reach(LineShadowRadius), SoftShadow::reach(LineShadowRadius))))
        paintLine(painter, target);
    if (target.intersects(m_badge.marginsAdded(glassShadowMargins(BadgeStyle))))
        paintBadge(painter);
    if (target.intersects(m_chip.paintBounds(m_chipLayout)))
        m_chip.paint(painter, m_chipLayout);
}

void LiveMeasure::paintDot(QPainter &painter) const
{
    // Built once around (0, 0) and moved to each origin by translate; shared by all instances, as
    // is the glow below.
    static const QPainterPath dot = [] {
        QPainterPath path;
        path.addEllipse(dotRect({0, 0}));
        return path;
    }();
    static const GlowShadow shadow(dot, Theme::cyan(), DotShadowRadius);
    painter.save();
    painter.translate(m_drag.origin);
    shadow.draw(painter);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(dot, Theme::cyan());
    painter.restore();
}

void LiveMeasure::paintLine(QPainter &painter, const QRectF &area) const
{
    // Only the pieces that can reach the area, with their shadows: a long line costs no more
    // than a short one when a drag step repaints just its moving end.
    const qreal reach = SoftShadow::reach(LineShadowRadius) + 1;
    const QRectF near = area.adjusted(-reach, -reach, reach, reach);
    MeasureGeometry::LineMarks visible;
    const QRectF lineBox = QRectF(m_marks.line.p1(), m_marks.line.p2()).normalized();
    // The main line is clipped to the near box along its axis; when they don't overlap,
    // visible.line stays empty.
    if (*m_drag.axis == Axis::Horizontal) {
        const qreal from = std::max(lineBox.left(), near.left());
        const qreal to = std::min(lineBox.right(), near.right());
        if (from <= to)
            visible.line = QLineF(from, lineBox.top(), to, lineBox.top());
    } else {
        const qreal from = std::max(lineBox.top(), near.top());
        const qreal to = std::min(lineBox.bottom(), near.bottom());
        if (from <= to)
            visible.line = QLineF(lineBox.left(), from, lineBox.left(), to);
    }
    for (const QLineF &mark : m_marks.marks) {
        // A tick is kept when its box, grown by 2 on each side, meets the near box.
        if (QRectF(mark.p1(), mark.p2()).normalized().adjusted(-2, -2, 2, 2).intersects(near))
            visible.marks.append(mark);
    }
    MeasureLinePainter::Paths paths;
    paths.add(visible);

    // The shadow follows what is drawn: the widest strokes of line and ticks.
    QPainterPathStroker lineStroker;
    // Width 4 for the line and 3 for ticks, matching the widest strokes drawn.
    lineStroker.setWidth(4);
    lineStroker.setCapStyle(Qt::FlatCap);
    QPainterPathStroker tickStroker;
    tickStroker.setWidth(3);
    tickStroker.setCapStyle(Qt::FlatCap);
    QPainterPath silhouette = lineStroker.createStroke(paths.lines);
    silhouette.addPath(tickStroker.createStroke(paths.ticks));
    // Winding fill makes overlapping line and tick strokes one solid shape for the shadow.
    silhouette.setFillRule(Qt::WindingFill);

    painter.save();
    GlowShadow::paint(painter, silhouette, Theme::withOpacity(Theme::cyan(), LineShadowOpacity),
                      LineShadowRadius);
    MeasureLinePainter::stroke(painter, paths, false);
    painter.restore();
}

void LiveMeasure::paintBadge(QPainter &painter) const
{
    // The card's content never reaches its border, so the finished card goes first.
    CachedGlass::paint(painter, m_badge, BadgeStyle);
    painter.save();
    painter.setFont(Theme::font(BadgeFontSize, QFont::Bold, Theme::FontDesign::Monospaced));
    painter.setPen(Theme::primaryText());
    // The badge always reads "0", marking the origin.
    painter.drawText(m_badge, Qt::AlignCenter, QStringLiteral("0"));
    painter.restore();
}
