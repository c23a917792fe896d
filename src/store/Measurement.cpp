/*
 * Writes one measurement record as a JSON object and reads it back. Each required key is written
 * every time, and each optional part only when it is present. When reading, a missing or mistyped
 * required key refuses the whole record, while a malformed optional part is left out. Ids and
 * dates go through parsers that check every character by hand, so what is accepted does not depend
 * on locale or on lenient library parsing. Unit names pass through sharedUnit, and angles through
 * normalizedAngle, on their way in.
 */
#include "store/Measurement.h"

#include "store/LengthText.h"

#include <QJsonValue>
#include <array>
#include <cmath>

namespace {

const QString IdKey = QStringLiteral("id");
const QString DateKey = QStringLiteral("date");
const QString AxisKey = QStringLiteral("axis");
const QString ValueKey = QStringLiteral("value");
const QString NoteKey = QStringLiteral("note");
const QString UnitKey = QStringLiteral("unit");
const QString LengthKey = QStringLiteral("length");
const QString HeightKey = QStringLiteral("height");
const QString HeightLengthKey = QStringLiteral("heightLength");
const QString AngleKey = QStringLiteral("angle");

// The unit an absent one counts as, and the first of the shared names.
const QString PointsUnit = QStringLiteral("pt");
// Written in place of a date that cannot be formatted, so one bad record never spoils the file.
const QString FallbackDate = QStringLiteral("1970-01-01T00:00:00Z");
// The years an ISO 8601 date of four digits can hold.
constexpr int MinYear = 1;
constexpr int MaxYear = 9999;
// 2^63: the first double outside the signed 64-bit range.
constexpr double Int64Limit = 9223372036854775808.0;

bool isAsciiDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

bool isHexDigit(QChar c)
{
    return isAsciiDigit(c) || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
}

// The ASCII digits of text[from, from + count) as a number, or -1.
int digits(QStringView text, qsizetype from, qsizetype count)
{
    // At most four digits are read here, so the number cannot overflow; a sign or space gives -1.
    int number = 0;
    for (qsizetype i = from; i < from + count; ++i) {
        if (!isAsciiDigit(text[i]))
            return -1;
        number = number * 10 + (text[i].unicode() - u'0');
    }
    return number;
}

std::optional<qint64> integerValue(const QJsonValue &value)
{
    if (!value.isDouble())
        return std::nullopt;
    const double number = value.toDouble();
    // Refuses NaN, 1.5 and 2^63 or more. -2^63 itself passes because it is exactly representable,
    // so toInteger gets only whole numbers that fit.
    if (!std::isfinite(number) || number != std::floor(number) || number >= Int64Limit ||
        number < -Int64Limit)
        return std::nullopt;
    return value.toInteger();
}

// A length written by a later version in a form this one does not know is left out rather than
// spoiling the record.
std::optional<RealLength> realLength(const QJsonValue &value)
{
    // A value that is not an object reads as an empty one, so its keys come back undefined and
    // fail the checks below.
    const QJsonObject object = value.toObject();
    const QJsonValue number = object.value(ValueKey);
    const QJsonValue unit = object.value(UnitKey);
    if (!number.isDouble() || !unit.isString() || unit.toString().isEmpty())
        return std::nullopt;
    const double length = number.toDouble();
    if (!std::isfinite(length) || length <= 0)
        return std::nullopt;
    return RealLength{length, Measurement::sharedUnit(unit.toString())};
}

std::optional<qint64> heightValue(const QJsonValue &value)
{
    const std::optional<qint64> height = integerValue(value);
    // A height of zero or below is dropped, so such a record reads back as a line rather than a
    // box.
    return height && *height > 0 ? height : std::nullopt;
}

std::optional<double> angleValue(const QJsonValue &value)
{
    return value.isDouble() ? Measurement::normalizedAngle(value.toDouble()) : std::nullopt;
}

QJsonObject lengthObject(const RealLength &length)
{
    return QJsonObject{{ValueKey, length.value}, {UnitKey, length.unit}};
}

} // namespace

Measurement::Kind Measurement::kind() const
{
    // A height wins, so a record holding both a height and an angle counts as a box.
    if (height)
        return Kind::Box;
    if (angle)
        return Kind::Free;
    return Kind::Line;
}

