#pragma once

#include <QString>
#include <QStringView>
#include <optional>

// A length in the world rather than on the screen. Millimetres, centimetres and inches come from
// the screen's physical size (or its calibration); a custom unit is a fixed number per point,
// for drawings at a scale.
enum class RealUnit { Millimetres, Centimetres, Inches, Custom };

// Persisted form: "mm", "cm", "in", "custom".
QString rawValue(RealUnit unit);
std::optional<RealUnit> realUnitFromRawValue(QStringView raw);

// Millimetres in one unit; none for Custom, which is not a physical length.
std::optional<double> millimetresPerUnit(RealUnit unit);
