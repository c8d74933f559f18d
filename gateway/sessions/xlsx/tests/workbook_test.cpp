/*
 * Exercises the in-memory workbook and the text escaping without touching a package. Cell names
 * are converted both ways, titles and positions are tried at their limits, and encoded text is
 * compared with its exact bytes and then decoded again. Refused calls are followed by queries
 * which show that they left nothing behind.
 */
#include "gateway/sessions/xlsx/workbook.h"

#include <gtest/gtest.h>

#include "gateway/sessions/xlsx/ooxml_text.h"

namespace {

using namespace ArdoVizedo::Xlsx;

TEST(XlsxCellName, ColumnLettersAndRowsBothWays) {
    // The pairs sit where the number of letters or the leading letter changes: 26 to 27, 52 to 53
    // and 702 to 703, then the last cell of a sheet.
    const std::pair<CellPosition, const char*> rows[] = {
        {{1, 1}, "A1"},     {{2, 2}, "B2"},     {{26, 9}, "Z9"},
        {{27, 10}, "AA10"}, {{52, 1}, "AZ1"},   {{53, 1}, "BA1"},
        {{702, 1}, "ZZ1"},  {{703, 1}, "AAA1"}, {{16384, 1048576}, "XFD1048576"},
    };
    for (const auto& [position, name] : rows) {
        EXPECT_EQ(CellName(position), name);
        const auto parsed = ParseCellName(name);
        ASSERT_TRUE(parsed) << name;
        EXPECT_EQ(*parsed, position) << name;
    }
    // XFE is column 16385, one past the last. The long run of letters must be refused before the
    // column number can overflow.
    for (const char* bad : {"", "A", "1", "A0", "A01", "a1", "XFE1", "A1048577", "A1B", "A-1", "$A$1", "A 1",
                            "AAAAAAAAAAAAAAAAAAAAAAAAA1"}) {
        EXPECT_FALSE(ParseCellName(bad)) << bad;
    }
}

TEST(XlsxWorkbook, RefusesTitlesAndCellsExcelRefuses) {
    Workbook workbook;
    workbook.AddSheet("PP");
    workbook.AddSheet(std::string(31, 'x'));
    workbook.AddSheet("\xC3\x84" + std::string(30, 'y')); // 31 characters, 32 bytes
    for (const std::string& bad :
         std::vector<std::string>{"", "pp", "A:B", "A/B", "A\\B", "A?", "A*", "[A]", std::string(32, 'z')}) {
        // "pp" fails because titles differing just in case count as the same.
        EXPECT_THROW(workbook.AddSheet(bad), std::invalid_argument) << bad;
    }
    EXPECT_EQ(workbook.SheetTitles().size(), 3u);

    Sheet& sheet = workbook.AddSheet("Cells");
    EXPECT_THROW(sheet.SetText(0, 1, "x"), std::out_of_range);
    EXPECT_THROW(sheet.SetNumber(1, kMaxRow + 1, 1), std::out_of_range);
    EXPECT_THROW(sheet.SetColumnWidth(kMaxColumn + 1, 5), std::out_of_range);
    // The refused writes above must not have created a row.
    EXPECT_FALSE(sheet.UsedRows());
    sheet.SetText(3, 7, "later");
    sheet.SetNumber(1, 4, -12);
    EXPECT_EQ(sheet.UsedRows()->first, 4u);
    EXPECT_EQ(sheet.UsedRows()->last, 7u);
    EXPECT_EQ(sheet.FindCell(1, 4)->text, "-12");
    EXPECT_EQ(sheet.FindCell(2, 4), nullptr);
    EXPECT_EQ(sheet.FindRow(5), nullptr);
    EXPECT_EQ(sheet.RowCount(), 2u); // lookups created nothing
}

TEST(XlsxText, ControlCharactersAndBadBytesTravelAsEscapes) {
    // The explicit length 5 keeps the zero byte and the x after it. "_x41_" and "_xZZZZ_" lack
    // four hex digits and so need no escaping.
    const std::pair<std::string, std::string> rows[] = {
        {"PLAIN 8", "PLAIN 8"},
        {"a\tb\nc", "a\tb\nc"},
        {"cr\r", "cr_x000D_"},
        {std::string("nul\0x", 5), "nul_x0000_x"},
        {"\x01\x1F", "_x0001__x001F_"},
        {"_x0041_", "_x005F_x0041_"},
        {"_x41_ and _xZZZZ_", "_x41_ and _xZZZZ_"},
        {"\xC3\xA4\xE2\x82\xAC\xF0\x9F\x8E\xA7", "\xC3\xA4\xE2\x82\xAC\xF0\x9F\x8E\xA7"},
        {"\xEF\xBF\xBE", "_xFFFE_"},
    };
    for (const auto& [text, encoded] : rows) {
        EXPECT_EQ(EncodeOoxmlText(text), encoded);
        EXPECT_EQ(DecodeOoxmlText(encoded), text);
    }
    // Bytes that are not UTF-8 come back as U+FFFD, one per byte.
    for (const std::string bad : {"\xFF", "\xC3", "\xC0\x80", "\xED\xA0\x80", "\xF4\x90\x80\x80"}) {
        // The brackets show that neighbours survive: after a lone C3 the ">" is no continuation
        // byte and must not be consumed with it.
        const std::string encoded = EncodeOoxmlText("<" + bad + ">");
        std::string expected = "<";
        for (std::size_t i = 0; i < bad.size(); ++i) expected += "\xEF\xBF\xBD";
        EXPECT_EQ(encoded, expected + ">");
    }
    EXPECT_EQ(DecodeOoxmlText("_x00e4_"), "\xC3\xA4");
    EXPECT_EQ(DecodeOoxmlText("_xD800_"), "_xD800_");
}

} // namespace
