/*
 * Keeps the history as a flat list of day-title and measurement rows, computed from HistoryDays'
 * day runs and the filter's row set rather than stored row by row. A Layout ties three numberings
 * together: store rows (indices into the store's items), places (positions in the list's order,
 * grouped into days by runs.starts) and model rows (shown places plus one title per shown day).
 * Each store signal is passed to the filter first, then turned into the smallest row insertion or
 * removal found, with rebuild as the fallback. While a change is announced in two steps,
 * m_skipFrom and m_skipBy make rowCount and entry answer for the half-done state.
 */
#include "HistoryListModel.h"

#include "platform/Scheduler.h"
#include "store/HistoryStore.h"

#include <algorithm>
#include <limits>

namespace {

// Checked a little after midnight, so the new day has surely begun in the calendar's zone.
constexpr int DayCheckSlackMs = 1000;

} // namespace

// An empty placeOfStoreRow means the list's order is the store's, so a store row is its own place.
int HistoryListModel::Layout::placeOf(int storeRow) const
{
    return placeOfStoreRow.empty() ? storeRow : placeOfStoreRow[size_t(storeRow)];
}

// The inverse of placeOf: runs.order lists store rows by place, and is empty when the two orders
// agree.
int HistoryListModel::Layout::storeRowAt(int place) const
{
    return runs.order.empty() ? place : runs.order[size_t(place)];
}

// runs.starts holds each day's first place and ends with the measurement count; the day is the
// last start not above place. With starts {0, 3, 5}, place 3 finds index 2 and gives day 1, while
// place 2 gives day 0.
int HistoryListModel::Layout::dayOfPlace(int place) const
{
    return int(std::upper_bound(runs.starts.cbegin(), runs.starts.cend(), place) -
               runs.starts.cbegin()) -
           1;
}

// Returns -1 for a store row out of range, filtered out, or in a day with no title shown;
// otherwise its day's title row plus one plus its rank among that day's shown places.
int HistoryListModel::Layout::rowOfStoreRow(int storeRow) const
{
    if (storeRow < 0 || storeRow >= measurementCount())
        return -1;
    const int place = placeOf(storeRow);
    if (shown.places && !shown.places->test(place))
        return -1;
    const int day = dayOfPlace(place);
    const auto found = std::lower_bound(shown.days.cbegin(), shown.days.cend(), day,
                                        [](const ShownDay &d, int value) { return d.day < value; });
    if (found == shown.days.cend() || found->day != day)
        return -1;
    // With starts {0, 3, 5} and no filter, day 1's title is row 4, so place 4 (second in its day)
    // lands on row 6. With a set, rank counts the shown places before place, and shownBefore those
    // before the day.
    const qsizetype inDay = shown.places ? shown.places->rank(place) - found->shownBefore
                                         : place - runs.starts[size_t(day)];
    return found->titleRow + 1 + int(inDay);
}

// The day holding row is the last shown day whose title is not after it; its rows run to the next
// shown title or to the end of the list. Expects row inside the list and at least one shown day.
int HistoryListModel::Layout::shownInDayOf(int row) const
{
    const auto after =
        std::upper_bound(shown.days.cbegin(), shown.days.cend(), row,
                         [](int value, const ShownDay &d) { return value < d.titleRow; });
    const int end = after == shown.days.cend() ? shown.rowCount : after->titleRow;
    return end - std::prev(after)->titleRow - 1;
}

// A title row carries its day's Julian day and store row -1; a measurement row is the k-th shown
// place of its day, found with select while filtering or counted from the day's start otherwise.
HistoryListModel::Entry HistoryListModel::Layout::entry(int row) const
{
    const auto day = std::prev(
        std::upper_bound(shown.days.cbegin(), shown.days.cend(), row,
                         [](int value, const ShownDay &d) { return value < d.titleRow; }));
    if (row == day->titleRow)
        return {-1, runs.days[size_t(day->day)]};
    const qsizetype k = row - day->titleRow - 1;
    const int place = shown.places ? int(shown.places->select(day->shownBefore + k))
                                   : runs.starts[size_t(day->day)] + int(k);
    return {storeRowAt(place), 0};
}

