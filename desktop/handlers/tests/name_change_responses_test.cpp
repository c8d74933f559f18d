// The gateway's answers to name changes, to applies and clears of pending
// changes and to duplicate name checks, as the entities show them.

#include "desktop/handlers/tests/names_fixture.h"
#include "desktop/models/alpha_change_view_model.h"
#include "desktop/models/application_state.h"
#include "desktop/models/assignable_resource_proxy_models.h"
#include "desktop/models/intercom_configuration_model.h"
#include "desktop/models/key_assignment.h"
#include "desktop/models/key_panel.h"
#include "desktop/models/key_panel_key.h"
#include "desktop/models/matrix_resource.h"
#include "desktop/models/page_search_view_model.h"
#include "desktop/models/party_line_editor_view_model.h"
#include "desktop/models/party_line_model.h"
#include "desktop/models/port.h"
#include "desktop/models/port_editor_view_model.h"
#include "desktop/models/resource_change_result_entry.h"
#include "desktop/models/setup_page.h"
#include "desktop/models/tests/row_signal_log.h"
#include "desktop/models/told_rows.h"

#include <QAbstractItemModelTester>
#include <QItemSelectionModel>
#include <QSignalSpy>
#include <QTimer>

namespace tavro_desktopclient::testing {
namespace {

// Each test feeds a hand-written JSON answer to the action that handles it and then reads the
// outcome from the entities. The JSON counts resources from 0 while the fixture's lookups count
// from 1, so resourceIndex 0 with resourceType 1 is resource(1, 1).
class NameChangeResponsesTest : public NamesFixture {
protected:
    void SetUp() override { connect(); }

    // Wraps the entries in a message of type 49. The entries are the bare inside of a JSON array,
    // comma separated and without brackets, so an empty string gives an answer without records.
    // The statistics must be a whole JSON object; the default carries no counts.
    void resourceChange(const std::string& entries, const std::string& statistics = "{}", int result = 0) {
        answer<Client::ResourceChangeResponseAction>(R"({"messageType": 49, "result": )" + std::to_string(result) +
                                                     R"(, "resourceChange": [)" + entries +
                                                     R"(], "changeStatistics": )" + statistics + "}");
    }
    // Builds the type 43 answer that ends an apply or a clear. The type says which request is
    // answered, and the addresses name the resources concerned, again as the inside of an array. A
    // test that passes no statistics gets a total of 3 pending changes.
    void change(int type, int status, const std::string& addresses = "",
                const std::string& statistics = R"({"pendingChangeCount": 3})") {
        answer<Client::ChangeResponseAction>(R"({"messageType": 43, "type": )" + std::to_string(type) +
                                             R"(, "status": )" + std::to_string(status) + R"(, "resource": [)" +
                                             addresses + R"(], "changeStatistics": )" + statistics + "}");
    }
    ResourceChangeResultEntryProxyListModel* results() const { return editor()->changeResultLists(); }

    // A party line model over the catalogue's resource, as its list answer would make it.
    PartyLineModel* partyLine(int number) {
        // The resource must exist already, since its id is read to fetch the shared handle that
        // the model wants. The local handle ends with this method, so the returned pointer relies
        // on the context holding the model.
        const auto model = context_.createAndAttach<PartyLineModel>();
        model->setResourceIndex(number);
        model->setResourceDetail(context_.byId<KeyAssignmentResource>(resource(number, 1)->id()));
        // A count and a mark that differ from the cleared state, so that a clear can be told from
        // an answer that did nothing.
        model->setPendingChangesCount(2);
        model->setIsPermanentMemberList_changed(true);
        return model.data();
    }
};

TEST_F(NameChangeResponsesTest, AChangeMarksItsNamesAndTakesItsCountsFromTheAnswer) {
    // Two records: the first carries its own count of 2, the second carries none. The statistics
    // deliberately hold three different numbers, 7, 5 and 3, so that a count taken from the wrong
    // field shows up.
    resourceChange(R"({"resource": {"resourceIndex": 0, "matrixIndex": 0, "resourceType": 1,
                                    "alphas": {"alpha4": "NEW"}}, "pendingChangeCount": 2},
                      {"resource": {"resourceIndex": 1, "matrixIndex": 0, "resourceType": 1,
                                    "alphas": {"alpha6": "OTHER"}}})",
                   R"({"pendingChangeCount": 7, "nameEditorChangeCount": 5,
                       "resourceTypeChanges": [{"resourceType": 1, "pendingChangeCount": 3}]})");
    EXPECT_EQ(resource(1, 1)->alpha_4(), "NEW");
    EXPECT_TRUE(resource(1, 1)->alpha_4_changed());
    // The first record carries alpha4 alone, so its other names must stay unmarked.
    EXPECT_FALSE(resource(1, 1)->alpha_6_changed());
    EXPECT_EQ(row(1, 1)->changeCount(), 2);
    // A record without a pendingChangeCount still counts as one change on its row.
    EXPECT_EQ(row(2, 1)->changeCount(), 1);
    const auto* app = entity<ApplicationModel>();
    EXPECT_EQ(app->pendingChangesCount(), 7);
    EXPECT_EQ(app->resourcePendingChangesCount(), 5);
    // Taken from the entry for resource type 1 in resourceTypeChanges.
    EXPECT_EQ(app->plNamePendingChangeCount(), 3);
    // Type 0 is not listed in the statistics, so its count stays at 0.
    EXPECT_EQ(app->ppNamePendingChangeCount(), 0);
    EXPECT_EQ(results()->rowCount(), 0);
    EXPECT_FALSE(entity<VisualStateModel>()->isResourceChangeResultDialogVisible());
}

