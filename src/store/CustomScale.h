#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

// "1 pt = unitsPerPoint unitName": a drawing's scale, for example 1 pt = 0.03528 m at 1:100.
struct CustomScale {
    double unitsPerPoint = 1.0;
    QString unitName = QStringLiteral("u");

    bool operator==(const CustomScale &) const = default;

    // The longest unit name kept; longer typed names are cut.
    static constexpr int MaxNameLength = 8;
    // The factors the panel accepts, whose lengths still read in a few significant digits on a
    // chip: a point of the screen is at least a millionth and at most a million of the unit.
    static constexpr double MinUnitsPerPoint = 1e-6;
    static constexpr double MaxUnitsPerPoint = 1e6;

    // Whether the scale can be used: a finite factor above 0 and a name that is not blank.
    // (The panel takes only factors within the range above; a stored one is used as it is.)
    bool isValid() const;

    // JSON object {"unitsPerPoint": number, "unitName": string}.
    QByteArray toJson() const;
    // None when either key is missing or the scale is not valid.
    static std::optional<CustomScale> fromJson(const QByteArray &json);
};