HistoryListModel::HistoryListModel(HistoryStore &store, Scheduler &scheduler,
                                   HistoryCalendar calendar, QObject *parent)
    : QAbstractListModel(parent)
    , m_store(store)
    , m_scheduler(scheduler)
    , m_calendar(std::move(calendar))
    , m_today(m_calendar.today())
{
    // No filter at first: every measurement and every day's title is shown.
    m_layout = layoutFor(nullptr);

    connect(&m_store, &HistoryStore::inserted, this, [this](int row) {
        // showsExactMatches is read before the filter takes in the change; when false,
        // storeInserted rebuilds everything instead of announcing one row. The same holds for
        // removals.
        const bool exact = m_filter.showsExactMatches();
        m_filter.inserted(row, m_store.items());
        storeInserted(row, exact);
    });
    connect(&m_store, &HistoryStore::removed, this, [this](int row) {
        const bool exact = m_filter.showsExactMatches();
        m_filter.removed(row, m_store.items());
        storeRemoved(row, exact);
    });
    connect(&m_store, &HistoryStore::cleared, this, [this] {
        m_filter.cleared();
        rebuild();
    });
    // A safety net only: every structural change also comes with a row signal, and a note change
    // must not cost a pass over the whole history.
    connect(&m_store, &HistoryStore::itemsChanged, this, [this] {
        if (m_layout.measurementCount() != m_store.items().size()) {
            m_filter.reindex(m_store.items());
            rebuild();
        }
    });
    connect(&m_store, &HistoryStore::noteChanged, this, [this](int row) {
        m_filter.noteChanged(row, m_store.items());
        noteChangedAt(row);
    });
    // Starts the chain of midnight checks; each check schedules the next.
    scheduleDayCheck();
}

int HistoryListModel::rowCount(const QModelIndex &parent) const
{
    // While a change is announced in two steps, m_skipBy rows of the new layout are held back, so
    // the count matches what views were last told.
    return parent.isValid() ? 0 : m_layout.shown.rowCount - m_skipBy;
}

int HistoryListModel::actualRow(int row) const
{
    // Example: after replaceShown sets m_skipFrom 2 and m_skipBy 3, presented row 2 reads the new
    // layout's row 5, the first row after the changed block.
    return m_skipFrom >= 0 && row >= m_skipFrom ? row + m_skipBy : row;
}

HistoryListModel::Entry HistoryListModel::entry(int row) const
{
    // The cache is keyed by presented row; every change of m_layout or of the skip must set
    // m_lastRow to -1, or a stale entry is returned.
    if (row != m_lastRow) {
        m_lastEntry = m_layout.entry(actualRow(row));
        m_lastRow = row;
    }
    return m_lastEntry;
}

HistoryListModel::RowKind HistoryListModel::kind(int row) const
{
    return entry(row).kind();
}

int HistoryListModel::storeRow(int row) const
{
    return entry(row).storeRow;
}

int HistoryListModel::rowForId(const QUuid &id) const
{
    return rowForStoreRow(m_store.indexOf(id));
}

int HistoryListModel::rowForStoreRow(int storeRow) const
{
    return m_layout.rowOfStoreRow(storeRow);
}

int HistoryListModel::titlesBefore(int row) const
{
    // count(actual) is the number of shown titles above an actual row, by binary search over the
    // days' title rows.
    const auto count = [this](int actual) {
        return int(
            std::lower_bound(m_layout.shown.days.cbegin(), m_layout.shown.days.cend(), actual,
                             [](const ShownDay &d, int value) { return d.titleRow < value; }) -
            m_layout.shown.days.cbegin());
    };
    if (m_skipFrom < 0 || row <= m_skipFrom)
        return count(row);
    // Inside a two-step change, titles up to m_skipFrom are counted directly, and those past it
    // are the new layout's titles after the held-back block.
    return count(m_skipFrom) + count(row + m_skipBy) - count(m_skipFrom + m_skipBy);
}

QVariant HistoryListModel::data(const QModelIndex &index, int role) const
{
    // Rows past rowCount are rejected, since during a two-step change the layout can be longer
    // than what views were told.
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const Entry row = entry(index.row());
    if (role == KindRole)
        return int(row.kind());

    if (row.kind() == RowKind::DayTitle) {
        // Titles come from HistoryDays::dayTitle for the row's Julian day, upper-cased; no other
        // role has a value for them.
        if (role == Qt::DisplayRole)
            return HistoryDays::dayTitle(QDate::fromJulianDay(row.julianDay), m_calendar).toUpper();
        return {};
    }

    const Measurement &item = m_store.items().at(row.storeRow);
    switch (role) {
    case Qt::DisplayRole:
        return LengthText::ofRecord(item, m_chosenUnit).text();
    case NumberRole:
        return LengthText::ofRecord(item, m_chosenUnit).number;
    case Qt::EditRole:
    case NoteRole:
        return item.note;
    case IdRole:
        return item.id;
    case ValueRole:
        return item.value;
    case UnitRole:
        return LengthText::ofRecord(item, m_chosenUnit).unit;
    case AxisRole:
        return int(item.axis);
    case DateRole:
        return item.date;
    case TimeTextRole:
        return HistoryDays::timeOfDay(item.date, m_calendar);
    default:
        return {};
    }
}

