/*
 * Turns what the user typed into a scale or the first problem found, and words the hints shown for
 * each problem.
 */
#include "store/CustomScaleInput.h"

#include <QCoreApplication>
#include <QLocale>
#include <cmath>

namespace CustomScaleInput {

std::optional<double> number(const QString &text)
{
    QString typed = text.trimmed();
    // Either separator reads as a decimal point: "0,0353" gives 0.0353, and "1,000" gives 1.
    typed.replace(u',', u'.');
    bool ok = false;
    // QString::toDouble reads the C locale only: no grouping, no locale surprises.
    const double value = typed.toDouble(&ok);
    // Rejects text that is not a number, "inf", "nan", zero and negatives.
    if (!ok || !std::isfinite(value) || value <= 0)
        return std::nullopt;
    return value;
}

Result read(const QString &numberText, const QString &nameText)
{
    const std::optional<double> factor = number(numberText);
    if (!factor)
        return {std::nullopt, Problem::Number};
    // A well-formed number outside the panel's range is reported separately, e.g. 2e6 gives Range.
    if (*factor < CustomScale::MinUnitsPerPoint || *factor > CustomScale::MaxUnitsPerPoint)
        return {std::nullopt, Problem::Range};
    // The name is trimmed, then cut to the longest kept: "kilometres" keeps "kilometr".
    const QString name = nameText.trimmed().left(CustomScale::MaxNameLength);
    const CustomScale scale{*factor, name};
    if (name.isEmpty() || !scale.isValid())
        return {std::nullopt, Problem::Name};
    return {scale, Problem::None};
}

QString hint(Problem problem)
{
    switch (problem) {
    case Problem::Number:
        return QCoreApplication::translate("CustomScaleInput",
                                           "Type a number above 0, like 0.0353");
    case Problem::Range:
        // The bounds come from numberText, so they read "0.000001" and "1000000".
        return QCoreApplication::translate("CustomScaleInput", "Type a number from %1 to %2")
            .arg(numberText(CustomScale::MinUnitsPerPoint),
                 numberText(CustomScale::MaxUnitsPerPoint));
    case Problem::Name:
        return QCoreApplication::translate("CustomScaleInput", "Type a short unit name, like m");
    case Problem::None:
        break;
    }
    return {};
}

QString nameLimitHint()
{
    return QCoreApplication::translate("CustomScaleInput", "Unit names take up to %1 characters")
        .arg(CustomScale::MaxNameLength);
}

QString numberText(double value)
{
    // Shortest digits that read back to the same value, always in fixed notation, so 1e-6 shows as
    // "0.000001".
    return QString::number(value, 'f', QLocale::FloatingPointShortest);
}

} // namespace CustomScaleInput
