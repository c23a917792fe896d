#include "store/Axis.h"

// Maps Axis to its stored string and back; unknown strings give none.
QString rawValue(Axis axis)
{
    switch (axis) {
    case Axis::Horizontal:
        return QStringLiteral("horizontal");
    case Axis::Vertical:
        return QStringLiteral("vertical");
    }
    return {};
}

std::optional<Axis> axisFromRawValue(const QString &raw)
{
    for (Axis axis : {Axis::Horizontal, Axis::Vertical}) {
        if (raw == rawValue(axis))
            return axis;
    }
    return std::nullopt;
}
