#include "history/HistoryFilter.h"
#include "HistoryFixture.h"
#include "history/HistoryListModel.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

Measurement record(qint64 value, const QString &note,
                   std::optional<QString> unit = QStringLiteral("pt"))
{
    return {QUuid::createUuid(), localTime(2025, 3, 7, 8, 0), Axis::Horizontal, value, note,
            std::move(unit)};
}

struct MatchCase {
    const char *query;
    qint64 value;
    const char *note;
    std::optional<QString> unit;
    bool matches;
};

// What the list shows, titles and values: "TODAY", "240pt", ...
QStringList shown(const HistoryListModel &model)
{
    QStringList rows;
    for (int row = 0; row < model.rowCount(); ++row)
        rows << model.index(row).data().toString();
    return rows;
}

struct HistoryFilteredList : HistoryFixture, ::testing::Test {
    std::unique_ptr<HistoryListModel> model;

    void open()
    {
        model = std::make_unique<HistoryListModel>(store, clock,
                                                   fixedCalendar(localTime(2025, 3, 7, 9, 0)));
    }
};

} // namespace

TEST(HistoryFilter, MatchesNoteOrShownValueWhateverTheCase)
{
    const MatchCase cases[] = {
        {"240", 240, "", QStringLiteral("pt"), true},
        {"24", 240, "", QStringLiteral("pt"), true},
        {"40p", 240, "", QStringLiteral("pt"), true},
        {"240PT", 240, "", QStringLiteral("pt"), true},
        {"px", 240, "", QStringLiteral("pt"), false},
        {"pt", 12, "", std::nullopt, true}, // an absent unit shows as points
        {"120px", 120, "", QStringLiteral("px"), true},
        {"gap", 240, "Gap left", QStringLiteral("pt"), true},
        {"GAP L", 240, "gap left", QStringLiteral("pt"), true},
        {"  gap  ", 240, "Gap left", QStringLiteral("pt"), true}, // surrounding spaces trimmed
        {"gutter", 240, "Gap left", QStringLiteral("pt"), false},
        {"ÉCRAN", 8, "écran principal", QStringLiteral("pt"), true},
        {"ΣΧΈΔΙΟΣ", 8, "σχέδιος", QStringLiteral("pt"), true}, // final sigma folds too
        {"pt gap", 240, "gap", QStringLiteral("pt"), false},   // no match across value and note
        {"0 ", 240, "", QStringLiteral("pt"), true},
        {"", 1, "", QStringLiteral("pt"), true},
        {"   ", 1, "", QStringLiteral("pt"), true},
        {"\n", 1, "", QStringLiteral("pt"), true},
        {"a\tb", 1, "a b", QStringLiteral("pt"), true}, // a pasted tab matches a space
    };
    for (const MatchCase &c : cases) {
        SCOPED_TRACE(c.query);
        const Measurement item = record(c.value, QString::fromUtf8(c.note), c.unit);
        EXPECT_EQ(
            HistoryFilter::matches(item, HistoryFilter::normalized(QString::fromUtf8(c.query))),
            c.matches);
    }
}

// Narrowing starts from the previous matches; widening and changing must look at everything
// again. Every step must agree with evaluating the query afresh.
TEST(HistoryFilter, EveryQueryStepAgreesWithAFreshEvaluation)
{
    QList<Measurement> items;
    for (int i = 0; i < 300; ++i)
        items.append(record(i * 7, i % 3 ? QStringLiteral("Gap %1").arg(i) : QString(),
                            i % 4 ? std::optional(QStringLiteral("pt"))
                                  : std::optional(QStringLiteral("px"))));
    HistoryFilter filter;
    for (const char *query :
         {"2", "21", "210", "21", "2", "", "gap", "gap 1", "ga", "px", "1px", "x", "zzz", "g"}) {
        SCOPED_TRACE(query);
        filter.setQuery(QString::fromUtf8(query), items);
        qsizetype expectedCount = 0;
        for (int row = 0; row < items.size(); ++row) {
            const bool expected =
                HistoryFilter::matches(items[row], HistoryFilter::normalized(query));
            expectedCount += expected;
            ASSERT_EQ(filter.accepts(row), expected) << "row " << row;
        }
        EXPECT_EQ(filter.matchCount(items), expectedCount);
    }
}

