#pragma once
// The visible rows of a list model: entries by row in O(1), and a row put in,
// taken out or moved in O(chunk + rows / chunk) instead of sliding every
// entry behind it. The rows are cut into chunks of a fixed size, each a ring
// (it starts at any of its slots), all full but the last: a row put in slides
// the rest of its own chunk, then each later chunk hands its last entry to
// the next one by turning its ring by one slot. A move turns only the chunks
// between its two places. Rows assigned as a whole are kept as they came
// until the first one-row change cuts them into chunks.
//
// Main thread only, like its list model.

#include "framework/model/entity.h"

#include <QList>
#include <QSharedPointer>

#include <cstddef>
#include <vector>

namespace tavro_desktopclient {

class ChunkedRowList {
public:
    using Entry = QSharedPointer<dravikclient::Entity>;

    qsizetype size() const { return m_size; }
    bool isEmpty() const { return m_size == 0; }
    const Entry& at(qsizetype row) const { return m_chunked ? m_slots[slotOf(row)] : m_list.at(row); }

    // The rows become entries, in their order.
    void assign(QList<Entry> entries);
    // The rows as a list; the list is left empty.
    QList<Entry> take();
    void clear();
    void append(Entry entry);
    void insert(qsizetype row, Entry entry);
    void removeAt(qsizetype row);
    // Entry from goes to row to, the rows between sliding by one.
    void move(qsizetype from, qsizetype to);

private:
    static constexpr int chunkBits = 9;
    static constexpr qsizetype chunkSize = qsizetype{1} << chunkBits;
    static constexpr qsizetype chunkMask = chunkSize - 1;

    std::size_t slotOf(qsizetype row) const {
        const qsizetype chunk = row >> chunkBits;
        return static_cast<std::size_t>((row & ~chunkMask) |
                                        ((m_heads[static_cast<std::size_t>(chunk)] + row) & chunkMask));
    }
    Entry& slot(qsizetype row) { return m_slots[slotOf(row)]; }
    // Turns a chunk's ring so that its first entry becomes its last.
    void turnForward(qsizetype chunk) {
        auto& head = m_heads[static_cast<std::size_t>(chunk)];
        head = (head + 1) & chunkMask;
    }
    void turnBackward(qsizetype chunk) {
        auto& head = m_heads[static_cast<std::size_t>(chunk)];
        head = (head + chunkMask) & chunkMask;
    }
    // Entries from+1..to slide one row towards the front (entry from is
    // overwritten, row to is left to the caller).
    void slideTowardsFront(qsizetype from, qsizetype to);
    // Entries to..from-1 slide one row towards the back (entry from is
    // overwritten, row to is left to the caller).
    void slideTowardsBack(qsizetype from, qsizetype to);
    void growByOne();
    // The rows as chunks, for a change of one row.
    void chunk();

    // Rows assigned as a whole stay the list they came as (shared, not
    // copied) until one row is put in, taken out or moved: an update of
    // every row costs no copy, the first one-row change after it one pass.
    QList<Entry> m_list;
    bool m_chunked = false;
    std::vector<Entry> m_slots;
    std::vector<qsizetype> m_heads;
    qsizetype m_size = 0;
};

} // namespace tavro_desktopclient
