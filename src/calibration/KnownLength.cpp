/*
 * Reads the number the user typed for the object's length, formats the default value, and converts
 * a length to millimetres through the unit's factor.
 */
#include "calibration/KnownLength.h"

#include <QLocale>
#include <cmath>

namespace KnownLength {

std::optional<double> parse(QStringView text)
{
    QString number = text.trimmed().toString();
    // At most one decimal mark in all: "1,085.6" has two and is refused.
    if (number.count(u',') + number.count(u'.') > 1)
        return std::nullopt;
    number.replace(u',', u'.');
    bool ok = false;
    // The C locale reads the point as the decimal mark whatever the user's locale is.
    const double value = QLocale::c().toDouble(number, &ok);
    // Zero, negative numbers, infinities and NaN are all refused.
    if (!ok || !std::isfinite(value) || value <= 0)
        return std::nullopt;
    return value;
}

QString format(double value)
{
    return QString::number(value, 'f', 2);
}

std::optional<double> millimetres(double value, RealUnit unit)
{
    if (const std::optional<double> perUnit = millimetresPerUnit(unit))
        return value * *perUnit;
    return std::nullopt;
}

QString unitLabel(RealUnit unit)
{
    return rawValue(unit);
}

} // namespace KnownLength
