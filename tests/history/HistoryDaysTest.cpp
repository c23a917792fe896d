/*
 * Tests how HistoryDays splits measurements into days in a calendar's zone and names those days.
 * It also tests how HistoryListModel lays the days out as title rows above their measurements.
 * fixedCalendar pins "now", so Today and Yesterday are judged against a set moment. A section
 * holds a day and the indices of its items in the input list. dayRuns gives the same grouping as
 * Julian days, start offsets and an optional order, and the last test checks that the two agree.
 */
#include "history/HistoryDays.h"
#include "HistoryFixture.h"
#include "history/HistoryListModel.h"

#include <gtest/gtest.h>

namespace {

// Every measurement is the same horizontal 10 pt and differs only in date and a fresh id, so
// grouping depends on the date alone.
Measurement at(const QDateTime &date)
{
    return {QUuid::createUuid(), date, Axis::Horizontal, 10, {}, QStringLiteral("pt")};
}

} // namespace

TEST(HistoryDays, SplitsMeasurementsAtLocalMidnightNewestDayFirst)
{
    // Now is 00:05 on the 7th. So 00:01 that day is Today, and 23:59:30 the evening before is
    // Yesterday: half a minute apart, but in different sections.
    const HistoryCalendar calendar = fixedCalendar(localTime(2025, 3, 7, 0, 5));
    // Newest first, as the store keeps them.
    const QList<Measurement> items = {at(localTime(2025, 3, 7, 0, 1)),
                                      at(localTime(2025, 3, 6, 23, 59, 30)),
                                      at(localTime(2025, 3, 6, 8, 0))};

    const QList<HistorySection> sections = HistoryDays::sections(items, calendar);

    ASSERT_EQ(sections.size(), 2);
    // Rows are indices into items: 0 for the 7th, and 1 and 2 for the 6th.
    EXPECT_EQ(sections[0], (HistorySection{QDate(2025, 3, 7), {0}}));
    EXPECT_EQ(sections[1], (HistorySection{QDate(2025, 3, 6), {1, 2}}));
    EXPECT_EQ(HistoryDays::dayTitle(sections[0].day, calendar), QStringLiteral("Today"));
    EXPECT_EQ(HistoryDays::dayTitle(sections[1].day, calendar), QStringLiteral("Yesterday"));
}

TEST(HistoryDays, GroupsByTheCalendarsZoneNotUtc)
{
    // 03:00 UTC on the 7th is still the evening of the 6th five hours west.
    const HistoryCalendar calendar = fixedCalendar(localTime(2025, 3, 7, 12, 0));
    // Built in UTC on purpose, so the day must come from converting into the calendar's zone, not
    // from the date as written.
    const QDateTime utc(QDate(2025, 3, 7), QTime(3, 0), Qt::UTC);

    const QList<HistorySection> sections = HistoryDays::sections({at(utc)}, calendar);

    ASSERT_EQ(sections.size(), 1);
    EXPECT_EQ(sections[0].day, QDate(2025, 3, 6));
    EXPECT_EQ(HistoryDays::dayTitle(sections[0].day, calendar), QStringLiteral("Yesterday"));
}

TEST(HistoryDays, DaysStayRightAcrossDaylightSavingChanges)
{
    HistoryCalendar calendar = fixedCalendar(localTime(2025, 12, 1, 9, 0));
    // Berlin's zone, with its daylight saving changes, replaces the fixed one. The test is skipped
    // when the system has no zone data.
    calendar.zone = QTimeZone("Europe/Berlin");
    if (!calendar.zone.isValid())
        GTEST_SKIP() << "no time zone database";
    // Every 37 minutes, newest first, over both changes of 2025 and the nights around them.
    QList<Measurement> items;
    for (const QDate &change : {QDate(2025, 10, 26), QDate(2025, 3, 30)}) {
        // end is midnight two days after each change. Stepping back 37 minutes over four days
        // gives 156 samples per change, at times that do not line up with the hour.
        const QDateTime end(change.addDays(2), QTime(0, 0), calendar.zone);
        for (QDateTime t = end; t > end.addDays(-4); t = t.addSecs(-37 * 60))
            items.append(at(t.toUTC()));
    }

    const QList<HistorySection> sections = HistoryDays::sections(items, calendar);

    int grouped = 0;
    for (const HistorySection &section : sections) {
        for (int row : section.rows) {
            // Each row's day must equal its own date converted to the zone. The first wrong row
            // stops the test and prints its ISO time.
            ASSERT_EQ(section.day, items[row].date.toTimeZone(calendar.zone).date())
                << items[row].date.toString(Qt::ISODate).toStdString();
            ++grouped;
        }
    }
    // The rows across all sections add up to the number of items, so no item was dropped.
    EXPECT_EQ(grouped, items.size());
}

