#pragma once

#include "store/Measurement.h"

#include <QList>
#include <cstddef>
#include <iterator>
#include <initializer_list>
#include <memory>
#include <vector>

// The history's measurements, newest first, held in chunks that copies share. A copy (the
// writer's snapshot of a long history) costs a pointer per chunk, and changing a row while a
// copy lives copies that row's chunk only, not the whole list.
class MeasurementList {
public:
    static constexpr qsizetype ChunkCapacity = 4096;

    class const_iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = Measurement;
        using difference_type = qsizetype;
        using pointer = const Measurement *;
        using reference = const Measurement &;

        const_iterator() = default;
        reference operator*() const { return (*m_list->m_chunks[m_chunk])[m_offset]; }
        pointer operator->() const { return &**this; }
        const_iterator &operator++();
        const_iterator operator++(int)
        {
            const_iterator before = *this;
            ++*this;
            return before;
        }
        friend bool operator==(const const_iterator &a, const const_iterator &b)
        {
            return a.m_row == b.m_row;
        }
        friend difference_type operator-(const const_iterator &a, const const_iterator &b)
        {
            return a.m_row - b.m_row;
        }

    private:
        friend class MeasurementList;
        const_iterator(const MeasurementList *list, qsizetype row);
        const MeasurementList *m_list = nullptr;
        qsizetype m_row = 0;
        qsizetype m_chunk = 0;
        qsizetype m_offset = 0;
    };
    using iterator = const_iterator;
    using value_type = Measurement;
    using size_type = qsizetype;

    MeasurementList() = default;
    // Newest first, as the list it came from (whose rows are moved out when it is not shared).
    MeasurementList(QList<Measurement> newestFirst);
    MeasurementList(std::initializer_list<Measurement> newestFirst);

    qsizetype size() const { return m_size; }
    bool isEmpty() const { return m_size == 0; }
    const Measurement &at(qsizetype row) const;
    const Measurement &operator[](qsizetype row) const { return at(row); }
    const Measurement &first() const { return at(0); }
    const Measurement &last() const { return at(m_size - 1); }

    const_iterator begin() const { return const_iterator(this, 0); }
    const_iterator end() const { return const_iterator(this, m_size); }
    const_iterator cbegin() const { return begin(); }
    const_iterator cend() const { return end(); }

    // The row to change in place; only its chunk is copied, and only when a copy shares it.
    Measurement &modify(qsizetype row);
    void prepend(Measurement measurement);
    // Puts older rows after the newest of this list.
    void appendOlder(const MeasurementList &older);
    void removeAt(qsizetype row);
    void clear();
    void reserve(qsizetype) {}

    QList<Measurement> toList() const;
    QList<Measurement> mid(qsizetype row, qsizetype count = -1) const;

    friend bool operator==(const MeasurementList &a, const MeasurementList &b);
    friend bool operator==(const MeasurementList &a, const QList<Measurement> &b)
    {
        return a == MeasurementList(b);
    }

private:
    using Chunk = std::vector<Measurement>; // oldest first
    qsizetype positionOf(qsizetype row) const { return m_size - 1 - row; }
    // The chunk holding the position counted from the oldest row, and the offset in it.
    std::pair<qsizetype, qsizetype> locate(qsizetype position) const;
    Chunk &ownChunk(qsizetype chunk);
    void recountFrom(qsizetype chunk);

    std::vector<std::shared_ptr<Chunk>> m_chunks;
    // The position of each chunk's first (oldest) row.
    std::vector<qsizetype> m_starts;
    qsizetype m_size = 0;
};