std::optional<double> Measurement::normalizedAngle(double degrees)
{
    if (!std::isfinite(degrees))
        return std::nullopt;
    // fmod keeps the sign of its input, so -190 gives -190, and the step below lifts it to 170;
    // 540 gives 180, which stays.
    double angle = std::fmod(degrees, 360.0);
    if (angle <= -180)
        angle += 360;
    else if (angle > 180)
        angle -= 360;
    // Rounding can land on the excluded end: -179.96 rounds to -180.0, which the next step turns
    // into 180.
    angle = std::round(angle * 10) / 10;
    if (angle <= -180)
        angle = 180;
    // -0.04 rounds to -0.0, which compares equal to 0 and so is written as plain 0.
    return angle == 0 ? 0.0 : angle; // no "-0.0"
}

QString Measurement::displayUnit() const
{
    return unit.value_or(PointsUnit);
}

QString Measurement::copyText() const
{
    // With no world unit chosen, the record shows its points or pixels as recorded.
    return LengthText::ofRecord(*this, std::nullopt).text();
}

QJsonObject Measurement::toJson() const
{
    // Upper-case and without braces, so the id matches the 36-character form that parseId reads.
    QJsonObject object{{IdKey, id.toString(QUuid::WithoutBraces).toUpper()},
                       {DateKey, formatDate(date)},
                       {AxisKey, rawValue(axis)},
                       {ValueKey, value},
                       {NoteKey, note}};
    if (unit)
        object.insert(UnitKey, *unit);
    if (length)
        object.insert(LengthKey, lengthObject(*length));
    if (height)
        object.insert(HeightKey, *height);
    if (heightLength)
        object.insert(HeightLengthKey, lengthObject(*heightLength));
    if (angle)
        object.insert(AngleKey, *angle);
    return object;
}

std::optional<Measurement> Measurement::fromJson(const QJsonObject &object)
{
    const QJsonValue idValue = object.value(IdKey);
    const QJsonValue dateValue = object.value(DateKey);
    const QJsonValue axisValue = object.value(AxisKey);
    const QJsonValue noteValue = object.value(NoteKey);
    const QJsonValue unitValue = object.value(UnitKey);
    // Each of these four must be a string, and the value a whole number; any failure refuses the
    // record.
    if (!idValue.isString() || !dateValue.isString() || !axisValue.isString() ||
        !noteValue.isString())
        return std::nullopt;
    const std::optional<QUuid> id = parseId(idValue.toString());
    if (!id)
        return std::nullopt;
    const std::optional<QDateTime> date = parseDate(dateValue.toString());
    const std::optional<Axis> axis = axisFromRawValue(axisValue.toString());
    const std::optional<qint64> value = integerValue(object.value(ValueKey));
    if (!date || !axis || !value)
        return std::nullopt;

    // A string unit is kept, and an absent or null one means none; any other type, such as a
    // number, refuses the record.
    std::optional<QString> unit;
    if (unitValue.isString())
        unit = unitValue.toString();
    else if (!unitValue.isUndefined() && !unitValue.isNull())
        return std::nullopt;

    if (unit)
        unit = sharedUnit(*unit);
    Measurement m{*id, *date, *axis, *value, noteValue.toString(), unit,
                  realLength(object.value(LengthKey))};
    m.height = heightValue(object.value(HeightKey));
    // A box never reads an angle, so a record read from JSON is never both a box and a free line.
    if (m.height)
        m.heightLength = realLength(object.value(HeightLengthKey));
    else
        m.angle = angleValue(object.value(AngleKey));
    return m;
}

QString Measurement::formatDate(const QDateTime &date)
{
    if (!date.isValid())
        return FallbackDate;
    // Turned to UTC; milliseconds are dropped, so the date reads back at whole seconds.
    const QDateTime utc = date.toUTC();
    const QDate day = utc.date();
    const QTime time = utc.time();
    if (day.year() < MinYear || day.year() > MaxYear)
        return FallbackDate;
    // Zero-padded to the fixed width parseDate expects, so year 33 is written as "0033".
    return QString::asprintf("%04d-%02d-%02dT%02d:%02d:%02dZ", day.year(), day.month(), day.day(),
                             time.hour(), time.minute(), time.second());
}

bool Measurement::isIdText(QStringView text)
{
    return parseId(text).has_value();
}

