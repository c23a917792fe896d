/*
 * Turns lengths into display text. Counts are shown as plain integers. Physical units use a fixed
 * number of decimals, and custom units keep about three significant digits. decimalText rounds the
 * shortest decimal form of a value instead of the binary double, carrying digits by hand. ofRecord
 * chooses between counts and converted real lengths, and withShape joins width and height or
 * appends an angle.
 */
#include "store/LengthText.h"

#include <QLocale>
#include <algorithm>
#include <cmath>

namespace {

constexpr int MillimetreDecimals = 1;
constexpr int CentimetreDecimals = 2;
constexpr int InchDecimals = 2;
// A custom unit can be anything from kilometres to microns: keep about three digits that mean
// something, however small the number is, up to a limit no useful scale gets near.
constexpr int CustomSignificantDigits = 3;
// decimalText clamps every count to 0–12. So 1e-15, for which customDecimals asks 17 decimals,
// shows as "0.000000000000".
constexpr int MaxDecimals = 12;

// Examples: 12.34 has two whole digits and gets 1 decimal; 1234 gets 0; 0.00456 has two leading
// fraction zeros and gets 2+3 = 5.
int customDecimals(double value)
{
    const QString digits = QString::number(std::abs(value), 'f', QLocale::FloatingPointShortest);
    const qsizetype point = digits.indexOf(u'.');
    const QStringView whole = point < 0 ? QStringView(digits) : QStringView(digits).left(point);
    if (whole != u"0")
        return std::max<int>(0, CustomSignificantDigits - int(whole.size()));
    const QStringView fraction = point < 0 ? QStringView() : QStringView(digits).mid(point + 1);
    const qsizetype zeros =
        std::find_if(fraction.begin(), fraction.end(), [](QChar c) { return c != u'0'; }) -
        fraction.begin();
    // A value of zero, whose digits are just "0", gets 2 decimals.
    if (zeros == fraction.size())
        return CustomSignificantDigits - 1;
    return int(zeros) + CustomSignificantDigits;
}

int decimalsFor(const QString &unit, double value)
{
    // An unknown unit name falls through to the significant-digit rule, the same as Custom.
    switch (physicalUnitNamed(unit).value_or(RealUnit::Custom)) {
    case RealUnit::Millimetres:
        return MillimetreDecimals;
    case RealUnit::Centimetres:
        return CentimetreDecimals;
    case RealUnit::Inches:
        return InchDecimals;
    case RealUnit::Custom:
        break;
    }
    return customDecimals(value);
}

} // namespace

QString LengthText::significantText(double value)
{
    return decimalText(value, customDecimals(value));
}

LengthText LengthText::ofCount(qint64 value, const QString &unit)
{
    return {QString::number(value), unit};
}

LengthText LengthText::of(const RealLength &length)
{
    return {decimalText(length.value, decimalsFor(length.unit, length.value)), length.unit};
}

namespace {

LengthText recordedLength(qint64 count, const QString &unit,
                          const std::optional<RealLength> &length, std::optional<RealUnit> chosen)
{
    // Without a chosen unit or a kept real length, the integer count in the record's unit is
    // shown.
    if (!chosen || !length)
        return LengthText::ofCount(count, unit);
    if (const std::optional<RealLength> shown = converted(*length, *chosen))
        return LengthText::of(*shown);
    // When the stored unit is not physical, conversion gives nothing and the length is shown as
    // kept.
    return LengthText::of(*length);
}

} // namespace

LengthText LengthText::ofRecord(const Measurement &record, std::optional<RealUnit> chosen)
{
    if (!record.height)
        return withShape(recordedLength(record.value, record.displayUnit(), record.length, chosen),
                         std::nullopt, record.angle);
    // Both sides in the world's unit only when both were kept in it.
    const QString unit = record.displayUnit();
    // If either side lacks a real length, both sides are shown as counts, so the two numbers
    // always share one unit.
    if (!record.length || !record.heightLength)
        return withShape(ofCount(record.value, unit), ofCount(*record.height, unit), std::nullopt);
    return withShape(recordedLength(record.value, unit, record.length, chosen),
                     recordedLength(*record.height, unit, record.heightLength, chosen),
                     std::nullopt);
}

LengthText LengthText::withShape(const LengthText &main, const std::optional<LengthText> &height,
                                 std::optional<double> angle)
{
    // Height takes precedence over angle, for example "3.5×2.0" followed by unit "cm".
    if (height)
        return {main.number + u'×' + height->number, main.unit};
    // The angle goes into the unit with one decimal, so 45.25 gives "cm at 45.3°".
    if (angle)
        return {main.number, main.unit + QStringLiteral(" at ") + decimalText(*angle, 1) + u'°'};
    return main;
}

QString LengthText::decimalText(double value, int decimals)
{
    // NaN and infinities show as "0".
    if (!std::isfinite(value))
        return QStringLiteral("0");
    decimals = std::clamp(decimals, 0, MaxDecimals);
    // The shortest digits that read back as the value: what a person would write for it.
    const QString shortest = QString::number(std::abs(value), 'f', QLocale::FloatingPointShortest);
    const qsizetype point = shortest.indexOf(u'.');
    const QString whole = point < 0 ? shortest : shortest.left(point);
    const QString fraction = point < 0 ? QString() : shortest.mid(point + 1);

    // The fraction is cut or zero-padded to decimals digits with the point removed, so "3.5" with
    // 2 decimals becomes "350".
    QString digits = whole + fraction.left(decimals).leftJustified(decimals, u'0');
    // Only the first dropped digit decides, and half rounds away from zero. For example, 0.125
    // with 2 decimals becomes "013", which reads "0.13". The carry can add a digit: 9.996 becomes
    // "1000", which reads "10.00".
    if (fraction.size() > decimals && fraction[decimals] >= u'5') {
        qsizetype i = digits.size() - 1;
        while (i >= 0 && digits[i] == u'9')
            digits[i--] = u'0';
        if (i < 0)
            digits.prepend(u'1');
        else
            digits[i] = QChar(digits[i].unicode() + 1);
    }
    QString text = digits;
    if (decimals > 0)
        text.insert(digits.size() - decimals, u'.');
    // The sign is dropped when the rounded digits are all zero, so -0.004 with 2 decimals shows as
    // "0.00".
    const bool zero =
        std::all_of(digits.cbegin(), digits.cend(), [](QChar c) { return c == u'0'; });
    if (value < 0 && !zero)
        text.prepend(u'-');
    return text;
}

std::optional<RealUnit> physicalUnitNamed(const QString &name)
{
    const std::optional<RealUnit> unit = realUnitFromRawValue(name);
    // Custom counts as not physical even though it is a known name.
    if (!unit || *unit == RealUnit::Custom)
        return std::nullopt;
    return unit;
}

std::optional<RealLength> converted(const RealLength &length, RealUnit to)
{
    const std::optional<RealUnit> from = physicalUnitNamed(length.unit);
    const std::optional<double> fromMillimetres = from ? millimetresPerUnit(*from) : std::nullopt;
    const std::optional<double> toMillimetres = millimetresPerUnit(to);
    if (!fromMillimetres || !toMillimetres)
        return std::nullopt;
    // from is set here because fromMillimetres exists only when from does; a same-unit request
    // returns the length unchanged.
    if (*from == to)
        return length;
    // The value is scaled through millimetres: value × millimetres per source unit ÷ millimetres
    // per target unit, named by rawValue(to).
    return RealLength{length.value * *fromMillimetres / *toMillimetres, rawValue(to)};
}
