#pragma once

#include <QtGlobal>
#include <bit>
#include <vector>

// A set of rows out of a fixed count, as one bit per row, that answers "how many before this
// row" and "which is the k-th" in logarithmic time once finished. The filter's matches at a
// million records take 190 KB and are handed to the list without a pass over every row.
class RowSet {
public:
    explicit RowSet(qsizetype size = 0);

    qsizetype size() const { return m_size; }
    // Rows in the set; counted by finish().
    qsizetype count() const { return m_count; }

    void set(qsizetype row) { m_words[size_t(row >> 6)] |= quint64(1) << (row & 63); }
    void reset(qsizetype row) { m_words[size_t(row >> 6)] &= ~(quint64(1) << (row & 63)); }
    bool test(qsizetype row) const { return (m_words[size_t(row >> 6)] >> (row & 63)) & 1; }
    // Counts again after rows were set or reset.
    void finish();

    // Rows in the set before row (row may be size()).
    qsizetype rank(qsizetype row) const;
    // The k-th row in the set, from 0; k < count().
    qsizetype select(qsizetype k) const;
    // Calls f(row) for each row in the set, in order.
    template <typename F> void forEach(F f) const
    {
        for (size_t w = 0; w < m_words.size(); ++w) {
            for (quint64 bits = m_words[w]; bits; bits &= bits - 1)
                f(qsizetype(w * 64 + size_t(std::countr_zero(bits))));
        }
    }

    // The first and last rows where a and b differ (a null set holds every row), or -1.
    static qsizetype firstDifference(const RowSet *a, const RowSet *b, qsizetype size);
    static qsizetype lastDifference(const RowSet *a, const RowSet *b, qsizetype size);

private:
    static quint64 word(const RowSet *set, size_t w, qsizetype size);

    std::vector<quint64> m_words;
    // Rows in the set before each word.
    std::vector<qsizetype> m_before;
    qsizetype m_size = 0;
    qsizetype m_count = 0;
};