TEST_F(HistoryFilteredList, ShowsOnlyMatchesWithTheTitlesOfTheirDays)
{
    add(localTime(2025, 3, 5, 10, 0), 240, QStringLiteral("Gap left"));
    add(localTime(2025, 3, 6, 10, 0), 120);
    add(localTime(2025, 3, 7, 8, 0), 24);
    add(localTime(2025, 3, 7, 8, 30), 33, QStringLiteral("gutter"));
    open();
    QSignalSpy changed(model.get(), &HistoryListModel::filterChanged);

    model->setFilterQuery(QStringLiteral("24"));
    EXPECT_EQ(shown(*model), (QStringList{"TODAY", "24pt", "MAR 5, 2025", "240pt"}));
    EXPECT_EQ(model->shownCount(), 2);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(model->rowForId(store.items().at(2).id), -1) << "120pt is hidden";
    EXPECT_EQ(model->rowForId(store.items().at(1).id), 1);

    model->setFilterQuery(QStringLiteral("G"));
    EXPECT_EQ(shown(*model), (QStringList{"TODAY", "33pt", "MAR 5, 2025", "240pt"}));

    model->setFilterQuery(QStringLiteral("nothing like it"));
    EXPECT_TRUE(shown(*model).isEmpty());
    EXPECT_EQ(model->shownCount(), 0);

    model->setFilterQuery(QStringLiteral("  "));
    EXPECT_FALSE(model->isFiltering());
    EXPECT_EQ(model->rowCount(), 7);
    EXPECT_EQ(model->shownCount(), 4);
}

TEST_F(HistoryFilteredList, NewMeasurementsShowOnlyWhenTheyMatch)
{
    add(localTime(2025, 3, 7, 8, 0), 240);
    open();
    model->setFilterQuery(QStringLiteral("24"));
    QSignalSpy inserted(model.get(), &QAbstractItemModel::rowsInserted);

    add(localTime(2025, 3, 7, 8, 10), 999);
    EXPECT_EQ(shown(*model), (QStringList{"TODAY", "240pt"}));
    EXPECT_EQ(inserted.count(), 0) << "a measurement that does not match stays hidden";

    add(localTime(2025, 3, 7, 8, 20), 24);
    EXPECT_EQ(shown(*model), (QStringList{"TODAY", "24pt", "240pt"}));
    EXPECT_EQ(inserted.count(), 1);
    EXPECT_EQ(model->shownCount(), 2);

    // Removing a hidden one or a shown one keeps the others and their rows in step.
    store.remove(store.items().at(1).id); // 999, hidden
    EXPECT_EQ(shown(*model), (QStringList{"TODAY", "24pt", "240pt"}));
    store.remove(store.items().at(0).id); // 24
    EXPECT_EQ(shown(*model), (QStringList{"TODAY", "240pt"}));
    EXPECT_EQ(model->rowForId(store.items().at(0).id), 1);

    store.clear();
    EXPECT_EQ(model->rowCount(), 0);
    add(localTime(2025, 3, 7, 8, 30), 241);
    EXPECT_EQ(shown(*model), (QStringList{"TODAY", "241pt"}));
}

// The user types a note in a row the filter found: the row must not vanish under the cursor when
// the note stops matching. The next query looks again.
TEST_F(HistoryFilteredList, ARowWhoseNoteIsEditedStaysUntilTheQueryChanges)
{
    const Measurement gap = add(localTime(2025, 3, 7, 8, 0), 240, QStringLiteral("gap"));
    add(localTime(2025, 3, 7, 8, 10), 120, QStringLiteral("margin"));
    open();
    model->setFilterQuery(QStringLiteral("gap"));
    ASSERT_EQ(shown(*model), (QStringList{"TODAY", "240pt"}));
    QSignalSpy removed(model.get(), &QAbstractItemModel::rowsRemoved);
    QSignalSpy changed(model.get(), &QAbstractItemModel::dataChanged);

    model->setData(model->index(model->rowForId(gap.id)), QStringLiteral("ga"));
    model->setData(model->index(model->rowForId(gap.id)), QStringLiteral("g"));
    EXPECT_EQ(shown(*model), (QStringList{"TODAY", "240pt"}));
    EXPECT_EQ(removed.count(), 0);
    EXPECT_EQ(changed.count(), 2) << "each keystroke repaints the row only";

    // Narrowing after the edit must not trust the old matches.
    model->setFilterQuery(QStringLiteral("gap!"));
    EXPECT_TRUE(shown(*model).isEmpty());
    model->setFilterQuery(QStringLiteral("g"));
    EXPECT_EQ(shown(*model), (QStringList{"TODAY", "120pt", "240pt"}));
}

