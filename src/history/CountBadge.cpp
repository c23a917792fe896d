/*
 * Turns the history count into the badge's text: forms() lists the candidates in order of
 * preference, and text() returns the first that the caller's width function fits into the room, or
 * the last one when none fits.
 */
#include "history/CountBadge.h"

#include <QStringList>

namespace {

constexpr qsizetype Thousand = 1000;

// 100000 as "100k"; smaller numbers as they are.
QString inThousands(qsizetype number)
{
    if (number < Thousand)
        return QString::number(qint64(number));
    // Integer division truncates, so 1999 reads "1k" and 100000 reads "100k".
    return QString::number(qint64(number / Thousand)) + QLatin1Char('k');
}

QStringList forms(qsizetype all, std::optional<qsizetype> matches)
{
    if (!matches)
        return {QString::number(qint64(all)), inThousands(all)};
    return {QStringLiteral("%1/%2").arg(qint64(*matches)).arg(qint64(all)),
            QString::number(qint64(*matches)), inThousands(*matches)};
}

} // namespace

namespace CountBadge {

QString text(qsizetype all, std::optional<qsizetype> matches, qreal room,
             const std::function<qreal(const QString &)> &width)
{
    const QStringList candidates = forms(all, matches);
    for (const QString &candidate : candidates) {
        if (width(candidate) <= room)
            return candidate;
    }
    return candidates.constLast();
}

} // namespace CountBadge