TEST_F(NameChangeResponsesTest, ReportsFillTheResultsAndInputNamesCountAsTheirPort) {
    LogCapture log;
    // The first record names an input (type 10) and brings a warning. The second addresses index
    // 8, which has no port in this setup, and brings a report of its own.
    resourceChange(R"({"resource": {"resourceIndex": 0, "matrixIndex": 0, "resourceType": 10,
                                    "alphas": {"alpha4": "IN"}}, "pendingChangeCount": 4,
                       "changeResult": [{"param": 4, "warning": 1}]},
                      {"resource": {"resourceIndex": 8, "matrixIndex": 0, "resourceType": 0,
                                    "alphas": {"alpha4": "BAD"}}, "changeResult": [{"param": 6, "warning": 0}]})");
    EXPECT_TRUE(input(1)->alpha_4_changed());
    // Inputs have no row of their own here: the count of 4 from the type 10 record lands on the
    // row of port 1, which is type 0.
    EXPECT_EQ(row(1, 0)->changeCount(), 4);
    // This message gives the index as it came in the answer, 8, whereas the warning text below
    // counts from 1.
    EXPECT_TRUE(log.contains("ResourceChangeResponse failed: Invalid index = 8"));
    EXPECT_TRUE(log.contains("Resource (Matrix=1, ResourceType=InputAlpha, ResourceIndex=1) reports warnings: "
                             "{(Parameter=Alpha4, Detail=Warning_Trimmed) }"));
    // The failed record must not create a resource, yet its report is still listed as the second
    // result.
    EXPECT_EQ(resource(9, 0), nullptr);
    ASSERT_EQ(results()->rowCount(), 2);
    const ResourceChangeResultEntry* first = results()->visibleAt(0);
    // The record came with type 10, but its report is filed under role 0, that of the port.
    EXPECT_EQ(first->role(), 0);
    EXPECT_EQ(first->field(), 21);
    EXPECT_EQ(first->resourceIndex(), 1);
    // Index 8 in the answer is shown as 8 + 1 = 9.
    EXPECT_EQ(results()->visibleAt(1)->resourceIndex(), 9);
    EXPECT_TRUE(entity<VisualStateModel>()->isResourceChangeResultDialogVisible());

    // The next answer replaces the reports; one without any leaves the dialog as it is.
    resourceChange(R"({"resource": {"resourceIndex": 1, "matrixIndex": 0, "resourceType": 0}})");
    EXPECT_EQ(results()->rowCount(), 0);
    EXPECT_TRUE(entity<VisualStateModel>()->isResourceChangeResultDialogVisible());
}

// One answer may create a resource and then name it again, or count it: the
// later records must find what the earlier ones made.
TEST_F(NameChangeResponsesTest, RecordsOfOneAnswerFindTheResourcesItsEarlierRecordsMade) {
    // Counts the matches over all resources instead of looking one up, because a lookup would
    // return one of two duplicates and hide the other.
    const auto count = [this](int number, int type) {
        return context_
            .findAll<KeyAssignmentResource>(
                [=](KeyAssignmentResource* r) { return r->keyAssignmentIndex() == number && r->role() == type; })
            .size();
    };
    // Index 5 is named twice as a port and index 1 twice as an input. If the second record of a
    // pair did not see what the first one made, there would be two resources for one number.
    resourceChange(R"({"resource": {"resourceIndex": 5, "matrixIndex": 0, "resourceType": 0,
                                    "alphas": {"alpha4": "NEW"}}, "pendingChangeCount": 1},
                      {"resource": {"resourceIndex": 5, "matrixIndex": 0, "resourceType": 0,
                                    "alphas": {"alpha4": "AGAIN"}}, "pendingChangeCount": 2},
                      {"resource": {"resourceIndex": 1, "matrixIndex": 0, "resourceType": 10,
                                    "alphas": {"alpha4": "IN2"}}},
                      {"resource": {"resourceIndex": 1, "matrixIndex": 0, "resourceType": 10,
                                    "alphas": {"alpha6": "INPUT2"}}})");
    EXPECT_EQ(count(6, 0), 1);
    // Records are taken in order, so the later name replaces the earlier one.
    EXPECT_EQ(resource(6, 0)->alpha_4(), "AGAIN");
    // The count is the last record's 2, not the sum 1 + 2 = 3: a record's count replaces the
    // former one.
    EXPECT_EQ(row(6, 0)->changeCount(), 2);
    EXPECT_EQ(
        context_.findAll<InputAlphaResource>([](InputAlphaResource* i) { return i->keyAssignmentIndex() == 2; }).size(),
        1);
    // The two input records carry different names, and both must end up on the same input
    // resource.
    EXPECT_EQ(input(2)->alpha_4(), "IN2");
    EXPECT_EQ(input(2)->alpha_6(), "INPUT2");
    // The row must point at the very input that was created, or it would go on showing the port
    // without its input names.
    EXPECT_EQ(row(2, 0)->inputAlphaResource(), input(2));
}

