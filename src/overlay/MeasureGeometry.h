#pragma once

#include "store/Axis.h"
#include "store/LengthText.h"

#include <QLineF>
#include <QList>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <optional>

// Where the pieces of a measurement sit: the line with its caps and ticks, the zero badge and the
// live value chip. Pure functions in a screen's local points (top-left origin, y downward).
namespace MeasureGeometry {

constexpr qreal CapLength = 22;
constexpr qreal MajorTickLength = 13;
constexpr qreal MinorTickLength = 6;
constexpr int MajorTickEvery = 5;
// A tick still falls on the end when the length is a whole number of steps up to rounding error.
constexpr qreal TickTolerance = 0.01;
// The drawing surface of a line reaches this far beyond its ends, room for caps and shadow.
constexpr qreal LineAreaMargin = 24;
constexpr qreal TicksPerCountedUnit = 10;

constexpr qreal ChipHeight = 34;
constexpr qreal ChipEdgeInset = 10;
constexpr qreal LiveChipDigitWidth = 10.5;
// A character of the unit (10 points, monospaced) and the characters the fixed widths hold.
constexpr qreal UnitCharWidth = 6.5;
constexpr int UsualUnitLength = 2;
constexpr qreal LiveChipFixedWidth = 16 + 50;
constexpr qreal LiveChipOffsetAlong = 56;
constexpr qreal LiveChipOffsetAcross = 68;
constexpr qreal LiveChipOffsetBeyond = 30;

constexpr qreal BadgeSize = 24;
constexpr qreal BadgeOffset = 28;

// The caps and ticks of one line, in drawing order: start cap, ticks from the start, end cap.
struct LineMarks {
    QLineF line;
    QList<QLineF> marks;
};

// The end of the line for a drag: projected onto the axis through the origin, or the origin
// itself while the axis is undecided.
QPointF lineEnd(QPointF origin, QPointF current, std::optional<Axis> axis);

// Tick spacing in points: every 10 counted units.
qreal tickStep(bool physicalPixels, qreal scale);

// The segment from start to end with a 22-point cap at each end and a tick every tickStep points
// (13 long on every fifth, 6 otherwise), perpendicular to the axis.
LineMarks lineMarks(QPointF start, QPointF end, Axis axis, qreal tickStep);

// The rectangle a line draws in: its bounding box grown by 24 points on every side.
QRectF lineArea(QPointF start, QPointF end);

// Width estimated for the live chip from the number of characters of its value.
qreal liveChipWidth(qint64 value);
qreal liveChipWidth(const LengthText &text);

// The part of a chip's estimated width that depends on its text: 10.5 points a character of the
// number, and room for a unit longer than the two letters the fixed part allows for.
qreal chipTextWidth(const LengthText &text);

// Centre of the live chip: beyond the moving end, kept 10 points inside the screen.
QPointF liveChipCenter(QPointF origin, QPointF end, Axis axis, qreal chipWidth, QSizeF screen);

// Centre of the "0" badge: 28 points left of the origin of a vertical line, above a horizontal one.
QPointF zeroBadgeCenter(QPointF origin, Axis axis);

QRectF centeredRect(QPointF center, QSizeF size);

} // namespace MeasureGeometry
