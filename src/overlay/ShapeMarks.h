#pragma once

#include "overlay/MeasureGeometry.h"
#include "store/MeasureTool.h"

#include <QList>

// The strokes of a box or a free line, in the form the line painter takes: a box's four sides
// (no ticks: their counts would cross at the corners), a free line with a cap across each end.
// A line is the axis-locked line with its caps and ticks.
namespace ShapeMarks {

QList<MeasureGeometry::LineMarks> of(MeasureTool shape, QPointF start, QPointF end, Axis axis,
                                     qreal tickStep);

} // namespace ShapeMarks
