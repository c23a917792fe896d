/*
 * Turns a box or free-line drag into stroke paths via ShapeMarks and places a size chip beyond the
 * moving point, clamped inside the screen. paintRegion covers the strokes, caps included, and the
 * chip. paint draws either the origin dot or the strokes and chip. Without an axis, the paths and
 * chip stay empty.
 */
#include "overlay/LiveShape.h"

#include "overlay/ShapeMarks.h"
#include "theme/Theme.h"

#include <QPainter>
#include <algorithm>

namespace {

constexpr qreal DotSize = 7;
// How far the chip stands off the moving corner or end.
constexpr qreal ChipGap = 14;

QRect outward(const QRectF &rect)
{
    return rect.toAlignedRect().adjusted(-1, -1, 1, 1);
}

QRectF dotRect(QPointF origin)
{
    return MeasureGeometry::centeredRect(origin, {DotSize, DotSize});
}

} // namespace

LiveShape::LiveShape(const ActiveDrag &drag, const LengthText &shown, QSizeF screen)
    : m_drag(drag)
{
    if (!drag.axis)
        return;
    // Tick step 0 is passed to ShapeMarks.
    for (const MeasureGeometry::LineMarks &marks :
         ShapeMarks::of(drag.tool, drag.origin, drag.current, *drag.axis, 0))
        m_paths.add(marks);
    m_chip.axis = *drag.axis;
    m_chip.number = shown.number;
    m_chip.unit = shown.unit;
    // Beyond the moving corner or end, on the side away from the origin.
    const qreal width = m_chip.naturalWidth();
    // Each component is +1 or -1: toward the side of the current point away from the origin, with
    // ties counted as +1.
    const QPointF away(drag.current.x() >= drag.origin.x() ? 1 : -1,
                       drag.current.y() >= drag.origin.y() ? 1 : -1);
    // Example: origin (400, 200), current (500, 300) and a chip width of 100 put the centre x at
    // 500 + 50 + 14 = 564.
    QPointF centre = drag.current + QPointF(away.x() * (width / 2 + ChipGap),
                                            away.y() * (MeasureChip::Height / 2 + ChipGap));
    const qreal inset = MeasureGeometry::ChipEdgeInset;
    // The upper bound is never below the lower one, so on a screen narrower than the chip the
    // centre sits at the left or top inset.
    centre.setX(std::clamp(centre.x(), width / 2 + inset,
                           std::max(width / 2 + inset, screen.width() - width / 2 - inset)));
    centre.setY(std::clamp(centre.y(), MeasureChip::Height / 2 + inset,
                           std::max(MeasureChip::Height / 2 + inset,
                                    screen.height() - MeasureChip::Height / 2 - inset)));
    m_chipLayout = m_chip.layout(centre);
}

QRegion LiveShape::paintRegion() const
{
    // The dot's area has no shadow margin, since the dot is drawn without a glow.
    if (!m_drag.axis)
        return outward(dotRect(m_drag.origin));
    // Widened by the stroke's reach and half a cap length, because caps cross the ends.
    const qreal reach = MeasureLinePainter::strokeReach(false) + MeasureGeometry::CapLength / 2;
    QRegion region(outward(m_paths.bounds().adjusted(-reach, -reach, reach, reach)));
    region += outward(m_chip.paintBounds(m_chipLayout));
    return region;
}

void LiveShape::paint(QPainter &painter) const
{
    painter.save();
    if (!m_drag.axis) {
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(Theme::cyan());
        painter.drawEllipse(dotRect(m_drag.origin));
        painter.restore();
        return;
    }
    MeasureLinePainter::stroke(painter, m_paths, false);
    m_chip.paint(painter, m_chipLayout);
    painter.restore();
}
