/*
 * Checks a custom scale and stores it as compact JSON; reading back yields a scale only when both
 * keys have the right types and the result is valid.
 */
#include "store/CustomScale.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <cmath>

namespace {
const QString UnitsPerPointKey = QStringLiteral("unitsPerPoint");
const QString UnitNameKey = QStringLiteral("unitName");
} // namespace

bool CustomScale::isValid() const
{
    // isfinite rejects NaN and infinities; a name of only spaces counts as blank, while the length
    // limit counts the untrimmed name.
    return std::isfinite(unitsPerPoint) && unitsPerPoint > 0 && !unitName.trimmed().isEmpty() &&
           unitName.size() <= MaxNameLength;
}

QByteArray CustomScale::toJson() const
{
    const QJsonObject object{{UnitsPerPointKey, unitsPerPoint}, {UnitNameKey, unitName}};
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

std::optional<CustomScale> CustomScale::fromJson(const QByteArray &json)
{
    // Malformed JSON or a non-object gives an empty object, so both keys read missing and the
    // result is none.
    const QJsonObject object = QJsonDocument::fromJson(json).object();
    const QJsonValue factor = object.value(UnitsPerPointKey);
    const QJsonValue name = object.value(UnitNameKey);
    if (!factor.isDouble() || !name.isString())
        return std::nullopt;
    CustomScale scale{factor.toDouble(), name.toString()};
    if (!scale.isValid())
        return std::nullopt;
    return scale;
}
