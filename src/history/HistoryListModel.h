#pragma once

#include "history/HistoryDays.h"
#include "history/HistoryFilter.h"
#include "history/RowSet.h"
#include "store/LengthText.h"
#include "store/RealUnit.h"

#include <QAbstractListModel>
#include <QDate>
#include <QList>
#include <QUuid>
#include <memory>
#include <vector>

class HistoryStore;
class Scheduler;

// The history as a flat list: one title row per calendar day (newest day first) followed by that
// day's measurements in the store's order. Follows the store's fine-grained signals, so a note
// keystroke touches one row and an added or removed measurement inserts or removes only its rows.
// With a filter query set it shows only the matching measurements, and a day's title only while
// the day has one.
class HistoryListModel : public QAbstractListModel {
    Q_OBJECT
public:
    enum class RowKind { DayTitle, Measurement };

    enum Role {
        KindRole = Qt::UserRole + 1, // RowKind as int
        IdRole,                      // QUuid
        ValueRole,                   // qint64, the points or pixels as recorded
        UnitRole,                    // the unit shown: "pt", "px" ("pt" when the record has
                                     // none), or a length's unit while one is chosen
        AxisRole,                    // Axis as int
        DateRole,                    // QDateTime
        TimeTextRole,                // time of day in the calendar's locale
        NoteRole,                    // the stored note (also Qt::EditRole)
        NumberRole,                  // the number shown before UnitRole ("240", "52.9")
    };
    // Qt::DisplayRole is the value as shown and copied: NumberRole then UnitRole, "52.9mm".

    // Day changes are noticed by a step scheduled for just after each midnight.
    HistoryListModel(HistoryStore &store, Scheduler &scheduler, HistoryCalendar calendar = {},
                     QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QHash<int, QByteArray> roleNames() const override;

    RowKind kind(int row) const;
    // Index into the store's items of a measurement row; -1 for a title row.
    int storeRow(int row) const;
    // The model row showing the measurement, or -1.
    int rowForId(const QUuid &id) const;
    int rowForStoreRow(int storeRow) const;
    // Day-title rows before row: with the rows' two heights, where a row sits in the list.
    int titlesBefore(int row) const;
    const HistoryCalendar &calendar() const { return m_calendar; }
    HistoryStore &store() const { return m_store; }

    // Re-reads "today": title rows become "Today", "Yesterday" or a date again.
    void refreshDay();

    // The unit of the world chosen (none: points or pixels): rows with a length show it in that
    // unit, the others their points or pixels.
    void setChosenUnit(std::optional<RealUnit> unit);
    std::optional<RealUnit> chosenUnit() const { return m_chosenUnit; }
    // The filter field opened (its search texts are built now) or closed (they are freed).
    void setFilterOpen(bool open);
    // Shows only the measurements whose note or shown value contains the query (case aside);
    // a blank query shows everything.
    void setFilterQuery(const QString &query);
    QString filterQuery() const { return m_filter.query(); }
    bool isFiltering() const { return m_filter.isActive(); }
    const HistoryFilter &filter() const { return m_filter; }
    // Measurements shown now: the matches while filtering, every measurement otherwise.
    qsizetype shownCount() const;
    // Indices into the store's items of the measurements shown, in the list's order.
    QList<int> shownStoreRows() const;

signals:
    // The query changed, or a change of the store changed what it matches.
    void filterChanged();

private:
    struct Entry {
        int storeRow = -1; // measurement rows; -1 for a title row
        qint64 julianDay = 0;
        RowKind kind() const { return storeRow < 0 ? RowKind::DayTitle : RowKind::Measurement; }
    };
    // A day with rows shown: the model row of its title and the shown places before its first.
    struct ShownDay {
        int day = 0; // into m_runs
        int titleRow = 0;
        qsizetype shownBefore = 0;
    };
    // What the list shows: the places of the day runs let through (all without a set), and
    // the days that have any. Built per query from the days alone, never row by row.
    struct Shown {
        std::shared_ptr<const RowSet> places;
        std::vector<ShownDay> days;
        int rowCount = 0;
    };

    // Everything that places rows: the day runs, where each store row sits in them (when the
    // list's order is not the store's) and what is shown.
    struct Layout {
        HistoryDayRuns runs;
        std::vector<int> placeOfStoreRow;
        Shown shown;

        int measurementCount() const { return runs.starts.empty() ? 0 : runs.starts.back(); }
        int placeOf(int storeRow) const;
        int storeRowAt(int place) const;
        int dayOfPlace(int place) const;
        int rowOfStoreRow(int storeRow) const;
        // Rows shown of the day whose title or measurement row is row.
        int shownInDayOf(int row) const;
        Entry entry(int row) const;
    };

    Layout layoutFor(std::shared_ptr<const RowSet> storeRows) const;
    Shown shownFor(const Layout &layout, std::shared_ptr<const RowSet> storeRows) const;
    // The row as presented now (while rows are announced in two steps, some stand for others).
    int actualRow(int row) const;
    Entry entry(int row) const;
    void showFilterResult();
    void replaceShown(Shown next);
    void storeInserted(int storeRow, bool exact);
    void storeRemoved(int storeRow, bool exact);
    void rebuild();
    void noteChangedAt(int storeRow);
    void scheduleDayCheck();

    HistoryStore &m_store;
    Scheduler &m_scheduler;
    HistoryCalendar m_calendar;
    HistoryFilter m_filter;
    Layout m_layout;
    // While rows are announced in two steps: rows from here on stand for rows this much further.
    int m_skipFrom = -1;
    int m_skipBy = 0;
    // The last row looked up: painting one row asks for it many times.
    mutable int m_lastRow = -1;
    mutable Entry m_lastEntry;
    QDate m_today;
    std::optional<RealUnit> m_chosenUnit;
};
