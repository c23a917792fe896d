/*
 * Keeps the history newest first as shared chunks whose rows run oldest first, and maps a row
 * number onto a chunk and an offset. A row's position counts from the oldest row, so row 0, the
 * newest, is position size − 1. m_starts holds each chunk's first position for locate to
 * binary-search, and every change to chunk sizes ends in recountFrom. Reads go through at and the
 * iterator; each write first goes through ownChunk, which copies a chunk only while another list
 * shares it.
 */
#include "store/MeasurementList.h"

#include <algorithm>
#include <tuple>
#include <utility>

MeasurementList::const_iterator::const_iterator(const MeasurementList *list, qsizetype row)
    : m_list(list)
    , m_row(row)
{
    // The end iterator is not located: no row lies there, and for an empty list m_starts is empty.
    if (row < list->size())
        std::tie(m_chunk, m_offset) = list->locate(list->positionOf(row));
}

// Newest first: backwards through the chunks, which hold the oldest rows first.
MeasurementList::const_iterator &MeasurementList::const_iterator::operator++()
{
    ++m_row;
    // Moving to older rows means lower positions. Past a chunk's first row, step to the previous
    // chunk's last row; at the end m_chunk reaches -1, but equality compares only m_row.
    if (--m_offset < 0 && --m_chunk >= 0)
        m_offset = qsizetype(m_list->m_chunks[m_chunk]->size()) - 1;
    return *this;
}

MeasurementList::MeasurementList(QList<Measurement> newestFirst)
{
    // Slices from the oldest end: 5000 rows make chunk 0 from rows 4999 to 904 (4096 rows) and
    // chunk 1 from the 904 newest rows.
    for (qsizetype start = newestFirst.size(); start > 0; start -= ChunkCapacity) {
        const qsizetype first = std::max<qsizetype>(0, start - ChunkCapacity);
        auto chunk = std::make_shared<Chunk>();
        chunk->reserve(start - first);
        for (qsizetype row = start - 1; row >= first; --row)
            chunk->push_back(std::move(newestFirst[row]));
        m_starts.push_back(m_size);
        m_size += qsizetype(chunk->size());
        m_chunks.push_back(std::move(chunk));
    }
}

MeasurementList::MeasurementList(std::initializer_list<Measurement> newestFirst)
    : MeasurementList(QList<Measurement>(newestFirst))
{}

std::pair<qsizetype, qsizetype> MeasurementList::locate(qsizetype position) const
{
    // The first start above the position, minus one, is the chunk holding it: with starts {0,
    // 4096}, position 4100 gives chunk 1, offset 4.
    const auto after = std::upper_bound(m_starts.cbegin(), m_starts.cend(), position);
    const qsizetype chunk = qsizetype(after - m_starts.cbegin()) - 1;
    return {chunk, position - m_starts[chunk]};
}

const Measurement &MeasurementList::at(qsizetype row) const
{
    Q_ASSERT(row >= 0 && row < m_size);
    const auto [chunk, offset] = locate(positionOf(row));
    return (*m_chunks[chunk])[offset];
}

// A chunk another copy still reads is copied first. The writer's thread only ever drops its
// copies, so a count of one cannot grow behind our back.
MeasurementList::Chunk &MeasurementList::ownChunk(qsizetype chunk)
{
    std::shared_ptr<Chunk> &held = m_chunks[chunk];
    // A count above one means another list still reads this chunk.
    if (held.use_count() > 1)
        held = std::make_shared<Chunk>(*held);
    return *held;
}

Measurement &MeasurementList::modify(qsizetype row)
{
    Q_ASSERT(row >= 0 && row < m_size);
    const auto [chunk, offset] = locate(positionOf(row));
    return ownChunk(chunk)[offset];
}

void MeasurementList::prepend(Measurement measurement)
{
    // The newest row goes at the end of the last chunk; a new chunk starts only when that one is
    // full.
    if (m_chunks.empty() || qsizetype(m_chunks.back()->size()) >= ChunkCapacity) {
        m_chunks.push_back(std::make_shared<Chunk>());
        m_chunks.back()->reserve(ChunkCapacity);
        m_starts.push_back(m_size);
    }
    ownChunk(qsizetype(m_chunks.size()) - 1).push_back(std::move(measurement));
    ++m_size;
}

void MeasurementList::appendOlder(const MeasurementList &older)
{
    // The older list's chunks are shared, not copied, and go in front because they hold lower
    // positions; the zero starts are then recounted.
    m_chunks.insert(m_chunks.begin(), older.m_chunks.cbegin(), older.m_chunks.cend());
    m_starts.insert(m_starts.begin(), older.m_chunks.size(), 0);
    m_size += older.m_size;
    recountFrom(0);
}

void MeasurementList::removeAt(qsizetype row)
{
    Q_ASSERT(row >= 0 && row < m_size);
    const auto [chunk, offset] = locate(positionOf(row));
    Chunk &rows = ownChunk(chunk);
    rows.erase(rows.begin() + offset);
    // An emptied chunk is dropped, so no two chunks share a start.
    if (rows.empty()) {
        m_chunks.erase(m_chunks.begin() + chunk);
        m_starts.erase(m_starts.begin() + chunk);
    }
    --m_size;
    // Every chunk after the removed row starts one position lower.
    recountFrom(chunk);
}

void MeasurementList::recountFrom(qsizetype chunk)
{
    for (qsizetype i = chunk; i < qsizetype(m_chunks.size()); ++i)
        m_starts[i] = i == 0 ? 0 : m_starts[i - 1] + qsizetype(m_chunks[i - 1]->size());
}

void MeasurementList::clear()
{
    m_chunks.clear();
    m_starts.clear();
    m_size = 0;
}

QList<Measurement> MeasurementList::toList() const
{
    return mid(0);
}

QList<Measurement> MeasurementList::mid(qsizetype row, qsizetype count) const
{
    // A negative count runs to the end; otherwise the slice stops at the last row, so mid(2, 3) on
    // four rows gives rows 2 and 3.
    const qsizetype end = count < 0 ? m_size : std::min(m_size, row + count);
    QList<Measurement> rows;
    rows.reserve(std::max<qsizetype>(0, end - row));
    for (auto it = const_iterator(this, std::min(row, m_size)); it.m_row < end; ++it)
        rows.append(*it);
    return rows;
}

bool operator==(const MeasurementList &a, const MeasurementList &b)
{
    // Rows compare in newest-first order, so two lists with different chunking are equal when
    // their rows are.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin());
}