TEST(HistoryDays, OlderDaysShowTheAbbreviatedDateAndDaysSortNewestFirst)
{
    const HistoryCalendar calendar = fixedCalendar(localTime(2025, 3, 7, 9, 0));
    // Out of order on purpose: the days are sorted, the items keep their order within a day.
    const QList<Measurement> items = {at(localTime(2025, 3, 5, 10, 0)),
                                      at(localTime(2025, 3, 7, 8, 0)),
                                      at(localTime(2025, 3, 5, 11, 0))};

    const QList<HistorySection> sections = HistoryDays::sections(items, calendar);

    ASSERT_EQ(sections.size(), 2);
    EXPECT_EQ(sections[0], (HistorySection{QDate(2025, 3, 7), {1}}));
    EXPECT_EQ(sections[1], (HistorySection{QDate(2025, 3, 5), {0, 2}}));
    // A day older than Yesterday gets the abbreviated date, here Mar 5, 2025.
    EXPECT_EQ(HistoryDays::dayTitle(QDate(2025, 3, 5), calendar), QStringLiteral("Mar 5, 2025"));
    // An empty list gives no sections at all.
    EXPECT_TRUE(HistoryDays::sections({}, calendar).isEmpty());
}

TEST(HistoryDays, OtherLocalesKeepTheirOwnOrderWithoutAWeekday)
{
    const QDate day(2025, 3, 5);
    // The locale is passed explicitly. Only the shape is checked: the day comes first in both
    // languages, and no weekday name appears.
    const QString german = HistoryDays::mediumDate(day, QLocale(QLocale::German, QLocale::Germany));
    const QString french = HistoryDays::mediumDate(day, QLocale(QLocale::French, QLocale::France));

    EXPECT_TRUE(german.startsWith(QStringLiteral("5."))) << german.toStdString();
    EXPECT_TRUE(german.endsWith(QStringLiteral("2025"))) << german.toStdString();
    EXPECT_FALSE(german.contains(QStringLiteral("Mittwoch")));
    EXPECT_TRUE(french.startsWith(QStringLiteral("5 "))) << french.toStdString();
    EXPECT_FALSE(french.contains(QStringLiteral("mercredi")));
}

TEST(HistoryDays, TimeOfDayHasSecondsAndNoZone)
{
    const HistoryCalendar calendar = fixedCalendar(localTime(2025, 3, 7, 9, 0));
    const QDateTime utc(QDate(2025, 3, 14), QTime(14, 26, 53), Qt::UTC);

    // 14:26:53 UTC shows as 9:26:53 AM, so the fixed calendar's zone is five hours behind UTC on
    // that date. Seconds and AM/PM are shown, but no zone name.
    EXPECT_EQ(HistoryDays::timeOfDay(utc, calendar), QStringLiteral("9:26:53 AM"));
}

TEST(HistoryListModel, TitleRowsAreUpperCaseAndFollowTheDayChange)
{
    HistoryFixture f;
    f.add(localTime(2025, 3, 5, 10, 0), 1);
    f.add(localTime(2025, 3, 6, 23, 59), 2);
    f.add(localTime(2025, 3, 7, 0, 1), 3);
    QDateTime now = localTime(2025, 3, 7, 9, 0);
    HistoryCalendar calendar = fixedCalendar(now);
    // now is captured by reference, so changing it later moves the calendar's today without
    // building a new calendar.
    calendar.now = [&now] { return now; };
    HistoryListModel model(f.store, f.clock, calendar);

    QStringList titles;
    for (int row = 0; row < model.rowCount(); ++row) {
        if (model.kind(row) == HistoryListModel::RowKind::DayTitle)
            titles << model.index(row).data().toString();
    }
    EXPECT_EQ(titles, (QStringList{"TODAY", "YESTERDAY", "MAR 5, 2025"}));
    // Six rows: three day titles and three measurements.
    EXPECT_EQ(model.rowCount(), 6);

    // The next midnight passes while the panel stays open.
    now = localTime(2025, 3, 8, 0, 0, 2);
    // Advancing the fixture's clock one second past the new midnight is what makes the model
    // re-title its days. The gap is about 15 hours (54,002,000 ms), which fits in an int.
    f.clock.advance(int(localTime(2025, 3, 7, 9, 0).msecsTo(now)) + 1000);
    EXPECT_EQ(model.index(0).data().toString(), QStringLiteral("YESTERDAY"));
    // Row 2 is now the title for the 6th, shown with its medium date because it has become older
    // than yesterday.
    EXPECT_EQ(model.index(2).data().toString(), QStringLiteral("MAR 6, 2025"));
}

