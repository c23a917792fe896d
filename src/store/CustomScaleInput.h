#pragma once

#include "store/CustomScale.h"

#include <QString>
#include <optional>

// What the user typed for a custom scale: "1 pt =" a number and a unit name. The number takes a
// '.' or a ',' before its decimals, whatever the locale; surrounding spaces do not count.
namespace CustomScaleInput {

enum class Problem { None, Number, Range, Name };

struct Result {
    std::optional<CustomScale> scale;
    Problem problem = Problem::None;
};

// A finite number above 0, or none.
std::optional<double> number(const QString &text);

// The scale, or the first field that is wrong (a number outside the scale's range is Range).
Result read(const QString &numberText, const QString &nameText);

// The quiet hint shown under the fields for a problem; empty for none.
QString hint(Problem problem);
// Shown while the unit name typed has reached its longest.
QString nameLimitHint();

// The number as the field shows it again: the shortest digits, never an exponent.
QString numberText(double value);

} // namespace CustomScaleInput
