#pragma once
// An Excel workbook in memory, with exactly what the name workbooks need:
// sheets in order with titles, string and integer cells by column and row,
// a few cell styles (solid fill, bold, centred), column widths and a frozen
// pane. Written with SaveWorkbook and read with LoadWorkbook
// (xlsx_package.h); a loaded workbook has cells only.
//
// Thread safety: a plain value; use one from one thread at a time.

#include <compare>
#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ArdoVizedo::Xlsx {

// Excel's own bounds; columns and rows count from 1.
constexpr std::uint32_t kMaxColumn = 16384;
constexpr std::uint32_t kMaxRow = 1048576;

struct FillColor {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
    std::uint8_t alpha = 255; // opaque
    auto operator<=>(const FillColor&) const = default;
};

struct CellStyle {
    std::optional<FillColor> fill; // a solid fill of this colour
    bool bold = false;
    bool centred = false; // horizontally
    auto operator<=>(const CellStyle&) const = default;
};

enum class CellKind {
    Empty,         // a cell with a style and no value
    Number,        // the text is the number as written ("1", "1.5", "1E3")
    SharedString,  // text from the shared string table
    InlineString,  // text inside the cell
    FormulaString, // the cached text result of a formula
    Boolean,       // "0" or "1"
    Error,         // "#N/A" and the like
    Date,          // an ISO 8601 text
};

struct Cell {
    CellKind kind = CellKind::Empty;
    std::string text;
    CellStyle style;      // written workbooks only
    bool formula = false; // read workbooks: the value is a formula's (none when it was never computed)

    bool IsText() const { return kind == CellKind::SharedString || kind == CellKind::InlineString; }
};

struct CellPosition {
    std::uint32_t column = 1;
    std::uint32_t row = 1;
    auto operator<=>(const CellPosition&) const = default;
};

// "B2" from column 2 and row 2, and back; nothing for a text outside A1:XFD1048576.
std::string CellName(CellPosition position);
std::optional<CellPosition> ParseCellName(std::string_view name);

struct RowRange {
    std::uint32_t first = 0;
    std::uint32_t last = 0;
};

class Sheet {
public:
    using Row = std::map<std::uint32_t, Cell>; // by column

    explicit Sheet(std::string title) : title_(std::move(title)) {}

    const std::string& Title() const { return title_; }

    // Writing. A column or row outside Excel's bounds throws std::out_of_range.
    void SetText(std::uint32_t column, std::uint32_t row, std::string text, const CellStyle& style = {});
    void SetNumber(std::uint32_t column, std::uint32_t row, std::int64_t value, const CellStyle& style = {});
    void SetColumnWidth(std::uint32_t column, double width);
    // Keeps the rows above and the columns left of `firstScrolling` in view:
    // B2 freezes row 1 and column A.
    void FreezePanes(CellPosition firstScrolling);
    // Used by the reader: stores a cell as it was read.
    void PutCell(CellPosition position, Cell cell);

    // Reading. Lookups never create a cell or a row.
    const Cell* FindCell(std::uint32_t column, std::uint32_t row) const;
    const Row* FindRow(std::uint32_t row) const;
    // The first and last row that hold a cell; nothing for an empty sheet.
    std::optional<RowRange> UsedRows() const;
    std::size_t RowCount() const { return rows_.size(); }

    const std::map<std::uint32_t, Row>& Rows() const { return rows_; }
    const std::map<std::uint32_t, double>& ColumnWidths() const { return widths_; }
    const std::optional<CellPosition>& FrozenAt() const { return frozen_; }

private:
    std::string title_;
    std::map<std::uint32_t, Row> rows_;
    std::map<std::uint32_t, double> widths_;
    std::optional<CellPosition> frozen_;
};

class Workbook {
public:
    // Appends a sheet. A title Excel refuses (empty, longer than 31
    // characters, one of : \ / ? * [ ], or a title already used in any
    // letter case) throws std::invalid_argument.
    Sheet& AddSheet(std::string title);

    std::vector<std::string> SheetTitles() const;
    // The first sheet of exactly this title, or nullptr.
    const Sheet* FindSheet(std::string_view title) const;
    const std::deque<Sheet>& Sheets() const { return sheets_; }

    // Used by the reader: a loaded workbook keeps titles as they were.
    Sheet& AppendLoadedSheet(std::string title) { return sheets_.emplace_back(std::move(title)); }

private:
    std::deque<Sheet> sheets_; // stable references while sheets are added
};

} // namespace ArdoVizedo::Xlsx
