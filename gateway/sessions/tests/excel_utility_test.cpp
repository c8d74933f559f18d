// The names workbook: the sheets and columns each kind of intercom gets,
// what a row reads back as, and workbooks edited or written elsewhere.

#include "gateway/sessions/excel_utility.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "gateway/clients/virtual_intercom_factory.h"
#include "gateway/model/function_list.h"
#include "gateway/model/intercom_configuration.h"
#include "gateway/sessions/tests/session_fixture.h"
#include "gateway/sessions/xlsx/tests/openpyxl_run.h"
#include "gateway/sessions/xlsx/tests/package_builder.h"
#include "gateway/sessions/xlsx/xlsx_package.h"
#include "testing/support/temporary_folder.h"

namespace ArdoVizedo {
namespace {

using QuenbyMessages::Data::EnabledFlag;
using QuenbyMessages::Data::Resource;
using Strings = std::vector<std::string>;
namespace Xl = Xlsx;

// Starts the simulated client before handing it out, because callers read its configuration at
// once. They keep a reference into the client, so the returned pointer must be held as long as
// that reference is used.
std::shared_ptr<Client> Simulated(const char* address) {
    auto client = CreateVirtualIntercomClient(address);
    client->Start();
    return client;
}

// Every resource of the intercom, as the resource list gives them.
std::vector<Resource> ResourcesOf(const Model::IntercomConfiguration& configuration) {
    std::vector<Model::ResourceData> data;
    configuration.collectResources(data);
    std::vector<Resource> resources;
    for (const auto& entry : data) {
        const auto& s = entry.settings;
        // The five flags come from the settings beside the function and are passed by position, so
        // their order here must match the parameter's.
        resources.push_back(Model::FunctionModelToResourceWithSupport(
            entry.function, entry.matrixIndex,
            {s.localScroll, s.trunkScroll, s.tesselEditScroll, s.tramselScroll, s.latchDisable}));
    }
    return resources;
}

// A failed load is recorded with the error's name and detail, and an empty workbook is returned.
// EXPECT_TRUE is used because the fatal ASSERT macros need a function that returns void.
Xl::Workbook Loaded(const std::vector<std::uint8_t>& bytes) {
    Xl::LoadResult loaded = Xl::LoadWorkbook(bytes);
    EXPECT_TRUE(loaded.workbook) << Xl::XlsxErrorName(loaded.error) << " " << loaded.detail;
    return loaded.workbook ? std::move(*loaded.workbook) : Xl::Workbook();
}

// Collects the texts of the cells the row holds, without their column numbers, so a gap between
// two cells does not show. A row that does not exist gives an empty list.
Strings RowTexts(const Xl::Sheet& sheet, std::uint32_t row) {
    Strings texts;
    if (const auto* cells = sheet.FindRow(row)) {
        for (const auto& [column, cell] : *cells) texts.push_back(cell.text);
    }
    return texts;
}

// Listed in the order of the columns, because the header row is compared as a whole: a moved
// column fails just like a missing one.
const Strings kTrunkedPorts = {"Number", "Name 4", "Name 6", "Name 8",    "Name 8U",   "Description 1", "Description 2",
                               "Local",  "R CL",   "R KP",   "Trunked 4", "Trunked 6", "Trunked 8",     "Trunked 8U"};

TEST(ExcelExport, SheetsAndColumnsFollowTheIntercom) {
    struct Case {
        const char* address;
        Strings sheets;
        Strings portHeader;
        Strings groupHeader; // none on a Tarnel intercom
    };
    // The three intercoms build on each other: the second adds the "IFBSL" and "AGRP" sheets and
    // the trunked columns, and the third puts four input columns between the names and the
    // descriptions, which takes the port header from 14 to 18 titles.
    const Case cases[] = {
        {"mockdata",
         {"PP", "PL", "IFB", "SL", "RY", "ISO", "UR"},
         {"Number", "Name 4", "Name 6", "Name 8", "Name 8U", "Description 1", "Local"},
         {}},
        {"mockdata-brask",
         {"PP", "PL", "IFB", "IFBSL", "SL", "RY", "ISO", "UR", "AGRP"},
         kTrunkedPorts,
         {"Number", "Name 4", "Name 6", "Name 8", "Name 8U", "Description 1", "Local"}},
        {"mockdata-brask-ialpha",
         {"PP", "PL", "IFB", "IFBSL", "SL", "RY", "ISO", "UR", "AGRP"},
         {"Number", "Name 4", "Name 6", "Name 8", "Name 8U", "Input 4", "Input 6", "Input 8", "Input 8U",
          "Description 1", "Description 2", "Local", "R CL", "R KP", "Trunked 4", "Trunked 6", "Trunked 8",
          "Trunked 8U"},
         {"Number", "Name 4", "Name 6", "Name 8", "Name 8U", "Description 1", "Local"}},
    };
    for (const Case& c : cases) {
        const auto client = Simulated(c.address);
        const auto& configuration = client->GetIntercomConfiguration();
        const auto bytes = ExcelUtility::ExportResourcesToExcel(ResourcesOf(configuration), configuration);
        ASSERT_FALSE(bytes.empty()) << c.address;
        const Xl::Workbook workbook = Loaded(bytes);
        // The order of the sheets counts here, not just which ones exist.
        EXPECT_EQ(workbook.SheetTitles(), c.sheets) << c.address;
        EXPECT_EQ(RowTexts(*workbook.FindSheet("PP"), 1), c.portHeader) << c.address;
        // An empty expected header means the workbook has no "AGRP" sheet, so there is nothing to
        // look up.
        if (!c.groupHeader.empty()) {
            EXPECT_EQ(RowTexts(*workbook.FindSheet("AGRP"), 1), c.groupHeader) << c.address;
        }

        // Port index 0 is Number 1, an integer cell, and reads back as index 0.
        const Xl::Cell* first = workbook.FindSheet("PP")->FindCell(1, 2);
        ASSERT_NE(first, nullptr) << c.address;
        EXPECT_EQ(first->kind, Xl::CellKind::Number);
        EXPECT_EQ(first->text, "1");
    }
}

// openpyxl opens the exports with their titles, widths, fills, bold and panes.
TEST(ExcelExport, OpenpyxlOpensTheExports) {
    if (ArdoTesting::OpenpyxlPython().empty()) {
        GTEST_SKIP() << "no python3 with openpyxl was found when the build was configured (scripts/setup.sh "
                        "installs python3-openpyxl)";
    }
    ArdoTesting::TemporaryFolder folder;
    const std::pair<const char*, Strings> cases[] = {
        {"mockdata", {"PP", "PL", "IFB", "SL", "RY", "ISO", "UR"}},
        {"mockdata-brask-ialpha", {"PP", "PL", "IFB", "IFBSL", "SL", "RY", "ISO", "UR", "AGRP"}},
    };
    for (const auto& [address, sheets] : cases) {
        const auto client = Simulated(address);
        const auto& configuration = client->GetIntercomConfiguration();
        const auto bytes = ExcelUtility::ExportResourcesToExcel(ResourcesOf(configuration), configuration);
        // Both passes use the same path; the file is written anew before each check, so the check
        // sees the export of the current intercom.
        const auto file = folder.Path() / "names.xlsx";
        ArdoTesting::WriteFile(file, std::string(bytes.begin(), bytes.end()));
        const auto run = ArdoTesting::RunOpenpyxlCheck("export", file, sheets);
        EXPECT_EQ(run.status, 0) << address << ": " << run.output;
    }
}

// Exports and imports against the same configuration, then compares each imported name with the
// function held there, not with the exported list, so an error in either direction shows.
TEST(ExcelExport, ReadsBackAsTheSameNames) {
    const auto client = Simulated("mockdata-brask-ialpha");
    const auto& configuration = client->GetIntercomConfiguration();
    std::vector<Resource> resources = ResourcesOf(configuration);
    // A resource of a trunk matrix and one of a kind without a sheet stay out.
    resources.emplace_back(0, 1, 0).GetAlphas().SetAlpha4("TRNK");
    resources.emplace_back(0, 0, 6).GetAlphas().SetAlpha4("SPCL");

    const auto pairs = ExcelUtility::ImportResourcesFromExcel(
        ExcelUtility::ExportResourcesToExcel(resources, configuration), configuration);
    ASSERT_FALSE(pairs.empty());
    std::size_t compared = 0;
    for (const auto& pair : pairs) {
        // These two checks catch the resources added above: the one on matrix 1 and the one of
        // kind 6 must have been left out of the workbook.
        EXPECT_EQ(pair.matrixIndex, 0);
        EXPECT_NE(pair.model.functionType(), 6);
        const Model::Function* held =
            configuration.matrix(0)->GetFunctionList(pair.model.functionType())->function(pair.model.functionIndex());
        ASSERT_NE(held, nullptr) << int{pair.model.functionType()} << "/" << pair.model.functionIndex();
        const auto expected = held->toModel({});
        // Sizes 1 to 3 are the "Name 4", "Name 6" and "Name 8" columns, as the import tests below
        // show.
        for (std::uint8_t size = 1; size <= 4; ++size) {
            const std::string text = expected.alpha(size).text.value();
            // An empty name is written as an empty cell, which reads as no change.
            if (text.empty()) continue;
            EXPECT_EQ(pair.model.alpha(size).text.value(), text);
            ++compared;
        }
    }
    // Empty names are skipped above, so without this floor the test would pass even if the import
    // had compared nothing.
    EXPECT_GT(compared, 100u);
    // Every port gives its input alphas first, then its own names.
    EXPECT_EQ(pairs[0].model.functionType(), 10);
    // The first port gives two pairs, type 10 for its input alphas and then type 0 for the port
    // itself. Code that takes the first pair for the port would be wrong on an intercom with input
    // alphas.
    EXPECT_EQ(pairs[1].model.functionType(), 0);
    EXPECT_EQ(pairs[1].model.functionIndex(), 0);
}

// A hand-edited "PP" sheet: the header, then rows of values.
std::vector<std::uint8_t> EditedWorkbook(const Strings& header, const std::vector<std::vector<std::string>>& rows,
                                         const char* title = "PP") {
    Xl::Workbook workbook;
    Xl::Sheet& sheet = workbook.AddSheet(title);
    // Columns and rows count from 1 in a sheet and the header takes row 1, so the first entry of
    // the values lands in row 2.
    for (std::uint32_t column = 0; column < header.size(); ++column) sheet.SetText(column + 1, 1, header[column]);
    for (std::uint32_t row = 0; row < rows.size(); ++row) {
        const auto& values = rows[row];
        // The first value is the number: "n" a number cell, "'n" a text cell.
        if (!values[0].empty() && values[0][0] == '\'') {
            // The leading quote is only a mark for this helper and is cut off: "'3" becomes a text
            // cell that holds 3.
            sheet.SetText(1, row + 2, values[0].substr(1));
        } else if (!values[0].empty()) {
            // The number is stored as the text given, without parsing, so values such as "1.5" or
            // "4294967297" reach the import unchanged. An empty first value writes no number cell.
            sheet.PutCell({1, row + 2}, Xl::Cell{Xl::CellKind::Number, values[0], {}});
        }
        for (std::uint32_t column = 1; column < values.size(); ++column) {
            sheet.SetText(column + 1, row + 2, values[column]);
        }
    }
    return Xl::SaveWorkbook(workbook).bytes;
}

// Loads the small intercom into the caller's object and returns that same object. The flag decides
// whether a named port gives one pair or two, since with input alphas the import adds a pair for
// them.
Model::IntercomConfiguration& Configured(Model::IntercomConfiguration& root, bool inputAlphas) {
    auto set = Testing::SmallIntercom();
    set.configuration.useInputAlphas = inputAlphas;
    root.loadModelSet(set);
    return root;
}

TEST(ExcelImport, NumberCellsNameIndexesOneTo65536Only) {
    Model::IntercomConfiguration root;
    Configured(root, false);
    const auto pairs = ExcelUtility::ImportResourcesFromExcel(EditedWorkbook({"Number", "Name 4"},
                                                                             {
                                                                                 {"1", "ONE"},
                                                                                 {"1.5", "HALF"},
                                                                                 {"65536", "LAST"},
                                                                                 {"0", "ZERO"},
                                                                                 {"-1", "NEG"},
                                                                                 {"65537", "OVER"},
                                                                                 {"4294967297", "WRAP"},
                                                                                 {"'3", "TEXT"},
                                                                                 {"", "NONUM"},
                                                                             }),
                                                              root);
    std::vector<std::pair<int, std::string>> got;
    for (const auto& pair : pairs) got.emplace_back(pair.model.functionIndex(), pair.model.alpha(1).text.value());
    // Index is number minus 1, so 65536 gives 65535. "1.5" is cut to 1 and names index 0 a second
    // time; both pairs stay, in row order. 65537 is past the end, and 4294967297 must not wrap to
    // 1 in 32 bits. The text cell "3" and the missing number name no index.
    EXPECT_EQ(got, (std::vector<std::pair<int, std::string>>{{0, "ONE"}, {0, "HALF"}, {65535, "LAST"}}));
}

TEST(ExcelImport, CellsChangeOnlyWhatTheySay) {
    Model::IntercomConfiguration root;
    Configured(root, false);
    const auto pairs = ExcelUtility::ImportResourcesFromExcel(
        EditedWorkbook(
            {"Number", "Name 4", "Name 6", "Description 1", "Local", "R CL", "R KP", "Tramsel"},
            {
                {"1", " ", "", "Desk", "Y", "N", "y", "x"}, {"2", "", "", "", "", "", "", ""}, // sets nothing: no pair
            }),
        root);
    // Two rows give one pair, because the second holds a number and nothing to set.
    ASSERT_EQ(pairs.size(), 1u);
    const auto& model = pairs[0].model;
    EXPECT_EQ(model.functionType(), 0);
    EXPECT_TRUE(model.alpha(1).text.isSet()); // one blank clears the name
    EXPECT_EQ(model.alpha(1).text.value(), "");
    // An empty cell leaves the name unset, unlike the single blank under "Name 4", which sets it
    // to an empty text.
    EXPECT_FALSE(model.alpha(2).text.isSet());
    EXPECT_EQ(model.description().value(), "Desk");
    EXPECT_TRUE(model.localScroll().isSet() && model.localScroll().value());
    // "N" sets the flag to off, which differs from leaving it unset, so both the set state and the
    // value are checked.
    EXPECT_TRUE(model.tesselEditScroll().isSet() && !model.tesselEditScroll().value());
    // Neither the lowercase "y" under "R KP" nor the "x" under "Tramsel" sets one of these flags;
    // they stay unset rather than turning off.
    EXPECT_FALSE(model.trunkScroll().isSet());
    EXPECT_FALSE(model.tramselScroll().isSet());
}

TEST(ExcelImport, HeaderTitlesFindTheirColumns) {
    Model::IntercomConfiguration root;
    Configured(root, true);
    // "Name 4" emptied, "Name 6" twice (the later counts), an unknown title,
    // and no input columns while the intercom uses input alphas.
    const auto pairs = ExcelUtility::ImportResourcesFromExcel(
        EditedWorkbook({"Number", "", "Name 6", "Notes", "Name 6"}, {{"3", "A", "OLD", "note", "NEW"}}), root);
    // One row gives two pairs, because the intercom uses input alphas and the sheet has no columns
    // for them: the text under "Name 6" serves the input alpha and the port alike.
    ASSERT_EQ(pairs.size(), 2u);
    EXPECT_EQ(pairs[0].model.functionType(), 10); // the input alpha first, from the names
    EXPECT_EQ(pairs[0].model.functionIndex(), 2);
    EXPECT_EQ(pairs[0].model.alpha(2).text.value(), "NEW");
    // The "A" stands under an empty title, so it belongs to no column and must not be taken for
    // "Name 4" by its position.
    EXPECT_FALSE(pairs[0].model.alpha(1).text.isSet());
    EXPECT_EQ(pairs[1].model.functionType(), 0);
    EXPECT_EQ(pairs[1].model.alpha(2).text.value(), "NEW");
    EXPECT_FALSE(pairs[1].model.alpha(1).text.isSet());
}

// A spreadsheet program keeps what is typed as a number, a date or a truth
// value, and a formula, as such: in a name or description column the import
// takes none of them and says which it skipped; the texts beside them, and
// empty cells, are read as before.
TEST(ExcelImport, NamesThatAreNoTextAreSkippedAndSaid) {
    Model::IntercomConfiguration root;
    Configured(root, false);
    // Writes a cell with its text inline, so the package needs no shared string table. The value
    // goes in unescaped and must hold no XML special characters.
    const auto text = [](const char* at, const char* value) {
        return std::string("<c r=\"") + at + "\" t=\"inlineStr\"><is><t>" + value + "</t></is></c>";
    };
    // A null "holds" marks a row that must not be reported, and "field" is the number the report
    // must give: 6 for "Name 8", 12 for "Description 1".
    struct Row {
        const char* cell; // in column B ("Name 8") or C ("Description 1")
        const char* holds;
        int field;
    };
    // Entry i goes to sheet row i + 2, so the cell references written here must follow the order
    // of the entries. The unreported entry stays last, because the reports are matched to the
    // entries by index.
    const Row rows[] = {
        {"<c r=\"B2\"><v>1234</v></c>", "a number", 6},
        {"<c r=\"B3\" t=\"d\"><v>2024-05-01T00:00:00</v></c>", "a date", 6},
        {"<c r=\"B4\" t=\"b\"><v>1</v></c>", "a boolean", 6},
        {"<c r=\"B5\"><f>40+2</f><v>42</v></c>", "a formula", 6},
        {"<c r=\"B6\" t=\"str\"><f>\"A\"&amp;\"B\"</f><v>AB</v></c>", "a formula", 6},
        {"<c r=\"C7\"><f>A1</f></c>", "a formula without a computed value", 12},
        {"<c r=\"B8\" s=\"1\"/>", nullptr, 0}, // an empty cell with a style: nothing to say
    };
    std::string sheet = std::string("<worksheet xmlns=\"") + ArdoVizedoTest::kMainNamespace +
                        "\"><sheetData><row r=\"1\">" + text("A1", "Number") + text("B1", "Name 8") +
                        text("C1", "Description 1") + "</row>";
    for (std::uint32_t i = 0; i < std::size(rows); ++i) {
        const std::string row = std::to_string(i + 2);
        sheet += "<row r=\"" + row + "\"><c r=\"A" + row + "\"><v>" + std::to_string(i + 1) + "</v></c>" + rows[i].cell;
        // The entry with field 12 already fills column C, and a second cell there would clash with
        // it. Its row is left with nothing to import, which is why seven rows give six pairs.
        if (rows[i].field != 12) sheet += text(("C" + row).c_str(), "kept");
        sheet += "</row>";
    }
    sheet += "</sheetData></worksheet>";
    auto parts = ArdoVizedoTest::OneSheetParts(sheet);
    for (auto& [name, content] : parts) {
        // The import looks for a sheet called "PP", so the ready-made part is renamed. 11 is the
        // length of name="Data" with its quotes; if that text were not found, replace would throw.
        if (name == "xl/workbook.xml") content.replace(content.find("name=\"Data\""), 11, "name=\"PP\"");
    }

    std::vector<ExcelSkippedCell> skipped;
    const auto pairs = ExcelUtility::ImportResourcesFromExcel(ArdoVizedoTest::BuildPackage(parts), root, &skipped);
    ASSERT_EQ(pairs.size(), 6u);
    for (const auto& pair : pairs) {
        // Size 3 is "Name 8": the skipped cell leaves the name unset instead of clearing it, and
        // the description beside it is still taken.
        EXPECT_FALSE(pair.model.alpha(3).text.isSet()) << pair.model.functionIndex();
        EXPECT_EQ(pair.model.description().value(), "kept");
    }
    ASSERT_EQ(skipped.size(), 6u);
    for (std::size_t i = 0; i < skipped.size(); ++i) {
        const Row& row = rows[i];
        SCOPED_TRACE(row.holds);
        EXPECT_EQ(skipped[i].functionType, 0);
        EXPECT_EQ(skipped[i].functionIndex, i);
        EXPECT_EQ(skipped[i].field, row.field);
        // The bracket stays open here and is closed after the row number below. The first entry
        // reads: Sheet "PP" row 2 column "Name 8" (B2) holds a number.
        const std::string column = row.field == 12 ? "column \"Description 1\" (C" : "column \"Name 8\" (B";
        EXPECT_EQ(skipped[i].where, "Sheet \"PP\" row " + std::to_string(i + 2) + " " + column + std::to_string(i + 2) +
                                        ") holds " + row.holds);
    }
}

// Input the import cannot use gives an empty list and no exception, from bytes that are no
// workbook to a sheet title that differs only in case.
TEST(ExcelImport, NothingFromForeignWorkbooks) {
    Model::IntercomConfiguration root;
    Configured(root, false);
    // The second input is just the start of a ZIP file, cut off after its signature. The workbooks
    // below it are sound, and each lacks one thing the import needs: the "PP" title or the
    // "Number" column.
    const std::vector<std::vector<std::uint8_t>> inputs = {
        {},
        {'P', 'K', 3, 4, 0, 0},
        EditedWorkbook({"Number", "Name 4"}, {{"1", "ONE"}}, "Sheet1"),
        EditedWorkbook({"Name 4"}, {{"1", "ONE"}}), // no "Number" column
        EditedWorkbook({"Number", "Name 4"}, {{"1", "ONE"}}, "pp"),
    };
    for (const auto& bytes : inputs) EXPECT_TRUE(ExcelUtility::ImportResourcesFromExcel(bytes, root).empty());
}

} // namespace
} // namespace ArdoVizedo
