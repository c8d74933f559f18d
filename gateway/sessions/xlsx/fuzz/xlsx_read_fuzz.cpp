// Arbitrary bytes through the workbook reader, within small limits. An even
// first byte hands the rest to the reader as a package; an odd one splits
// the rest at NUL bytes into a worksheet, a shared string part and a
// workbook part and wraps them into a valid package, so that mutations reach
// the XML readers past the ZIP checksums. A workbook that reads must write
// and read back with the same texts.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "gateway/sessions/xlsx/tests/package_builder.h"
#include "gateway/sessions/xlsx/xlsx_package.h"

namespace {

using namespace ArdoVizedo::Xlsx;

XlsxLimits SmallLimits() {
    XlsxLimits limits;
    limits.maxDecompressedBytes = 4 * 1024 * 1024;
    limits.maxEntries = 64;
    limits.maxRows = 10000;
    limits.maxCells = 20000;
    limits.maxStrings = 20000;
    return limits;
}

std::vector<std::string> SplitAtNul(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> parts(1);
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == 0 && parts.size() < 3) {
            parts.emplace_back();
        } else {
            parts.back() += static_cast<char>(data[i]);
        }
    }
    parts.resize(3);
    return parts;
}

[[noreturn]] void Fail(const char* what, const std::string& where) {
    std::fprintf(stderr, "%s: %s\n", what, where.c_str());
    __builtin_trap();
}

void CheckRoundTrip(const Workbook& read) {
    const SaveResult saved = SaveWorkbook(read);
    if (read.Sheets().empty()) return;
    if (!saved.error.empty()) Fail("a workbook that reads does not write", saved.error);
    const LoadResult again = LoadWorkbook(saved.bytes);
    if (!again.workbook) Fail("a written workbook does not read back", again.detail);
    if (again.workbook->Sheets().size() != read.Sheets().size()) Fail("sheets differ", "");
    for (std::size_t i = 0; i < read.Sheets().size(); ++i) {
        const Sheet& before = read.Sheets()[i];
        const Sheet& after = again.workbook->Sheets()[i];
        if (before.Title() != after.Title() || before.RowCount() != after.RowCount())
            Fail("sheet differs", before.Title());
        for (const auto& [row, cells] : before.Rows()) {
            for (const auto& [column, cell] : cells) {
                const Cell* back = after.FindCell(column, row);
                const bool sameKind =
                    back && (back->kind == cell.kind || (cell.kind == CellKind::InlineString && back->IsText()));
                if (!sameKind || back->text != cell.text) Fail("cell differs", CellName({column, row}));
            }
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    static const XlsxLimits limits = SmallLimits();
    LoadResult loaded;
    if (data[0] % 2 == 0) {
        loaded = LoadWorkbook({data + 1, size - 1}, limits);
    } else {
        const std::vector<std::string> parts = SplitAtNul(data + 1, size - 1);
        ArdoVizedoTest::PackageParts package = ArdoVizedoTest::OneSheetParts(parts[0], parts[1]);
        if (!parts[2].empty()) package[1].second = parts[2];
        loaded = LoadWorkbook(ArdoVizedoTest::BuildPackage(package, Poco::Zip::ZipCommon::CM_STORE), limits);
    }
    if (loaded.workbook) CheckRoundTrip(*loaded.workbook);
    return 0;
}
