#pragma once

#include <QHashFunctions>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// The modifier chord held to measure. The declaration order is the order of every list that
// offers the hold keys.
enum class HoldKey { ControlShift, OptionShift, ControlOption, Option, Shift };

// All hold keys in offering order.
const QList<HoldKey> &allHoldKeys();

// Persisted form: the case name ("controlShift", "optionShift", ...).
QString rawValue(HoldKey key);
std::optional<HoldKey> holdKeyFromRawValue(const QString &raw);

// "⌃⇧": the chord as modifier symbols, control before option before shift.
QString glyphs(HoldKey key);
// "⌃⇧  Control + Shift": the item title in hold-key choosers.
QString title(HoldKey key);
// "Ctrl + Shift": the chord in words.
QString label(HoldKey key);
// {"Ctrl ⌃", "Shift ⇧"}: one key-cap text per modifier, control, option, shift.
QStringList keyCaps(HoldKey key);
// The chord as modifier flags (platform/ModifierFlags.h).
quint64 modifierFlags(HoldKey key);
// True when flags, masked to shift/control/option/command, equal the chord exactly.
bool isHeld(HoldKey key, quint64 flags);

inline size_t qHash(HoldKey key, size_t seed = 0) noexcept
{
    return ::qHash(static_cast<int>(key), seed);
}
