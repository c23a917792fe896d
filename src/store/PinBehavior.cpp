/*
 * Converts each pin behaviour to its stored text and back. Parsing tries every case through
 * rawValue, so the two directions cannot drift apart.
 */
#include "store/PinBehavior.h"

QString rawValue(PinBehavior behavior)
{
    switch (behavior) {
    case PinBehavior::Stay:
        return QStringLiteral("stay");
    case PinBehavior::Fade:
        return QStringLiteral("fade");
    }
    return {};
}

std::optional<PinBehavior> pinBehaviorFromRawValue(const QString &raw)
{
    // Any text that matches neither case, and a missing value, gives none. The caller then chooses
    // its own default.
    for (PinBehavior behavior : {PinBehavior::Stay, PinBehavior::Fade}) {
        if (raw == rawValue(behavior))
            return behavior;
    }
    return std::nullopt;
}