TEST_F(NameChangeResponsesTest, ARefusedChangeSaysSoAndKeepsEveryCount) {
    // Starts from 4 while the refused answer claims 0, so a handler that took the statistics of a
    // refused answer would be caught.
    entity<ApplicationModel>()->setPendingChangesCount(4);
    LogCapture log;
    resourceChange("", R"({"pendingChangeCount": 0})", 2);
    EXPECT_TRUE(log.contains("Resource Change Failed! QuenbyAPI::ResourceChangeResponseSummary: Error"));
    EXPECT_EQ(entity<ApplicationModel>()->pendingChangesCount(), 4);
    // No made-up row: the dialog says plainly what failed.
    EXPECT_EQ(results()->rowCount(), 0);
    // No import is pending here, so the text speaks of the name change; the same result 2 during
    // an import is worded differently, as the import test shows.
    EXPECT_EQ(editor()->changeResultSummary(),
              "The gateway refused the name change as a whole (Error): nothing was changed.");
    EXPECT_TRUE(entity<VisualStateModel>()->isResourceChangeResultDialogVisible());
}

// An import's answer is told whatever it did: nothing, how many resources'
// names changed beside its reports, or why it was refused as a whole; a
// rename's answer that changed nothing opens nothing.
TEST_F(NameChangeResponsesTest, AnImportSaysWhatItChangedOrWhyItWasRefused) {
    const std::string renamed = R"({"resource": {"resourceIndex": 0, "matrixIndex": 0, "resourceType": 0,
                                                 "alphas": {"alpha4": "NEW"}}, "pendingChangeCount": 1})";
    const std::string trimmed = R"({"resource": {"resourceIndex": 1, "matrixIndex": 0, "resourceType": 0,
                                                 "alphas": {"alpha4": "LONG"}}, "pendingChangeCount": 1,
                                    "changeResult": [{"param": 4, "warning": 1}]})";
    // Carries a report but no names, so it adds a result row without counting as a changed
    // resource.
    const std::string skippedCell = R"({"resource": {"resourceIndex": 2, "matrixIndex": 0, "resourceType": 0},
                                        "changeResult": [{"param": 12, "warning": 3}]})";
    // The flag import stands for an import pending when the answer arrives, rows for the number of
    // reports expected, and shown for whether the dialog must be open afterwards.
    struct Case {
        const char* what;
        bool import;
        std::string entries;
        int result;
        int rows;
        bool shown;
        const char* summary;
    };
    // In the mixed case two of the three records carry names and two carry a report, giving 2
    // changed resources and 2 rows. With result 1 the summary leaves out the words about
    // completion, since the reports have more to say.
    const Case cases[] = {
        {"a clean round trip", true, "", 0, 0, true, "Import completed.  No names changed."},
        {"one renamed", true, renamed, 0, 0, true, "Import completed.  The names of 1 resource changed."},
        {"two changed, a cell skipped", true, renamed + "," + trimmed + "," + skippedCell, 1, 2, true,
         "The names of 2 resources changed."},
        {"only a cell skipped", true, skippedCell, 1, 1, true, "No names changed."},
        {"an unreadable workbook", true, "", 2, 0, true,
         "Import failed: the file holds no names the gateway could read.  Nothing was changed."},
        {"a workbook the gateway could not take", true, "", 3, 0, true,
         "Import failed: the gateway could not take the file (it may be too large, or the intercom's configuration "
         "is not ready).  Nothing was changed."},
        {"a rename that changed nothing", false, "", 0, 0, false, ""},
        {"a rename", false, renamed, 0, 0, false, ""},
    };
    // The cases share one set of entities and run in order, so port 1 is already called NEW when
    // the mixed case renames it again. It still counts as changed: the summary counts the records
    // with names and does not compare them with the names held.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Closed and emptied before each case, or a dialog or text left by the previous one would
        // pass for this one's.
        entity<VisualStateModel>()->setIsResourceChangeResultDialogVisible(false);
        editor()->setChangeResultSummary({});
        // Must be set before the answer arrives, since it decides whether the answer is reported
        // as an import or as a rename.
        editor()->setIsImportPending(c.import);
        resourceChange(c.entries, R"({"pendingChangeCount": 1})", c.result);
        EXPECT_EQ(results()->rowCount(), c.rows);
        EXPECT_EQ(entity<VisualStateModel>()->isResourceChangeResultDialogVisible(), c.shown);
        EXPECT_EQ(editor()->changeResultSummary().toStdString(), c.summary);
        // The answer ends the import: the next one is a rename's again.
        EXPECT_FALSE(editor()->isImportPending());
    }
}

