#pragma once

#include "overlay/MeasureGeometry.h"

#include <QLineF>

// The calibration drag drawn like a measuring line: the segment with a cap across each end, at
// whatever angle the user dragged.
namespace CalibrationLine {

MeasureGeometry::LineMarks marks(const QLineF &drag);

// The axis the drag runs closest to, for the chip's arrow.
Axis dominantAxis(const QLineF &drag);

} // namespace CalibrationLine
