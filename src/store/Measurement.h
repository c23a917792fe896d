#pragma once

#include "store/Axis.h"
#include "store/RealLength.h"

#include <QDateTime>
#include <QJsonObject>
#include <QString>
#include <QUuid>
#include <optional>

// One saved measurement. Identified by id; equal when all fields are equal.
struct Measurement {
    QUuid id;
    QDateTime date;
    Axis axis = Axis::Horizontal;
    qint64 value = 0;
    QString note;
    // "pt" or "px"; absent in records that carry no unit.
    std::optional<QString> unit;
    // The length in a unit of the world, when one was chosen and the screen's size was known.
    // Kept beside value and unit, which stay the points or pixels older readers expect.
    std::optional<RealLength> length = std::nullopt;

    friend bool operator==(const Measurement &, const Measurement &) = default;

    // The unit to show or copy: an absent unit counts as points.
    QString displayUnit() const;
    // "240pt".
    QString copyText() const;

    // JSON object with "id" (upper-case UUID), "date" (ISO 8601, UTC, whole seconds, "Z"),
    // "axis", "value", "note", "unit" only when present and "length" ({"value": number,
    // "unit": string}) only when present.
    QJsonObject toJson() const;
    // None when a required key is missing or mistyped; unknown keys are ignored, a null "unit"
    // is an absent one, and so is a "length" that is not an object with a finite number above 0
    // and a unit name. Dates with fractional seconds, or that fall outside the years 1 to 9999
    // once turned to UTC, are refused.
    static std::optional<Measurement> fromJson(const QJsonObject &object);

    // Whether text is a UUID in its 36-character hyphenated form (hex digits of either case).
    static bool isIdText(QStringView text);
    // The id such text holds, read in the same single pass; none for anything else.
    static std::optional<QUuid> parseId(QStringView text);
    // "pt", "px", "mm", "cm" and "in" as one shared string each, so a long history holds no
    // copies of them.
    static QString sharedUnit(const QString &unit);

    // The date forms used by the JSON object.
    static QString formatDate(const QDateTime &date);
    static std::optional<QDateTime> parseDate(const QString &text);
};