TEST_F(NameChangeResponsesTest, NameAppliesClearOnlyOnSuccessAndCountsFollowEveryAnswer) {
    struct Case {
        int type;
        int status;
        bool cleared;
    };
    // Types 4 and 0 are applies: status 0 leaves the marks and status 1 lifts them. Types 5 and 1
    // are clears and lift them with status 0 as well.
    for (const Case c : {Case{4, 0, false}, Case{4, 1, true}, Case{5, 0, true}, Case{0, 0, false}, Case{0, 1, true},
                         Case{1, 0, true}}) {
        SCOPED_TRACE(::testing::Message() << "type " << c.type << " status " << c.status);
        // Puts the mark and the counts back before each case, because the case before may have
        // cleared them.
        resourceChange(R"({"resource": {"resourceIndex": 0, "matrixIndex": 0, "resourceType": 0,
                                        "alphas": {"alpha4": "X"}}, "pendingChangeCount": 1})",
                       R"({"pendingChangeCount": 1, "nameEditorChangeCount": 1,
                           "resourceTypeChanges": [{"resourceType": 0, "pendingChangeCount": 1}]})");
        // The statistics follow the status and not the expected clearing. For type 5 with status 0
        // the mark goes while the totals stay at 1, which shows that the two come from different
        // sources.
        change(c.type, c.status, "",
               c.status == 1 ? R"({"pendingChangeCount": 0, "nameEditorChangeCount": 0,
                                   "resourceTypeChanges": [{"resourceType": 0, "pendingChangeCount": 0}]})"
                             : R"({"pendingChangeCount": 1, "nameEditorChangeCount": 1,
                                   "resourceTypeChanges": [{"resourceType": 0, "pendingChangeCount": 1}]})");
        EXPECT_EQ(resource(1, 0)->alpha_4_changed(), !c.cleared);
        // The row's own count goes with the mark, even where the answer's totals still say 1.
        EXPECT_EQ(row(1, 0)->changeCount(), c.cleared ? 0 : 1);
        const int expected = c.status == 1 ? 0 : 1;
        EXPECT_EQ(entity<ApplicationModel>()->pendingChangesCount(), expected);
        EXPECT_EQ(entity<ApplicationModel>()->resourcePendingChangesCount(), expected);
        // Follows the resourceTypeChanges entry for type 0, in failed answers too.
        EXPECT_EQ(entity<ApplicationModel>()->ppNamePendingChangeCount(), expected);
    }
}

TEST_F(NameChangeResponsesTest, AListClearEndsTheAddressedListNotTheOneItsEditorShows) {
    PartyLineModel* first = partyLine(1);
    PartyLineModel* second = partyLine(2);
    // The editor shows the second party line while the answer addresses the first, so clearing
    // whatever the editor shows would hit the wrong list.
    entity<PartyLineEditorViewModel>()->setActivePL(context_.byId<PartyLineModel>(second->id()));
    resource(1, 1)->setDescription_changed(true);
    // Index 0 is the first party line. It is addressed twice, and once more under type 4, so
    // repeated addresses and other types must do no harm. The statistics list index 1, the second
    // party line, with 2 changes left.
    change(3, 0, R"({"matrixIndex": 0, "resourceType": 1, "resourceIndex": 0},
                    {"matrixIndex": 0, "resourceType": 1, "resourceIndex": 0},
                    {"matrixIndex": 0, "resourceType": 4, "resourceIndex": 0})",
           R"({"pendingChangeCount": 2, "resourceChanges": [
                {"resourceAddress": {"matrixIndex": 0, "resourceType": 1, "resourceIndex": 1}, "pendingChangeCount": 2}]})");
    EXPECT_EQ(first->pendingChangesCount(), 0);
    EXPECT_FALSE(first->isPermanentMemberList_changed());
    // The clear reaches the mark on the resource as well as those on the party line model.
    EXPECT_FALSE(resource(1, 1)->description_changed());
    // Not addressed by the clear, so both its count and its mark must survive.
    EXPECT_EQ(second->pendingChangesCount(), 2);
    EXPECT_TRUE(second->isPermanentMemberList_changed());
    EXPECT_EQ(entity<ApplicationModel>()->pendingChangesCount(), 2);
}

TEST_F(NameChangeResponsesTest, AGainClearNeverCountsDownAndAConfigurationClearKeepsItsValues) {
    const auto port = context_.createAndAttach<Port>();
    port->setPortIndex(1);
    port->setPortDetail(context_.byId<KeyAssignmentResource>(resource(1, 0)->id()));
    // Starts at 0, so a clear that subtracted one for the port would leave -1.
    port->setPendingChangesCount(0);
    change(7, 0, R"({"matrixIndex": 0, "resourceType": 0, "resourceIndex": 0})");
    EXPECT_EQ(port->pendingChangesCount(), 0);

    auto* configuration = entity<IntercomConfigurationModel>();
    configuration->setIsPartyLineCount_changed(true);
    configuration->setHasConfigurationChanged(true);
    // Differs from the default total of 3 in the answer, so a count overwritten from the
    // statistics would be noticed. The clear lifts the marks and leaves this count alone.
    configuration->setPendingChangesCount(5);
    change(9, 0);
    EXPECT_FALSE(configuration->isPartyLineCount_changed());
    EXPECT_FALSE(configuration->hasConfigurationChanged());
    EXPECT_EQ(configuration->pendingChangesCount(), 5);
}

