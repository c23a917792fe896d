#pragma once

#include "store/MeasurementList.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QLocale>
#include <QString>
#include <QTimeZone>
#include <functional>
#include <vector>

// The calendar the history list groups and titles by: the current moment, the time zone that
// decides where a day starts, and the locale for dates and times of day. Injected so tests do not
// depend on the machine's clock or zone.
struct HistoryCalendar {
    std::function<QDateTime()> now = [] { return QDateTime::currentDateTimeUtc(); };
    QTimeZone zone = QTimeZone::systemTimeZone();
    QLocale locale;

    QDate dayOf(const QDateTime &moment) const { return moment.toTimeZone(zone).date(); }
    QDate today() const { return dayOf(now()); }
};

// One calendar day of the history: the indices into the store's items, in the store's order.
struct HistorySection {
    QDate day;
    QList<int> rows;

    bool operator==(const HistorySection &) const = default;
};

// The history's measurements grouped by calendar day for the list, newest day first and each
// day's items in the store's order, without a list per day: a million records cost the list
// nothing per record unless a clock went back.
struct HistoryDayRuns {
    // The store row at each place of the list; empty when that is the store's own order (dates
    // never rise from one record to the next).
    std::vector<int> order;
    // The place of each day's first measurement, then the count of measurements.
    std::vector<int> starts;
    // Each day, as a Julian day number.
    std::vector<qint64> days;

    bool operator==(const HistoryDayRuns &) const = default;
};

namespace HistoryDays {

// The same grouping as sections(), in runs.
HistoryDayRuns dayRuns(const MeasurementList &items, const HistoryCalendar &calendar);

// Groups items by calendar day, newest day first; inside a day the items keep their order.
QList<HistorySection> sections(const MeasurementList &items, const HistoryCalendar &calendar);

// "Today", "Yesterday", or the day with abbreviated month, day number and year in the locale's
// order (Mar 5, 2025 in English, United States). Not yet upper-cased.
QString dayTitle(const QDate &day, const HistoryCalendar &calendar);

// The date written with abbreviated month, day and year in the locale's order.
QString mediumDate(const QDate &day, const QLocale &locale);

// Hours, minutes and seconds in the locale's form, without a date or time zone.
QString timeOfDay(const QDateTime &moment, const HistoryCalendar &calendar);

// Milliseconds from now until the next day starts in the calendar's zone (at least 1).
qint64 msUntilNextDay(const HistoryCalendar &calendar);

} // namespace HistoryDays
