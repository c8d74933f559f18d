#include "desktop/handlers/name_selection_list.h"

#include <QStringTokenizer>

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <utility>

namespace tavro_desktopclient {
namespace {

// A decimal number after optional blanks and a sign, up to its first
// non-digit; nothing when no digit comes.
std::optional<int> leadingNumber(QStringView text) {
    qsizetype at = 0;
    while (at < text.size() && text[at].isSpace()) ++at;
    bool negative = false;
    if (at < text.size() && (text[at] == u'-' || text[at] == u'+')) negative = text[at++] == u'-';
    long long value = 0;
    const qsizetype first = at;
    while (at < text.size() && text[at].isDigit() && text[at].unicode() < 128) {
        value = value * 10 + (text[at++].unicode() - u'0');
        if (value > 1'000'000) return std::nullopt; // no column has such a number
    }
    if (at == first) return std::nullopt;
    return static_cast<int>(negative ? -value : value);
}

// A cell's place in the order as three words, most significant first:
// QUuid's own order (variant, data1, data2, data3, data4), then the column
// (signed columns as unsigned numbers in the same order). The words hold the
// whole cell: the variant follows from data4[0].
struct CellKey {
    std::array<std::uint64_t, 3> words;
    bool operator<(const CellKey& other) const { return words < other.words; }
};
constexpr int kKeyBytes = 3 * 8;

CellKey keyOf(const NameCell& cell) {
    const QUuid& id = cell.id;
    std::uint64_t tail = 0;
    for (int i = 1; i < 8; ++i) tail = tail << 8 | id.data4[i];
    const auto variant = static_cast<std::uint64_t>(static_cast<int>(id.variant()) + 1);
    return {{variant << 56 | std::uint64_t{id.data1} << 24 | std::uint64_t{id.data2} << 8 | id.data3 >> 8,
             std::uint64_t{id.data3 & 0xffu} << 56 | std::uint64_t{id.data4[0]} << 48 | tail >> 8,
             (tail & 0xffu) << 32 | (static_cast<std::uint32_t>(cell.column) ^ 0x8000'0000u)}};
}

NameCell cellOf(const CellKey& key) {
    const auto& [high, middle, low] = key.words;
    const std::uint64_t tail = (middle & 0xffff'ffff'ffffu) << 8 | (low >> 32 & 0xffu);
    QUuid id;
    id.data1 = static_cast<uint>(high >> 24);
    id.data2 = static_cast<ushort>(high >> 8);
    id.data3 = static_cast<ushort>((high & 0xffu) << 8 | middle >> 56);
    id.data4[0] = static_cast<uchar>(middle >> 48);
    for (int i = 1; i < 8; ++i) id.data4[i] = static_cast<uchar>(tail >> (8 * (7 - i)));
    return {id, static_cast<int>(static_cast<std::uint32_t>(low) ^ 0x8000'0000u)};
}

// Byte 0 is the least significant byte of the last word.
std::uint8_t keyByte(const CellKey& key, int position) {
    return static_cast<std::uint8_t>(key.words[2 - position / 8] >> (8 * (position % 8)));
}

// Runs this short are compared directly: they sit in the first-level cache.
constexpr std::size_t kComparedRun = 64;

// Sorts keys on their bytes from `position` down, most significant first:
// each pass spreads one range into 256 buckets that are sorted in turn, so
// past the first pass the work stays inside the cache however many cells a
// selection of every row has (a pass over all of them per byte, least
// significant first, outgrew the cache and doubled its misses with the
// rows). Byte places where the whole range agrees are skipped.
void sortKeys(CellKey* keys, CellKey* scratch, std::size_t count, int position) {
    if (count <= kComparedRun) {
        std::sort(keys, keys + count);
        return;
    }
    std::array<std::size_t, 256> starts{};
    for (; position >= 0; --position) {
        starts.fill(0);
        for (std::size_t i = 0; i < count; ++i) ++starts[keyByte(keys[i], position)];
        if (starts[keyByte(keys[0], position)] != count) break;
    }
    if (position < 0) return; // all equal
    std::size_t start = 0;
    for (std::size_t& slot : starts) start += std::exchange(slot, start);
    std::array<std::size_t, 256> next = starts;
    for (std::size_t i = 0; i < count; ++i) scratch[next[keyByte(keys[i], position)]++] = keys[i];
    std::copy(scratch, scratch + count, keys);
    for (int bucket = 0; bucket < 256; ++bucket) {
        const std::size_t first = starts[static_cast<std::size_t>(bucket)];
        const std::size_t end = bucket == 255 ? count : starts[static_cast<std::size_t>(bucket) + 1];
        if (end - first > 1) sortKeys(keys + first, scratch + first, end - first, position - 1);
    }
}

void sortCells(std::vector<NameCell>& cells) {
    if (cells.size() < 2) return;
    std::vector<CellKey> keys;
    keys.reserve(cells.size());
    for (const NameCell& cell : cells) keys.push_back(keyOf(cell));
    std::vector<CellKey> scratch(keys.size());
    sortKeys(keys.data(), scratch.data(), keys.size(), kKeyBytes - 1);
    for (std::size_t i = 0; i < keys.size(); ++i) cells[i] = cellOf(keys[i]);
}

} // namespace

std::vector<NameCell> ParseNameSelectionList(const QString& text) {
    std::vector<NameCell> cells;
    // Views into the text, one at a time: a selection of every row makes tens
    // of thousands of pieces.
    for (const QStringView piece : QStringView(text).tokenize(u',', Qt::SkipEmptyParts)) {
        const qsizetype equals = piece.indexOf(u'=');
        if (equals < 0) continue;
        const std::optional<int> column = leadingNumber(piece.mid(equals + 1));
        if (!column) continue;
        cells.push_back({QUuid::fromString(piece.left(equals)), *column});
    }
    sortCells(cells);
    return cells;
}

} // namespace tavro_desktopclient
