/*
 * Turns a tool's two points into the segments the line painter strokes, each with its own marks. A
 * box gives its four sides in turn, a free line gives one segment with an end cap at each point,
 * and Line and Spacing fall through to MeasureGeometry::lineMarks with the axis and tick step.
 */
#include "overlay/ShapeMarks.h"

#include <QLineF>

namespace ShapeMarks {

QList<MeasureGeometry::LineMarks> of(MeasureTool shape, QPointF start, QPointF end, Axis axis,
                                     qreal tickStep)
{
    using MeasureGeometry::LineMarks;
    switch (shape) {
    case MeasureTool::Box: {
        // Normalizing makes a drag in any direction give the same corners. For example, a drag
        // from (50,40) to (10,10) gives a box whose top left is (10,10).
        const QRectF box = QRectF(start, end).normalized();
        return {LineMarks{QLineF(box.topLeft(), box.topRight()), {}},
                LineMarks{QLineF(box.topRight(), box.bottomRight()), {}},
                LineMarks{QLineF(box.bottomRight(), box.bottomLeft()), {}},
                LineMarks{QLineF(box.bottomLeft(), box.topLeft()), {}}};
    }
    case MeasureTool::Free: {
        const QLineF line(start, end);
        LineMarks marks{line, {}};
        // A zero-length line has no direction to draw a cap across, so it keeps an empty mark
        // list.
        if (line.length() > 0) {
            // A unit vector across the line, half a cap long each way.
            const QLineF across = line.normalVector().unitVector();
            const QPointF half = (across.p2() - across.p1()) * (MeasureGeometry::CapLength / 2);
            marks.marks = {QLineF(start - half, start + half), QLineF(end - half, end + half)};
        }
        return {marks};
    }
    case MeasureTool::Line:
    case MeasureTool::Spacing:
        break;
    }
    return {MeasureGeometry::lineMarks(start, end, axis, tickStep)};
}

} // namespace ShapeMarks