// A note changed on a hidden row (by any road) is found by the next query, even a narrower one.
TEST_F(HistoryFilteredList, AHiddenRowWhoseNoteChangedIsFoundByTheNextQuery)
{
    add(localTime(2025, 3, 7, 8, 0), 240, QStringLiteral("gap"));
    const Measurement other = add(localTime(2025, 3, 7, 8, 10), 120, QStringLiteral("margin"));
    open();
    model->setFilterQuery(QStringLiteral("g"));
    ASSERT_EQ(shown(*model), (QStringList{"TODAY", "120pt", "240pt"}));
    model->setFilterQuery(QStringLiteral("ga"));
    ASSERT_EQ(shown(*model), (QStringList{"TODAY", "240pt"}));
    store.setNote(other.id, QStringLiteral("gap too"));
    EXPECT_EQ(shown(*model), (QStringList{"TODAY", "240pt"}));
    model->setFilterQuery(QStringLiteral("gap"));
    EXPECT_EQ(shown(*model), (QStringList{"TODAY", "120pt", "240pt"}));
}

TEST_F(HistoryFilteredList, ValuesMatchAsTheChosenUnitShowsThem)
{
    Measurement card{QUuid::createUuid(),
                     localTime(2025, 3, 7, 8, 0),
                     Axis::Horizontal,
                     200,
                     QString(),
                     QStringLiteral("pt"),
                     RealLength{52.9688, QStringLiteral("mm")}};
    store.add(card);
    add(localTime(2025, 3, 7, 8, 30), 240);
    open();

    model->setFilterQuery(QStringLiteral("53"));
    EXPECT_TRUE(shown(*model).isEmpty()) << "points are shown, and 200pt holds no 53";

    QSignalSpy changed(model.get(), &HistoryListModel::filterChanged);
    model->setChosenUnit(RealUnit::Millimetres);
    EXPECT_EQ(shown(*model), (QStringList{"TODAY", "53.0mm"}));
    EXPECT_EQ(changed.count(), 1);

    model->setChosenUnit(RealUnit::Inches);
    EXPECT_TRUE(shown(*model).isEmpty()) << "2.09in";
    model->setFilterQuery(QStringLiteral("2.09IN"));
    EXPECT_EQ(shown(*model), (QStringList{"TODAY", "2.09in"}));
    model->setFilterQuery(QStringLiteral("240"));
    EXPECT_EQ(shown(*model), (QStringList{"TODAY", "240pt"})) << "no length: points as before";
}

namespace {

// The store rows the model shows, against the query evaluated afresh over every record.
void expectFreshMatches(const HistoryStore &store, const HistoryListModel &model)
{
    const QString query = HistoryFilter::normalized(model.filterQuery());
    QList<int> expected;
    for (int row = 0; row < store.items().size(); ++row) {
        if (HistoryFilter::matches(store.items().at(row), query))
            expected.append(row);
    }
    EXPECT_EQ(model.shownStoreRows(), expected) << "query \"" << query.toStdString() << "\"";
    EXPECT_EQ(model.shownCount(), expected.size());
}

} // namespace

// Backspace and the way back to a blank query take the results kept for those queries; typing
// on searches the earlier matches. Whatever the store does meanwhile (a new measurement, a
// deleted one, a note changed on a hidden row or a shown one), a kept result never shows rows
// the query would not find afresh, nor hides rows it would.
TEST_F(HistoryFilteredList, KeptResultsFollowTheStoreWhileTheFilterIsOpen)
{
    add(localTime(2025, 3, 5, 10, 0), 240, QStringLiteral("Gap left"));
    const Measurement margin = add(localTime(2025, 3, 6, 10, 0), 120, QStringLiteral("margin"));
    const Measurement gutter = add(localTime(2025, 3, 7, 8, 0), 24, QStringLiteral("gutter"));
    add(localTime(2025, 3, 7, 8, 30), 33, QStringLiteral("gap right"));
    open();
    model->setFilterOpen(true);
    EXPECT_EQ(model->filter().indexedCount(), 4) << "texts are built when the filter opens";

    const auto type = [this](const char *query) {
        SCOPED_TRACE(query);
        model->setFilterQuery(QString::fromUtf8(query));
        expectFreshMatches(store, *model);
    };
    type("g");
    const RowSet *afterG = model->filter().shownRows().get();
    type("ga");
    type("gap");
    type("ga");
    type("g");
    EXPECT_EQ(model->filter().shownRows().get(), afterG) << "widening reuses the kept result";
    type("");
    EXPECT_EQ(model->rowCount(), 7);

    type("gap");
    add(localTime(2025, 3, 7, 9, 0), 5, QStringLiteral("gap new"));
    expectFreshMatches(store, *model);
    type("ga");
    type("g");

    store.remove(gutter.id);
    expectFreshMatches(store, *model);
    type("gu");
    type("gap");

    // A hidden row's note now holds the kept queries.
    store.setNote(margin.id, QStringLiteral("gap again"));
    type("ga");
    type("gap");

    // A shown row's note no longer matches: it stays until the query changes, then goes.
    const QUuid edited = store.items().at(0).id;
    store.setNote(edited, QStringLiteral("zzz"));
    EXPECT_GE(model->rowForId(edited), 0);
    type("ga");
    EXPECT_EQ(model->rowForId(edited), -1);
    type("gap");
    type("z");

    type("");
    model->setFilterOpen(false);
    EXPECT_EQ(model->filter().indexedCount(), 0) << "closing frees the texts";
    EXPECT_EQ(model->filter().keptResults(), 0);
    type("gap");
}

