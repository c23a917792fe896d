#include "HistoryListModel.h"

#include "platform/Scheduler.h"
#include "store/HistoryStore.h"

#include <limits>

namespace {

// Checked a little after midnight, so the new day has surely begun in the calendar's zone.
constexpr int DayCheckSlackMs = 1000;

} // namespace

HistoryListModel::HistoryListModel(HistoryStore &store, Scheduler &scheduler,
                                   HistoryCalendar calendar, QObject *parent)
    : QAbstractListModel(parent)
    , m_store(store)
    , m_scheduler(scheduler)
    , m_calendar(std::move(calendar))
    , m_today(m_calendar.today())
{
    m_allRows = buildRows();
    m_rows = m_allRows;
    m_rowOfStoreRow.fill(-1, m_store.items().size());
    for (int row = 0; row < m_rows.size(); ++row) {
        if (m_rows[row].kind() == RowKind::Measurement)
            m_rowOfStoreRow[m_rows[row].storeRow] = row;
    }

    connect(&m_store, &HistoryStore::inserted, this, [this](int row) {
        m_filter.inserted(row, m_store.items());
        syncWithStore();
    });
    connect(&m_store, &HistoryStore::removed, this, [this](int row) {
        m_filter.removed(row);
        syncWithStore();
    });
    connect(&m_store, &HistoryStore::cleared, this, [this] {
        m_filter.cleared();
        syncWithStore();
    });
    // A safety net only: every structural change also comes with a row signal, and a note change
    // must not cost a pass over the whole history.
    connect(&m_store, &HistoryStore::itemsChanged, this, [this] {
        if (m_rowOfStoreRow.size() != m_store.items().size()) {
            m_filter.reindex(m_store.items());
            syncWithStore();
        }
    });
    connect(&m_store, &HistoryStore::noteChanged, this, [this](int row) {
        m_filter.noteChanged(row, m_store.items());
        noteChangedAt(row);
    });
    scheduleDayCheck();
}

int HistoryListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

HistoryListModel::RowKind HistoryListModel::kind(int row) const
{
    return m_rows.at(row).kind();
}

int HistoryListModel::storeRow(int row) const
{
    return m_rows.at(row).storeRow;
}

int HistoryListModel::rowForId(const QUuid &id) const
{
    const int index = m_store.indexOf(id);
    return index >= 0 && index < m_rowOfStoreRow.size() ? m_rowOfStoreRow[index] : -1;
}

QVariant HistoryListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    const Entry &entry = m_rows[index.row()];
    if (role == KindRole)
        return int(entry.kind());

    if (entry.kind() == RowKind::DayTitle) {
        if (role == Qt::DisplayRole)
            return HistoryDays::dayTitle(QDate::fromJulianDay(entry.julianDay), m_calendar)
                .toUpper();
        return {};
    }

    const Measurement &item = m_store.items().at(entry.storeRow);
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
    if (!index.isValid() || role != Qt::EditRole || kind(index.row()) != RowKind::Measurement)
        return false;
    m_store.setNote(m_rows[index.row()].id, value.toString());
    return true;
}

Qt::ItemFlags HistoryListModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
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
    if (today == m_today)
        return;
    m_today = today;
    for (int row = 0; row < m_rows.size(); ++row) {
        if (m_rows[row].kind() == RowKind::DayTitle)
            emit dataChanged(index(row), index(row), {Qt::DisplayRole});
    }
}

void HistoryListModel::setChosenUnit(std::optional<RealUnit> unit)
{
    if (unit == m_chosenUnit)
        return;
    m_chosenUnit = unit;
    // The rows' value texts change, and with them what a query matches.
    m_filter.setChosenUnit(unit, m_store.items());
    if (m_filter.isActive()) {
        replaceRows(filtered(m_allRows));
        emit filterChanged();
    }
    if (!m_rows.isEmpty())
        emit dataChanged(index(0), index(int(m_rows.size()) - 1),
                         {Qt::DisplayRole, NumberRole, UnitRole});
}

QList<HistoryListModel::Entry> HistoryListModel::buildRows() const
{
    const MeasurementList &items = m_store.items();
    const QList<HistorySection> sections = HistoryDays::sections(items, m_calendar);
    QList<Entry> rows;
    rows.reserve(items.size() + sections.size());
    for (const HistorySection &section : sections) {
        rows.append({{}, -1, int(section.day.toJulianDay())});
        for (int storeRow : section.rows)
            rows.append({items[storeRow].id, storeRow, 0});
    }
    return rows;
}

