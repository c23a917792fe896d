#include "store/MeasurementList.h"

#include <QList>
#include <gtest/gtest.h>
#include <random>

namespace {

Measurement numbered(qint64 value)
{
    Measurement m;
    m.id = QUuid::createUuid();
    m.value = value;
    return m;
}

QList<qint64> values(const MeasurementList &list)
{
    QList<qint64> out;
    for (const Measurement &m : list)
        out.append(m.value);
    return out;
}

QList<qint64> values(const QList<Measurement> &list)
{
    QList<qint64> out;
    for (const Measurement &m : list)
        out.append(m.value);
    return out;
}

constexpr qsizetype Chunk = MeasurementList::ChunkCapacity;

} // namespace

// The same edits on the list and on a plain QList, across chunk borders, leave the same rows in
// the same order, whichever way they are read.
TEST(MeasurementList, FollowsAPlainListThroughEveryEdit)
{
    QList<Measurement> older;
    for (qint64 v = 0; v < 2 * Chunk + 7; ++v)
        older.append(numbered(-v));
    MeasurementList list;
    QList<Measurement> plain;
    for (qint64 v = 1; v <= Chunk + 3; ++v) {
        list.prepend(numbered(v));
        plain.prepend(list.first());
    }
    list.appendOlder(MeasurementList(older));
    plain.append(older);
    ASSERT_EQ(values(list), values(plain));

    std::mt19937 random(7);
    for (int step = 0; step < 300; ++step) {
        const qsizetype row = qsizetype(random() % quint32(plain.size()));
        switch (step % 3) {
        case 0:
            list.removeAt(row);
            plain.removeAt(row);
            break;
        case 1:
            list.modify(row).note = QString::number(step);
            plain[row].note = QString::number(step);
            break;
        default:
            list.prepend(numbered(1000 + step));
            plain.prepend(list.first());
        }
    }
    EXPECT_EQ(list, plain);
    EXPECT_EQ(list.size(), plain.size());
    for (const qsizetype row : {qsizetype(0), Chunk - 1, Chunk, plain.size() - 1})
        EXPECT_EQ(list.at(row), plain.at(row)) << row;
    EXPECT_EQ(list.mid(Chunk - 2, 5), plain.mid(Chunk - 2, 5));
    EXPECT_EQ(list.toList(), plain);
}

// A copy is what the writer saves while the interface goes on: changing a row afterwards leaves
// the copy as it was, and every chunk the change did not touch stays shared.
TEST(MeasurementList, ACopyKeepsItsRowsAndSharesTheUntouchedChunks)
{
    MeasurementList list;
    for (qint64 v = 0; v < 3 * Chunk; ++v)
        list.prepend(numbered(v));
    const MeasurementList snapshot = list;

    list.modify(0).note = QStringLiteral("changed");
    list.removeAt(list.size() - 1);
    list.prepend(numbered(-1));

    EXPECT_EQ(snapshot.at(0).note, QString());
    EXPECT_EQ(snapshot.size(), 3 * Chunk);
    EXPECT_EQ(snapshot.last().value, 0);
    EXPECT_EQ(list.at(1).note, QStringLiteral("changed"));
    // The middle chunk was neither changed nor copied.
    EXPECT_EQ(&list.at(Chunk + Chunk / 2), &snapshot.at(Chunk + Chunk / 2 - 1));
}

TEST(MeasurementList, EmptiesAndFillsAgain)
{
    MeasurementList list{numbered(2), numbered(1)};
    list.removeAt(0);
    list.removeAt(0);
    EXPECT_TRUE(list.isEmpty());
    EXPECT_EQ(list.begin(), list.end());
    list.prepend(numbered(3));
    list.clear();
    list.prepend(numbered(4));
    EXPECT_EQ(values(list), QList<qint64>{4});
}