TEST_F(NameChangeResponsesTest, ClearAllReleasesUnshownPortsWithEverythingTheyHoldAndKeepsShownOnes) {
    // Releasing a port sends an unsubscribe request, which is read back at the end of the test, so
    // there must be a link to send it over.
    linkToGateway();
    // Makes a port with one setup page, one key, one assignment and one key panel, each attached
    // to the context separately. Removing the port alone would therefore leave the rest behind.
    const auto makePort = [this](int number) {
        const auto port = context_.createAndAttach<Port>();
        port->setPortIndex(number);
        port->setPendingChangesCount(1);
        port->setKeyLabelsEnabled_changed(true);
        const auto page = context_.createAndAttach<SetupPage>();
        const auto key = context_.createAndAttach<KeyPanelKey>();
        const auto assignment = context_.createAndAttach<KeyAssignment>();
        assignment->setAssignmentChanged(true);
        key->talkAssignments()->add(assignment);
        key->setLabel_changed(true);
        page->keyPanelKeys()->add(key);
        port->setupPages()->add(page);
        port->keyPanels()->add(context_.createAndAttach<KeyPanel>());
        // None of the port's lists holds the search; it merely refers to the port's key. It has to
        // go with that key all the same.
        const auto search = context_.createAndAttach<PageSearchViewModel>();
        search->setKeyPanelKey(key);
        return port;
    };
    const auto shown = makePort(1);
    // Only the id is kept past the reset, so the test holds no handle of its own to this port when
    // the clear comes.
    QSharedPointer<Port> released = makePort(2);
    const QUuid releasedId = released->id();
    released.reset();
    const auto editor = context_.createAndAttach<PortEditorViewModel>();
    // Being the active port of an editor is what makes a port count as shown here.
    editor->setActivePort(shown);
    resource(1, 0)->setIsScrollMembersOnlySet_changed(true);
    // The answer's statistics name no resource types, and this count must still fall from 3 to 0.
    entity<ApplicationModel>()->setPlNamePendingChangeCount(3);

    change(1, 0, "", R"({"pendingChangeCount": 0})");
    EXPECT_EQ(context_.byId<Port>(releasedId), nullptr);
    // Two of each kind were made, so one left of each means the released port took everything of
    // its own and nothing of the shown port.
    EXPECT_EQ(count<Port>(), 1);
    EXPECT_EQ(count<SetupPage>(), 1);
    EXPECT_EQ(count<KeyPanelKey>(), 1);
    EXPECT_EQ(count<KeyAssignment>(), 1);
    EXPECT_EQ(count<KeyPanel>(), 1);
    EXPECT_EQ(count<PageSearchViewModel>(), 1);
    // The shown port stays but loses its count and marks, down through its key to the assignment
    // on it.
    EXPECT_EQ(shown->pendingChangesCount(), 0);
    EXPECT_FALSE(shown->keyLabelsEnabled_changed());
    // Any key will do, as the count above proved that one is left.
    const KeyPanelKey* key = context_.find<KeyPanelKey>([](KeyPanelKey*) { return true; });
    EXPECT_FALSE(key->label_changed());
    EXPECT_FALSE(key->talkAssignments()->getSource(0)->assignmentChanged());
    EXPECT_FALSE(resource(1, 0)->isScrollMembersOnlySet_changed());
    EXPECT_EQ(entity<ApplicationModel>()->plNamePendingChangeCount(), 0);
    const Json::Value unsubscribe = request(17);
    // Port number 2 is index 1 in the request, so this is the released port and not the shown one.
    EXPECT_EQ(unsubscribe["index"].asInt(), 1) << unsubscribe.toStyledString();
}

TEST_F(NameChangeResponsesTest, AWholeTableCheckMarksTheListedRowsOnlyAndOpensTheDialog) {
    // A mark from an earlier check on a row that the answer does not list: it must be gone
    // afterwards.
    nameRow(2, 0)->setAlpha6_isDuplicate(true);
    LogCapture log;
    // Without a resource object the answer concerns the whole table. It lists an input, a party
    // line and an index 5 of type 2 that has no row.
    answer<Client::DuplicateAlphaCheckResponseAction>(R"({"messageType": 107, "duplicate": [
        {"resourceIndex": 0, "matrixIndex": 0, "resourceType": 10, "alphas": {"alpha8UIsDuplicate": true},
         "trunkedAlphas": {"alpha4IsDuplicate": true}},
        {"resourceIndex": 0, "matrixIndex": 0, "resourceType": 1, "alphas": {"alpha4IsDuplicate": true}},
        {"resourceIndex": 5, "matrixIndex": 0, "resourceType": 2, "alphas": {"alpha4IsDuplicate": true}}]})");
    EXPECT_TRUE(nameRow(1, 0)->inputAlpha8U_isDuplicate());
    // The trunked flags came in a record of type 10, and such a record sets the row's input flags
    // alone.
    EXPECT_FALSE(nameRow(1, 0)->trunkAlpha4_isDuplicate());
    EXPECT_FALSE(nameRow(1, 0)->alpha4_isDuplicate());
    EXPECT_TRUE(nameRow(1, 1)->alpha4_isDuplicate());
    EXPECT_FALSE(nameRow(2, 0)->alpha6_isDuplicate());
    // A record without a row is logged with its number, 5 + 1 = 6, and does not stop the dialog
    // from opening.
    EXPECT_TRUE(log.contains("DuplicateAlphaCheckResponse: no names table row for IFB 6"));
    EXPECT_FALSE(entity<VisualStateModel>()->isDuplicatesLoadingDialogVisible());
    EXPECT_TRUE(entity<VisualStateModel>()->isDuplicatesDialogVisible());
}

