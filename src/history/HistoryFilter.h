#pragma once

#include "history/RowSet.h"
#include "history/SearchTexts.h"
#include "store/MeasurementList.h"
#include "store/RealUnit.h"

#include <QByteArray>
#include <QString>
#include <memory>
#include <vector>

// Which measurements of the history match what the user typed into the filter field: the note
// contains the query, or the value as the row shows it does ("24" matches 240pt), both without
// regard to case. A blank query matches everything.
//
// Searches the records' texts (built when the filter opens, freed when it closes) and keeps the
// matches of the queries typed since: typing a query that holds an earlier one searches only
// that one's matches, and going back to a query seen before (Backspace) or to a blank one costs
// no search at all. Rows are the store's.
class HistoryFilter {
public:
    // The value text a row shows ("240pt", or "63.5mm" while millimetres are chosen and the
    // record has a length): what the value part of a query is matched against.
    static QString shownValue(const Measurement &item, std::optional<RealUnit> chosen = {});
    // The query as matched: trimmed and case-folded; empty for a blank one.
    static QString normalized(const QString &query);
    // Whether one measurement matches a normalized query.
    static bool matches(const Measurement &item, const QString &normalizedQuery,
                        std::optional<RealUnit> chosen = {});

    bool isActive() const { return !m_query.isEmpty(); }
    // The unit of the world the rows show lengths in: their value texts change with it.
    void setChosenUnit(std::optional<RealUnit> unit, const MeasurementList &items);
    QString query() const { return m_query; }

    // Builds the search texts ahead of the first key (the filter opened).
    void prepare(const MeasurementList &items);
    // Frees the search texts and every kept result (the filter closed).
    void release();

    // Evaluates a new query; false when the normalized query is unchanged.
    bool setQuery(const QString &query, const MeasurementList &items);
    // Whether the record at this store row is shown (always while no query is set).
    bool accepts(int storeRow) const;
    // Rows shown while a query is set; the store's count otherwise.
    qsizetype matchCount(const MeasurementList &items) const;
    // The store rows shown while a query is set; none otherwise. Stays as it is once handed
    // out: a change makes a new set.
    std::shared_ptr<const RowSet> shownRows() const { return m_current; }
    // Whether the shown rows are exactly the query's matches: not after a note changed.
    bool showsExactMatches() const { return !m_currentStale; }

    // Keeps the search texts and matches in step with the store: rows moved, so the texts are
    // built again and the query evaluated afresh.
    void inserted(int storeRow, const MeasurementList &items);
    void removed(int storeRow, const MeasurementList &items);
    void cleared();
    void reindex(const MeasurementList &items);
    // Records the search texts cover; 0 while none are built.
    qsizetype indexedCount() const { return m_texts.rowCount(); }
    // Results kept for queries typed earlier (the current one included).
    qsizetype keptResults() const { return qsizetype(m_kept.size()); }
    // A note edited while the row is shown keeps it shown until the query changes: the row the
    // user is typing in must not vanish under the cursor.
    void noteChanged(int storeRow, const MeasurementList &items);

private:
    struct Kept {
        QString query;
        QByteArray needle;
        std::shared_ptr<RowSet> rows;
        quint64 used = 0;
    };

    void ensureTexts(const MeasurementList &items);
    void startOver(const MeasurementList &items);
    std::shared_ptr<RowSet> search(const QByteArray &needle);
    void keep(const QString &query, const QByteArray &needle, std::shared_ptr<RowSet> rows);
    Kept *kept(const QString &query);

    QString m_query;
    std::optional<RealUnit> m_chosenUnit;
    SearchTexts m_texts;
    std::shared_ptr<RowSet> m_current;
    // The shown rows no longer equal the query's matches (a note changed): not kept once the
    // query changes.
    bool m_currentStale = false;
    std::vector<Kept> m_kept;
    quint64 m_clock = 0;
};