bool HistoryListModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    // Only the note of a measurement row is editable. The store is written by id; the row's
    // repaint comes back through the store's noteChanged signal, not from here.
    if (!index.isValid() || role != Qt::EditRole || kind(index.row()) != RowKind::Measurement)
        return false;
    m_store.setNote(m_store.items().at(storeRow(index.row())).id, value.toString());
    return true;
}

Qt::ItemFlags HistoryListModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    // Titles are enabled but not editable, so no note editor opens on them.
    if (kind(index.row()) == RowKind::DayTitle)
        return Qt::ItemIsEnabled;
    return Qt::ItemIsEnabled | Qt::ItemIsEditable;
}

QHash<int, QByteArray> HistoryListModel::roleNames() const
{
    QHash<int, QByteArray> names = QAbstractListModel::roleNames();
    names.insert({{KindRole, "kind"},
                  {IdRole, "id"},
                  {ValueRole, "value"},
                  {UnitRole, "unit"},
                  {AxisRole, "axis"},
                  {DateRole, "date"},
                  {TimeTextRole, "timeText"},
                  {NoteRole, "note"},
                  {NumberRole, "number"}});
    return names;
}

void HistoryListModel::refreshDay()
{
    const QDate today = m_calendar.today();
    // Only a real change of date emits anything; the rows stay where they are and only the titles'
    // texts are refreshed.
    if (today == m_today)
        return;
    m_today = today;
    for (const ShownDay &day : m_layout.shown.days)
        emit dataChanged(index(day.titleRow), index(day.titleRow), {Qt::DisplayRole});
}

void HistoryListModel::setChosenUnit(std::optional<RealUnit> unit)
{
    if (unit == m_chosenUnit)
        return;
    m_chosenUnit = unit;
    // The rows' value texts change, and with them what a query matches.
    m_filter.setChosenUnit(unit, m_store.items());
    // While filtering, the new matches replace the shown rows first, so the dataChanged below
    // covers the rows as shown after the change.
    if (m_filter.isActive()) {
        showFilterResult();
        emit filterChanged();
    }
    if (rowCount() > 0)
        emit dataChanged(index(0), index(rowCount() - 1), {Qt::DisplayRole, NumberRole, UnitRole});
}

HistoryListModel::Layout HistoryListModel::layoutFor(std::shared_ptr<const RowSet> storeRows) const
{
    Layout layout;
    // The day runs are recomputed from all of the store's items on every layout.
    layout.runs = HistoryDays::dayRuns(m_store.items(), m_calendar);
    if (!layout.runs.order.empty()) {
        // placeOfStoreRow inverts runs.order: order {2, 0, 1} gives {1, 2, 0}.
        layout.placeOfStoreRow.resize(layout.runs.order.size());
        for (size_t place = 0; place < layout.runs.order.size(); ++place)
            layout.placeOfStoreRow[size_t(layout.runs.order[place])] = int(place);
    }
    layout.shown = shownFor(layout, std::move(storeRows));
    return layout;
}