QList<HistoryListModel::Entry> HistoryListModel::filtered(const QList<Entry> &rows) const
{
    if (!m_filter.isActive())
        return rows;
    QList<Entry> shown;
    shown.reserve(rows.size());
    const Entry *title = nullptr;
    for (const Entry &entry : rows) {
        if (entry.kind() == RowKind::DayTitle) {
            title = &entry;
        } else if (m_filter.accepts(entry.storeRow)) {
            if (title) {
                shown.append(*title);
                title = nullptr;
            }
            shown.append(entry);
        }
    }
    return shown;
}

void HistoryListModel::syncWithStore()
{
    m_allRows = buildRows();
    replaceRows(filtered(m_allRows));
    // The matches of the query grew or shrank with the store.
    if (m_filter.isActive())
        emit filterChanged();
}

void HistoryListModel::setFilterQuery(const QString &query)
{
    if (!m_filter.setQuery(query, m_store.items()))
        return;
    replaceRows(filtered(m_allRows));
    emit filterChanged();
}

qsizetype HistoryListModel::shownCount() const
{
    return m_filter.isActive() ? m_filter.matchCount(m_store.items()) : m_store.items().size();
}

QList<int> HistoryListModel::shownStoreRows() const
{
    QList<int> rows;
    rows.reserve(m_rows.size());
    for (const Entry &entry : m_rows) {
        if (entry.kind() == RowKind::Measurement)
            rows.append(entry.storeRow);
    }
    return rows;
}

// Announces the change as the one block of rows that differs between the old and the new list
// (an added measurement is one row, or two with its new day title), so open note editors and
// the scroll position of the other rows survive.
void HistoryListModel::replaceRows(const QList<Entry> &rows)
{
    const auto sameKey = [](const Entry &a, const Entry &b) {
        return a.kind() == b.kind() &&
               (a.kind() == RowKind::DayTitle ? a.julianDay == b.julianDay : a.id == b.id);
    };
    const qsizetype oldCount = m_rows.size();
    const qsizetype newCount = rows.size();
    qsizetype prefix = 0;
    while (prefix < oldCount && prefix < newCount && sameKey(m_rows[prefix], rows[prefix]))
        ++prefix;
    qsizetype suffix = 0;
    while (suffix < oldCount - prefix && suffix < newCount - prefix &&
           sameKey(m_rows[oldCount - 1 - suffix], rows[newCount - 1 - suffix]))
        ++suffix;

    const int removedCount = int(oldCount - prefix - suffix);
    const int insertedCount = int(newCount - prefix - suffix);
    if (removedCount > 0) {
        beginRemoveRows({}, int(prefix), int(prefix) + removedCount - 1);
        m_rows = rows.mid(0, prefix) + rows.mid(newCount - suffix);
        endRemoveRows();
    }
    if (insertedCount > 0) {
        beginInsertRows({}, int(prefix), int(prefix) + insertedCount - 1);
        m_rows = rows;
        endInsertRows();
    }
    // Rows that kept their place may still point at other store rows now.
    m_rows = rows;
    m_rowOfStoreRow.fill(-1, m_store.items().size());
    for (int row = 0; row < m_rows.size(); ++row) {
        if (m_rows[row].kind() == RowKind::Measurement)
            m_rowOfStoreRow[m_rows[row].storeRow] = row;
    }
}

void HistoryListModel::noteChangedAt(int storeRow)
{
    if (storeRow < 0 || storeRow >= m_rowOfStoreRow.size())
        return;
    const int row = m_rowOfStoreRow[storeRow];
    if (row >= 0)
        emit dataChanged(index(row), index(row), {Qt::DisplayRole, Qt::EditRole, NoteRole});
}

void HistoryListModel::scheduleDayCheck()
{
    const qint64 wait = HistoryDays::msUntilNextDay(m_calendar) + DayCheckSlackMs;
    m_scheduler.runAfter(int(std::min<qint64>(wait, std::numeric_limits<int>::max())), this,
                         [this] {
                             refreshDay();
                             scheduleDayCheck();
                         });
}
