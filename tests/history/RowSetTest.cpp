#include "history/RowSet.h"

#include <QRandomGenerator>
#include <gtest/gtest.h>
#include <vector>

namespace {

// Gives a fixed pattern for each seed. Each row is set when a draw in [0, 1) falls below share, so
// share 0.0 sets no row and 1.0 sets every row.
std::vector<bool> randomRows(qsizetype size, double share, quint32 seed)
{
    QRandomGenerator random(seed);
    std::vector<bool> rows(static_cast<size_t>(size));
    for (size_t i = 0; i < rows.size(); ++i)
        rows[i] = random.generateDouble() < share;
    return rows;
}

// Sets the rows and then calls finish() before any query. Every set built in these tests keeps
// that order.
RowSet setOf(const std::vector<bool> &rows)
{
    RowSet set(qsizetype(rows.size()));
    for (size_t i = 0; i < rows.size(); ++i) {
        if (rows[i])
            set.set(qsizetype(i));
    }
    set.finish();
    return set;
}

} // namespace

// Counting before a row and finding the k-th row agree with a plain list of flags, at sizes that
// end inside a word, on one, and for sets empty, sparse, dense and full.
TEST(RowSet, RankAndSelectAgreeWithAPlainList)
{
    // 63, 64 and 65 sit on either side of a 64-row boundary.
    for (const qsizetype size : {qsizetype(0), qsizetype(1), qsizetype(63), qsizetype(64),
                                 qsizetype(65), qsizetype(1000)}) {
        for (const double share : {0.0, 0.02, 0.5, 1.0}) {
            SCOPED_TRACE(testing::Message() << size << " rows, share " << share);
            // The seed depends only on size, so each size gets its own pattern and the shares
            // reuse the same draws.
            const std::vector<bool> rows = randomRows(size, share, quint32(size * 7 + 1));
            const RowSet set = setOf(rows);
            // Counts the members met so far, which is the value rank must give for a row: the
            // number of members strictly before it.
            qsizetype before = 0;
            std::vector<qsizetype> members;
            for (qsizetype row = 0; row < size; ++row) {
                ASSERT_EQ(set.test(row), rows[size_t(row)]);
                ASSERT_EQ(set.rank(row), before) << "row " << row;
                if (rows[size_t(row)]) {
                    members.push_back(row);
                    ++before;
                }
            }
            // rank at one past the last row counts every member, so it must match count().
            EXPECT_EQ(set.rank(size), before);
            EXPECT_EQ(set.count(), before);
            // select is zero-based: select(0) is the smallest member.
            for (size_t k = 0; k < members.size(); ++k)
                ASSERT_EQ(set.select(qsizetype(k)), members[k]) << "k " << k;
            std::vector<qsizetype> visited;
            set.forEach([&visited](qsizetype row) { visited.push_back(row); });
            EXPECT_EQ(visited, members);
        }
    }
}

// Where two sets first and last differ; a missing set stands for every row.
TEST(RowSet, FirstAndLastDifference)
{
    // Two holes at 70 and 150 make the first and last difference land on different rows.
    constexpr qsizetype Size = 200;
    std::vector<bool> all(Size, true);
    std::vector<bool> some = all;
    some[70] = false;
    some[150] = false;
    const RowSet full = setOf(all);
    const RowSet holes = setOf(some);
    EXPECT_EQ(RowSet::firstDifference(&full, nullptr, Size), -1);
    EXPECT_EQ(RowSet::firstDifference(&holes, &full, Size), 70);
    EXPECT_EQ(RowSet::lastDifference(&holes, &full, Size), 150);
    EXPECT_EQ(RowSet::firstDifference(nullptr, &holes, Size), 70);
    EXPECT_EQ(RowSet::lastDifference(nullptr, &holes, Size), 150);
    // A set compared with itself has no difference and gives -1.
    EXPECT_EQ(RowSet::lastDifference(&holes, &holes, Size), -1);
}
