// The name editor's handler through its action object: view state and
// column visibility, the popup and its waterfall, bulk changes, copy and
// paste of text rows, the workbook import and the duplicate checks, read as
// the requests the stand-in gateway received.

#include "desktop/handlers/name_selection_list.h"
#include "desktop/handlers/tests/name_editor_fixture.h"
#include "desktop/models/application_settings.h"
#include "desktop/models/intercom_device.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <algorithm>
#include <random>

namespace tavro_desktopclient::testing {
namespace {

// Adds what these tests share: a switch that leaves just the named column groups shown, and a
// builder for the selection texts that copy, reset and toggle take.
class NameEditorTest : public NameEditorFixture {
protected:
    IntercomDevice* intercom() const { return entity<IntercomDevice>(); }
    // Turns off the nine column groups first and then turns on the given ones, so the result does
    // not depend on what an earlier step left shown.
    void showOnly(std::initializer_list<void (NameEditorActions::*)(bool)> shown) {
        for (auto hide : {&NameEditorActions::show4CharNames, &NameEditorActions::show6CharNames,
                          &NameEditorActions::show8CharNames, &NameEditorActions::showUnicodeNames,
                          &NameEditorActions::showInputNames, &NameEditorActions::showDescription1,
                          &NameEditorActions::showDescription2, &NameEditorActions::showScrollEnables,
                          &NameEditorActions::showTrunkedNames})
            (actions_.*hide)(false);
        for (auto show : shown) (actions_.*show)(true);
    }
    // Builds a selection text from ((number, type), column) entries. The entry {{2, 0}, 11}
    // becomes the id of port 2's row followed by "=11", and entries are joined with commas. Each
    // row named must exist, because nameId reads its id without a check.
    QString cells(std::initializer_list<std::pair<std::pair<int, int>, int>> list) {
        QStringList entries;
        for (const auto& [row, column] : list) entries << nameId(row.first, row.second) + "=" + QString::number(column);
        return entries.join(",");
    }
};

TEST_F(NameEditorTest, ViewStateActionsSetTheViewModelAndSignalOnlyChanges) {
    // The flag is already true after connecting, so setting it to true again must emit nothing. A
    // signal here would mean the setter announces values that did not change.
    QSignalSpy spy(editor(), &NameEditorViewModel::are4CharNamesShownChanged);
    actions_.show4CharNames(true);
    EXPECT_EQ(spy.count(), 0);
    actions_.show4CharNames(false);
    EXPECT_FALSE(editor()->are4CharNamesShown());
    // The first argument is the one that becomes the active role.
    actions_.viewResourceType(2, 3);
    EXPECT_EQ(editor()->activeRole(), 2);
    actions_.updateSearchText("ab");
    actions_.isExcludeMatchesActive(true);
    EXPECT_EQ(editor()->searchText(), "ab");
    EXPECT_TRUE(editor()->isExcludeMatchesActive());
    actions_.nameEditorOpen();
    EXPECT_TRUE(editor()->isEditorOpen());
}

TEST_F(NameEditorTest, ColumnVisibilityFollowsTheTablesRule) {
    intercom()->setIsUnicodeSupported(true);
    struct Case {
        int role;
        bool inputsShown;
        IntercomDeviceType::Type type;
        std::vector<int> visible;
    };
    // Keeps the type the intercom has after connecting, so that each case can set its type
    // explicitly and the TARNEL case does not leak into the one after it.
    const IntercomDeviceType::Type other = intercom()->intercomType();
    // Measured against the first case, hiding input names removes columns 7 to 10. Role 1 loses
    // those four even with input names shown, and column 16 as well. TARNEL keeps the input
    // columns but drops 14 to 16, and role 13 loses both sets. Column 12 is visible in none of
    // them.
    for (const Case& c : {Case{0, true, other, {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 13, 14, 15, 16}},
                          Case{0, false, other, {2, 3, 4, 5, 6, 11, 13, 14, 15, 16}},
                          Case{1, true, other, {2, 3, 4, 5, 6, 11, 13, 14, 15}},
                          Case{0, true, IntercomDeviceType::TARNEL, {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 13}},
                          Case{13, true, other, {2, 3, 4, 5, 6, 11, 13}}}) {
        SCOPED_TRACE(::testing::Message() << "role " << c.role);
        actions_.viewResourceType(c.role, 10);
        actions_.showInputNames(c.inputsShown);
        intercom()->setIntercomType(c.type);
        std::vector<int> visible;
        // The probe starts below zero and runs past the last expected column, so numbers outside
        // the table have to come back as not visible too.
        for (int column = -1; column <= 22; ++column)
            if (names_->isColumnVisible(column)) visible.push_back(column);
        EXPECT_EQ(visible, c.visible);
    }
    // With just the 8-character names shown, the step from column 2 passes over hidden columns 3
    // and 4 and lands on 5. From column 20 nothing visible follows, which is reported as -1.
    showOnly({&NameEditorActions::show8CharNames});
    EXPECT_EQ(names_->nextVisibleColumn(2), 5);
    EXPECT_EQ(names_->nextVisibleColumn(20), -1);
    // Column 1 was absent from each case above; showing the duplicates dialog is what brings it
    // in.
    entity<VisualStateModel>()->setIsDuplicatesDialogVisible(true);
    EXPECT_TRUE(names_->isColumnVisible(1));
}

TEST_F(NameEditorTest, TypingCarriesIntoTheFormsThatReadAsTheOldNameAndLeavingSendsOnlyDifferences) {
    // Port 2 comes from the catalogue with alpha4 "P2" alone. The loop below gives five more forms
    // the same text so that they read as the old name. The trunked 6-character form is left out on
    // purpose and serves as the counterexample: it stays empty after the edit.
    actions_.fillNameChangeViewModel(nameRow(2, 0)->id());
    EXPECT_EQ(popup()->alpha_4(), "P2");
    for (auto setter : {&EditNameChangeViewModel::setAlpha_6, &EditNameChangeViewModel::setAlpha_8,
                        &EditNameChangeViewModel::setAlpha_8U, &EditNameChangeViewModel::setTrunkedAlpha_4,
                        &EditNameChangeViewModel::setTrunkedAlpha_8U})
        (popup()->*setter)("P2");
    entity<ApplicationSettings>()->setForceUpperCaseAlphasAscii(true);
    entity<ApplicationSettings>()->setForceUpperCaseAlphasUnicode(false);
    // The second argument picks the port's own name (0) or its input name (1), the third the form.
    // Form 0 is upper-cased to "AB", and that finished text is what carries over, so the Unicode
    // form reads "AB" although upper-casing is off for Unicode.
    actions_.updatePopupModelName("ab", 0, 0);
    EXPECT_EQ(popup()->alpha_4(), "AB");
    EXPECT_EQ(popup()->alpha_6(), "AB");
    EXPECT_EQ(popup()->alpha_8U(), "AB");
    EXPECT_EQ(popup()->trunkedAlpha_4(), "AB");
    EXPECT_EQ(popup()->trunkedAlpha_8U(), "AB");
    EXPECT_EQ(popup()->trunkedAlpha_6(), "");
    // Form 3 is the Unicode name. It keeps its lower case, and the edit does not flow back:
    // alpha_8 held the same old text "AB" and still keeps it.
    actions_.updatePopupModelName("x", 0, 3);
    EXPECT_EQ(popup()->alpha_8U(), "x");
    EXPECT_EQ(popup()->alpha_8(), "AB");
    // No form has number 7, so the text is dropped and the 4-character name stays as it was.
    actions_.updatePopupModelName("lost", 0, 7);
    EXPECT_EQ(popup()->alpha_4(), "AB");

    // Port 2 travels as resourceIndex 1, since the wire counts from 0. The untouched description
    // is left out of the record instead of being sent with its old text.
    actions_.applyResourceNameChange(QUuid(), false);
    const Json::Value records = lastResources(48);
    ASSERT_EQ(records.size(), 1u) << records.toStyledString();
    EXPECT_EQ(records[0]["resourceIndex"].asInt(), 1);
    EXPECT_EQ(records[0]["alphas"]["alpha4"].asString(), "AB");
    EXPECT_EQ(records[0]["alphas"]["alpha8U"].asString(), "x");
    EXPECT_EQ(records[0]["trunkedAlphas"].size(), 0u); // trunking is off
    EXPECT_FALSE(records[0].isMember("description"));

    // After the revert the popup matches the stored names again, so applying sends nothing and the
    // running total of type 48 requests stays at the one sent above.
    actions_.revertChanges();
    EXPECT_EQ(popup()->alpha_4(), "P2");
    actions_.applyResourceNameChange(QUuid(), false);
    EXPECT_EQ(sent(48).size(), 1u);
}

// Port 1 is the port with an input name in the catalogue. Editing just that name must give a
// single record of resource type 10, with no second record for the unchanged port name.
TEST_F(NameEditorTest, AnInputNameTravelsAsItsOwnRecord) {
    actions_.fillNameChangeViewModel(nameRow(1, 0)->id());
    EXPECT_EQ(popup()->inputAlpha_4(), "IN1");
    actions_.updatePopupModelName("IN9", 1, 0);
    actions_.applyResourceNameChange(QUuid(), false);
    const Json::Value records = lastResources(48);
    ASSERT_EQ(records.size(), 1u) << records.toStyledString();
    EXPECT_EQ(records[0]["resourceType"].asInt(), 10);
    EXPECT_EQ(records[0]["resourceIndex"].asInt(), 0);
    EXPECT_EQ(records[0]["alphas"]["alpha4"].asString(), "IN9");
}

TEST_F(NameEditorTest, ResetSendsOneRecordPerResourceAndOnlyTheColumnsThatApply) {
    actions_.resetResourceToDefault(cells({{{2, 0}, 11}, {{1, 1}, 7}, {{2, 0}, 3}, {{2, 0}, 17}}));
    const Json::Value records = lastResources(105);
    ASSERT_EQ(records.size(), 1u) << records.toStyledString();
    EXPECT_EQ(records[0]["alphas"]["alpha4"].asString(), "");
    EXPECT_FALSE(records[0]["alphas"].isMember("alpha6"));
    EXPECT_EQ(records[0]["description"].asString(), "");
    EXPECT_EQ(records[0]["trunkedAlphas"].size(), 0u);

    // Column 13 of port 1 is a check box and turns scrollLocal on. Column 2 of port 2 is not, yet
    // its row still gets a record, one without scrollLocal.
    actions_.toggleCheckBoxes(cells({{{1, 0}, 13}, {{2, 0}, 2}}));
    const Json::Value toggled = lastResources(48);
    ASSERT_EQ(toggled.size(), 2u) << toggled.toStyledString();
    // The records may come in either order, so port 1's is found by its index instead of its
    // position.
    const bool firstIsPort1 = toggled[0]["resourceIndex"].asInt() == 0;
    const Json::Value& port1 = toggled[firstIsPort1 ? 0 : 1];
    EXPECT_TRUE(port1["scrollLocal"]["isSet"].asBool());
    EXPECT_FALSE(toggled[firstIsPort1 ? 1 : 0].isMember("scrollLocal"));
}

// The parsed cells come in QUuid's own order of their ids, then by column:
// ids of every variant (QUuid orders those first), ids that differ only in a
// late byte, the null id, signed and large columns, and repeated cells.
TEST(NameSelectionList, OrdersItsCellsByIdAsQUuidDoesThenByColumn) {
    // The fixed seed repeats the shuffle, but the ids from createUuid differ from run to run.
    std::mt19937 random(47);
    std::vector<QUuid> ids{QUuid(), QUuid::createUuid(), QUuid::createUuid()};
    // The byte values are the lowest and highest of each of the four UUID variants, which are told
    // apart by the top bits of this byte.
    for (const uchar variantByte : {0x00, 0x7f, 0x80, 0xbf, 0xc0, 0xdf, 0xe0, 0xff})
        for (const uint data1 : {0u, 1u, 0x01000000u, 0xffffffffu}) {
            ids.emplace_back(data1, 2, 3, variantByte, 5, 6, 7, 8, 9, 10, 11);
            ids.emplace_back(data1, 2, 3, variantByte, 5, 6, 7, 8, 9, 10, 12);
            // Multi-byte fields must compare as numbers. In little-endian memory 0x0100 is stored
            // as 00 01 and 2 as 02 00, so a plain byte comparison would put 0x0100 first. The
            // 0xff00 id below does the same for the third field, against 3.
            ids.emplace_back(data1, 0x0100, 3, variantByte, 5, 6, 7, 8, 9, 10, 11);
            ids.emplace_back(data1, 2, 0xff00, variantByte, 5, 6, 7, 8, 9, 10, 11);
        }
    for (int i = 0; i < 500; ++i) ids.push_back(QUuid::createUuid());
    std::vector<NameCell> cells;
    // Column 3 appears twice for each id, and the parser has to keep both cells, because the
    // expected list is sorted but not made unique.
    for (const QUuid& id : ids)
        for (const int column : {3, -2, 0, 1000000, 20, 3}) cells.push_back({id, column});
    std::shuffle(cells.begin(), cells.end(), random);
    QStringList text;
    for (const NameCell& cell : cells) text << cell.id.toString() + "=" + QString::number(cell.column);

    std::vector<NameCell> expected = cells;
    std::sort(expected.begin(), expected.end());
    EXPECT_TRUE(ParseNameSelectionList(text.join(",")) == expected);
    // Empty entries before, between or after commas are skipped, so this text holds one cell.
    EXPECT_TRUE(ParseNameSelectionList(QStringLiteral(",,%1=4,").arg(ids[1].toString())) ==
                std::vector<NameCell>({{ids[1], 4}}));
}

// Clear travels as type 5 and apply as type 4, in the order they were called. No answer is played
// here, so the count of 4 must survive; lowering it on sending would anticipate the gateway.
TEST_F(NameEditorTest, ClearLeavesTheCountToTheGatewaysAnswer) {
    entity<ApplicationModel>()->setResourcePendingChangesCount(4);
    actions_.clearAllNameEditorChanges();
    actions_.applyNameEditorChanges();
    const std::vector<Json::Value> changes = sent(27);
    ASSERT_EQ(changes.size(), 2u);
    EXPECT_EQ(changes[0]["type"].asInt(), 5);
    EXPECT_EQ(changes[1]["type"].asInt(), 4);
    EXPECT_EQ(entity<ApplicationModel>()->resourcePendingChangesCount(), 4);
}

TEST_F(NameEditorTest, CopyWritesTheVisibleCellsAsTabSeparatedLines) {
    actions_.showInputNames(false);
    setClipboard("kept");
    struct Case {
        QString selection;
        QString text;
    };
    // With alpha4 emptied and no alpha6 in the catalogue, port 2 has two empty cells in columns 3
    // and 4, which copy as a single tab.
    resource(2, 0)->setAlpha_4("");
    // Rows are written in the order of their ids.
    const bool oneFirst = nameRow(1, 0)->id() < nameRow(2, 0)->id();
    // Columns 2, 3 and 4 give the number, the 4-character name and the 6-character name. A line
    // holds just the cells selected in its row, so port 2, selected without column 2, gets no
    // number, and the last line has no newline after it.
    const QString one = "1\tP1\tPORT1";
    const QString two = "\t";
    for (const Case& c :
         {Case{cells({{{1, 0}, 2}, {{1, 0}, 3}, {{1, 0}, 4}, {{2, 0}, 3}, {{2, 0}, 4}}),
               oneFirst ? one + "\n" + two : two + "\n" + one},
          Case{cells({{{2, 0}, 3}, {{2, 0}, 4}}), "\t"}, Case{cells({{{1, 0}, 7}, {{1, 0}, 0}}), "kept"}}) {
        // Reset for each case so text from the previous copy cannot satisfy this one. In the last
        // case column 7 is hidden and column 0 is not visible, so copying leaves the clipboard
        // alone.
        setClipboard("kept");
        actions_.copyNames(c.selection);
        EXPECT_EQ(clipboard(), c.text) << c.selection.toStdString();
    }
}

TEST_F(NameEditorTest, PasteWritesConsecutiveResourcesCutAtCharacterBoundaries) {
    intercom()->setIsUnicodeSupported(true);
    entity<ApplicationSettings>()->setForceUpperCaseAlphasUnicode(false);
    actions_.showInputNames(false);
    // Port 3 already holds "ABCD", so pasting "ABCDE" there is cut to the same four letters and
    // sends nothing. The same text on port 2 does send a record.
    resource(3, 0)->setAlpha_4("ABCD");
    struct Case {
        const char* name;
        QString text;
        int column;
        int startPort;
        std::vector<std::string> expected; // per record: "index:alpha4|alpha6|alpha8U|description"
    };
    const QString longUnicode = QString::fromUtf8("ÄÖÜäöüßé\xF0\x9F\x98\x80"); // 8 units, then a pair
    const QString pairAtEnd = QString::fromUtf8("abcdefg\xF0\x9F\x98\x80");    // the pair would be units 8 and 9
    for (const Case& c : {
             // Cells fill columns to the right of the start column and lines fill ports downwards.
             // Pasting at column 2 consumes "7" and "8" as numbers without using them, so the
             // names go to the start port and the next. Cutting "abcdefg" plus a surrogate pair at
             // eight units would leave half a pair, so seven remain. X3 is dropped because the
             // catalogue ends at port 3. A lone newline is one empty line, not two. The last case
             // drops the whole "é", which would bring the text to 33 UTF-8 bytes.
             Case{"numbers ignored", "7\tAA\tBBBBBB\n8\tCC\tDD", 2, 1, {"0:AA|BBBBBB||", "1:CC|DD||"}},
             Case{"column 0 is column 2", "7\tQQ", 0, 1, {"0:QQ|||"}},
             Case{"cut before compare", "ABCDE", 3, 3, {}},
             Case{"five letters cut to four", "ABCDE", 3, 2, {"1:ABCD|||"}},
             Case{"non-ASCII ignored", QString::fromUtf8("\tÄB"), 3, 2, {"1:|||"}},
             Case{"unicode cut to eight units", "\t\t\t" + longUnicode, 3, 2, {"1:||ÄÖÜäöüßé|"}},
             Case{"pair never split", "\t\t\t" + pairAtEnd, 3, 2, {"1:||abcdefg|"}},
             Case{"past the last number", "X1\nX2\nX3", 3, 2, {"1:X1|||", "2:X2|||"}},
             Case{"empty line clears", "\n", 3, 2, {"1:|||"}},
             Case{"description cut at a character",
                  "\t\t\t\t" + QString(31, 'a') + QString::fromUtf8("é"),
                  3,
                  3,
                  {"2:|||aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa"}},
         }) {
        SCOPED_TRACE(c.name);
        // Requests pile up over the cases, so each one is judged by what it adds to this count.
        const size_t before = sent(48).size();
        setClipboard(c.text);
        actions_.pasteNames(nameRow(c.startPort, 0)->id(), 0, c.column);
        const std::vector<Json::Value> all = sent(48);
        if (c.expected.empty()) {
            EXPECT_EQ(all.size(), before);
            continue;
        }
        // One paste is one request, however many lines it covers.
        ASSERT_EQ(all.size(), before + 1);
        const Json::Value records = all.back()["resource"];
        std::vector<std::string> got;
        // A member the record lacks reads as empty text, so the compact form shows an unsent name
        // and a cleared one alike.
        for (const Json::Value& r : records)
            got.push_back(std::to_string(r["resourceIndex"].asInt()) + ":" + r["alphas"]["alpha4"].asString() + "|" +
                          r["alphas"]["alpha6"].asString() + "|" + r["alphas"]["alpha8U"].asString() + "|" +
                          r["description"].asString());
        EXPECT_EQ(got, c.expected);
    }
}

TEST_F(NameEditorTest, PasteStepsOverHiddenColumnsAndReportsDroppedLines) {
    intercom()->setIsUnicodeSupported(true);
    showOnly(
        {&NameEditorActions::show4CharNames, &NameEditorActions::show8CharNames, &NameEditorActions::showUnicodeNames});
    // Starting at column 3, A goes to the 4-character name. Column 4 is hidden, so B moves on to
    // column 5 and C to column 6, instead of B being lost or written to a column the user cannot
    // see.
    setClipboard("A\tB\tC\tD");
    // Has to exist before the paste that is expected to log.
    LogCapture log;
    actions_.pasteNames(nameRow(3, 0)->id(), 0, 3);
    const Json::Value records = lastResources(48);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0]["alphas"]["alpha4"].asString(), "A");
    EXPECT_FALSE(records[0]["alphas"].isMember("alpha6"));
    EXPECT_EQ(records[0]["alphas"]["alpha8"].asString(), "B");
    EXPECT_EQ(records[0]["alphas"]["alpha8U"].asString(), "C");
    // Port 3 is the last port in the catalogue, so it can take Y1 but no resource follows it for
    // Y2.
    setClipboard("Y1\nY2");
    actions_.pasteNames(nameRow(3, 0)->id(), 0, 3);
    EXPECT_TRUE(log.contains("Pasted lines with no resource to take them: 2"));
}