// What the list announces while the query changes adds up to what it shows: each step's
// removed and inserted rows, applied to the rows before, give the rows after.
TEST_F(HistoryFilteredList, AnnouncedRowsAddUpToTheShownRows)
{
    for (int day = 1; day <= 6; ++day) {
        for (int i = 0; i < 4; ++i)
            add(localTime(2025, 3, day, 8, i), day * 10 + i,
                i % 2 ? QStringLiteral("gap %1").arg(day) : QStringLiteral("edge %1").arg(i));
    }
    open();
    QStringList mirrored = shown(*model);
    QObject::connect(model.get(), &QAbstractItemModel::rowsRemoved, model.get(),
                     [&mirrored](const QModelIndex &, int first, int last) {
                         mirrored.remove(first, last - first + 1);
                     });
    QObject::connect(model.get(), &QAbstractItemModel::rowsInserted, model.get(),
                     [&mirrored, this](const QModelIndex &, int first, int last) {
                         for (int row = first; row <= last; ++row)
                             mirrored.insert(row, model->index(row).data().toString());
                     });
    for (const char *query : {"gap", "gap 3", "gap", "edge", "edge 1", "", "3", "gap 6", ""}) {
        SCOPED_TRACE(query);
        model->setFilterQuery(QString::fromUtf8(query));
        EXPECT_EQ(mirrored, shown(*model));
    }
}

// A clock that went back leaves the store out of date order: the list still groups by day,
// newest day first, and filters, finds and follows rows in that order.
TEST_F(HistoryFilteredList, DaysStayGroupedWhenAClockWentBack)
{
    add(localTime(2025, 3, 7, 8, 0), 1, QStringLiteral("gap"));
    add(localTime(2025, 3, 5, 8, 0), 2, QStringLiteral("gap"));
    const Measurement late = add(localTime(2025, 3, 7, 9, 0), 3);
    add(localTime(2025, 3, 6, 8, 0), 4, QStringLiteral("gap"));
    open();
    EXPECT_EQ(shown(*model),
              (QStringList{"TODAY", "3pt", "1pt", "YESTERDAY", "4pt", "MAR 5, 2025", "2pt"}));
    EXPECT_EQ(model->rowForId(late.id), 1);
    EXPECT_EQ(model->shownStoreRows(), (QList<int>{1, 3, 0, 2}));

    model->setFilterQuery(QStringLiteral("gap"));
    EXPECT_EQ(shown(*model),
              (QStringList{"TODAY", "1pt", "YESTERDAY", "4pt", "MAR 5, 2025", "2pt"}));
    EXPECT_EQ(model->rowForId(late.id), -1);
    EXPECT_EQ(model->shownStoreRows(), (QList<int>{3, 0, 2}));

    const Measurement again = add(localTime(2025, 3, 6, 9, 0), 5, QStringLiteral("gap too"));
    EXPECT_EQ(shown(*model),
              (QStringList{"TODAY", "1pt", "YESTERDAY", "5pt", "4pt", "MAR 5, 2025", "2pt"}));
    EXPECT_EQ(model->rowForId(again.id), 3);
    store.remove(again.id);
    model->setFilterQuery(QString());
    EXPECT_EQ(shown(*model),
              (QStringList{"TODAY", "3pt", "1pt", "YESTERDAY", "4pt", "MAR 5, 2025", "2pt"}));
}
