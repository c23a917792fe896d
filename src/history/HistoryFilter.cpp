#include "HistoryFilter.h"

#include "store/LengthText.h"

#include <algorithm>
#include <charconv>
#include <iterator>

namespace {

// Results kept for earlier queries: a typed query and its way back, a few times over. Each
// takes about 190 KB at a million records.
constexpr size_t KeptResults = 24;

QByteArray needleOf(const QString &normalizedQuery)
{
    return normalizedQuery.toUtf8();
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
    if (normalizedQuery.isEmpty())
        return true;
    const std::string text = SearchTexts::textOf(item, chosen);
    const QByteArray needle = needleOf(normalizedQuery);
    return std::string_view(text).find(std::string_view(
               needle.constData(), size_t(needle.size()))) != std::string_view::npos;
}

void HistoryFilter::setChosenUnit(std::optional<RealUnit> unit, const MeasurementList &items)
{
    if (unit == m_chosenUnit)
        return;
    m_chosenUnit = unit;
    if (m_texts.isBuilt())
        reindex(items);
}

void HistoryFilter::ensureTexts(const MeasurementList &items)
{
    if (!m_texts.isBuilt())
        m_texts.build(items, m_chosenUnit);
}

void HistoryFilter::prepare(const MeasurementList &items)
{
    ensureTexts(items);
}

void HistoryFilter::release()
{
    m_texts.clear();
    m_kept.clear();
    m_kept.shrink_to_fit();
    if (isActive() && m_current) {
        // The shown rows stay as they are until the query changes.
        m_currentStale = true;
        m_kept.push_back({m_query, needleOf(m_query), m_current, ++m_clock});
    }
}

HistoryFilter::Kept *HistoryFilter::kept(const QString &query)
{
    const auto found = std::find_if(m_kept.begin(), m_kept.end(),
                                    [&query](const Kept &k) { return k.query == query; });
    return found == m_kept.end() ? nullptr : &*found;
}

void HistoryFilter::keep(const QString &query, const QByteArray &needle,
                         std::shared_ptr<RowSet> rows)
{
    if (m_kept.size() >= KeptResults) {
        const auto oldest =
            std::min_element(m_kept.begin(), m_kept.end(),
                             [](const Kept &a, const Kept &b) { return a.used < b.used; });
        m_kept.erase(oldest);
    }
    m_kept.push_back({query, needle, std::move(rows), ++m_clock});
}

// The rows holding needle, searched among the matches of the kept query with the fewest matches
// that needle holds; among all rows when there is none.
std::shared_ptr<RowSet> HistoryFilter::search(const QByteArray &needle)
{
    const RowSet *candidates = nullptr;
    for (const Kept &k : m_kept) {
        if (needle.contains(k.needle) && (!candidates || k.rows->count() < candidates->count()))
            candidates = k.rows.get();
    }
    auto rows = std::make_shared<RowSet>(m_texts.rowCount());
    m_texts.find(needle, candidates, *rows);
    rows->finish();
    return rows;
}

bool HistoryFilter::setQuery(const QString &query, const MeasurementList &items)
{
    const QString next = normalized(query);
    if (next == m_query)
        return false;
    if (m_currentStale) {
        const QString stale = m_query;
        std::erase_if(m_kept, [&stale](const Kept &k) { return k.query == stale; });
        m_currentStale = false;
    }
    m_query = next;
    if (!isActive()) {
        m_current.reset();
        return true;
    }
    ensureTexts(items);
    if (Kept *known = kept(m_query)) {
        known->used = ++m_clock;
        m_current = known->rows;
        return true;
    }
    const QByteArray needle = needleOf(m_query);
    m_current = search(needle);
    keep(m_query, needle, m_current);
    return true;
}

bool HistoryFilter::accepts(int storeRow) const
{
    if (!isActive())
        return true;
    return m_current && storeRow >= 0 && storeRow < m_current->size() && m_current->test(storeRow);
}

qsizetype HistoryFilter::matchCount(const MeasurementList &items) const
{
    if (!isActive())
        return items.size();
    return m_current ? m_current->count() : 0;
}

// Rows moved: nothing kept still fits, and the query is looked for again.
void HistoryFilter::startOver(const MeasurementList &items)
{
    const bool built = m_texts.isBuilt();
    m_texts.clear();
    m_kept.clear();
    m_current.reset();
    m_currentStale = false;
    if (!isActive()) {
        if (built)
            ensureTexts(items);
        return;
    }
    ensureTexts(items);
    const QByteArray needle = needleOf(m_query);
    m_current = search(needle);
    keep(m_query, needle, m_current);
}

void HistoryFilter::inserted(int, const MeasurementList &items)
{
    startOver(items);
}

void HistoryFilter::removed(int, const MeasurementList &items)
{
    startOver(items);
}

void HistoryFilter::cleared()
{
    startOver(MeasurementList());
}

void HistoryFilter::reindex(const MeasurementList &items)
{
    startOver(items);
}

void HistoryFilter::noteChanged(int storeRow, const MeasurementList &items)
{
    if (!m_texts.isBuilt() || storeRow < 0 || storeRow >= m_texts.rowCount())
        return;
    m_texts.replace(storeRow, items.at(storeRow), m_chosenUnit);
    for (Kept &k : m_kept) {
        if (k.rows == m_current) {
            // Shown rows stay; the query's next change looks again.
            m_currentStale = true;
            continue;
        }
        const bool holds = m_texts.rowHolds(storeRow, k.needle);
        if (holds == k.rows->test(storeRow))
            continue;
        if (holds)
            k.rows->set(storeRow);
        else
            k.rows->reset(storeRow);
        k.rows->finish();
    }
}
