#include "HistoryFilter.h"

#include <algorithm>

namespace {

// Separates the value from the note in a search text; normalized queries never hold it, so no
// match can span the two.
constexpr QChar Separator = u'\n';

} // namespace

QString HistoryFilter::shownValue(const Measurement &item)
{
    return item.copyText();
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

QString HistoryFilter::searchText(const Measurement &item)
{
    return (shownValue(item) + Separator + item.note).toCaseFolded();
}

bool HistoryFilter::matches(const Measurement &item, const QString &normalizedQuery)
{
    return normalizedQuery.isEmpty() || searchText(item).contains(normalizedQuery);
}

void HistoryFilter::ensureIndex(const QList<Measurement> &items)
{
    if (m_indexed)
        return;
    m_texts.clear();
    m_texts.reserve(size_t(items.size()));
    for (const Measurement &item : items)
        m_texts.push_back(searchText(item));
    m_accepted.assign(size_t(items.size()), 1);
    m_indexed = true;
}

bool HistoryFilter::matchesRow(int storeRow) const
{
    return QStringView(m_texts[size_t(storeRow)]).contains(m_query);
}

bool HistoryFilter::setQuery(const QString &query, const QList<Measurement> &items)
{
    const QString next = normalized(query);
    if (next == m_query)
        return false;
    const bool narrowing =
        isActive() && next.contains(m_query) && !m_hiddenRowChanged && m_indexed;
    m_query = next;
    m_hiddenRowChanged = false;
    if (!isActive()) {
        std::fill(m_accepted.begin(), m_accepted.end(), 1);
        return true;
    }
    ensureIndex(items);
    const int count = int(m_texts.size());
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

qsizetype HistoryFilter::matchCount(const QList<Measurement> &items) const
{
    if (!isActive())
        return items.size();
    return std::count(m_accepted.begin(), m_accepted.end(), char(1));
}

void HistoryFilter::inserted(int storeRow, const QList<Measurement> &items)
{
    if (!m_indexed)
        return;
    const Measurement &item = items.at(storeRow);
    m_texts.insert(m_texts.begin() + storeRow, searchText(item));
    m_accepted.insert(m_accepted.begin() + storeRow, !isActive() || matchesRow(storeRow));
}

void HistoryFilter::removed(int storeRow)
{
    if (!m_indexed || storeRow < 0 || size_t(storeRow) >= m_texts.size())
        return;
    m_texts.erase(m_texts.begin() + storeRow);
    m_accepted.erase(m_accepted.begin() + storeRow);
}

void HistoryFilter::cleared()
{
    m_texts.clear();
    m_accepted.clear();
}

void HistoryFilter::reindex(const QList<Measurement> &items)
{
    if (!m_indexed)
        return;
    m_indexed = false;
    ensureIndex(items);
    for (int row = 0; isActive() && row < int(m_texts.size()); ++row)
        m_accepted[size_t(row)] = matchesRow(row);
    m_hiddenRowChanged = false;
}

void HistoryFilter::noteChanged(int storeRow, const QList<Measurement> &items)
{
    if (!m_indexed || storeRow < 0 || size_t(storeRow) >= m_texts.size())
        return;
    m_texts[size_t(storeRow)] = searchText(items.at(storeRow));
    if (isActive() && !m_accepted[size_t(storeRow)])
        m_hiddenRowChanged = true;
}
