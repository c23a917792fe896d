#include "HistoryDays.h"

#include <QCoreApplication>
#include <QMap>
#include <algorithm>
#include <functional>
#include <limits>

namespace HistoryDays {

namespace {

struct FormatToken {
    QString text;
    bool field = false; // a run of one pattern letter; otherwise a literal or separator
};

// Splits a QLocale date/time format into runs of pattern letters and everything else (quoted
// literals included verbatim).
QList<FormatToken> tokenize(const QString &format)
{
    QList<FormatToken> tokens;
    for (qsizetype i = 0; i < format.size();) {
        const QChar c = format.at(i);
        if (c == u'\'') {
            qsizetype end = format.indexOf(u'\'', i + 1);
            end = end < 0 ? format.size() : end + 1;
            tokens.append({format.mid(i, end - i), false});
            i = end;
        } else if (c.isLetter()) {
            qsizetype end = i;
            while (end < format.size() && format.at(end) == c)
                ++end;
            tokens.append({format.mid(i, end - i), true});
            i = end;
        } else {
            if (tokens.isEmpty() || tokens.last().field || tokens.last().text.startsWith(u'\''))
                tokens.append({QString(c), false});
            else
                tokens.last().text.append(c);
            ++i;
        }
    }
    return tokens;
}

// Drops the fields for which drop() holds, with the separator that follows them (or, at the
// end, the one before), so "dddd, MMMM d, yyyy" loses "dddd, ".
QString withoutFields(const QString &format, const std::function<bool(const QString &)> &drop)
{
    QList<FormatToken> tokens = tokenize(format);
    for (qsizetype i = 0; i < tokens.size();) {
        if (!tokens[i].field || !drop(tokens[i].text)) {
            ++i;
            continue;
        }
        const bool separatorAfter =
            i + 1 < tokens.size() && !tokens[i + 1].field && !tokens[i + 1].text.startsWith(u'\'');
        if (separatorAfter) {
            tokens.remove(i, 2);
        } else if (i > 0 && !tokens[i - 1].field && !tokens[i - 1].text.startsWith(u'\'')) {
            tokens.remove(i - 1, 2);
            --i;
        } else {
            tokens.remove(i);
        }
    }
    QString result;
    for (const FormatToken &token : tokens)
        result += token.text;
    return result.trimmed();
}

QString abbreviatedDateFormat(const QLocale &locale)
{
    QString format = withoutFields(locale.dateFormat(QLocale::LongFormat), [](const QString &f) {
        return f.startsWith(u'd') && f.size() >= 3; // weekday names
    });
    QList<FormatToken> tokens = tokenize(format);
    QString result;
    for (const FormatToken &token : tokens)
        result += token.field && token.text == u"MMMM" ? QStringLiteral("MMM") : token.text;
    return result;
}

QString timeFormatWithoutZone(const QLocale &locale)
{
    return withoutFields(locale.timeFormat(QLocale::LongFormat),
                         [](const QString &f) { return f.startsWith(u't'); });
}

// Calendar days of many moments in one zone. A zone keeps its offset from UTC between two
// transitions, so the offset is looked up again only when a moment falls outside the span of
// the previous lookup; the day itself is then plain arithmetic.
class DayFinder {
public:
    explicit DayFinder(const QTimeZone &zone)
        : m_zone(zone)
    {}

    QDate dayOf(const QDateTime &moment)
    {
        const qint64 ms = moment.toMSecsSinceEpoch();
        if (ms < m_from || ms >= m_to)
            lookUp(moment);
        const qint64 localMs = ms + qint64(m_offsetSeconds) * 1000;
        const qint64 days = localMs >= 0 ? localMs / MsPerDay : -((-localMs - 1) / MsPerDay) - 1;
        return QDate::fromJulianDay(EpochJulianDay + days);
    }

private:
    static constexpr qint64 MsPerDay = 86400000;
    static constexpr qint64 EpochJulianDay = 2440588; // 1970-01-01

