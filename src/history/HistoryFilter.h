#pragma once

#include "store/MeasurementList.h"
#include "store/RealUnit.h"

#include <QHash>
#include <QList>
#include <QString>
#include <utility>
#include <vector>

// Which measurements of the history match what the user typed into the filter field: the note
// contains the query, or the value as the row shows it does ("24" matches 240pt), both without
// regard to case. A blank query matches everything.
//
// Keeps each record's case-folded note and the id of its folded value text (each distinct value
// text is kept once: a long history repeats them), built on the first query and kept up to date
// with the store's changes. A keystroke at 100,000 records tests each distinct value once and
// scans the notes; a query that only grows re-tests the previous matches alone.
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

    // Re-evaluates every record for a new query; false when the normalized query is unchanged.
    bool setQuery(const QString &query, const MeasurementList &items);
    // Whether the record at this store row is shown (always while no query is set).
    bool accepts(int storeRow) const;
    // Rows shown while a query is set; the store's count otherwise.
    qsizetype matchCount(const MeasurementList &items) const;

    // Keeps the search texts and matches in step with the store.
    void inserted(int storeRow, const MeasurementList &items);
    void removed(int storeRow);
    void cleared();
    // After a change the store told of no row by row: every search text is built again.
    void reindex(const MeasurementList &items);
    // Records the search texts cover; 0 before the first query.
    qsizetype indexedCount() const { return qsizetype(m_notes.size()); }
    // A note edited while the row is shown keeps it shown until the query changes: the row the
    // user is typing in must not vanish under the cursor.
    void noteChanged(int storeRow, const MeasurementList &items);

private:
    int valueId(const Measurement &item);
    int textId(const QString &foldedText);
    void ensureIndex(const MeasurementList &items);
    void testValues();
    bool matchesRow(int storeRow) const;

    QString m_query;
    std::optional<RealUnit> m_chosenUnit;
    bool m_indexed = false;
    // Distinct folded value texts, their ids, and whether each holds the query.
    QList<QString> m_values;
    QHash<QString, int> m_valueIds;
    // What shownValue() reads, to its text's id: most records skip formatting altogether.
    QHash<std::pair<qint64, QString>, int> m_valueKeys;
    std::vector<char> m_valueMatches;
    // Per store row: the value text's id and the folded note.
    std::vector<int> m_rowValues;
    std::vector<QString> m_notes;
    std::vector<char> m_accepted;
    // A hidden row's note changed: a longer query may no longer start from the old matches.
    bool m_hiddenRowChanged = false;
};
