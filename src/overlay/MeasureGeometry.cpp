/*
 * Computes where each piece of a measurement goes, in a screen's local points, and keeps no state.
 * lineEnd projects the dragged point onto the chosen axis, tickStep and lineMarks turn that
 * segment into caps and ticks, and lineArea bounds the area it draws in. The live-chip functions
 * estimate the chip's width from its text, then place the chip beyond the moving end and clamp it
 * inside the screen.
 */
#include "overlay/MeasureGeometry.h"

#include <algorithm>
#include <cmath>

namespace MeasureGeometry {

namespace {

// The mark crosses the axis and is centred on `centre`. For example, length 22 at (100, 50) on a
// horizontal line gives (100, 39) to (100, 61).
QLineF perpendicular(QPointF centre, Axis axis, qreal length)
{
    const qreal half = length / 2;
    if (axis == Axis::Horizontal)
        return {centre.x(), centre.y() - half, centre.x(), centre.y() + half};
    return {centre.x() - half, centre.y(), centre.x() + half, centre.y()};
}

} // namespace

// With no axis the end is the origin, so the line has no length and gets its two caps only.
QPointF lineEnd(QPointF origin, QPointF current, std::optional<Axis> axis)
{
    if (!axis)
        return origin;
    if (*axis == Axis::Vertical)
        return {origin.x(), current.y()};
    return {current.x(), origin.y()};
}

// A counted physical pixel is 1/scale points, so on a scale-2 screen ten of them span 5 points. A
// scale of zero or less falls back to 10.
qreal tickStep(bool physicalPixels, qreal scale)
{
    if (physicalPixels && scale > 0)
        return TicksPerCountedUnit / scale;
    return TicksPerCountedUnit;
}

LineMarks lineMarks(QPointF start, QPointF end, Axis axis, qreal tickStep)
{
    LineMarks result;
    result.line = QLineF(start, end);
    const bool horizontal = axis == Axis::Horizontal;
    const qreal from = horizontal ? start.x() : start.y();
    const qreal to = horizontal ? end.x() : end.y();
    // The sign lets the ticks walk from start toward end whichever way the drag went.
    const qreal direction = to >= from ? 1 : -1;
    const qreal length = std::abs(to - from);

    result.marks.append(perpendicular(start, axis, CapLength));
    // A step of zero or less would never end; such a line gets its caps only.
    if (tickStep > 0) {
        // With length 25 and step 5, i runs from 1 to 5. The fifth tick lands on the end and is a
        // major one, drawn under the end cap. The tolerance keeps that tick when the length comes
        // out as 24.995.
        for (int i = 1; i * tickStep <= length + TickTolerance; ++i) {
            const qreal along = direction * i * tickStep;
            const QPointF p = horizontal ? QPointF(start.x() + along, start.y())
                                         : QPointF(start.x(), start.y() + along);
            const qreal tick = i % MajorTickEvery == 0 ? MajorTickLength : MinorTickLength;
            result.marks.append(perpendicular(p, axis, tick));
        }
    }
    result.marks.append(perpendicular(end, axis, CapLength));
    return result;
}

// For start (10, 10) and end (110, 10), the result starts at (-14, -14) and is 148 by 48.
QRectF lineArea(QPointF start, QPointF end)
{
    const QPointF p0(std::min(start.x(), end.x()) - LineAreaMargin,
                     std::min(start.y(), end.y()) - LineAreaMargin);
    const QSizeF size(std::abs(end.x() - start.x()) + 2 * LineAreaMargin,
                      std::abs(end.y() - start.y()) + 2 * LineAreaMargin);
    return {p0, size};
}

// The count's text in points stands in for the text the chip will show.
qreal liveChipWidth(qint64 value)
{
    return liveChipWidth(LengthText::ofCount(value, QStringLiteral("pt")));
}

qreal liveChipWidth(const LengthText &text)
{
    return chipTextWidth(text) + LiveChipFixedWidth;
}

qreal chipTextWidth(const LengthText &text)
{
    // The max keeps units shorter than two characters from subtracting width. For "240" with "mm",
    // 3 × 10.5 = 31.5, and liveChipWidth adds 66 to make 97.5.
    const qsizetype longerUnit = std::max<qsizetype>(0, text.unit.size() - UsualUnitLength);
    return text.number.size() * LiveChipDigitWidth + longerUnit * UnitCharWidth;
}

// A horizontal chip goes further along the drag direction and above the line. A vertical one goes
// to the right and past the end in the drag direction.
QPointF liveChipCenter(QPointF origin, QPointF end, Axis axis, qreal chipWidth, QSizeF screen)
{
    QPointF offset;
    if (axis == Axis::Horizontal)
        offset = {end.x() < origin.x() ? -LiveChipOffsetAlong : LiveChipOffsetAlong,
                  -LiveChipOffsetBeyond};
    else
        offset = {LiveChipOffsetAcross,
                  end.y() < origin.y() ? -LiveChipOffsetBeyond : LiveChipOffsetBeyond};
    const QPointF candidate = end + offset;
    const qreal half = chipWidth / 2;
    const qreal halfHeight = ChipHeight / 2;
    // Clamp: with width 100 on a 1440-wide screen, a candidate x of 1456 becomes 1440 − 50 − 10 =
    // 1380.
    const qreal x = std::min(screen.width() - half - ChipEdgeInset,
                             std::max(half + ChipEdgeInset, candidate.x()));
    const qreal y = std::min(screen.height() - halfHeight - ChipEdgeInset,
                             std::max(halfHeight + ChipEdgeInset, candidate.y()));
    return {x, y};
}

QPointF zeroBadgeCenter(QPointF origin, Axis axis)
{
    if (axis == Axis::Vertical)
        return {origin.x() - BadgeOffset, origin.y()};
    return {origin.x(), origin.y() - BadgeOffset};
}

QRectF centeredRect(QPointF center, QSizeF size)
{
    return {center.x() - size.width() / 2, center.y() - size.height() / 2, size.width(),
            size.height()};
}

} // namespace MeasureGeometry