    void lookUp(const QDateTime &moment)
    {
        m_offsetSeconds = m_zone.offsetFromUtc(moment);
        m_from = std::numeric_limits<qint64>::min();
        m_to = std::numeric_limits<qint64>::max();
        if (!m_zone.hasTransitions())
            return;
        const QTimeZone::OffsetData previous = m_zone.previousTransition(moment.addMSecs(1));
        const QTimeZone::OffsetData next = m_zone.nextTransition(moment);
        if (previous.atUtc.isValid())
            m_from = previous.atUtc.toMSecsSinceEpoch();
        if (next.atUtc.isValid())
            m_to = next.atUtc.toMSecsSinceEpoch();
        // Without a usable span, look up every moment.
        if (m_from > moment.toMSecsSinceEpoch() || m_to <= moment.toMSecsSinceEpoch())
            m_from = m_to = 0;
    }

    const QTimeZone &m_zone;
    int m_offsetSeconds = 0;
    qint64 m_from = 0;
    qint64 m_to = 0;
};

} // namespace

QList<HistorySection> sections(const MeasurementList &items, const HistoryCalendar &calendar)
{
    // Keyed by day; QMap keeps the days sorted, read back newest first.
    QMap<QDate, QList<int>> byDay;
    DayFinder days(calendar.zone);
    int row = 0;
    for (const Measurement &item : items)
        byDay[days.dayOf(item.date)].append(row++);

    QList<HistorySection> result;
    result.reserve(byDay.size());
    for (auto it = byDay.constEnd(); it != byDay.constBegin();) {
        --it;
        result.append({it.key(), it.value()});
    }
    return result;
}

HistoryDayRuns dayRuns(const MeasurementList &items, const HistoryCalendar &calendar)
{
    HistoryDayRuns runs;
    std::vector<qint64> dayOfRow;
    dayOfRow.reserve(size_t(items.size()));
    DayFinder days(calendar.zone);
    bool inOrder = true;
    for (const Measurement &item : items) {
        const qint64 day = days.dayOf(item.date).toJulianDay();
        inOrder = inOrder && (dayOfRow.empty() || day <= dayOfRow.back());
        dayOfRow.push_back(day);
    }
    if (!inOrder) {
        // Newest day first; a stable sort keeps each day's rows in the store's order.
        runs.order.resize(dayOfRow.size());
        for (size_t i = 0; i < runs.order.size(); ++i)
            runs.order[i] = int(i);
        std::stable_sort(runs.order.begin(), runs.order.end(), [&dayOfRow](int a, int b) {
            return dayOfRow[size_t(a)] > dayOfRow[size_t(b)];
        });
    }
    for (size_t place = 0; place < dayOfRow.size(); ++place) {
        const qint64 day = dayOfRow[runs.order.empty() ? place : size_t(runs.order[place])];
        if (runs.days.empty() || runs.days.back() != day) {
            runs.starts.push_back(int(place));
            runs.days.push_back(day);
        }
    }
    runs.starts.push_back(int(dayOfRow.size()));
    return runs;
}

QString dayTitle(const QDate &day, const HistoryCalendar &calendar)
{
    const QDate today = calendar.today();
    if (day == today)
        return QCoreApplication::translate("HistoryDays", "Today");
    if (day == today.addDays(-1))
        return QCoreApplication::translate("HistoryDays", "Yesterday");
    return mediumDate(day, calendar.locale);
}

QString mediumDate(const QDate &day, const QLocale &locale)
{
    return locale.toString(day, abbreviatedDateFormat(locale));
}

QString timeOfDay(const QDateTime &moment, const HistoryCalendar &calendar)
{
    return calendar.locale.toString(moment.toTimeZone(calendar.zone).time(),
                                    timeFormatWithoutZone(calendar.locale));
}

qint64 msUntilNextDay(const HistoryCalendar &calendar)
{
    const QDateTime now = calendar.now().toTimeZone(calendar.zone);
    const QDateTime next = QDateTime(now.date().addDays(1), QTime(0, 0), calendar.zone);
    return std::max<qint64>(1, now.msecsTo(next));
}

} // namespace HistoryDays