TEST_F(NameEditorTest, ImportSendsTheWorkbookAndRefusesWhatItCannotRead) {
    QTemporaryDir folder;
    const QString path = folder.filePath("names.xlsx");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Begins with the four bytes that open a ZIP archive, the container of xlsx files.
    file.write("PK\x03\x04workbook");
    // Closing flushes the buffered bytes to disk, so the import finds them when it opens the path
    // itself.
    file.close();
    LogCapture log;
    actions_.importExcelNames(folder.filePath("missing.xlsx"));
    EXPECT_TRUE(log.contains("Error: Unable to open file."));
    entity<ApplicationSettings>()->setForceUpperCaseAlphasUnicode(true);
    actions_.importExcelNames(path);
    // One request in total also shows that the missing file sent none.
    const std::vector<Json::Value> imports = sent(18);
    ASSERT_EQ(imports.size(), 1u);
    EXPECT_TRUE(imports[0]["forceUnicodeToUppercase"].asBool()) << imports[0].toStyledString();

    const QString large = folder.filePath("large.xlsx");
    QFile big(large);
    ASSERT_TRUE(big.open(QIODevice::WriteOnly));
    // One byte over the limit is the smallest size that must be refused. Resizing gives the file
    // that length without writing its content.
    ASSERT_TRUE(big.resize(static_cast<qint64>(QuenbyMessages::kDefaultMaximumFileSize) + 1));
    big.close();
    actions_.importExcelNames(large);
    EXPECT_EQ(sent(18).size(), 1u);
}

