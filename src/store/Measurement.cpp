#include "store/Measurement.h"

#include <QJsonValue>
#include <QRegularExpression>
#include <cmath>

namespace {

const QString IdKey = QStringLiteral("id");
const QString DateKey = QStringLiteral("date");
const QString AxisKey = QStringLiteral("axis");
const QString ValueKey = QStringLiteral("value");
const QString NoteKey = QStringLiteral("note");
const QString UnitKey = QStringLiteral("unit");

const QString PointsUnit = QStringLiteral("pt");
// Written in place of a date that cannot be formatted, so one bad record never spoils the file.
const QString FallbackDate = QStringLiteral("1970-01-01T00:00:00Z");
// The years an ISO 8601 date of four digits can hold.
constexpr int MinYear = 1;
constexpr int MaxYear = 9999;
// 2^63: the first double outside the signed 64-bit range.
constexpr double Int64Limit = 9223372036854775808.0;

bool isUuidText(const QString &text)
{
    static const QRegularExpression pattern(QStringLiteral(
        "^[0-9A-Fa-f]{8}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{12}$"));
    return pattern.match(text).hasMatch();
}

std::optional<qint64> integerValue(const QJsonValue &value)
{
    if (!value.isDouble())
        return std::nullopt;
    const double number = value.toDouble();
    if (!std::isfinite(number) || number != std::floor(number) || number >= Int64Limit ||
        number < -Int64Limit)
        return std::nullopt;
    return value.toInteger();
}

} // namespace

QString Measurement::displayUnit() const
{
    return unit.value_or(PointsUnit);
}

QString Measurement::copyText() const
{
    return QString::number(value) + displayUnit();
}

QJsonObject Measurement::toJson() const
{
    QJsonObject object{{IdKey, id.toString(QUuid::WithoutBraces).toUpper()},
                       {DateKey, formatDate(date)},
                       {AxisKey, rawValue(axis)},
                       {ValueKey, value},
                       {NoteKey, note}};
    if (unit)
        object.insert(UnitKey, *unit);
    return object;
}

std::optional<Measurement> Measurement::fromJson(const QJsonObject &object)
{
    const QJsonValue idValue = object.value(IdKey);
    const QJsonValue dateValue = object.value(DateKey);
    const QJsonValue axisValue = object.value(AxisKey);
    const QJsonValue noteValue = object.value(NoteKey);
    const QJsonValue unitValue = object.value(UnitKey);
    if (!idValue.isString() || !dateValue.isString() || !axisValue.isString() ||
        !noteValue.isString())
        return std::nullopt;
    if (!isUuidText(idValue.toString()))
        return std::nullopt;
    const std::optional<QDateTime> date = parseDate(dateValue.toString());
    const std::optional<Axis> axis = axisFromRawValue(axisValue.toString());
    const std::optional<qint64> value = integerValue(object.value(ValueKey));
    if (!date || !axis || !value)
        return std::nullopt;

    std::optional<QString> unit;
    if (unitValue.isString())
        unit = unitValue.toString();
    else if (!unitValue.isUndefined() && !unitValue.isNull())
        return std::nullopt;

    return Measurement{
        QUuid::fromString(idValue.toString()), *date, *axis, *value, noteValue.toString(), unit};
}

QString Measurement::formatDate(const QDateTime &date)
{
    if (!date.isValid())
        return FallbackDate;
    const QDateTime utc = date.toUTC();
    const QDate day = utc.date();
    const QTime time = utc.time();
    if (day.year() < MinYear || day.year() > MaxYear)
        return FallbackDate;
    return QString::asprintf("%04d-%02d-%02dT%02d:%02d:%02dZ", day.year(), day.month(), day.day(),
                             time.hour(), time.minute(), time.second());
}

std::optional<QDateTime> Measurement::parseDate(const QString &text)
{
    // Internet date-time with whole seconds only; "Z" or a numeric offset.
    static const QRegularExpression pattern(QStringLiteral(
        "^(\\d{4})-(\\d{2})-(\\d{2})T(\\d{2}):(\\d{2}):(\\d{2})(?:(Z)|([+-])(\\d{2}):(\\d{2}))$"));
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    const auto number = [&match](int group) { return match.capturedView(group).toInt(); };
    const QDate day(number(1), number(2), number(3));
    const QTime time(number(4), number(5), number(6));
    if (!day.isValid() || !time.isValid())
        return std::nullopt;
    int offsetSeconds = 0;
    if (!match.hasCaptured(7)) {
        const int hours = number(9);
        const int minutes = number(10);
        if (hours > 23 || minutes > 59)
            return std::nullopt;
        offsetSeconds = (hours * 60 + minutes) * 60;
        if (match.capturedView(8) == QLatin1String("-"))
            offsetSeconds = -offsetSeconds;
    }
    const QDateTime moment = QDateTime(day, time, Qt::UTC).addSecs(-offsetSeconds);
    // A date the file cannot hold once turned to UTC would be written back changed.
    if (moment.date().year() < MinYear || moment.date().year() > MaxYear)
        return std::nullopt;
    return moment;
}
