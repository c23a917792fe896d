/*
 * Builds the Spacing tool's drawing once, from the measured gaps and the screen size. The result
 * is two capped lines through the pointer, one across the horizontal gap and one across the
 * vertical gap. Each gap also gets a chip, placed by SpacingChipLayout clear of the coordinate
 * chip at the same pointer. The constructor works out the paths and both chip layouts up front, so
 * paintRegion and paint only read stored state.
 */
#include "overlay/SpacingMarks.h"

#include "overlay/CursorGeometry.h"
#include "overlay/SpacingChipLayout.h"

#include <QPainter>

namespace {

QRect outward(const QRectF &rect)
{
    // Rounds the bounds outward to whole pixels, then widens them by one more pixel on each side.
    return rect.toAlignedRect().adjusted(-1, -1, 1, 1);
}

MeasureChip chipFor(Axis axis, const LengthText &text)
{
    MeasureChip chip;
    chip.axis = axis;
    chip.number = text.number;
    chip.unit = text.unit;
    return chip;
}

} // namespace

SpacingMarks::SpacingMarks(const SpacingGaps &gaps, QSizeF screen)
    : m_gaps(gaps)
    , m_horizontal(chipFor(Axis::Horizontal, gaps.horizontalText))
    , m_vertical(chipFor(Axis::Vertical, gaps.verticalText))
{
    const QRectF span = gaps.span;
    const QPointF at = gaps.at;
    // Each end cap reaches this far to either side of its line, so the whole cap is CapLength
    // long.
    const qreal cap = MeasureGeometry::CapLength / 2;
    // The horizontal gap line runs at the pointer's height from the left edge to the right edge,
    // with a short vertical cap at each end; the vertical gap line below mirrors it.
    m_paths.add({QLineF(span.left(), at.y(), span.right(), at.y()),
                 {QLineF(span.left(), at.y() - cap, span.left(), at.y() + cap),
                  QLineF(span.right(), at.y() - cap, span.right(), at.y() + cap)}});
    m_paths.add({QLineF(at.x(), span.top(), at.x(), span.bottom()),
                 {QLineF(at.x() - cap, span.top(), at.x() + cap, span.top()),
                  QLineF(at.x() - cap, span.bottom(), at.x() + cap, span.bottom())}});

    // The layout needs each chip's natural width to size its frames. It also needs the coordinate
    // chip's frame at this pointer, so the two gap chips stay off it.
    const SpacingChipLayout::Centres centres =
        SpacingChipLayout::place(at, screen, m_horizontal.naturalWidth(), m_vertical.naturalWidth(),
                                 CursorGeometry::coordChipFrame(at, screen));
    m_horizontalLayout = m_horizontal.layout(centres.horizontal);
    m_verticalLayout = m_vertical.layout(centres.vertical);
}

QRegion SpacingMarks::paintRegion() const
{
    // Two thin strips, not the box around them: a pointer move repaints only the lines.
    const qreal reach = MeasureLinePainter::strokeReach(false) + MeasureGeometry::CapLength / 2;
    const QRectF span = m_gaps.span;
    QRegion region(outward(QRectF(span.left(), m_gaps.at.y(), span.width(), 0)
                               .adjusted(-reach, -reach, reach, reach)));
    region += outward(
        QRectF(m_gaps.at.x(), span.top(), 0, span.height()).adjusted(-reach, -reach, reach, reach));
    region += outward(m_horizontal.paintBounds(m_horizontalLayout));
    region += outward(m_vertical.paintBounds(m_verticalLayout));
    return region;
}

void SpacingMarks::paint(QPainter &painter) const
{
    // Saving and restoring keeps the pen and other state set by the stroke and the chips from
    // reaching the caller's painter.
    painter.save();
    MeasureLinePainter::stroke(painter, m_paths, false);
    m_horizontal.paint(painter, m_horizontalLayout);
    m_vertical.paint(painter, m_verticalLayout);
    painter.restore();
}