TEST_F(NameEditorTest, ExportSetsItsStateAndAsksTheGateway) {
    // No answer is played, so the operation is still pending when the state is read.
    actions_.exportNamesToXls("/tmp/out.xlsx");
    EXPECT_TRUE(editor()->isExportedFileOperationPending());
    EXPECT_EQ(editor()->exportedNamesFilePath(), "/tmp/out.xlsx");
    EXPECT_TRUE(entity<VisualStateModel>()->isExportingToFileDialogVisible());
    EXPECT_EQ(sent(20).size(), 1u);
    actions_.setExportedMinTimerExpired(true);
    EXPECT_TRUE(editor()->isExportedMinTimerExpired());
}

TEST_F(NameEditorTest, AOneResourceCheckAddsTheInputRecordForPortsWithAnInputNameOnly) {
    actions_.fillNameChangeViewModel(nameRow(1, 1)->id());
    actions_.resourceDuplicateAlphaRequest(1, 1);
    EXPECT_EQ(sent(106).size(), 1u);
    actions_.fillNameChangeViewModel(nameRow(1, 0)->id());
    // The check reads the popup, not the stored resource, which still has "PORT1". An empty form
    // is left out of the request, since blank names are not worth comparing.
    popup()->setAlpha_6("");
    actions_.resourceDuplicateAlphaRequest(1, 0);
    const std::vector<Json::Value> checks = sent(106);
    // One check from the party line plus two from port 1: its own names first, then its input name
    // as type 10.
    ASSERT_EQ(checks.size(), 3u);
    EXPECT_EQ(checks[1]["resource"]["alphas"]["alpha4"].asString(), "P1");
    EXPECT_FALSE(checks[1]["resource"]["alphas"].isMember("alpha6"));
    EXPECT_EQ(checks[2]["resource"]["resourceType"].asInt(), 10);
    EXPECT_EQ(checks[2]["resource"]["alphas"]["alpha4"].asString(), "IN1");
    // A check over the whole catalogue is marked by the absence of a resource.
    actions_.globalDuplicateAlphaRequest();
    EXPECT_FALSE(sent(106).back().isMember("resource"));
}

} // namespace
} // namespace tavro_desktopclient::testing
