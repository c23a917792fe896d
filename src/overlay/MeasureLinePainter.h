#pragma once

#include "overlay/MeasureGeometry.h"

#include <QPainterPath>

class QPainter;

// Strokes measuring lines: the live one and every pin's, with the same caps and ticks.
namespace MeasureLinePainter {

// The lines and the tick marks (caps included) of any number of measurements, each gathered
// into one path so a whole screen of pins strokes in a handful of passes.
struct Paths {
    QPainterPath lines;
    QPainterPath ticks;

    void add(const MeasureGeometry::LineMarks &marks);
    QRectF bounds() const;
};

// Dark underlay, then the cyan line and ticks. With `halo`, a wide faint cyan stroke goes first
// (the pins' stand-in for a shadow).
void stroke(QPainter &painter, const Paths &paths, bool halo);

// How far the strokes reach beyond the paths' geometry.
qreal strokeReach(bool halo);

} // namespace MeasureLinePainter