// The resource object in the answer makes it a check of one resource: the flags go to the popup,
// and neither the table rows nor the duplicates dialog are touched.
TEST_F(NameChangeResponsesTest, AOneResourceCheckSetsOnlyThePopupsFlagsItCarries) {
    popup()->setAlpha_6_isDuplicate(true);
    answer<Client::DuplicateAlphaCheckResponseAction>(R"({"messageType": 107,
        "resource": {"resourceIndex": 0, "matrixIndex": 0, "resourceType": 10, "alphas": {"alpha4IsDuplicate": true}},
        "duplicate": [{"resourceIndex": 0, "matrixIndex": 0, "resourceType": 1, "alphas": {"alpha4IsDuplicate": true}}]})");
    // For type 10 the alpha4 flag goes to the popup's input name and leaves the plain name of the
    // port alone.
    EXPECT_TRUE(popup()->inputAlpha_4_isDuplicate());
    EXPECT_FALSE(popup()->alpha_4_isDuplicate());
    // Set before the answer and not carried by it, so it stays. A missing flag means no change,
    // not false.
    EXPECT_TRUE(popup()->alpha_6_isDuplicate());
    EXPECT_FALSE(nameRow(1, 1)->alpha4_isDuplicate());
    answer<Client::DuplicateAlphaCheckResponseAction>(R"({"messageType": 107,
        "resource": {"resourceIndex": 0, "matrixIndex": 0, "resourceType": 0,
                     "alphas": {"alpha6IsDuplicate": false}, "trunkedAlphas": {"alpha8IsDuplicate": true}}})");
    // Here the flag is carried with the value false, and that does clear it.
    EXPECT_FALSE(popup()->alpha_6_isDuplicate());
    EXPECT_TRUE(popup()->trunkedAlpha_8_isDuplicate());
    EXPECT_FALSE(entity<VisualStateModel>()->isDuplicatesDialogVisible());
}

// Watches the signals of a search view sorted by name that lies over the application's rows, to
// check how renamed rows are announced to the views.
class ToldRowsTest : public NameChangeResponsesTest {
protected:
    // Does not call the base SetUp, because this one connects with a configuration of its own,
    // after the link is up.
    void SetUp() override {
        // These tests run the event loop: unlinked, the link's retries at the
        // default address would fail meanwhile and disconnect the intercom.
        linkToGateway();
        // Party lines enough to rename past the cut-off.
        connect(R"("portCount": 8, "inputAlphasEnabled": true,
                   "resourceCounts": {"partyLineCount": 100, "ifbCount": 2})");
        // Updates still waiting are delivered first and the recording starts last, so signalled_
        // holds nothing of the setup itself.
        rows()->flushUpdate();
        names()->flushUpdate();
        search_.setSourceModel(rows());
        search_.setSortByAlpha(true);
        search_.sortList();
        recordRowSignals(search_, signalled_);
    }
    IntercomManagerItemViewModelProxyListModel* rows() const {
        return entity<ApplicationState>()->intercomManagerItemViewModels();
    }
    NameModelProxyListModel* names() const { return entity<ApplicationState>()->nameModels(); }
    // Searches the view in its shown order and gives the row number there, which changes with the
    // sorting, or -1 when no row belongs to the resource.
    int shownRowOf(const KeyAssignmentResource* resource) const {
        for (int row = 0; row < search_.rowCount(); ++row)
            if (search_.data(search_.index(row, 0), EntityListModelBase::modelDataRole)
                    .value<IntercomManagerItemViewModel*>()
                    ->keyAssignmentResource() == resource)
                return row;
        return -1;
    }
    // The answer to renames of party lines first..last (message numbers).
    static std::string renames(int first, int last, const char* prefix) {
        // The numbers are message indexes and become part of the names: renames(10, 12, "A") names
        // the indexes 10 to 12 A10, A11 and A12, which are resource(11, 1) to resource(13, 1).
        std::string entries;
        for (int number = first; number <= last; ++number)
            entries += (entries.empty() ? "" : ",") + std::string(R"({"resource": {"resourceIndex": )") +
                       std::to_string(number) + R"(, "matrixIndex": 0, "resourceType": 1, "alphas": {"alpha4": ")" +
                       prefix + std::to_string(number) + R"("}}, "pendingChangeCount": 1})";
        return entries;
    }

    AssignableResourceSearchProxyModel search_;
    // Checks the view's model signals throughout the test and aborts on the first inconsistent
    // one. It takes the address of search_, so it must be declared after it; it is then also
    // destroyed before it.
    QAbstractItemModelTester tester_{&search_, QAbstractItemModelTester::FailureReportingMode::Fatal};
    QStringList signalled_;
};

