#pragma once

#include <QHashFunctions>
#include <QString>
#include <optional>

// The direction of a measurement.
enum class Axis { Horizontal, Vertical };

// Persisted form: the case name ("horizontal", "vertical").
QString rawValue(Axis axis);
std::optional<Axis> axisFromRawValue(const QString &raw);

inline size_t qHash(Axis axis, size_t seed = 0) noexcept
{
    return ::qHash(static_cast<int>(axis), seed);
}
