#include "desktop/handlers/name_selection_list.h"

#include <QStringTokenizer>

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
// (signed columns as unsigned numbers in the same order).
struct CellKey {
    std::array<std::uint64_t, 3> words;
    std::uint32_t cell;
};
constexpr int kKeyBytes = 3 * 8;

CellKey keyOf(const NameCell& cell, std::uint32_t index) {
    const QUuid& id = cell.id;
    std::uint64_t tail = 0;
    for (int i = 1; i < 8; ++i) tail = tail << 8 | id.data4[i];
    const auto variant = static_cast<std::uint64_t>(static_cast<int>(id.variant()) + 1);
    return {{variant << 56 | std::uint64_t{id.data1} << 24 | std::uint64_t{id.data2} << 8 | id.data3 >> 8,
             std::uint64_t{id.data3 & 0xffu} << 56 | std::uint64_t{id.data4[0]} << 48 | tail >> 8,
             (tail & 0xffu) << 32 | (static_cast<std::uint32_t>(cell.column) ^ 0x8000'0000u)},
            index};
}

// Byte 0 is the least significant byte of the last word.
std::uint8_t keyByte(const CellKey& key, int position) {
    return static_cast<std::uint8_t>(key.words[2 - position / 8] >> (8 * (position % 8)));
}

// A selection of every row has tens of thousands of cells: a stable radix
// sort, least significant byte first, keeps the ordering linear in them.
// Byte places where every cell agrees are skipped.
void sortCells(std::vector<NameCell>& cells) {
    if (cells.size() < 2) return;
    std::vector<CellKey> keys;
    keys.reserve(cells.size());
    for (std::size_t i = 0; i < cells.size(); ++i) keys.push_back(keyOf(cells[i], static_cast<std::uint32_t>(i)));
    std::vector<std::array<std::size_t, 256>> counts(kKeyBytes);
    for (auto& count : counts) count.fill(0);
    for (const CellKey& key : keys)
        for (int position = 0; position < kKeyBytes; ++position) ++counts[position][keyByte(key, position)];
    std::vector<CellKey> sorted(keys.size());
    for (int position = 0; position < kKeyBytes; ++position) {
        std::array<std::size_t, 256>& count = counts[position];
        if (count[keyByte(keys.front(), position)] == keys.size()) continue;
        std::size_t start = 0;
        for (std::size_t& slot : count) start += std::exchange(slot, start);
        for (const CellKey& key : keys) sorted[count[keyByte(key, position)]++] = key;
        keys.swap(sorted);
    }
    std::vector<NameCell> ordered;
    ordered.reserve(cells.size());
    for (const CellKey& key : keys) ordered.push_back(std::move(cells[key.cell]));
    cells.swap(ordered);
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
