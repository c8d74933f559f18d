/*
 * Tests saving and loading of whole packages through SaveWorkbook and LoadWorkbook. One sample
 * workbook serves the round trip, is damaged for the error cases and is measured against the
 * limits; packages the writer would not make come from the part builder. Failures are expected as
 * an error code with a detail text and no workbook, not as exceptions. The limit test depends on
 * the exact contents of the sample, so a changed cell there changes its numbers.
 */
#include "gateway/sessions/xlsx/xlsx_package.h"

#include <gtest/gtest.h>

#include "gateway/sessions/xlsx/tests/package_builder.h"

namespace {

using namespace ArdoVizedo::Xlsx;
using ArdoVizedoTest::BuildPackage;
using ArdoVizedoTest::OneSheetParts;
using ArdoVizedoTest::SheetXml;

const CellStyle kHeader{FillColor{155, 59, 150}, true, true};
const CellStyle kWhite{FillColor{255, 255, 255}, false, false};
const CellStyle kGreyNumber{FillColor{200, 200, 200}, true, true};

// A names workbook in the shape the export writes.
Workbook NamesWorkbook() {
    // The contents are counted elsewhere: 3 rows and 9 cells here, 2 rows and 2 cells in "PL".
    // "Number" appears in both sheets but is one distinct string, which makes 7 with the empty
    // text and the blank.
    Workbook workbook;
    Sheet& ports = workbook.AddSheet("PP");
    const char* titles[] = {"Number", "Name 4", "Description 1"};
    for (std::uint32_t column = 1; column <= 3; ++column) ports.SetText(column, 1, titles[column - 1], kHeader);
    ports.SetColumnWidth(1, 6.14);
    ports.SetColumnWidth(3, 38.6);
    ports.FreezePanes({2, 2});
    ports.SetNumber(1, 2, 1, kWhite);
    ports.SetText(2, 2, "PT 1", kWhite);
    ports.SetText(3, 2, "", kWhite);
    ports.SetNumber(1, 3, 2, kGreyNumber);
    ports.SetText(2, 3, " ", kGreyNumber); // one blank clears a name
    // Combines what can get lost on the way: a carriage return, a control character, a two-byte
    // character and XML markup.
    ports.SetText(3, 3, "line\r\nbreak \x01 \xC3\xA4 <&>", kGreyNumber);
    Sheet& lines = workbook.AddSheet("PL");
    lines.SetText(1, 1, "Number", kHeader);
    // The row number is far above the count of rows, so row limits and used range can be told
    // apart.
    lines.SetNumber(1, 65537, 65536);
    workbook.AddSheet("Empty");
    return workbook;
}

// Lets tests that are not about limits load with the default ones.
LoadResult Load(const std::vector<std::uint8_t>& bytes, const XlsxLimits& limits = {}) {
    return LoadWorkbook(bytes, limits);
}

TEST(XlsxPackage, WhatIsWrittenReadsBack) {
    const Workbook written = NamesWorkbook();
    const SaveResult saved = SaveWorkbook(written);
    ASSERT_TRUE(saved.error.empty()) << saved.error;
    // Saves a second time and compares byte by byte, so nothing that varies from one save to the
    // next may enter the package.
    EXPECT_EQ(SaveWorkbook(written).bytes, saved.bytes) << "the same workbook gives the same bytes";

    const LoadResult loaded = Load(saved.bytes);
    ASSERT_TRUE(loaded.workbook) << XlsxErrorName(loaded.error) << ": " << loaded.detail;
    EXPECT_EQ(loaded.workbook->SheetTitles(), (std::vector<std::string>{"PP", "PL", "Empty"}));
    for (const Sheet& sheet : written.Sheets()) {
        const Sheet* read = loaded.workbook->FindSheet(sheet.Title());
        ASSERT_NE(read, nullptr) << sheet.Title();
        // Catches rows that were read but not written, which the loop over the written cells
        // cannot notice.
        EXPECT_EQ(read->RowCount(), sheet.RowCount());
        for (const auto& [row, cells] : sheet.Rows()) {
            for (const auto& [column, cell] : cells) {
                const Cell* back = read->FindCell(column, row);
                ASSERT_NE(back, nullptr) << CellName({column, row});
                // Kind and text are compared; styles are not part of this check.
                EXPECT_EQ(back->kind, cell.kind) << CellName({column, row});
                EXPECT_EQ(back->text, cell.text) << CellName({column, row});
            }
        }
    }
    EXPECT_EQ(loaded.workbook->FindSheet("PP")->FindCell(2, 3)->text, " ");
    EXPECT_EQ(loaded.workbook->FindSheet("PL")->UsedRows()->last, 65537u);
    EXPECT_FALSE(loaded.workbook->FindSheet("Empty")->UsedRows());
    // Lookup is exact about case, although AddSheet treats "pp" and "PP" as the same title.
    EXPECT_EQ(loaded.workbook->FindSheet("pp"), nullptr);
}

TEST(XlsxPackage, AWorkbookWithoutSheetsIsNotSaved) {
    // The refusal arrives as an error text with empty bytes, so callers have to look at error
    // before using the bytes.
    const SaveResult saved = SaveWorkbook(Workbook{});
    EXPECT_TRUE(saved.bytes.empty());
    EXPECT_FALSE(saved.error.empty());
}

TEST(XlsxPackage, ReadsCellKindsAsOtherProducersWriteThem) {
    // The counts claim 999 strings where there are three. The runs of the second are joined to
    // "rich " with its trailing blank and without the phonetic text, and the third is an escape
    // that decodes to "A".
    const std::string shared = std::string("<sst xmlns=\"") + ArdoVizedoTest::kMainNamespace +
                               "\" count=\"999\" uniqueCount=\"999\"><si><t>first</t></si>"
                               "<si><r><t>ri</t></r><r><rPr><b/></rPr><t xml:space=\"preserve\">ch </t></r>"
                               "<rPh><t>phonetic</t></rPh></si><si><t>_x0041_</t></si></sst>";
    // Rows and cells without references follow the ones before; the
    // dimension claims more rows than there are.
    const std::string sheet =
        std::string("<worksheet xmlns=\"") + ArdoVizedoTest::kMainNamespace +
        "\"><dimension ref=\"A1:Z500\"/><sheetData>"
        "<row r=\"3\"><c r=\"A3\" t=\"s\"><v>0</v></c><c t=\"s\"><v>1</v></c><c t=\"n\"><v>1.5</v></c></row>"
        "<row><c r=\"A4\" t=\"inlineStr\"><is><r><t>in</t></r><r><t>line</t></r></is></c>"
        "<c r=\"B4\" t=\"str\"><f>A1&amp;\"x\"</f><v>formula</v></c><c r=\"C4\" t=\"b\"><v>1</v></c>"
        "<c r=\"D4\" t=\"e\"><v>#N/A</v></c><c r=\"E4\" s=\"3\"/><c r=\"F4\"><v>42</v></c>"
        "<c r=\"G4\" t=\"s\"><v>2</v></c></row></sheetData></worksheet>";
    const LoadResult loaded = Load(BuildPackage(OneSheetParts(sheet, shared)));
    ASSERT_TRUE(loaded.workbook) << XlsxErrorName(loaded.error) << ": " << loaded.detail;
    const Sheet& data = *loaded.workbook->FindSheet("Data");
    // The used range follows the rows present, not the claimed dimension A1:Z500.
    EXPECT_EQ(data.UsedRows()->first, 3u);
    EXPECT_EQ(data.UsedRows()->last, 4u);
    // The two cells after A3 carry no reference and land in B3 and C3; the row without a number
    // becomes 4. A formula cell yields its stored result, not the formula. E4 has a style but no
    // value and still exists as an Empty cell, even though the package has no styles part.
    const std::tuple<std::uint32_t, std::uint32_t, CellKind, const char*> cells[] = {
        {1, 3, CellKind::SharedString, "first"},
        {2, 3, CellKind::SharedString, "rich "},
        {3, 3, CellKind::Number, "1.5"},
        {1, 4, CellKind::InlineString, "inline"},
        {2, 4, CellKind::FormulaString, "formula"},
        {3, 4, CellKind::Boolean, "1"},
        {4, 4, CellKind::Error, "#N/A"},
        {5, 4, CellKind::Empty, ""},
        {6, 4, CellKind::Number, "42"},
        {7, 4, CellKind::SharedString, "A"},
    };
    for (const auto& [column, row, kind, text] : cells) {
        const Cell* cell = data.FindCell(column, row);
        ASSERT_NE(cell, nullptr) << CellName({column, row});
        EXPECT_EQ(cell->kind, kind) << CellName({column, row});
        EXPECT_EQ(cell->text, text) << CellName({column, row});
    }
}

TEST(XlsxPackage, RefusesBrokenInputWithItsError) {
    // These packages have no shared string part although their relationships name one. That alone
    // is no error, but it puts even index 0 out of range, which the BadSharedString rows rely on.
    const auto sheet = [](const std::string& data) { return BuildPackage(OneSheetParts(SheetXml(data))); };
    // Stored without compression so that the marker can be found as plain text in the package
    // bytes.
    std::vector<std::uint8_t> corrupted =
        BuildPackage(OneSheetParts(SheetXml("<row r=\"1\"/>")), Poco::Zip::ZipCommon::CM_STORE);
    const std::string marker = "<row r=\"1\"/>";
    const auto at = std::search(corrupted.begin(), corrupted.end(), marker.begin(), marker.end());
    ASSERT_NE(at, corrupted.end());
    at[5] = '2'; // the stored bytes no longer match their checksum
    // The directory of a ZIP stands at its end, so half a file has lost it.
    std::vector<std::uint8_t> truncated = SaveWorkbook(NamesWorkbook()).bytes;
    truncated.resize(truncated.size() / 2);
    ArdoVizedoTest::PackageParts noSheetPart = OneSheetParts(SheetXml(""));
    // Index 3 is the worksheet part and index 1 below is xl/workbook.xml; both depend on the order
    // in which OneSheetParts lists them.
    noSheetPart.erase(noSheetPart.begin() + 3);
    ArdoVizedoTest::PackageParts noWorkbook = OneSheetParts(SheetXml(""));
    noWorkbook.erase(noWorkbook.begin() + 1);

    // A ZIP64 end record claiming far more bytes than the file holds.
    std::vector<std::uint8_t> oversizedEnd = SaveWorkbook(NamesWorkbook()).bytes;
    oversizedEnd.insert(oversizedEnd.end(), {'P', 'K', 6, 6});
    // Filling with 6 makes an eight-byte field read from here 0x0606060606060606, far beyond the
    // size of the file.
    oversizedEnd.resize(oversizedEnd.size() + 40, 6);
    // A local entry whose name is empty, and nothing else of a package.
    std::vector<std::uint8_t> unnamedEntry = {0, 'P', 'K', 3, 4, 0x14, 0, 2, 8, 8, 0, 0, 0x0d};
    unnamedEntry.resize(80);

    // Runs from container errors over missing parts and XML to cell references and shared strings.
    // The DOCTYPE case is refused although its entity is properly declared. After XFD1 a cell
    // without reference would fall into column 16385, so the implied position is checked as well.
    const std::pair<std::vector<std::uint8_t>, XlsxError> rows[] = {
        {{}, XlsxError::NotAZip},
        {oversizedEnd, XlsxError::NotAZip},
        {unnamedEntry, XlsxError::MissingPart},
        {{'n', 'o', 't', ' ', 'a', ' ', 'z', 'i', 'p'}, XlsxError::NotAZip},
        {truncated, XlsxError::NotAZip},
        {corrupted, XlsxError::NotAZip},
        {BuildPackage(noSheetPart), XlsxError::MissingPart},
        {BuildPackage(noWorkbook), XlsxError::MissingPart},
        {sheet("<row r=\"1\"><c r=\"A1\"><v>1</v></row>"), XlsxError::BadXml},
        {sheet("<row r=\"1\"><c r=\"A1\" t=\"q\"><v>1</v></c></row>"), XlsxError::BadXml},
        {BuildPackage(
             OneSheetParts("<!DOCTYPE w [<!ENTITY a \"aaaaaaaa\">]>" + SheetXml("<row><c t=\"inlineStr\">"
                                                                                "<is><t>&a;</t></is></c></row>"))),
         XlsxError::BadXml},
        {sheet("<row r=\"0\"/>"), XlsxError::BadCellReference},
        {sheet("<row r=\"1048577\"/>"), XlsxError::BadCellReference},
        {sheet("<row r=\"x\"/>"), XlsxError::BadCellReference},
        {sheet("<row r=\"1\"><c r=\"XFE1\"><v>1</v></c></row>"), XlsxError::BadCellReference},
        {sheet("<row r=\"1\"><c r=\"XFD1\"><v>1</v></c><c><v>2</v></c></row>"), XlsxError::BadCellReference},
        {sheet("<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c></row>"), XlsxError::BadSharedString},
        {sheet("<row r=\"1\"><c r=\"A1\" t=\"s\"><v>-1</v></c></row>"), XlsxError::BadSharedString},
    };
    // The index is printed because the rows have no names of their own.
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        const LoadResult loaded = Load(rows[i].first);
        EXPECT_FALSE(loaded.workbook) << i;
        EXPECT_EQ(loaded.error, rows[i].second) << i << ": " << XlsxErrorName(loaded.error) << ": " << loaded.detail;
        EXPECT_FALSE(loaded.detail.empty()) << i;
    }
}

