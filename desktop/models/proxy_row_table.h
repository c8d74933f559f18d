#pragma once
// The rows a proxy of a flat list shows: for each proxy row its source row,
// and for each source row its proxy row or none. The proxy rows are cut into
// chunks, each knowing the proxy row it starts at; each source row knows the
// chunk it sits in. A proxy row's source is found by a binary search of the
// chunks, a source row's proxy row by a scan of its chunk; a run of rows put
// in or taken out costs its length, one chunk and a pass over the chunks'
// starts, never a pass over every row. Source rows coming in or leaving
// renumber every row, as they must.
//
// Main thread only, like its proxy.

#include <memory>
#include <vector>

namespace tavro_desktopclient {

class ProxyRowTable {
public:
    int size() const { return m_size; }
    int sourceCount() const { return static_cast<int>(m_chunkOf.size()); }
    // The source row shown at proxyRow (0 <= proxyRow < size()).
    int sourceAt(int proxyRow) const;
    // The proxy row showing sourceRow; -1 while it is not shown.
    int proxyRowOf(int sourceRow) const;
    bool isShown(int sourceRow) const { return m_chunkOf[static_cast<std::size_t>(sourceRow)] != nullptr; }
    // The source rows in proxy order.
    std::vector<int> rows() const;

    // Shows rows (distinct, none shown yet, each below sourceCount) in
    // their order, of sourceCount source rows.
    void assign(const std::vector<int>& rows, int sourceCount);
    // Shows sourceRows (none shown yet) from proxyRow on.
    void insert(int proxyRow, const std::vector<int>& sourceRows);
    // Stops showing count rows from proxyRow on.
    void remove(int proxyRow, int count);
    // count source rows come in before sourceRow (shown none), or leave
    // from sourceRow on (shown none of them any more).
    void insertSourceRows(int sourceRow, int count);
    void removeSourceRows(int sourceRow, int count);

private:
    struct Chunk {
        std::vector<int> rows;
        int start = 0;
    };
    static constexpr std::size_t chunkSize = 256;

    // The chunk holding proxyRow, or for proxyRow == size() the last one.
    std::size_t chunkAt(int proxyRow) const;
    // Cuts an overgrown chunk into chunks of chunkSize.
    void split(std::size_t place);
    // The starts of the chunks from place on.
    void renumber(std::size_t place);
    void shiftSourceRows(int from, int by);

    std::vector<std::unique_ptr<Chunk>> m_chunks;
    // Per source row: the chunk showing it, or null.
    std::vector<Chunk*> m_chunkOf;
    int m_size = 0;
};

} // namespace tavro_desktopclient
