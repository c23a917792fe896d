#pragma once

#include "history/RowSet.h"
#include "store/MeasurementList.h"
#include "store/RealUnit.h"

#include <QByteArray>
#include <QHash>
#include <array>
#include <optional>
#include <string>
#include <vector>

// What the filter searches, for every record of the history: the value as the row shows it and
// the note, case-folded, as UTF-8 in one buffer ("240pt\0sidebar\0" row after row). A query is
// then a plain byte search over the whole buffer, or over the rows a shorter query found. Built
// while the filter is open only; a million records take some 25 MB.
class SearchTexts {
public:
    bool isBuilt() const { return m_built; }
    qsizetype rowCount() const { return m_built ? qsizetype(m_starts.size()) - 1 : 0; }

    void build(const MeasurementList &items, std::optional<RealUnit> chosen);
    void clear();
    // A record's note changed: its text is replaced, the others stay where they are.
    void replace(int row, const Measurement &item, std::optional<RealUnit> chosen);

    // Adds to out the rows whose text holds needle (folded UTF-8), out of candidates or of all.
    void find(const QByteArray &needle, const RowSet *candidates, RowSet &out) const;
    bool rowHolds(qsizetype row, const QByteArray &needle) const;

    // A record's search text, as held for it.
    static std::string textOf(const Measurement &item, std::optional<RealUnit> chosen);

private:
    static void append(std::string &out, const Measurement &item, std::optional<RealUnit> chosen);

    bool m_built = false;
    std::string m_text;
    // Where each row's text starts, and the end.
    std::vector<quint32> m_starts;
    // How often each byte occurs (sampled): a search looks for the needle's rarest byte.
    std::array<quint32, 256> m_byteCounts{};
    QHash<qsizetype, std::string> m_replaced;
};
