#include "HistoryFilter.h"

#include "store/LengthText.h"

#include <algorithm>
#include <charconv>
#include <iterator>

namespace {

// Case folding; ASCII (nearly every value and most notes) without Qt's table lookups, and a text
// that is folded already stays shared instead of being copied.
QString folded(const QString &text)
{
    const auto needsWork = [](QChar c) { return c.unicode() >= 0x80 || (c >= u'A' && c <= u'Z'); };
    const auto first = std::find_if(text.cbegin(), text.cend(), needsWork);
    if (first == text.cend())
        return text;
    QString result = text;
    for (auto it = result.begin() + (first - text.cbegin()); it != result.end(); ++it) {
        const char16_t u = it->unicode();
        if (u >= 0x80)
            return std::move(result).toCaseFolded();
        if (u >= u'A' && u <= u'Z')
            *it = QChar(u + (u'a' - u'A'));
    }
    return result;
}

} // namespace

// Measurement::copyText()'s text, written without the locale machinery QString::number goes
// through, which costs the most when a long history is indexed.
QString HistoryFilter::shownValue(const Measurement &item, std::optional<RealUnit> chosen)
{
    if (chosen && item.length)
        return LengthText::ofRecord(item, chosen).text();
    char digits[24];
    const auto end = std::to_chars(std::begin(digits), std::end(digits), item.value).ptr;
    const QString unit = item.displayUnit();
    QString text;
    text.reserve(qsizetype(end - digits) + unit.size());
    text.append(QLatin1StringView(digits, qsizetype(end - digits)));
    text.append(unit);
    return text;
}

QString HistoryFilter::normalized(const QString &query)
{
    QString text = query.trimmed();
    // A pasted query may carry line breaks or tabs; they match as the spaces they look like.
    for (QChar &c : text) {
        if (c.category() == QChar::Other_Control)
            c = u' ';
    }
    return text.toCaseFolded();
}

bool HistoryFilter::matches(const Measurement &item, const QString &normalizedQuery,
                            std::optional<RealUnit> chosen)
{
    return normalizedQuery.isEmpty() ||
           folded(shownValue(item, chosen)).contains(normalizedQuery) ||
           folded(item.note).contains(normalizedQuery);
}

void HistoryFilter::setChosenUnit(std::optional<RealUnit> unit, const MeasurementList &items)
{
    if (unit == m_chosenUnit)
        return;
    m_chosenUnit = unit;
    reindex(items);
}

int HistoryFilter::valueId(const Measurement &item)
{
    if (m_chosenUnit && item.length)
        return textId(folded(shownValue(item, m_chosenUnit)));
    // Keep this key to what shownValue() reads without a length.
    std::pair<qint64, QString> key{item.value, item.displayUnit()};
    const auto known = m_valueKeys.constFind(key);
    if (known != m_valueKeys.cend())
        return known.value();
    const int id = textId(folded(shownValue(item)));
    m_valueKeys.insert(std::move(key), id);
    return id;
}

int HistoryFilter::textId(const QString &foldedText)
{
    const auto found = m_valueIds.constFind(foldedText);
    if (found != m_valueIds.cend())
        return found.value();
    const int id = int(m_values.size());
    m_values.append(foldedText);
    m_valueIds.insert(foldedText, id);
    m_valueMatches.push_back(!isActive() || foldedText.contains(m_query));
    return id;
}

void HistoryFilter::ensureIndex(const MeasurementList &items)
{
    if (m_indexed)
        return;
    m_values.clear();
    m_valueIds.clear();
    m_valueKeys.clear();
    m_valueMatches.clear();
    m_rowValues.clear();
    m_notes.clear();
    m_rowValues.reserve(size_t(items.size()));
    m_notes.reserve(size_t(items.size()));
    for (const Measurement &item : items) {
        m_rowValues.push_back(valueId(item));
        m_notes.push_back(folded(item.note));
    }
    m_accepted.assign(size_t(items.size()), 1);
    m_indexed = true;
}

void HistoryFilter::testValues()
{
    for (qsizetype id = 0; id < m_values.size(); ++id)
        m_valueMatches[size_t(id)] = m_values[id].contains(m_query);
}

bool HistoryFilter::matchesRow(int storeRow) const
{
    return m_valueMatches[size_t(m_rowValues[size_t(storeRow)])] ||
           QStringView(m_notes[size_t(storeRow)]).contains(m_query);
}

bool HistoryFilter::setQuery(const QString &query, const MeasurementList &items)
{
    const QString next = normalized(query);
    if (next == m_query)
        return false;
    const bool narrowing = isActive() && next.contains(m_query) && !m_hiddenRowChanged && m_indexed;
    m_query = next;
    m_hiddenRowChanged = false;
    if (!isActive()) {
        std::fill(m_accepted.begin(), m_accepted.end(), 1);
        return true;
    }
    ensureIndex(items);
    testValues();
    const int count = int(m_notes.size());
    for (int row = 0; row < count; ++row) {
        if (!narrowing || m_accepted[size_t(row)])
            m_accepted[size_t(row)] = matchesRow(row);
    }
    return true;
}

bool HistoryFilter::accepts(int storeRow) const
{
    if (!isActive())
        return true;
    return storeRow >= 0 && size_t(storeRow) < m_accepted.size() && m_accepted[size_t(storeRow)];
}

qsizetype HistoryFilter::matchCount(const MeasurementList &items) const
{
    if (!isActive())
        return items.size();
    return std::count(m_accepted.begin(), m_accepted.end(), char(1));
}

void HistoryFilter::inserted(int storeRow, const MeasurementList &items)
{
    if (!m_indexed)
        return;
    const Measurement &item = items.at(storeRow);
    m_rowValues.insert(m_rowValues.begin() + storeRow, valueId(item));
    m_notes.insert(m_notes.begin() + storeRow, folded(item.note));
    m_accepted.insert(m_accepted.begin() + storeRow, char(!isActive() || matchesRow(storeRow)));
}

void HistoryFilter::removed(int storeRow)
{
    if (!m_indexed || storeRow < 0 || size_t(storeRow) >= m_notes.size())
        return;
    m_rowValues.erase(m_rowValues.begin() + storeRow);
    m_notes.erase(m_notes.begin() + storeRow);
    m_accepted.erase(m_accepted.begin() + storeRow);
}

void HistoryFilter::cleared()
{
    m_rowValues.clear();
    m_notes.clear();
    m_accepted.clear();
}

void HistoryFilter::reindex(const MeasurementList &items)
{
    if (!m_indexed)
        return;
    m_indexed = false;
    ensureIndex(items);
    if (isActive()) {
        testValues();
        for (int row = 0; row < int(m_notes.size()); ++row)
            m_accepted[size_t(row)] = matchesRow(row);
    }
    m_hiddenRowChanged = false;
}

void HistoryFilter::noteChanged(int storeRow, const MeasurementList &items)
{
    if (!m_indexed || storeRow < 0 || size_t(storeRow) >= m_notes.size())
        return;
    m_notes[size_t(storeRow)] = folded(items.at(storeRow).note);
    if (isActive() && !m_accepted[size_t(storeRow)])
        m_hiddenRowChanged = true;
}
