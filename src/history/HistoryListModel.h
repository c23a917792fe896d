#pragma once

#include "history/HistoryDays.h"
#include "history/HistoryFilter.h"
#include "store/LengthText.h"
#include "store/RealUnit.h"

#include <QAbstractListModel>
#include <QDate>
#include <QList>
#include <QUuid>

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
    const HistoryCalendar &calendar() const { return m_calendar; }
    HistoryStore &store() const { return m_store; }

    // Re-reads "today": title rows become "Today", "Yesterday" or a date again.
    void refreshDay();

    // The unit of the world chosen (none: points or pixels): rows with a length show it in that
    // unit, the others their points or pixels.
    void setChosenUnit(std::optional<RealUnit> unit);
    std::optional<RealUnit> chosenUnit() const { return m_chosenUnit; }
    // Shows only the measurements whose note or shown value contains the query (case aside);
    // a blank query shows everything.
    void setFilterQuery(const QString &query);
    QString filterQuery() const { return m_filter.query(); }
    bool isFiltering() const { return m_filter.isActive(); }
    // Measurements shown now: the matches while filtering, every measurement otherwise.
    qsizetype shownCount() const;
    // Indices into the store's items of the measurements shown, in the list's order.
    QList<int> shownStoreRows() const;

signals:
    // The query changed, or a change of the store changed what it matches.
    void filterChanged();

private:
    // 24 bytes: a long history keeps one per measurement, twice while filtering.
    struct Entry {
        QUuid id;          // measurement rows
        int storeRow = -1; // measurement rows; -1 for a title row
        int julianDay = 0; // title rows
        RowKind kind() const { return storeRow < 0 ? RowKind::DayTitle : RowKind::Measurement; }
    };

    QList<Entry> buildRows() const;
    QList<Entry> filtered(const QList<Entry> &rows) const;
    void syncWithStore();
    void replaceRows(const QList<Entry> &rows);
    void noteChangedAt(int storeRow);
    void scheduleDayCheck();

    HistoryStore &m_store;
    Scheduler &m_scheduler;
    HistoryCalendar m_calendar;
    HistoryFilter m_filter;
    // Every day and measurement; m_rows is what the filter lets through.
    QList<Entry> m_allRows;
    QList<Entry> m_rows;
    QList<int> m_rowOfStoreRow;
    QDate m_today;
    std::optional<RealUnit> m_chosenUnit;
};