TEST(HistoryListModel, InsertsAndRemovesOnlyTheRowsThatChange)
{
    HistoryFixture f;
    const HistoryCalendar calendar = fixedCalendar(localTime(2025, 3, 7, 9, 0));
    f.add(localTime(2025, 3, 6, 10, 0), 1);
    HistoryListModel model(f.store, f.clock, calendar);
    ASSERT_EQ(model.rowCount(), 2); // YESTERDAY, 1

    // These count rows, not signals, so one signal for a two-row insert adds 2.
    int inserted = 0, removed = 0, resets = 0;
    QObject::connect(
        &model, &QAbstractItemModel::rowsInserted, &model,
        [&](const QModelIndex &, int first, int last) { inserted += last - first + 1; });
    QObject::connect(
        &model, &QAbstractItemModel::rowsRemoved, &model,
        [&](const QModelIndex &, int first, int last) { removed += last - first + 1; });
    QObject::connect(&model, &QAbstractItemModel::modelReset, &model, [&] { ++resets; });

    // A first measurement today brings its day title along.
    const Measurement first = f.add(localTime(2025, 3, 7, 8, 0), 2);
    // A day's title and its first row arrive together: two inserted rows.
    EXPECT_EQ(inserted, 2);
    // A second one today is one row under the same title.
    f.add(localTime(2025, 3, 7, 8, 30), 3);
    EXPECT_EQ(inserted, 3);
    EXPECT_EQ(model.rowCount(), 5);
    // Row 1, just under the TODAY title, is the newest measurement, with value 3.
    EXPECT_EQ(model.index(1).data(HistoryListModel::ValueRole).toLongLong(), 3);

    f.store.remove(first.id);
    // Today still has another measurement, so its title stays and only one row goes.
    EXPECT_EQ(removed, 1);
    f.store.clear();
    EXPECT_EQ(model.rowCount(), 0);
    // Clearing empties the list through row removals, never through a model reset.
    EXPECT_EQ(resets, 0);
}

TEST(HistoryListModel, ANoteChangeTouchesOnlyItsRow)
{
    HistoryFixture f;
    const Measurement older = f.add(localTime(2025, 3, 7, 8, 0), 1);
    f.add(localTime(2025, 3, 7, 8, 5), 2);
    HistoryListModel model(f.store, f.clock, fixedCalendar(localTime(2025, 3, 7, 9, 0)));

    QList<int> changedRows;
    QObject::connect(
        &model, &QAbstractItemModel::dataChanged, &model,
        [&](const QModelIndex &from, const QModelIndex &) { changedRows << from.row(); });
    f.store.setNote(older.id, QStringLiteral("gutter"));

    // Rows are TODAY, the newer one, then the older one, so only row 2 may be announced.
    EXPECT_EQ(changedRows, QList<int>{model.rowForId(older.id)});
    EXPECT_EQ(model.index(2).data(HistoryListModel::NoteRole).toString(), QStringLiteral("gutter"));
}

// The list's runs of days group exactly as the sections do, also when a clock went back and
// the store's order is not newest first.
TEST(HistoryDays, DayRunsGroupAsTheSections)
{
    const HistoryCalendar calendar = fixedCalendar(localTime(2025, 3, 9, 9, 0));
    // The histories are an empty one, one already newest first, and one out of date order. The
    // out-of-order one is where dayRuns needs an order to map places to item indices.
    const QList<QList<Measurement>> histories = {
        {},
        {at(localTime(2025, 3, 7, 8, 0)), at(localTime(2025, 3, 7, 7, 0)),
         at(localTime(2025, 3, 5, 7, 0))},
        // The clock went back between records 1 and 2, and again before the last.
        {at(localTime(2025, 3, 7, 8, 0)), at(localTime(2025, 3, 6, 7, 0)),
         at(localTime(2025, 3, 8, 7, 0)), at(localTime(2025, 3, 7, 6, 0)),
         at(localTime(2025, 3, 9, 6, 0))},
    };
    for (const QList<Measurement> &items : histories) {
        SCOPED_TRACE(items.size());
        const QList<HistorySection> sections = HistoryDays::sections(items, calendar);
        const HistoryDayRuns runs = HistoryDays::dayRuns(items, calendar);
        ASSERT_EQ(runs.days.size(), size_t(sections.size()));
        // starts has one more entry than days, and its last entry is the item count, so day d
        // covers places starts[d] up to starts[d+1].
        ASSERT_EQ(runs.starts.size(), runs.days.size() + 1);
        EXPECT_EQ(runs.starts.back(), items.size());
        for (size_t day = 0; day < runs.days.size(); ++day) {
            EXPECT_EQ(runs.days[day], sections[qsizetype(day)].day.toJulianDay());
            QList<int> rows;
            for (int place = runs.starts[day]; place < runs.starts[day + 1]; ++place)
                rows.append(runs.order.empty() ? place : runs.order[size_t(place)]);
            EXPECT_EQ(rows, sections[qsizetype(day)].rows);
        }
    }
}
