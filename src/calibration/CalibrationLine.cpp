#include "calibration/CalibrationLine.h"

#include <cmath>

namespace CalibrationLine {

MeasureGeometry::LineMarks marks(const QLineF &drag)
{
    MeasureGeometry::LineMarks result{drag, {}};
    if (drag.length() <= 0)
        return result;
    // The unit normal, scaled to half a cap on either side of each end.
    const QLineF normal = drag.normalVector().unitVector();
    const QPointF half = (normal.p2() - normal.p1()) * (MeasureGeometry::CapLength / 2);
    for (const QPointF end : {drag.p1(), drag.p2()})
        result.marks.append(QLineF(end - half, end + half));
    return result;
}

Axis dominantAxis(const QLineF &drag)
{
    return std::abs(drag.dx()) >= std::abs(drag.dy()) ? Axis::Horizontal : Axis::Vertical;
}

} // namespace CalibrationLine
