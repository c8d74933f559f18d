/*
 * Keeps a list of entries in one of two forms: the plain list it was assigned, or a slot vector
 * cut into 512-entry rings with one head per ring. The first insert, removal or move goes through
 * chunk() to the second form, and assign, take and clear go back to the first. One-row changes
 * slide entries over a gap and then fill or drop the row left at its end. Row arguments are not
 * range-checked here, so callers must pass valid ones.
 */
#include "desktop/models/chunked_row_list.h"

#include <utility>

namespace tavro_desktopclient {

void ChunkedRowList::assign(QList<Entry> entries) {
    clear();
    m_size = entries.size();
    m_list = std::move(entries);
}

void ChunkedRowList::chunk() {
    if (m_chunked) return;
    // Rounds up: 513 rows give (513 + 511) >> 9 = 2 chunks, and no rows give none.
    const qsizetype chunks = (m_size + chunkMask) >> chunkBits;
    m_heads.assign(static_cast<std::size_t>(chunks), 0);
    m_slots.resize(static_cast<std::size_t>(chunks * chunkSize));
    // A list shared with others is copied; one of our own is moved from.
    const bool own = m_list.isDetached();
    // With every head at 0, a row's slot is the row number itself, so slots are indexed directly.
    for (qsizetype row = 0; row < m_size; ++row)
        m_slots[static_cast<std::size_t>(row)] = own ? std::move(m_list[row]) : std::as_const(m_list).at(row);
    m_list.clear();
    m_chunked = true;
}

QList<ChunkedRowList::Entry> ChunkedRowList::take() {
    QList<Entry> entries;
    if (!m_chunked) {
        entries = std::exchange(m_list, {});
    } else {
        entries.reserve(m_size);
        for (qsizetype row = 0; row < m_size; ++row) entries.append(std::move(slot(row)));
    }
    clear();
    return entries;
}

void ChunkedRowList::clear() {
    m_list.clear();
    m_chunked = false;
    m_slots.clear();
    m_heads.clear();
    m_size = 0;
}

void ChunkedRowList::growByOne() {
    // True when the last ring is full, as with 512 rows and one head, and also when there are no
    // chunks yet.
    if (m_size == static_cast<qsizetype>(m_heads.size()) * chunkSize) {
        m_heads.push_back(0);
        m_slots.resize(m_slots.size() + static_cast<std::size_t>(chunkSize));
    }
    ++m_size;
}

void ChunkedRowList::append(Entry entry) {
    if (!m_chunked) {
        m_list.append(std::move(entry));
        ++m_size;
        return;
    }
    growByOne();
    slot(m_size - 1) = std::move(entry);
}

void ChunkedRowList::insert(qsizetype row, Entry entry) {
    chunk();
    // The new last row must exist before the slide, which writes into it first. Inserting at the
    // old size slides nothing.
    growByOne();
    slideTowardsBack(m_size - 1, row);
    slot(row) = std::move(entry);
}

void ChunkedRowList::removeAt(qsizetype row) {
    chunk();
    slideTowardsFront(row, m_size - 1);
    // Releases the entry when the last row itself is removed, since no slide has moved it out.
    slot(m_size - 1) = Entry();
    --m_size;
    const auto chunks = static_cast<std::size_t>((m_size + chunkMask) >> chunkBits);
    if (chunks < m_heads.size()) {
        m_heads.resize(chunks);
        m_slots.resize(chunks * static_cast<std::size_t>(chunkSize));
    }
}

void ChunkedRowList::move(qsizetype from, qsizetype to) {
    if (from == to) return;
    chunk();
    // Taken out first because the slide overwrites this row.
    Entry moved = std::move(slot(from));
    if (from < to)
        slideTowardsFront(from, to);
    else
        slideTowardsBack(from, to);
    slot(to) = std::move(moved);
}

void ChunkedRowList::slideTowardsFront(qsizetype from, qsizetype to) {
    const auto slideWithin = [this](qsizetype first, qsizetype last) {
        for (qsizetype row = first; row < last; ++row) slot(row) = std::move(slot(row + 1));
    };
    const qsizetype ownLast = from | chunkMask;
    if (to <= ownLast) {
        slideWithin(from, to);
        return;
    }
    slideWithin(from, ownLast);
    for (qsizetype chunk = (from >> chunkBits) + 1;; ++chunk) {
        const qsizetype first = chunk << chunkBits;
        slot(first - 1) = std::move(slot(first));
        const qsizetype last = first | chunkMask;
        if (to <= last) {
            slideWithin(first, to);
            return;
        }
        // A whole chunk slides by turning its ring: its first entry, moved
        // on already, takes its last slot, which the next chunk fills.
        turnForward(chunk);
    }
}

void ChunkedRowList::slideTowardsBack(qsizetype from, qsizetype to) {
    const auto slideWithin = [this](qsizetype last, qsizetype first) {
        for (qsizetype row = last; row > first; --row) slot(row) = std::move(slot(row - 1));
    };
    const qsizetype ownFirst = from & ~chunkMask;
    if (to >= ownFirst) {
        slideWithin(from, to);
        return;
    }
    slideWithin(from, ownFirst);
    for (qsizetype chunk = (from >> chunkBits) - 1;; --chunk) {
        const qsizetype first = chunk << chunkBits;
        const qsizetype last = first | chunkMask;
        slot(last + 1) = std::move(slot(last));
        if (to >= first) {
            slideWithin(last, to);
            return;
        }
        // The slot just emptied becomes this chunk's first row, which the chunk before it fills
        // next. From 1100 to 100, row 1023 goes to 1024, chunk 1 turns, then row 511 goes to 512.
        turnBackward(chunk);
    }
}

} // namespace tavro_desktopclient