TEST(XlsxPackage, EachLimitRefusesWhatGoesBeyondIt) {
    // Nine parts and three folders; 5 rows, 11 cells and 7 different strings.
    const std::vector<std::uint8_t> names = SaveWorkbook(NamesWorkbook()).bytes;
    // A sheet part of ten million blanks inflates a thousandfold.
    const std::vector<std::uint8_t> bomb = BuildPackage(OneSheetParts(SheetXml("") + std::string(10'000'000, ' ')));
    // Ten million blanks fit into less than 20,000 bytes, so the size of the file says little
    // about what it unpacks to.
    EXPECT_LT(bomb.size(), 20'000u);

    // Starts from the defaults and changes one value, so a refusal can be put down to that limit.
    const auto limited = [](auto change) {
        XlsxLimits limits;
        change(limits);
        return limits;
    };
    // Neighbouring values show that a limit is inclusive: 12 entries pass at 12 and fail at 11.
    // Rows are counted per sheet, as 3 suffices for a workbook with 5; cells are counted over all
    // sheets, as 10 is too few for 9 and 2.
    const std::tuple<const std::vector<std::uint8_t>*, XlsxLimits, XlsxError> rows[] = {
        {&names, limited([](XlsxLimits& l) { l.maxEntries = 11; }), XlsxError::TooManyEntries},
        {&names, limited([](XlsxLimits& l) { l.maxEntries = 12; }), XlsxError::None},
        {&names, limited([](XlsxLimits& l) { l.maxDecompressedBytes = 2000; }), XlsxError::TooLarge},
        {&bomb, limited([](XlsxLimits& l) { l.maxDecompressedBytes = 1'000'000; }), XlsxError::TooLarge},
        {&bomb, XlsxLimits{}, XlsxError::None},
        {&names, limited([](XlsxLimits& l) { l.maxRows = 2; }), XlsxError::TooManyRows},
        {&names, limited([](XlsxLimits& l) { l.maxRows = 3; }), XlsxError::None},
        {&names, limited([](XlsxLimits& l) { l.maxCells = 10; }), XlsxError::TooManyCells},
        {&names, limited([](XlsxLimits& l) { l.maxCells = 11; }), XlsxError::None},
        {&names, limited([](XlsxLimits& l) { l.maxStrings = 6; }), XlsxError::TooManyStrings},
        {&names, limited([](XlsxLimits& l) { l.maxStrings = 7; }), XlsxError::None},
    };
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        const auto& [bytes, limits, expected] = rows[i];
        const LoadResult loaded = Load(*bytes, limits);
        EXPECT_EQ(loaded.error, expected) << i << ": " << XlsxErrorName(loaded.error) << ": " << loaded.detail;
        // A workbook must be present exactly when no error is expected, so a refused load hands
        // out no partial result.
        EXPECT_EQ(loaded.workbook.has_value(), expected == XlsxError::None) << i;
    }
}

} // namespace
