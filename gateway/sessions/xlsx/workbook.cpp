/*
 * Holds worksheets in memory as rows of cells and converts between cell positions and names such
 * as "AA10". The setters check a position before they touch the maps, and AddSheet checks a title
 * before it adds a sheet, so a call refused with an exception changes nothing. Lookups return
 * pointers into the stored data, or null, and create no entries.
 */
#include "gateway/sessions/xlsx/workbook.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <stdexcept>

namespace ArdoVizedo::Xlsx {

namespace {

constexpr std::size_t kMaxTitleCharacters = 31;

void CheckPosition(std::uint32_t column, std::uint32_t row) {
    if (column < 1 || column > kMaxColumn || row < 1 || row > kMaxRow) {
        throw std::out_of_range("cell " + std::to_string(column) + "," + std::to_string(row) +
                                " lies outside a worksheet");
    }
}

// Counts the bytes that do not continue a sequence, so an umlaut of two bytes is one character.
std::size_t Utf8Characters(std::string_view text) {
    return static_cast<std::size_t>(
        std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

bool SameTitle(std::string_view a, std::string_view b) {
    // With both end iterators given, titles of different length compare unequal instead of being
    // read past the end.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
}

} // namespace

std::string CellName(CellPosition position) {
    std::string letters;
    // The letters have no zero digit, hence the column - 1 in both places. 703 gives A and leaves
    // 27, which gives A and leaves 1, which gives the last A: "AAA".
    for (std::uint32_t column = position.column; column > 0; column = (column - 1) / 26) {
        letters.insert(letters.begin(), static_cast<char>('A' + (column - 1) % 26));
    }
    return letters + std::to_string(position.row);
}

std::optional<CellPosition> ParseCellName(std::string_view name) {
    std::size_t at = 0;
    std::uint32_t column = 0;
    for (; at < name.size() && std::isupper(static_cast<unsigned char>(name[at])); ++at) {
        column = column * 26 + static_cast<std::uint32_t>(name[at] - 'A' + 1);
        // Checked after each letter, so the value before the next multiplication is at most 16384
        // and cannot overflow. "AA" runs 1, then 1 * 26 + 1 = 27.
        if (column > kMaxColumn) return std::nullopt;
    }
    // Refuses names without letters or without digits, and a leading zero, so "A01" is no second
    // spelling of "A1".
    if (at == 0 || at == name.size() || name[at] == '0') return std::nullopt;
    std::uint32_t row = 0;
    const auto [end, error] = std::from_chars(name.data() + at, name.data() + name.size(), row);
    // The end test rejects trailing characters as in "A1B"; a number too big for 32 bits arrives
    // as an error.
    if (error != std::errc() || end != name.data() + name.size() || row < 1 || row > kMaxRow) return std::nullopt;
    return CellPosition{column, row};
}

void Sheet::SetText(std::uint32_t column, std::uint32_t row, std::string text, const CellStyle& style) {
    CheckPosition(column, row);
    // Replaces a cell already there, style included, and creates the row if needed.
    rows_[row][column] = Cell{CellKind::SharedString, std::move(text), style};
}

void Sheet::SetNumber(std::uint32_t column, std::uint32_t row, std::int64_t value, const CellStyle& style) {
    CheckPosition(column, row);
    rows_[row][column] = Cell{CellKind::Number, std::to_string(value), style};
}

void Sheet::SetColumnWidth(std::uint32_t column, double width) {
    CheckPosition(column, 1);
    widths_[column] = width;
}

void Sheet::FreezePanes(CellPosition firstScrolling) {
    CheckPosition(firstScrolling.column, firstScrolling.row);
    frozen_ = firstScrolling;
}

void Sheet::PutCell(CellPosition position, Cell cell) {
    CheckPosition(position.column, position.row);
    rows_[position.row][position.column] = std::move(cell);
}

const Cell* Sheet::FindCell(std::uint32_t column, std::uint32_t row) const {
    const Row* cells = FindRow(row);
    if (!cells) return nullptr;
    const auto found = cells->find(column);
    return found == cells->end() ? nullptr : &found->second;
}

const Sheet::Row* Sheet::FindRow(std::uint32_t row) const {
    // Uses find because operator[] would add an empty row and so change UsedRows and RowCount.
    const auto found = rows_.find(row);
    return found == rows_.end() ? nullptr : &found->second;
}

std::optional<RowRange> Sheet::UsedRows() const {
    if (rows_.empty()) return std::nullopt;
    // Relies on rows_ being ordered by row number. Rows 4 and 7 give 4 to 7, although 5 and 6 do
    // not exist.
    return RowRange{rows_.begin()->first, rows_.rbegin()->first};
}

Sheet& Workbook::AddSheet(std::string title) {
    const bool forbidden = title.find_first_of(":\\/?*[]") != std::string::npos;
    if (title.empty() || Utf8Characters(title) > kMaxTitleCharacters || forbidden) {
        throw std::invalid_argument("\"" + title + "\" cannot name a worksheet");
    }
    if (std::any_of(sheets_.begin(), sheets_.end(), [&](const Sheet& s) { return SameTitle(s.Title(), title); })) {
        throw std::invalid_argument("a worksheet \"" + title + "\" exists already");
    }
    // The title is moved last, since the checks and messages above still read it.
    return sheets_.emplace_back(std::move(title));
}

std::vector<std::string> Workbook::SheetTitles() const {
    std::vector<std::string> titles;
    titles.reserve(sheets_.size());
    for (const Sheet& sheet : sheets_) titles.push_back(sheet.Title());
    return titles;
}

const Sheet* Workbook::FindSheet(std::string_view title) const {
    const auto found = std::find_if(sheets_.begin(), sheets_.end(), [&](const Sheet& s) { return s.Title() == title; });
    return found == sheets_.end() ? nullptr : &*found;
}

} // namespace ArdoVizedo::Xlsx
