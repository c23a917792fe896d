#include "SearchTexts.h"

#include "history/HistoryFilter.h"
#include "store/LengthText.h"

#include <charconv>
#include <cstring>
#include <iterator>
#include <string_view>

namespace {

// Every so many bytes are counted: enough to tell a common byte from a rare one.
constexpr size_t ByteSampleStep = 7;
// Below one candidate in this many rows, the candidates are searched one by one.
constexpr qsizetype SparseShare = 16;

const QString PointsUnit = QStringLiteral("pt");

// Case folding as the query gets it; ASCII (nearly every value and most notes) byte by byte.
void appendFolded(std::string &out, QStringView text)
{
    const size_t start = out.size();
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u >= 0x80) {
            out.resize(start);
            out += text.toString().toCaseFolded().toUtf8().toStdString();
            return;
        }
        out.push_back(char(u >= u'A' && u <= u'Z' ? u + (u'a' - u'A') : u));
    }
}

} // namespace

void SearchTexts::append(std::string &out, const Measurement &item, std::optional<RealUnit> chosen)
{
    if (chosen && item.length) {
        appendFolded(out, HistoryFilter::shownValue(item, chosen));
    } else {
        char digits[24];
        const auto end = std::to_chars(std::begin(digits), std::end(digits), item.value).ptr;
        out.append(digits, size_t(end - digits));
        appendFolded(out, item.unit ? *item.unit : PointsUnit);
    }
    // The query never holds a NUL (control characters become spaces), so no match crosses from
    // the value into the note or into the next row.
    out.push_back('\0');
    appendFolded(out, item.note);
    out.push_back('\0');
}

std::string SearchTexts::textOf(const Measurement &item, std::optional<RealUnit> chosen)
{
    std::string text;
    append(text, item, chosen);
    return text;
}

void SearchTexts::build(const MeasurementList &items, std::optional<RealUnit> chosen)
{
    clear();
    m_starts.reserve(size_t(items.size()) + 1);
    for (const Measurement &item : items) {
        m_starts.push_back(quint32(m_text.size()));
        append(m_text, item, chosen);
    }
    m_starts.push_back(quint32(m_text.size()));
    for (size_t i = 0; i < m_text.size(); i += ByteSampleStep)
        ++m_byteCounts[uchar(m_text[i])];
    m_built = true;
}

void SearchTexts::clear()
{
    // Given back, not kept: a million rows' texts are large.
    std::string().swap(m_text);
    std::vector<quint32>().swap(m_starts);
    m_byteCounts.fill(0);
    m_replaced.clear();
    m_built = false;
}

void SearchTexts::replace(int row, const Measurement &item, std::optional<RealUnit> chosen)
{
    if (m_built && row >= 0 && row < rowCount())
        m_replaced.insert(row, textOf(item, chosen));
}

bool SearchTexts::rowHolds(qsizetype row, const QByteArray &needle) const
{
    const std::string_view wanted(needle.constData(), size_t(needle.size()));
    if (!m_replaced.isEmpty()) {
        const auto replaced = m_replaced.constFind(row);
        if (replaced != m_replaced.cend())
            return std::string_view(*replaced).find(wanted) != std::string_view::npos;
    }
    const size_t start = m_starts[size_t(row)];
    const std::string_view text(m_text.data() + start, m_starts[size_t(row) + 1] - start);
    return text.find(wanted) != std::string_view::npos;
}

void SearchTexts::find(const QByteArray &needle, const RowSet *candidates, RowSet &out) const
{
    const qsizetype rows = rowCount();
    if (needle.isEmpty() || rows == 0)
        return;
    if (candidates && candidates->count() * SparseShare < rows) {
        candidates->forEach([&](qsizetype row) {
            if (rowHolds(row, needle))
                out.set(row);
        });
        return;
    }

    // Over the whole buffer: look for the needle's rarest byte, then compare the rest.
    const size_t length = size_t(needle.size());
    size_t anchor = 0;
    for (size_t i = 1; i < length; ++i) {
        if (m_byteCounts[uchar(needle[qsizetype(i)])] <
            m_byteCounts[uchar(needle[qsizetype(anchor)])])
            anchor = i;
    }
    const char anchorByte = needle[qsizetype(anchor)];
    const char *text = m_text.data();
    const size_t size = m_text.size();
    size_t row = 0;
    size_t from = anchor;
    while (from < size) {
        const void *hit = std::memchr(text + from, anchorByte, size - from);
        if (!hit)
            break;
        const size_t start = size_t(static_cast<const char *>(hit) - text) - anchor;
        while (m_starts[row + 1] <= start)
            ++row;
        const size_t rowEnd = m_starts[row + 1];
        const bool wanted = !candidates || candidates->test(qsizetype(row));
        if (!wanted) {
            from = rowEnd + anchor;
        } else if (start + length <= rowEnd &&
                   std::memcmp(text + start, needle.constData(), length) == 0) {
            out.set(qsizetype(row));
            from = rowEnd + anchor;
        } else {
            from = start + anchor + 1;
        }
    }
    // Rows whose note changed are searched in their new text, and not in the old.
    for (auto it = m_replaced.cbegin(); it != m_replaced.cend(); ++it) {
        const qsizetype row = it.key();
        if (!candidates || candidates->test(row)) {
            if (std::string_view(it.value()).find(std::string_view(needle.constData(), length)) !=
                std::string_view::npos)
                out.set(row);
            else
                out.reset(row);
        }
    }
}
