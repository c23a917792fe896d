#pragma once

#include <QPointF>
#include <QtGlobal>
#include <cmath>

// Every rounding in the overlay is half away from zero (2.5 -> 3, -2.5 -> -3), never banker's.
namespace Rounding {

inline double halfAwayFromZero(double value)
{
    return std::round(value);
}

inline qint64 toInteger(double value)
{
    return std::llround(value);
}

// Rounds to the counting grid: whole counted units, i.e. 1/factor points.
inline double toGrid(double value, double factor)
{
    return std::round(value * factor) / factor;
}

inline QPointF toGrid(QPointF point, double factor)
{
    return {toGrid(point.x(), factor), toGrid(point.y(), factor)};
}

} // namespace Rounding
