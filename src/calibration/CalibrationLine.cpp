#include "calibration/CalibrationLine.h"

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

} // namespace CalibrationLine
