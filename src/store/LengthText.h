#pragma once

#include "store/Measurement.h"
#include "store/RealLength.h"
#include "store/RealUnit.h"

#include <QString>
#include <optional>

// A length as every place shows and copies it: the live chip, the pins, the history rows and
// the copies all read it from here, so "63.5mm" is the same text everywhere. The number is kept
// apart from the unit because the chip and the rows set them in different fonts. Always a '.'
// before the decimals and never an exponent, whatever the locale.
struct LengthText {
    QString number;
    QString unit;

    bool operator==(const LengthText &) const = default;

    // "240pt": the number and its unit with no space between.
    QString text() const { return number + unit; }

    // A count of points or pixels: the whole number, no grouping ("12000", "pt").
    static LengthText ofCount(qint64 value, const QString &unit);
    // A length in the world at its unit's precision: millimetres with one decimal ("63.5mm"),
    // centimetres and inches with two ("6.35cm", "2.50in"), any other (custom) unit with about
    // three significant digits ("0.0353m", "12.3m", "1235m").
    static LengthText of(const RealLength &length);
    // What a record reads as while `chosen` is the unit of the world chosen (none: points or
    // pixels). A record's length shows only while a unit of the world is chosen, converted when
    // both are physical units (mm, cm, in) and as recorded otherwise; a record without one shows
    // its points or pixels.
    // A box reads "320×240pt" (both sides in the same unit), a free line "151pt at 30.0°".
    static LengthText ofRecord(const Measurement &record, std::optional<RealUnit> chosen);
    // The text of a box (width and height, read in the same unit) or a free line (its length
    // and angle), from what its main length reads; a plain line reads `main`.
    static LengthText withShape(const LengthText &main, const std::optional<LengthText> &height,
                                std::optional<double> angle);

    // `value` written with exactly `decimals` decimals, rounded half away from zero on the
    // decimal digits the value reads as (9.95 gives "10.0" with one decimal).
    static QString decimalText(double value, int decimals);
    // `value` with about three significant digits, as a custom unit shows ("0.0353", "1235").
    static QString significantText(double value);
};

// The physical unit a length's unit name stands for ("mm", "cm", "in"), or none.
std::optional<RealUnit> physicalUnitNamed(const QString &name);

// A length converted to another physical unit; none when either is not physical.
std::optional<RealLength> converted(const RealLength &length, RealUnit to);
