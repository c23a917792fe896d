#pragma once

#include <QString>

// A measurement's length in the world, as it was counted when it was taken: the value and the
// unit's short name ("mm", "cm", "in", or the name of a custom scale's unit).
struct RealLength {
    double value = 0;
    QString unit;

    bool operator==(const RealLength &) const = default;
};
