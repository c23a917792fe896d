#pragma once

#include "store/RealUnit.h"

#include <QString>
#include <QStringView>
#include <optional>

// The length of the object held against the screen, as the user gives it: a number they typed
// and the unit they chose for it.
namespace KnownLength {

// A bank card's long edge, the object nearly everyone has at hand.
constexpr double DefaultMillimetres = 85.60;

// The typed number: a decimal point or a decimal comma ("85.60", "85,60"), spaces around it
// ignored. None for anything that is not a finite number above 0, or that uses both marks
// ("1,085.6" could mean either).
std::optional<double> parse(QStringView text);

// The number as the field shows it by default: two decimals, a point.
QString format(double value);

// value in unit as millimetres; none for a unit that is not a physical length.
std::optional<double> millimetres(double value, RealUnit unit);

// The short name shown beside the field: "mm", "cm", "in".
QString unitLabel(RealUnit unit);

} // namespace KnownLength
