#pragma once

#include "store/Axis.h"
#include "store/RealLength.h"
#include "store/RecordFields.h"

#include <QDateTime>
#include <QJsonObject>
#include <QString>
#include <QUuid>
#include <optional>

// One saved measurement. Identified by id; equal when all fields are equal. Its optional parts are
// kept compact (a history holds a million records): they read like std::optional.
struct Measurement {
    QUuid id;
    QDateTime date;
    Axis axis = Axis::Horizontal;
    qint64 value = 0;
    QString note;
    // "pt" or "px"; absent in records that carry no unit.
    OptionalUnit unit;
    // The length in a unit of the world, when one was chosen and the screen's size was known.
    // Kept beside value and unit, which stay the points or pixels older readers expect.
    OptionalLength length = std::nullopt;
    // A box keeps its width in value (and length) and its height here, in the same units; a
    // line has neither.
    OptionalCount height = std::nullopt;
    OptionalLength heightLength = std::nullopt;
    // A line at any angle keeps its length in value (and length) and its angle here: degrees,
    // 0 along +x, counter-clockwise, one decimal, in (-180, 180]. Axis-locked lines have none.
    OptionalAngle angle = std::nullopt;

    enum class Kind { Line, Box, Free };
    // A height makes a box, an angle a free line, neither the axis-locked line.
    Kind kind() const;

    friend bool operator==(const Measurement &, const Measurement &) = default;

    // The unit to show or copy: an absent unit counts as points.
    QString displayUnit() const;
    // "240pt", a box "320×240pt", a free line "151pt at 30.0°".
    QString copyText() const;

    // JSON object with "id" (upper-case UUID), "date" (ISO 8601, UTC, whole seconds, "Z"),
    // "axis", "value", "note", "unit" only when present and "length" ({"value": number,
    // "unit": string}) only when present; a box adds "height" and "heightLength" (as "length"),
    // a free line "angle". Readers that know none of these still read value and unit.
    QJsonObject toJson() const;
    // None when a required key is missing or mistyped; unknown keys are ignored, a null "unit"
    // is an absent one, and so is a "length" that is not an object with a finite number above 0
    // and a unit name; a "height" that is not a whole number above 0 or an "angle" that is not a
    // finite number is left out the same way. Dates with fractional seconds, or that fall outside
    // the years 1 to 9999 once turned to UTC, are refused.
    static std::optional<Measurement> fromJson(const QJsonObject &object);

    // Whether text is a UUID in its 36-character hyphenated form (hex digits of either case).
    static bool isIdText(QStringView text);
    // The id such text holds, read in the same single pass; none for anything else.
    static std::optional<QUuid> parseId(QStringView text);
    // "pt", "px", "mm", "cm" and "in" as one shared string each, so a long history holds no
    // copies of them.
    static QString sharedUnit(const QString &unit);
    // An angle as records keep it: one decimal, in (-180, 180]; none for one that is not finite.
    static std::optional<double> normalizedAngle(double degrees);

    // The date forms used by the JSON object.
    static QString formatDate(const QDateTime &date);
    static std::optional<QDateTime> parseDate(const QString &text);
};