// A name change answer for one resource moves its row alone in a view
// sorted by name: one removal and one insertion at its place, then its
// data; no relayout and no resort. The view keeps the rows it had selected
// and its current row, and the names table's row is signalled alone.
TEST_F(ToldRowsTest, ANameChangeOfOneResourceMovesItsRowAlone) {
    // PL2 stands right below PL1, and AAA sorts before both. With PL1 in row 8, say, the rename
    // must remove row 9, insert row 8 and then signal the data of row 8.
    const int before = shownRowOf(resource(2, 1)); // PL2
    const int pl1 = shownRowOf(resource(1, 1));
    ASSERT_EQ(before, pl1 + 1);
    QItemSelectionModel selection(&search_);
    const int ifb = shownRowOf(resource(1, 2));
    // The selected row is not the one that moves. The removal and the insertion cancel out for it,
    // so its row number must be the same afterwards.
    selection.setCurrentIndex(search_.index(ifb, 0), QItemSelectionModel::Select);
    QSignalSpy resorts(rows(), &EntityListModelBase::resort);
    QSignalSpy nameRows(names(), &QAbstractItemModel::dataChanged);

    resourceChange(R"({"resource": {"resourceIndex": 1, "matrixIndex": 0, "resourceType": 1,
                                    "alphas": {"alpha4": "AAA"}}, "pendingChangeCount": 1})");
    EXPECT_EQ(signalled_, (QStringList{QStringLiteral("remove %1").arg(before), QStringLiteral("insert %1").arg(pl1),
                                       QStringLiteral("data %1").arg(pl1)}));
    EXPECT_EQ(shownRowOf(resource(2, 1)), pl1);
    EXPECT_EQ(resorts.size(), 0);
    // The names table gathers its changes, so its signal can be counted only after a flush.
    names()->flushUpdate();
    EXPECT_EQ(nameRows.size(), 1);
    ASSERT_EQ(selection.selectedIndexes().size(), 1);
    EXPECT_EQ(selection.selectedIndexes().at(0).row(), ifb);
    EXPECT_EQ(selection.currentIndex().row(), ifb);

    // Its count cleared by a clear of all changes: the view is not sorted by
    // changes, so the row stays and only its data is signalled.
    signalled_.clear();
    change(1, 0, "", R"({"pendingChangeCount": 0})");
    EXPECT_EQ(signalled_, QStringList{QStringLiteral("data %1").arg(pl1)});
    EXPECT_EQ(resorts.size(), 0);
}

// Up to ToldRows::aloneAtMost renamed rows are told alone; one more and the
// answer asks the views for one re-sort instead, signalling no row alone.
TEST_F(ToldRowsTest, AnAnswerPastTheCutOffAsksForOneResort) {
    // The smallest number of renamed rows that is past the cut-off.
    constexpr int many = ToldRows::aloneAtMost + 1;
    resourceChange(renames(10, 10 + many, "PL")); // new party lines: rows to rename
    rows()->flushUpdate();
    signalled_.clear();
    // Created after the new rows are flushed, so the creation of the party lines is not counted.
    QSignalSpy resorts(rows(), &EntityListModelBase::resort);
    QSignalSpy rowChanges(rows(), &QAbstractItemModel::dataChanged);
    // Tries both sides of the limit: exactly at the cut-off and one above it.
    for (const int renamed : {int(ToldRows::aloneAtMost), many}) {
        SCOPED_TRACE(renamed);
        resorts.clear();
        rowChanges.clear();
        // The last index is included, hence the minus 1. The prefix differs between the rounds, so
        // the second one gives the rows new names instead of repeating those they have.
        resourceChange(renames(10, 10 + renamed - 1, renamed == many ? "B" : "A"));
        const bool alone = renamed <= ToldRows::aloneAtMost;
        EXPECT_EQ(resorts.size(), alone ? 0 : 1);
        EXPECT_EQ(rowChanges.size(), alone ? renamed : 0);
    }
    // The rows told alone were re-placed without a relayout.
    EXPECT_FALSE(signalled_.contains("layout"));
}

// Inside bursts of answers (the link hands the main thread batches), rows
// are told once the main thread has caught up with the bursts queued for
// it, once each however often they were renamed: a few alone, more than
// the cut-off of all the bursts together as one resort.
TEST_F(ToldRowsTest, BurstsTellTheirRenamedRowsOnceTheMainThreadCaughtUp) {
    // Just over half the cut-off, so that one group stays within it and two groups together pass
    // it: for a cut-off of 8 that would be 5 rows, and 10 for two groups.
    constexpr int few = ToldRows::aloneAtMost / 2 + 1;
    resourceChange(renames(10, 10 + 2 * few, "PL"));
    rows()->flushUpdate();
    QSignalSpy resorts(rows(), &EntityListModelBase::resort);
    QSignalSpy rowChanges(rows(), &QAbstractItemModel::dataChanged);
    // Sends one answer per party line between open and close, so each answer alone is far below
    // the cut-off and the total has to be gathered across answers.
    const auto burst = [this](int first, const char* prefix) {
        ToldRowsBurst::open();
        for (int number = first; number < first + few; ++number) resourceChange(renames(number, number, prefix));
        ToldRowsBurst::close();
    };
    // The same rows are renamed three times, yet each is to be signalled once, with its last name.
    for (const char* prefix : {"A", "B", "C"}) burst(10, prefix);
    EXPECT_EQ(rowChanges.size(), 0);
    // Closing does not end the burst at once. It stays open until the event loop has run, which is
    // what lets the following bursts join it.
    EXPECT_TRUE(ToldRowsBurst::isOpen());
    QCoreApplication::processEvents();
    EXPECT_FALSE(ToldRowsBurst::isOpen());
    EXPECT_EQ(resorts.size(), 0);
    EXPECT_EQ(rowChanges.size(), few);
    EXPECT_EQ(shownRowOf(resource(11, 1)) + 1, shownRowOf(resource(12, 1))); // C10, C11: in order

    // Two bursts whose rows together pass the cut-off, the second queued
    // before the first is told: one resort.
    rowChanges.clear();
    // D renames one group and E the group after it. No events are processed in between, so their
    // rows add up to 2 * few, which is past the cut-off.
    burst(10, "D");
    burst(10 + few, "E");
    QCoreApplication::processEvents();
    EXPECT_EQ(resorts.size(), 1);
    EXPECT_EQ(rowChanges.size(), 0);

    // Outside a burst, at once again.
    resourceChange(renames(10, 10, "F"));
    // Signalled without running the event loop, unlike the rows of a burst.
    EXPECT_EQ(rowChanges.size(), 1);
}

