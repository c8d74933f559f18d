// Debian's openpyxl must open what the workbook layer writes, and the layer
// must read what openpyxl writes. The Python side holds its own copy of the
// expected values (openpyxl_check.py).
#include <gtest/gtest.h>

#include "gateway/sessions/xlsx/tests/openpyxl_run.h"
#include "gateway/sessions/xlsx/xlsx_package.h"
#include "testing/support/temporary_folder.h"

namespace {

using namespace ArdoVizedo::Xlsx;

// Fixture for both directions of the check. The fatal failure in SetUp keeps the test body from
// running, so a build without openpyxl shows up as a failed test and the script is not started
// with an empty interpreter path.
class OpenpyxlCrossCheck : public ::testing::Test {
protected:
    void SetUp() override {
        if (ArdoTesting::OpenpyxlPython().empty()) {
            FAIL() << "no python3 with openpyxl was found when the build was configured (scripts/setup.sh installs "
                      "python3-openpyxl)";
        }
    }
    ArdoTesting::TemporaryFolder folder_;
};

TEST_F(OpenpyxlCrossCheck, OpensWhatWeWrite) {
    const CellStyle header{FillColor{155, 59, 150}, true, true};
    const CellStyle whiteNumber{FillColor{255, 255, 255}, true, true}, white{FillColor{255, 255, 255}, false, false};
    const CellStyle greyNumber{FillColor{200, 200, 200}, true, true}, grey{FillColor{200, 200, 200}, false, false};
    const CellStyle greyFlag{FillColor{200, 200, 200}, false, true};
    Workbook workbook;
    // The reference is used up before the next AddSheet call, so the test does not rely on it
    // staying valid while the workbook grows.
    Sheet& ports = workbook.AddSheet("PP");
    const char* titles[] = {"Number", "Name 4", "Description 1"};
    const double widths[] = {6.14, 7.86, 38.6};
    for (std::uint32_t column = 1; column <= 3; ++column) {
        ports.SetText(column, 1, titles[column - 1], header);
        ports.SetColumnWidth(column, widths[column - 1]);
    }
    // Names the first scrolling cell, column 2 and row 2 (B2), so column A and the title row stay
    // in place.
    ports.FreezePanes({2, 2});
    ports.SetNumber(1, 2, 1, whiteNumber);
    ports.SetText(2, 2, "PT 1", white);
    // Empty text still stores a cell, which lets the fill colour reach column 3 of this row.
    ports.SetText(3, 2, "", white);
    ports.SetNumber(1, 3, 2, greyNumber);
    ports.SetText(2, 3, " ", grey);
    ports.SetText(3, 3, "Y", greyFlag);
    Sheet& lines = workbook.AddSheet("PL");
    lines.SetText(1, 1, "Number", header);
    lines.SetColumnWidth(1, 6.14);
    lines.FreezePanes({2, 2});
    lines.SetNumber(1, 2, 65536, whiteNumber);
    // Mixes two-byte (umlauts) and three-byte (euro sign) UTF-8 sequences.
    lines.SetText(2, 2, "\xC3\x84\xC3\x96\xC3\x9C \xE2\x82\xAC", white);

    const SaveResult saved = SaveWorkbook(workbook);
    ASSERT_TRUE(saved.error.empty()) << saved.error;
    const auto file = folder_.Path() / "ours.xlsx";
    ArdoTesting::WriteFile(file, std::string(saved.bytes.begin(), saved.bytes.end()));
    const auto run = ArdoTesting::RunOpenpyxlCheck("check", file);
    // The status comes from pclose, so 0 means that the script ran and exited with 0; a pipe that
    // could not be opened leaves -1.
    EXPECT_EQ(run.status, 0) << run.output;
}

TEST_F(OpenpyxlCrossCheck, ReadsWhatItWrites) {
    const auto file = folder_.Path() / "theirs.xlsx";
    const auto run = ArdoTesting::RunOpenpyxlCheck("write", file);
    ASSERT_EQ(run.status, 0) << run.output;
    const std::string text = ArdoTesting::ReadFile(file);
    const std::vector<std::uint8_t> bytes(text.begin(), text.end());

    const LoadResult loaded = LoadWorkbook(bytes);
    ASSERT_TRUE(loaded.workbook) << XlsxErrorName(loaded.error) << ": " << loaded.detail;
    EXPECT_EQ(loaded.workbook->SheetTitles(), (std::vector<std::string>{"PP", "Sheet1"}));
    const Sheet& names = *loaded.workbook->FindSheet("PP");
    const std::tuple<const char*, CellKind, const char*> cells[] = {
        {"A1", CellKind::SharedString, "Number"},
        {"C1", CellKind::SharedString, "Name 6"},
        {"A2", CellKind::Number, "1"},
        {"B2", CellKind::SharedString, "ALPHA"},
        {"A3", CellKind::Number, "2.5"},
        {"B4", CellKind::SharedString, " "},
        {"C4", CellKind::SharedString, "\xC3\xA4\xC3\xB6\xC3\xBC"},
    };
    // Values are compared as text for numbers too, so "2.5" must come back in exactly this form.
    // The names are dereferenced unchecked after parsing and must therefore be valid cell names.
    for (const auto& [name, kind, text] : cells) {
        const CellPosition at = *ParseCellName(name);
        const Cell* cell = names.FindCell(at.column, at.row);
        ASSERT_NE(cell, nullptr) << name;
        EXPECT_EQ(cell->kind, kind) << name;
        EXPECT_EQ(cell->text, text) << name;
    }
    // Row 3 exists because of A3, yet a cell missing from it is reported as null, not as an empty
    // cell.
    EXPECT_EQ(names.FindCell(3, 3), nullptr);
    EXPECT_EQ(names.UsedRows()->last, 4u);

    const Sheet& other = *loaded.workbook->FindSheet("Sheet1");
    ASSERT_NE(other.FindCell(2, 3), nullptr);
    EXPECT_EQ(other.FindCell(2, 3)->kind, CellKind::InlineString);
    EXPECT_EQ(other.FindCell(2, 3)->text, "inline");
    EXPECT_EQ(other.FindCell(3, 3)->text, "7");
    // The used range starts at the first row that is stored, not at row 1.
    EXPECT_EQ(other.UsedRows()->first, 3u);
}

} // namespace
