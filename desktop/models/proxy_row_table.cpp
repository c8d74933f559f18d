/*
 * Maps between proxy rows and source rows, keeping both directions in step. The chunks hold the
 * source rows in proxy order, and m_chunkOf points from each shown source row back to its chunk.
 * Those pointers survive changes to m_chunks because the chunks sit on the heap and only their
 * owners move. A change to a chunk's length ends by renumbering from the first chunk touched,
 * since lookups rely on the starts being running sums.
 */
#include "desktop/models/proxy_row_table.h"

#include <algorithm>
#include <cstddef>
#include <iterator>

namespace tavro_desktopclient {

namespace {

std::size_t index(int value) { return static_cast<std::size_t>(value); }

} // namespace

int ProxyRowTable::sourceAt(int proxyRow) const {
    const Chunk& chunk = *m_chunks[chunkAt(proxyRow)];
    return chunk.rows[index(proxyRow - chunk.start)];
}

int ProxyRowTable::proxyRowOf(int sourceRow) const {
    if (sourceRow < 0 || sourceRow >= sourceCount()) return -1;
    const Chunk* chunk = m_chunkOf[index(sourceRow)];
    if (!chunk) return -1;
    // A chunk's rows need not ascend, so this is a linear scan, over at most 512 entries. A
    // non-null pointer means the row is in there, so it is found.
    const auto found = std::find(chunk->rows.begin(), chunk->rows.end(), sourceRow);
    return chunk->start + static_cast<int>(found - chunk->rows.begin());
}

std::vector<int> ProxyRowTable::rows() const {
    std::vector<int> all;
    all.reserve(index(m_size));
    for (const auto& chunk : m_chunks) all.insert(all.end(), chunk->rows.begin(), chunk->rows.end());
    return all;
}

void ProxyRowTable::assign(const std::vector<int>& rows, int sourceCount) {
    m_chunks.clear();
    m_chunkOf.assign(index(sourceCount), nullptr);
    m_size = 0;
    // The pointers are sized and cleared first, as insert writes to them. 600 rows go into one
    // chunk, which is then split into 256, 256 and 88.
    insert(0, rows);
}

void ProxyRowTable::insert(int proxyRow, const std::vector<int>& sourceRows) {
    if (sourceRows.empty()) return;
    if (m_chunks.empty()) m_chunks.push_back(std::make_unique<Chunk>());
    const std::size_t place = chunkAt(proxyRow);
    Chunk& chunk = *m_chunks[place];
    chunk.rows.insert(chunk.rows.begin() + (proxyRow - chunk.start), sourceRows.begin(), sourceRows.end());
    for (const int row : sourceRows) m_chunkOf[index(row)] = &chunk;
    m_size += static_cast<int>(sourceRows.size());
    if (chunk.rows.size() > 2 * chunkSize) split(place);
    renumber(place);
}

void ProxyRowTable::remove(int proxyRow, int count) {
    if (count <= 0) return;
    const std::size_t first = chunkAt(proxyRow);
    std::size_t place = first;
    auto offset = index(proxyRow - m_chunks[place]->start);
    m_size -= count;
    while (count > 0) {
        std::vector<int>& rows = m_chunks[place]->rows;
        // Removing 400 rows from row 200 on, with chunks of 256, 256 and 88, takes 56, then 256,
        // then 88, and leaves one chunk of 200.
        const std::size_t taken = std::min(index(count), rows.size() - offset);
        const auto from = rows.begin() + static_cast<std::ptrdiff_t>(offset);
        const auto to = from + static_cast<std::ptrdiff_t>(taken);
        for (auto row = from; row != to; ++row) m_chunkOf[index(*row)] = nullptr;
        rows.erase(from, to);
        count -= static_cast<int>(taken);
        // Erasing an emptied chunk moves the next one into its place, so place advances only when
        // rows remain.
        if (rows.empty())
            m_chunks.erase(m_chunks.begin() + static_cast<std::ptrdiff_t>(place));
        else
            ++place;
        offset = 0;
    }
    renumber(first);
}

void ProxyRowTable::insertSourceRows(int sourceRow, int count) {
    shiftSourceRows(sourceRow, count);
    m_chunkOf.insert(m_chunkOf.begin() + sourceRow, index(count), nullptr);
}

void ProxyRowTable::removeSourceRows(int sourceRow, int count) {
    // The rows must already be hidden through remove: this leaves the chunks alone, and a leaving
    // row still in one would keep its old number. Later entries slide down with their pointers.
    m_chunkOf.erase(m_chunkOf.begin() + sourceRow, m_chunkOf.begin() + sourceRow + count);
    shiftSourceRows(sourceRow + count, -count);
}

std::size_t ProxyRowTable::chunkAt(int proxyRow) const {
    // The last chunk starting at or before proxyRow.
    const auto after =
        std::upper_bound(m_chunks.begin(), m_chunks.end(), proxyRow,
                         [](int row, const std::unique_ptr<Chunk>& chunk) { return row < chunk->start; });
    return after == m_chunks.begin() ? 0 : static_cast<std::size_t>(after - m_chunks.begin()) - 1;
}

void ProxyRowTable::split(std::size_t place) {
    std::vector<int>& rows = m_chunks[place]->rows;
    std::vector<std::unique_ptr<Chunk>> pieces;
    // The first 256 rows stay in the old chunk, so only the rows that move need new pointers.
    for (std::size_t from = chunkSize; from < rows.size(); from += chunkSize) {
        auto piece = std::make_unique<Chunk>();
        const auto begin = rows.begin() + static_cast<std::ptrdiff_t>(from);
        piece->rows.assign(begin, begin + static_cast<std::ptrdiff_t>(std::min(chunkSize, rows.size() - from)));
        for (const int row : piece->rows) m_chunkOf[index(row)] = piece.get();
        pieces.push_back(std::move(piece));
    }
    rows.resize(chunkSize);
    m_chunks.insert(m_chunks.begin() + static_cast<std::ptrdiff_t>(place) + 1, std::make_move_iterator(pieces.begin()),
                    std::make_move_iterator(pieces.end()));
}

void ProxyRowTable::renumber(std::size_t place) {
    int start = 0;
    // place equals the chunk count when remove has just emptied the last chunk; the loop then does
    // nothing.
    if (place > 0 && place <= m_chunks.size()) {
        const Chunk& before = *m_chunks[place - 1];
        start = before.start + static_cast<int>(before.rows.size());
    }
    for (std::size_t i = place; i < m_chunks.size(); ++i) {
        m_chunks[i]->start = start;
        start += static_cast<int>(m_chunks[i]->rows.size());
    }
}

void ProxyRowTable::shiftSourceRows(int from, int by) {
    for (const auto& chunk : m_chunks)
        for (int& row : chunk->rows)
            if (row >= from) row += by;
}

} // namespace tavro_desktopclient