// A gateway that floods the answers to one port's rename and apply, with
// the port's updates, over the link while the person types in that port's
// name popup: the last state stands (names, marks, counts), what was typed
// stays, the main thread keeps serving its timers, and the answers' log
// lines are folded.
TEST_F(NameChangeResponsesTest, AFloodOfChangeAnswersForOnePortEndsInItsLastState) {
    linkToGateway();
    popup()->setAlpha_4(QStringLiteral("TYPED"));
    LogCapture log;
    constexpr int kRounds = 3000;
    // Gives the total and the port's own count the same number. The text is a bare member without
    // the outer braces, as it is spliced into the messages below.
    const auto statistics = [](int count) {
        return R"("changeStatistics":{"pendingChangeCount":)" + std::to_string(count) +
               R"(,"resourceChanges":[{"resourceAddress":{"matrixIndex":0,"resourceType":0,"resourceIndex":0},)"
               R"("pendingChangeCount":)" +
               std::to_string(count) + "}]}";
    };
    std::vector<ArdoTesting::WsPeerFrame> frames;
    // Each round is a rename, a successful apply and a port update. In the last one, round 2999,
    // the rename reports 2999 % 5 + 1 = 5 changes and the apply after it 2999 % 3 = 2, so 2 is
    // what must remain.
    for (int round = 0; round < kRounds; ++round) {
        const std::string name = round + 1 == kRounds ? "LAST" : "R" + std::to_string(round);
        frames.push_back(ArdoTesting::WsPeerFrame::text(
            R"({"messageType":49,"result":0,"resourceChange":[{"resource":{"resourceIndex":0,"matrixIndex":0,)"
            R"("resourceType":0,"alphas":{"alpha4":")" +
            name + R"("}},"pendingChangeCount":1}],)" + statistics(round % 5 + 1) + "}"));
        frames.push_back(ArdoTesting::WsPeerFrame::text(
            R"({"messageType":43,"type":4,"status":1,"resource":[{"matrixIndex":0,"resourceType":0,"resourceIndex":0}],)" +
            statistics(round % 3) + "}"));
        frames.push_back(ArdoTesting::WsPeerFrame::text(R"({"messageType":44,"port":{"portIndex":0}})"));
    }
    // Its end: an update nothing supersedes.
    frames.push_back(
        ArdoTesting::WsPeerFrame::text(R"({"messageType":45,"matrix":{"matrixIndex":1,"alphas":{"alpha4":"END"}}})"));
    // Counts the timer's ticks on the main thread. If the flood were handled in one go, the timer
    // would get no turn before the end.
    int beats = 0;
    QTimer heartbeat;
    QObject::connect(&heartbeat, &QTimer::timeout, [&] { ++beats; });
    heartbeat.start(1);
    peer_.Send(std::move(frames));
    // The matrix named END is sent last, so its appearance is taken as the sign that the flood has
    // been worked through.
    const auto ended = [this] {
        return context_.find<MatrixResource>([](MatrixResource* m) { return m->alpha_4() == "END"; }) != nullptr;
    };
    // Waiting runs the event loop, which the answers and the timer both need. It is an assertion
    // because the checks below mean nothing before the flood has ended.
    ASSERT_TRUE(QTest::qWaitFor(ended, 60000));
    heartbeat.stop();
    EXPECT_GT(beats, 0);
    // A burst may still be open when the last update shows, so its end is waited for separately.
    EXPECT_TRUE(QTest::qWaitFor([] { return !ToldRowsBurst::isOpen(); })) << "every burst ends";

    EXPECT_EQ(resource(1, 0)->alpha_4(), "LAST");
    EXPECT_FALSE(resource(1, 0)->alpha_4_changed()); // the last apply cleared it
    EXPECT_EQ(entity<ApplicationModel>()->pendingChangesCount(), (kRounds - 1) % 3);
    EXPECT_EQ(popup()->alpha_4(), "TYPED");
    int answerLines = 0;
    for (const QString& line : log.lines())
        if (line.startsWith("Change Response Action")) ++answerLines;
    // Folded does not mean silent: at least one line must remain, but fewer than 300 for the 3000
    // applies.
    EXPECT_GT(answerLines, 0);
    EXPECT_LT(answerLines, kRounds / 10);
}

} // namespace
} // namespace tavro_desktopclient::testing