std::optional<QUuid> Measurement::parseId(QStringView text)
{
    constexpr qsizetype Length = 36;
    if (text.size() != Length)
        return std::nullopt;
    // Zero-filled, because each nibble is ORed into its byte.
    std::array<uchar, 16> bytes{};
    int nibble = 0;
    for (qsizetype i = 0; i < Length; ++i) {
        // The 8-4-4-4-12 grouping; every other place must hold a hex digit.
        const bool hyphen = i == 8 || i == 13 || i == 18 || i == 23;
        if (hyphen) {
            if (text[i] != u'-')
                return std::nullopt;
            continue;
        }
        const QChar c = text[i];
        if (!isHexDigit(c))
            return std::nullopt;
        const char16_t u = c.unicode();
        // ORing with 0x20 folds 'A' to 'F' into 'a' to 'f', so 'B' and 'b' both give 11.
        const int value = u <= u'9' ? u - u'0' : (u | 0x20) - u'a' + 10;
        // Even nibbles fill the high half of a byte and odd nibbles the low half, so "3f" gives
        // the byte 0x3f.
        bytes[size_t(nibble / 2)] |= uchar(nibble % 2 ? value : value << 4);
        ++nibble;
    }
    // The bytes are in text order, which is the big-endian RFC 4122 layout fromRfc4122 reads.
    return QUuid::fromRfc4122(QByteArrayView(bytes.data(), qsizetype(bytes.size())));
}

QString Measurement::sharedUnit(const QString &unit)
{
    // Built once; each returned copy shares its text buffer through QString's implicit sharing.
    static const QString Shared[] = {PointsUnit, QStringLiteral("px"), QStringLiteral("mm"),
                                     QStringLiteral("cm"), QStringLiteral("in")};
    for (const QString &shared : Shared) {
        if (unit == shared)
            return shared;
    }
    // Any other name is returned as given and is not shared.
    return unit;
}

std::optional<QDateTime> Measurement::parseDate(const QString &text)
{
    // Internet date-time with whole seconds only, ASCII digits: yyyy-MM-ddTHH:mm:ss, then "Z" or
    // a numeric offset +HH:mm / -HH:mm.
    constexpr qsizetype BaseLength = 19;
    constexpr qsizetype OffsetLength = 6;
    const QStringView view(text);
    // Twenty characters for the "Z" form, or 25 for a "+HH:mm" offset.
    if (view.size() != BaseLength + 1 && view.size() != BaseLength + OffsetLength)
        return std::nullopt;
    if (view[4] != u'-' || view[7] != u'-' || view[10] != u'T' || view[13] != u':' ||
        view[16] != u':')
        return std::nullopt;
    const int year = digits(view, 0, 4), month = digits(view, 5, 2),
              dayOfMonth = digits(view, 8, 2);
    const int hour = digits(view, 11, 2), minute = digits(view, 14, 2),
              second = digits(view, 17, 2);
    // digits gives -1 for any non-digit, so one failing field refuses the whole text.
    if (year < 0 || month < 0 || dayOfMonth < 0 || hour < 0 || minute < 0 || second < 0)
        return std::nullopt;
    const QDate day(year, month, dayOfMonth);
    const QTime time(hour, minute, second);
    // Out-of-range fields such as month 13 or hour 24 make the date or time invalid.
    if (!day.isValid() || !time.isValid())
        return std::nullopt;

    int offsetSeconds = 0;
    const QChar designator = view[BaseLength];
    if (view.size() == BaseLength + 1) {
        if (designator != u'Z')
            return std::nullopt;
    } else {
        const int hours = digits(view, BaseLength + 1, 2);
        const int minutes = digits(view, BaseLength + 4, 2);
        if ((designator != u'+' && designator != u'-') || view[BaseLength + 3] != u':' ||
            hours < 0 || minutes < 0 || hours > 23 || minutes > 59)
            return std::nullopt;
        // For example, "+05:30" gives (5 × 60 + 30) × 60 = 19800 seconds.
        offsetSeconds = (hours * 60 + minutes) * 60;
        if (designator == u'-')
            offsetSeconds = -offsetSeconds;
    }
    // Subtracting the offset gives UTC: 10:00 at +02:00 becomes 08:00.
    const QDateTime moment = QDateTime(day, time, Qt::UTC).addSecs(-offsetSeconds);
    // A date the file cannot hold once turned to UTC would be written back changed.
    if (moment.date().year() < MinYear || moment.date().year() > MaxYear)
        return std::nullopt;
    return moment;
}
