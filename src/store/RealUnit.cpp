/*
 * Converts world units to their stored text and back, and gives the millimetres in one unit for
 * the physical units. Parsing reuses rawValue, so adding a case to the enum and to that switch
 * keeps both directions in step.
 */
#include "store/RealUnit.h"

QString rawValue(RealUnit unit)
{
    switch (unit) {
    case RealUnit::Millimetres:
        return QStringLiteral("mm");
    case RealUnit::Centimetres:
        return QStringLiteral("cm");
    case RealUnit::Inches:
        return QStringLiteral("in");
    case RealUnit::Custom:
        return QStringLiteral("custom");
    }
    return {};
}

std::optional<RealUnit> realUnitFromRawValue(QStringView raw)
{
    for (RealUnit unit :
         {RealUnit::Millimetres, RealUnit::Centimetres, RealUnit::Inches, RealUnit::Custom}) {
        // The compare is exact, so "MM" or " mm" is not a unit and yields none.
        if (raw == rawValue(unit))
            return unit;
    }
    return std::nullopt;
}

std::optional<double> millimetresPerUnit(RealUnit unit)
{
    // Custom breaks out of the switch and yields none. A length in inches converts as 3 × 25.4 =
    // 76.2 mm.
    switch (unit) {
    case RealUnit::Millimetres:
        return 1.0;
    case RealUnit::Centimetres:
        return 10.0;
    case RealUnit::Inches:
        return 25.4;
    case RealUnit::Custom:
        break;
    }
    return std::nullopt;
}