// Per day, never per row: how many rows each day shows follows from counts kept in the set.
HistoryListModel::Shown HistoryListModel::shownFor(const Layout &layout,
                                                   std::shared_ptr<const RowSet> storeRows) const
{
    Shown shown;
    const std::vector<int> &starts = layout.runs.starts;
    const int days = int(layout.runs.days.size());
    shown.days.reserve(size_t(days));
    // Without a set each day shows all its measurements, so its title sits after one title per
    // earlier day plus every earlier measurement. With starts {0, 3, 5}: titles at rows 0 and 4,
    // and 7 rows in all.
    if (!storeRows) {
        for (int day = 0; day < days; ++day)
            shown.days.push_back({day, starts[size_t(day)] + day, starts[size_t(day)]});
        shown.rowCount = layout.measurementCount() + days;
        return shown;
    }
    if (layout.runs.order.empty()) {
        shown.places = std::move(storeRows);
    } else {
        // The list's order is not the store's: the set is turned into places once.
        auto places = std::make_shared<RowSet>(layout.measurementCount());
        storeRows->forEach([&](qsizetype storeRow) { places->set(layout.placeOf(int(storeRow))); });
        places->finish();
        shown.places = std::move(places);
    }
    int row = 0;
    qsizetype before = 0;
    for (int day = 0; day < days; ++day) {
        // The rank of the next day's start counts the shown places up to the end of this day; a
        // day that gains none gets no title. Example: places {1, 4} with starts {0, 3, 5} give day
        // 0 a title at row 0 with one match and day 1 a title at row 2, four rows in all.
        const qsizetype after = shown.places->rank(starts[size_t(day) + 1]);
        if (after > before) {
            shown.days.push_back({day, row, before});
            row += 1 + int(after - before);
        }
        before = after;
    }
    shown.rowCount = row;
    return shown;
}

// Everything may have moved (the file's rows joined the list, or the store was emptied): the old
// rows leave and the new ones come, announced as such rather than as a reset, so the list keeps
// its place where it can.
void HistoryListModel::rebuild()
{
    // The filter's set is read again, so the new layout shows the current matches.
    Layout next = layoutFor(m_filter.shownRows());
    const int before = m_layout.shown.rowCount;
    const int after = next.shown.rowCount;
    if (before > 0)
        beginRemoveRows({}, 0, before - 1);
    m_layout = std::move(next);
    // Between the two steps rowCount is after minus m_skipBy, which is zero: what views expect
    // once everything is removed and before anything is inserted.
    m_skipFrom = 0;
    m_skipBy = after;
    m_lastRow = -1;
    if (before > 0)
        endRemoveRows();
    if (after > 0)
        beginInsertRows({}, 0, after - 1);
    m_skipFrom = -1;
    m_skipBy = 0;
    m_lastRow = -1;
    if (after > 0)
        endInsertRows();
    // The matches of the query grew or shrank with the store.
    if (m_filter.isActive())
        emit filterChanged();
}

// One measurement (and its day's title, when the day had none shown) joined the list.
void HistoryListModel::storeInserted(int storeRow, bool exact)
{
    const int count = m_store.items().size();
    if (m_layout.measurementCount() == count)
        return; // already in step: one change told of several rows
    // Anything but a single insertion under exact matching falls back to rebuild.
    if (!exact || m_layout.measurementCount() + 1 != count) {
        rebuild();
        return;
    }
    Layout next = layoutFor(m_filter.shownRows());
    const int row = next.rowOfStoreRow(storeRow);
    // A measurement the filter hides changes no shown row, so the layout is swapped without an
    // announcement.
    if (row < 0) {
        m_layout = std::move(next);
        m_lastRow = -1;
    } else {
        // When the new row is its day's only shown one, the day's title appears with it: a title
        // at row 0 and its measurement at row 1 are inserted as rows 0 to 1.
        const int first = next.shownInDayOf(row) == 1 ? row - 1 : row;
        beginInsertRows({}, first, row);
        m_layout = std::move(next);
        m_lastRow = -1;
        endInsertRows();
    }
    if (m_filter.isActive())
        emit filterChanged();
}

void HistoryListModel::storeRemoved(int storeRow, bool exact)
{
    const int count = m_store.items().size();
    if (m_layout.measurementCount() == count)
        return;
    if (!exact || m_layout.measurementCount() - 1 != count) {
        rebuild();
        return;
    }
    // Row and first come from the old layout before it is replaced: the removed measurement has no
    // row in the new one, and a day left with no shown row loses its title too.
    const int row = m_layout.rowOfStoreRow(storeRow);
    const int first = row >= 0 && m_layout.shownInDayOf(row) == 1 ? row - 1 : row;
    Layout next = layoutFor(m_filter.shownRows());
    if (row < 0) {
        m_layout = std::move(next);
        m_lastRow = -1;
    } else {
        beginRemoveRows({}, first, row);
        m_layout = std::move(next);
        m_lastRow = -1;
        endRemoveRows();
    }
    if (m_filter.isActive())
        emit filterChanged();
}

void HistoryListModel::setFilterOpen(bool open)
{
    if (open)
        m_filter.prepare(m_store.items());
    else
        m_filter.release();
}

