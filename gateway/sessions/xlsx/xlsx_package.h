#pragma once
// Workbooks to and from the bytes of an .xlsx file (a ZIP package of XML
// parts). Reading is bounded: every limit below refuses its input with its
// own error before the workbook grows past it.
//
// Thread safety: no shared state; call from any thread.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "gateway/sessions/xlsx/workbook.h"

namespace ArdoVizedo::Xlsx {

struct SaveResult {
    std::vector<std::uint8_t> bytes; // empty on failure
    std::string error;
};

// The .xlsx bytes of a workbook of at least one sheet: shared strings, the
// cell styles in use, column widths and frozen panes.
SaveResult SaveWorkbook(const Workbook& workbook);

struct XlsxLimits {
    // All parts read, decompressed, together: stops a small file that
    // inflates to gigabytes.
    std::size_t maxDecompressedBytes = 256 * 1024 * 1024;
    // Entries in the package: stops a file of millions of tiny entries.
    std::size_t maxEntries = 4096;
    // Rows that hold cells, in one sheet (Excel's own limit).
    std::size_t maxRows = kMaxRow;
    // Cells in all sheets together, and strings in the shared string table:
    // each costs memory well beyond its bytes in the file.
    std::size_t maxCells = 2 * 1024 * 1024;
    std::size_t maxStrings = 1024 * 1024;
};

enum class XlsxError {
    None,
    NotAZip,          // not a ZIP package, or one that cannot be read
    TooManyEntries,   // more entries than maxEntries
    TooLarge,         // the parts inflate beyond maxDecompressedBytes
    MissingPart,      // the workbook, a sheet or the shared strings it names is absent
    BadXml,           // a part is not well-formed XML, or declares a DTD
    BadCellReference, // a row or cell outside A1:XFD1048576
    BadSharedString,  // a cell names a shared string that does not exist
    TooManyRows,      // a sheet with more rows than maxRows
    TooManyCells,     // more cells than maxCells
    TooManyStrings,   // more shared strings than maxStrings
};

const char* XlsxErrorName(XlsxError error);

struct LoadResult {
    std::optional<Workbook> workbook; // empty on failure
    XlsxError error = XlsxError::None;
    std::string detail; // what was refused, for the log
};

// Reads the sheets (in the workbook's order) with their cells' kinds and
// texts. Styles, widths and panes are not read.
LoadResult LoadWorkbook(std::span<const std::uint8_t> bytes, const XlsxLimits& limits = {});

} // namespace ArdoVizedo::Xlsx
