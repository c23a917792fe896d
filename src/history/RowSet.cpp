/*
 * Keeps each row as one bit in 64-bit words. set(), reset() and test() touch single bits, and
 * finish() then fills the per-word counts that rank() and select() read. Those two are therefore
 * only right after finish() follows the last change. The difference scans compare two sets word by
 * word, with a null set standing for every row.
 */
#include "RowSet.h"

#include <algorithm>
#include <bit>

// Words round up: 130 rows take 3 words. m_before is declared after m_words, so it can be sized
// from it.
RowSet::RowSet(qsizetype size)
    : m_words(size_t((size + 63) / 64), 0)
    , m_before(m_words.size(), 0)
    , m_size(size)
{}

void RowSet::finish()
{
    qsizetype count = 0;
    // m_before holds the rows before each word: words holding 3 and 5 rows give 0 and 3, and a
    // count of 8.
    for (size_t w = 0; w < m_words.size(); ++w) {
        m_before[w] = count;
        count += std::popcount(m_words[w]);
    }
    m_count = count;
}

qsizetype RowSet::rank(qsizetype row) const
{
    // rank(size()) is allowed and gives the whole count; row 70 in range takes word 1 and masks
    // bits 0 to 5.
    if (row >= m_size)
        return m_count;
    const size_t w = size_t(row >> 6);
    const quint64 below = (quint64(1) << (row & 63)) - 1;
    return m_before[w] + std::popcount(m_words[w] & below);
}

qsizetype RowSet::select(qsizetype k) const
{
    // The last word with at most k rows before it holds the k-th.
    const auto after = std::upper_bound(m_before.cbegin(), m_before.cend(), k);
    // m_before[0] is 0, which is never above k, so the bound is past the first word and stepping
    // back stays in range. The loop then drops the word's lowest bits, k minus the rows before, so
    // countr_zero lands on the k-th row.
    const size_t w = size_t(after - m_before.cbegin()) - 1;
    quint64 bits = m_words[w];
    for (qsizetype skip = k - m_before[w]; skip > 0; --skip)
        bits &= bits - 1;
    return qsizetype(w * 64 + size_t(std::countr_zero(bits)));
}

quint64 RowSet::word(const RowSet *set, size_t w, qsizetype size)
{
    if (set)
        return set->m_words[w];
    // A null set holds rows 0 to size-1: with size 70, word 0 is all ones and word 1 keeps its low
    // 6 bits.
    const qsizetype last = size - qsizetype(w * 64);
    return last >= 64 ? ~quint64(0) : (quint64(1) << last) - 1;
}

qsizetype RowSet::firstDifference(const RowSet *a, const RowSet *b, qsizetype size)
{
    const size_t words = size_t((size + 63) / 64);
    for (size_t w = 0; w < words; ++w) {
        if (const quint64 diff = word(a, w, size) ^ word(b, w, size))
            return qsizetype(w * 64 + size_t(std::countr_zero(diff)));
    }
    return -1;
}

qsizetype RowSet::lastDifference(const RowSet *a, const RowSet *b, qsizetype size)
{
    // Walks the words from the last one down; countl_zero finds the highest differing bit.
    for (size_t w = size_t((size + 63) / 64); w-- > 0;) {
        if (const quint64 diff = word(a, w, size) ^ word(b, w, size))
            return qsizetype(w * 64 + 63 - size_t(std::countl_zero(diff)));
    }
    return -1;
}