void HistoryListModel::setFilterQuery(const QString &query)
{
    // When setQuery reports no change, neither the rows nor filterChanged are touched.
    if (!m_filter.setQuery(query, m_store.items()))
        return;
    showFilterResult();
    emit filterChanged();
}

void HistoryListModel::showFilterResult()
{
    // The day runs stay; only what is shown is recomputed against the current layout.
    replaceShown(shownFor(m_layout, m_filter.shownRows()));
}

qsizetype HistoryListModel::shownCount() const
{
    const Shown &shown = m_layout.shown;
    // Without a set every measurement is shown.
    return shown.places ? shown.places->count() : m_layout.measurementCount();
}

QList<int> HistoryListModel::shownStoreRows() const
{
    QList<int> rows;
    rows.reserve(shownCount());
    // forEach visits places in ascending order, which is the list's order, so store rows come out
    // as the list shows them.
    if (m_layout.shown.places)
        m_layout.shown.places->forEach(
            [&](qsizetype place) { rows.append(m_layout.storeRowAt(int(place))); });
    else
        for (int place = 0; place < m_layout.measurementCount(); ++place)
            rows.append(m_layout.storeRowAt(place));
    return rows;
}

// Announces the change as the one block of rows that differs between what was shown and what
// is (the days before the first changed place and after the last keep their rows), so open note
// editors and the scroll position of the other rows survive. Found from the sets' words and the
// days, never row by row.
void HistoryListModel::replaceShown(Shown next)
{
    Shown &shown = m_layout.shown;
    const int size = m_layout.measurementCount();
    // first and last are the lowest and highest places whose shown state differs; first is
    // negative when the two sets agree, and then only the cache needs resetting.
    const qsizetype first = RowSet::firstDifference(shown.places.get(), next.places.get(), size);
    if (first < 0) {
        shown = std::move(next);
        m_lastRow = -1;
        return;
    }
    const qsizetype last = RowSet::lastDifference(shown.places.get(), next.places.get(), size);
    const int firstDay = m_layout.dayOfPlace(int(first));
    const int lastDay = m_layout.dayOfPlace(int(last));
    // The old title row of the first shown day at or after day, or the end of the list when no
    // such day is shown.
    const auto rowOfDay = [&shown](int day) {
        const auto found =
            std::lower_bound(shown.days.cbegin(), shown.days.cend(), day,
                             [](const ShownDay &d, int value) { return d.day < value; });
        return found == shown.days.cend() ? shown.rowCount : found->titleRow;
    };
    // Days before firstDay and after lastDay show the same places in both, so the prefix rows
    // above and the suffix rows below keep their content; only the block between them is swapped.
    const int prefix = rowOfDay(firstDay);
    const int suffix = shown.rowCount - rowOfDay(lastDay + 1);
    const int removed = shown.rowCount - prefix - suffix;
    const int inserted = next.rowCount - prefix - suffix;

    if (removed > 0)
        beginRemoveRows({}, prefix, prefix + removed - 1);
    shown = std::move(next);
    // Between the steps rowCount is next.rowCount minus inserted, the prefix plus suffix. Example:
    // 10 old rows, prefix 2, suffix 3, 8 new rows: 5 are removed and 3 inserted, and in between
    // row 2 reads new row 5, the suffix's first.
    m_skipFrom = prefix;
    m_skipBy = inserted;
    m_lastRow = -1;
    if (removed > 0)
        endRemoveRows();
    if (inserted > 0)
        beginInsertRows({}, prefix, prefix + inserted - 1);
    m_skipFrom = -1;
    m_skipBy = 0;
    m_lastRow = -1;
    if (inserted > 0)
        endInsertRows();
}

void HistoryListModel::noteChangedAt(int storeRow)
{
    // Hidden measurements have no row, so a note change on them emits nothing.
    const int row = rowForStoreRow(storeRow);
    if (row >= 0)
        emit dataChanged(index(row), index(row), {Qt::DisplayRole, Qt::EditRole, NoteRole});
}

void HistoryListModel::scheduleDayCheck()
{
    // The wait is clamped to int for runAfter; if it is ever cut short, refreshDay finds the same
    // date and the check is simply scheduled again.
    const qint64 wait = HistoryDays::msUntilNextDay(m_calendar) + DayCheckSlackMs;
    m_scheduler.runAfter(int(std::min<qint64>(wait, std::numeric_limits<int>::max())), this,
                         [this] {
                             refreshDay();
                             scheduleDayCheck();
                         });
}
