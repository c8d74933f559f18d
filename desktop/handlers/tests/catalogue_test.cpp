// The response gate, the intercom list, the names of the intercom, and the
// resource catalogue with its updates.

#include "desktop/handlers/index_bounds.h"
#include "desktop/handlers/resource_utilities.h"
#include "desktop/handlers/tests/handler_fixture.h"
#include "desktop/models/alpha_change_view_model.h"
#include "desktop/models/assignment_group_resource.h"
#include "desktop/models/input_alpha_resource.h"
#include "desktop/models/intercom_manager_item_view_model.h"
#include "desktop/models/key_assignment_resource.h"
#include "desktop/models/key_panel_firmware.h"
#include "desktop/models/matrix_resource.h"
#include "desktop/models/name_model.h"
#include "desktop/models/outside_text.h"
#include "desktop/models/port_editor_view_model.h"

#include <QSignalSpy>

#include <stdexcept>

namespace tavro_desktopclient::testing {
namespace {

using Client = QuenbyApiClient;

// Feeds the handlers answers as JSON text and then looks at the entities that came of them. A test
// calls connect() first, as records need their matrices, then catalogue(), and finds the results
// with resource() and matrix().
class CatalogueTest : public HandlerFixture {
protected:
    // Asks for a connection, then answers it with 8 ports, 8 party lines and 4 assignment groups,
    // then sends the matrix list. The order matters, since a matrix list is dropped while not
    // connected. By default matrices 0 and 2 exist, which leaves other numbers free to stand for
    // unknown ones.
    void connect(const std::string& matrices = R"([{"matrixIndex": 0, "alphas": {"alpha4": "MAIN"}},
                                                  {"matrixIndex": 2, "alphas": {"alpha4": "TWO"}}])") {
        userActions_.intercomConnect(QStringLiteral("10.0.0.5"));
        answer<Client::IntercomConnectResponseAction>(
            R"({"messageType": 29, "status": 4, "data": {"portCount": 8, "resourceCounts": {"partyLineCount": 8, "assignmentGroupCount": 4}}})");
        answer<Client::MatrixListResponseAction>(R"({"messageType": 39, "matrix": )" + matrices + "}");
    }
    // The records are the inside of the JSON array: objects with commas between them and no
    // brackets.
    void catalogue(const std::string& records) {
        answer<Client::KeyAssignmentResourceListResponseAction>(R"({"messageType": 2, "resource": [)" + records + "]}");
    }
    // Takes the zero-based index of the wire, while the entity holds a number counted from 1:
    // resource(4, 0, 0) finds port number 5. The matrix pointer is tested before it is read, and
    // the result is null when nothing matches.
    KeyAssignmentResource* resource(int index, int type, int matrix) const {
        return context_.find<KeyAssignmentResource>([=](KeyAssignmentResource* r) {
            return r->keyAssignmentIndex() == index + 1 && r->role() == type && r->matrixResource() &&
                   r->matrixResource()->matrixIndex() == matrix;
        });
    }
    MatrixResource* matrix(int index) const {
        return context_.find<MatrixResource>([index](MatrixResource* m) { return m->matrixIndex() == index; });
    }
};

// Each row of flags stands for the matrix list, key update, preview of changes, connect answer and
// keypanel firmware, in that order. The last two pass in all four situations tried; the matrix
// list passes only in the connected one.
TEST_F(CatalogueTest, TheGateDropsOnlyItsKindsAndOnlyInTheirStates) {
    LogCapture log;
    // Sets the state and the file mode together, so that no row depends on what the row before it
    // left behind.
    const auto admitted = [this](IntercomConnectionState::Type state, bool fileMode) {
        setState(state);
        entity<FileModeModel>()->setIsInFileMode(fileMode);
        return std::vector<bool>{
            responses_->get<ApiCatalogueActionHandler>().admits<Client::MatrixListResponseAction>(),
            responses_->get<ApiCatalogueActionHandler>().admits<Client::KeyUpdateAction>(),
            responses_->get<ApiCatalogueActionHandler>().admits<Client::PreviewChangesResponseAction>(),
            responses_->get<ApiCatalogueActionHandler>().admits<Client::IntercomConnectResponseAction>(),
            responses_->get<ApiCatalogueActionHandler>().admits<Client::KeyPanelFirmwareResponseAction>()};
    };
    EXPECT_EQ(admitted(IntercomConnectionState::CONNECTED, false), (std::vector<bool>{1, 1, 1, 1, 1}));
    // While connecting, the preview of changes is held back as well; while disconnecting it
    // passes.
    EXPECT_EQ(admitted(IntercomConnectionState::CONNECTING, false), (std::vector<bool>{0, 0, 0, 1, 1}));
    EXPECT_EQ(admitted(IntercomConnectionState::DISCONNECTING, false), (std::vector<bool>{0, 0, 1, 1, 1}));
    // File mode changes one flag against the row above: the key update now passes.
    EXPECT_EQ(admitted(IntercomConnectionState::DISCONNECTING, true), (std::vector<bool>{0, 1, 1, 1, 1}));

    // The gate is tried with a real delivery too, since admits() alone would not show that the
    // answer is dropped: no matrix comes of it and a line is logged.
    setState(IntercomConnectionState::CONNECTING);
    answer<Client::MatrixListResponseAction>(R"({"messageType": 39, "matrix": [{"matrixIndex": 0}]})");
    EXPECT_EQ(count<MatrixResource>(), 0);
    EXPECT_TRUE(log.contains("Received Matrix List Response while not connected to an intercom"));
}

// Two of the three entries share an address, so the second updates the device the first one made.
// That leaves two devices, and the shared one has the later name and the later entry's lack of
// support.
TEST_F(CatalogueTest, IntercomListCreatesOneDeviceAnAddressAndMarksUnsupportedOnes) {
    answer<Client::IntercomListResponseAction>(R"({"messageType": 12, "detectedDevices": [
        {"ipAddress": "10.0.0.7", "name": "First", "supported": true},
        {"ipAddress": "10.0.0.7", "name": "Second", "supported": false},
        {"ipAddress": "10.0.0.8", "name": "Other", "supported": true}]})");
    EXPECT_EQ(entity<ApplicationState>()->availableIntercoms()->getSourceList().size(), 2);
    const IntercomDevice* device =
        context_.find<IntercomDevice>([](IntercomDevice* d) { return d->connectionString() == "10.0.0.7"; });
    ASSERT_NE(device, nullptr);
    EXPECT_EQ(device->deviceName(), "Second");
    EXPECT_EQ(device->intercomStatus(), IntercomStatusState::UNSUPPORTED);
}

// Unasked answers are bounded: beyond the cap new intercoms are dropped
// (logged once), a known one is still updated, and one the closed window
// removed may be listed again.
TEST_F(CatalogueTest, TheAvailableIntercomsStopAtTheirCapAndKnownOnesStillUpdate) {
    // Makes count entries with distinct addresses: entry 300 ends in 1.44, as 300 / 256 is 1 and
    // 300 % 256 is 44. The numbering starts anew on each call, so a later flood names the same
    // devices as an earlier one.
    const auto flood = [this](int count, const char* name) {
        std::string devices;
        for (int i = 0; i < count; ++i)
            devices += std::string(i ? "," : "") + R"({"ipAddress": "10.1.)" + std::to_string(i / 256) + "." +
                       std::to_string(i % 256) + R"(", "name": ")" + name + R"("})";
        answer<Client::IntercomListResponseAction>(R"({"messageType": 12, "detectedDevices": [)" + devices + "]}");
    };
    appActions_.showAvailableIntercomWindow(true);
    LogCapture log;
    // A hundred entries go beyond the cap, yet the log is to name it once and not a hundred times.
    flood(kAvailableIntercomCap + 100, "first");
    auto* list = entity<ApplicationState>()->availableIntercoms();
    EXPECT_EQ(list->getSourceList().size(), kAvailableIntercomCap);
    EXPECT_EQ(log.lines().filter("beyond the list's cap").size(), 1);
    // The list is full, but entry 0 is already in it, so it takes the new name without needing
    // room.
    flood(1, "renamed");
    EXPECT_EQ(list->getSourceList().size(), kAvailableIntercomCap);
    EXPECT_TRUE(context_.find<IntercomDevice>([](IntercomDevice* d) { return d->deviceName() == "renamed"; }));
    // Closing the window empties the list, so after opening it again the same addresses count as
    // new: three entries give three rows.
    appActions_.showAvailableIntercomWindow(false);
    appActions_.showAvailableIntercomWindow(true);
    flood(3, "again");
    EXPECT_EQ(list->getSourceList().size(), 3);
}

// Names compare by code unit, so "B" comes before "a"; the two devices named "B" are then ordered
// by address. The entries arrive in the opposite order, so an unsorted list would fail.
TEST_F(CatalogueTest, DiscoveredIntercomsSortByNameThenAddressAndGoWhenTheWindowCloses) {
    appActions_.showAvailableIntercomWindow(true);
    answer<Client::IntercomListResponseAction>(R"({"messageType": 12, "detectedDevices": [
        {"ipAddress": "10.0.0.9", "name": "a"}, {"ipAddress": "10.0.0.8", "name": "B"},
        {"ipAddress": "10.0.0.7", "name": "B"}]})");
    auto* list = entity<ApplicationState>()->availableIntercoms();
    // The visible rows are read only after the pending update has been run.
    list->flushUpdate();
    QStringList order;
    for (int row = 0; row < list->count(); ++row) order << list->visibleAt(row)->connectionString();
    EXPECT_EQ(order, (QStringList{"10.0.0.7", "10.0.0.8", "10.0.0.9"}));
    appActions_.showAvailableIntercomWindow(false);
    EXPECT_EQ(list->getSourceList().size(), 0);
    EXPECT_EQ(count<IntercomDevice>(), 1); // the active intercom's own entity stays
    EXPECT_FALSE(entity<VisualStateModel>()->isAvailableIntercomWindowVisible());
}

// The connect time-out is for a connection still being made (connected,
// its catalogue not in yet): once made, a late answer ends nothing, the
// read that failed being answered as its own failure.
TEST_F(CatalogueTest, AFrameTimeOutOpensItsDialogOnlyWhileTheConnectionIsBeingMade) {
    // The same answer is sent three times: before the connection is made, while its catalogue is
    // awaited, and after the dialog took the connecting window's place. Only the second may open
    // the dialog.
    LogCapture log;
    auto* vs = entity<VisualStateModel>();
    setState(IntercomConnectionState::CONNECTING);
    // The connecting window is up already here, so the closed dialog below is due to the state and
    // not to a missing window.
    vs->setIsIntercomConnectingWindowVisible(true);
    answer<Client::MessageResponseAction>(R"({"messageType": 14, "status": 5, "errorMessage": "late"})");
    EXPECT_FALSE(vs->isTimeoutWindowVisible());
    setState(IntercomConnectionState::CONNECTED);
    answer<Client::MessageResponseAction>(R"({"messageType": 14, "status": 5, "errorMessage": "late"})");
    EXPECT_TRUE(vs->isTimeoutWindowVisible());
    // With the connecting window gone, the next time-out no longer counts as a failed connect.
    EXPECT_FALSE(vs->isIntercomConnectingWindowVisible());
    // The dialog is closed by hand, so that the check below shows whether the third answer opens
    // it again.
    appActions_.showTimeoutDialog(false);
    answer<Client::MessageResponseAction>(R"({"messageType": 14, "status": 5, "errorMessage": "late"})");
    EXPECT_FALSE(vs->isTimeoutWindowVisible());
    EXPECT_EQ(entity<ApplicationModel>()->intercomConnectionStatus(), IntercomConnectionState::CONNECTED);
    EXPECT_TRUE(log.contains("the session goes on"));
    // An ordinary answer still takes effect, which shows that the late time-out did not end the
    // session.
    answer<Client::EndpointInformationResponseAction>(
        R"({"messageType": 37, "applicationVersion": "2.4.1", "quenbyAPIVersion": "7"})");
    EXPECT_EQ(entity<ApplicationModel>()->vizedoVersionString(), "2.4.1");
}

// Both kinds of name answer come before any matrix list here. They are logged and dropped, and
// must not create matrix 0 themselves.
TEST_F(CatalogueTest, NameAnswersNeedTheIntercomsOwnMatrix) {
    LogCapture log;
    setState(IntercomConnectionState::CONNECTED);
    answer<Client::IntercomNameResponseAction>(R"({"messageType": 72, "alphas": {"alpha4": "X"}})");
    answer<Client::IntercomNameChangeResponseAction>(R"({"messageType": 74, "alphas": {"alpha8": "Y"}})");
    EXPECT_TRUE(log.contains("without the intercom's matrix 0 resource"));
    EXPECT_EQ(count<MatrixResource>(), 0);

    connect();
    // The answer carries one form, so that form alone changes and is marked as pending; the
    // four-letter name keeps its text and stays unmarked.
    answer<Client::IntercomNameChangeResponseAction>(R"({"messageType": 74, "alphas": {"alpha8": "NEWNAME"}})");
    EXPECT_EQ(matrix(0)->alpha_8(), "NEWNAME");
    EXPECT_TRUE(matrix(0)->alpha_8_changed());
    EXPECT_EQ(matrix(0)->alpha_4(), "MAIN");
    EXPECT_FALSE(matrix(0)->alpha_4_changed());
}

// Matrix 2 is known and renamed in place, and matrix 3 is new. With matrix 0 from connect() that
// makes three, both as entities and in the application's list, so nothing is listed twice.
TEST_F(CatalogueTest, ASecondMatrixListRenamesTheMatricesItKnows) {
    connect();
    answer<Client::MatrixListResponseAction>(R"({"messageType": 39, "matrix": [
        {"matrixIndex": 2, "alphas": {"alpha4": "TWO2"}}, {"matrixIndex": 3}]})");
    EXPECT_EQ(count<MatrixResource>(), 3);
    EXPECT_EQ(entity<ApplicationState>()->matrixResources()->getSourceList().size(), 3);
    EXPECT_EQ(matrix(2)->alpha_4(), "TWO2");
}

// Eleven records mix what can be built with what must be passed over: an unknown matrix 7, an
// unknown type 15, a negative index, and an input name whose port does not exist. One bad record
// must not stop those after it, so the assignment group comes near the end.
TEST_F(CatalogueTest, TheCatalogueBuildsEachKindAndSkipsWhatItCannotPlace) {
    connect();
    LogCapture log;
    catalogue(R"({"resourceIndex": 0, "matrixIndex": 0, "resourceType": 0, "alphas": {"alpha4": "P1"},
                  "scrollLocal": {"isEnabled": true, "isSet": true}, "textColor": "#fff"},
                 {"resourceIndex": 4, "matrixIndex": 0, "resourceType": 0, "alphas": {"alpha4": "P5"}},
                 {"resourceIndex": 4, "matrixIndex": 0, "resourceType": 1, "alphas": {"alpha4": "PL5"}},
                 {"resourceIndex": 1, "matrixIndex": 2, "resourceType": 1, "alphas": {"alpha4": "FAR"}},
                 {"resourceIndex": 2, "matrixIndex": 7, "resourceType": 0, "alphas": {"alpha4": "LOST"}},
                 {"resourceIndex": 3, "matrixIndex": 0, "resourceType": 15},
                 {"resourceIndex": -1, "matrixIndex": 0, "resourceType": 2},
                 {"resourceIndex": 4, "matrixIndex": 0, "resourceType": 10, "alphas": {"alpha4": "IN5"}},
                 {"resourceIndex": 6, "matrixIndex": 0, "resourceType": 10, "alphas": {"alpha4": "IN7"}},
                 {"resourceIndex": 0, "matrixIndex": 3, "resourceType": 13, "alphas": {"alpha4": "AG1"}},
                 {"resourceIndex": 0, "matrixIndex": 0, "resourceType": 12})");
    const KeyAssignmentResource* first = resource(0, 0, 0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->alpha_4(), "P1");
    EXPECT_TRUE(first->isScrollLocalSet());
    EXPECT_EQ(first->textColor(), "#fff");
    // A party line of another matrix is built as well, as matrix 2 is known.
    ASSERT_NE(resource(1, 1, 2), nullptr);
    // Three ports and party lines of the catalogue plus the assignment group's name row.
    EXPECT_EQ(count<KeyAssignmentResource>(), 5);
    EXPECT_EQ(entity<ApplicationState>()->intercomManagerItemViewModels()->getSourceList().size(), 4);
    // Matrix 2's party line has no names table row; the group has one.
    EXPECT_EQ(entity<ApplicationState>()->nameModels()->getSourceList().size(), 4);
    EXPECT_TRUE(log.contains("unknown matrix"));
    EXPECT_TRUE(log.contains("unknown type"));
    EXPECT_TRUE(log.contains("negative index"));
    // Index -1 plus one would give number 0, so a resource with that number would be the skipped
    // record.
    EXPECT_EQ(context_.find<KeyAssignmentResource>([](auto* r) { return r->keyAssignmentIndex() == 0; }), nullptr);

    // The input name belongs to the port of its number, not to the party line attached after it.
    const auto* port5 = context_.find<IntercomManagerItemViewModel>(
        [this](auto* row) { return row->keyAssignmentResource() == resource(4, 0, 0); });
    ASSERT_NE(port5->inputAlphaResource(), nullptr);
    EXPECT_EQ(port5->inputAlphaResource()->alpha_4(), "IN5");
    // Two input names were sent, for ports 5 and 7. There is no port 7, so one entity comes of
    // them.
    EXPECT_EQ(count<InputAlphaResource>(), 1);

    const auto* group = context_.find<AssignmentGroupResource>([](auto*) { return true; });
    ASSERT_NE(group, nullptr);
    // The record names matrix 3, which is not known, yet the group stands on matrix 0. It has no
    // text colour in its record and gets a default one.
    EXPECT_EQ(group->matrixResource()->matrixIndex(), 0);
    EXPECT_EQ(group->textColor(), "#bec8d3");

    // The catalogue completes the connect, so the connecting window gives way to the success
    // window.
    EXPECT_FALSE(entity<VisualStateModel>()->isIntercomConnectingWindowVisible());
    EXPECT_TRUE(entity<VisualStateModel>()->isIntercomConnectSuccessWindowVisible());
    // Lowered by hand, to show that the duplicate list raises it again even though its port is
    // ignored and the count stays at 5.
    entity<VisualStateModel>()->setIsIntercomConnectSuccessWindowVisible(false);
    catalogue(R"({"resourceIndex": 9, "matrixIndex": 0, "resourceType": 0})");
    EXPECT_TRUE(log.contains("Ignoring duplicate Key Assignment Resource List response"));
    EXPECT_EQ(count<KeyAssignmentResource>(), 5);
    EXPECT_TRUE(entity<VisualStateModel>()->isIntercomConnectSuccessWindowVisible());
}

// Texts no frame holds (a faulty gateway's) are kept cut, in the catalogue
// and in its updates, so that no view hands the QML engine kilobytes a row.
TEST_F(CatalogueTest, RecordTextsLongerThanAnyFramesAreKeptCut) {
    connect();
    // Has to stay longer than kMaxKeptRecordCharacters, or nothing would be cut and the test would
    // prove nothing.
    const std::string huge(9000, 'd');
    // The kept text is the limit's worth of characters plus an ellipsis, so it is one character
    // longer than the limit itself.
    const QString cut = QString(kMaxKeptRecordCharacters, u'd') + QChar(0x2026);
    catalogue(R"({"resourceIndex": 0, "matrixIndex": 0, "resourceType": 0, "alphas": {"alpha4": ")" + huge +
              R"("}, "description": ")" + huge + R"(", "textColor": ")" + huge + R"("},
                 {"resourceIndex": 0, "matrixIndex": 0, "resourceType": 10, "alphas": {"alpha8": ")" +
              huge + R"("}})");
    const KeyAssignmentResource* port = resource(0, 0, 0);
    ASSERT_NE(port, nullptr);
    EXPECT_EQ(port->alpha_4(), cut);
    EXPECT_EQ(port->description(), cut);
    EXPECT_EQ(port->textColor(), cut);
    // Input names are a separate entity with their own texts, so their cut is checked separately.
    const auto* input = context_.find<InputAlphaResource>([](auto*) { return true; });
    ASSERT_NE(input, nullptr);
    EXPECT_EQ(input->alpha_8(), cut);
    // The update carries a name form and a description that the catalogue left out, so the cut
    // texts found below can only have come through the update.
    answer<Client::ResourceUpdateAction>(R"({"messageType": 4, "resourceUpdate": {"resourceIndex": 0, "matrixIndex": 0,
        "resourceType": 0, "alphas": {"alpha6": ")" +
                                         huge + R"("}, "descriptionEx": ")" + huge + R"("}})");
    EXPECT_EQ(port->alpha_6(), cut);
    EXPECT_EQ(port->descriptionEx(), cut);
}

// The two names differ in case alone. By code unit "B" comes before "b", so the editor has to ask
// for port index 1, where plain index order would give 0.
TEST_F(CatalogueTest, OpenPortEditorsAskForTheFirstPortInAlphaOrderWhenSortingByAlpha) {
    linkToGateway();
    // The editor and the sort setting are in place before the catalogue comes, since its arrival
    // is what makes open editors ask for a port.
    const auto editor = context_.createAndAttach<PortEditorViewModel>();
    editor->setWidgetId(12);
    entity<ApplicationSettings>()->setIsSortedByAlpha(true);
    connect();
    catalogue(R"({"resourceIndex": 0, "matrixIndex": 0, "resourceType": 0, "alphas": {"alpha4": "b"}},
                 {"resourceIndex": 1, "matrixIndex": 0, "resourceType": 0, "alphas": {"alpha4": "B"}})");
    // The request reaches the peer asynchronously, so its texts are searched again until one
    // matches or the wait runs out. The widget id 12 comes back as the request id, which ties the
    // request to this editor.
    EXPECT_TRUE(QTest::qWaitFor([this] {
        for (const std::string& text : peer_.Texts()) {
            const Json::Value value = ParseJson(text);
            if (value.isMember("portIndex") && value["portIndex"].asInt() == 1 && value["requestId"].asInt() == 12)
                return true;
        }
        return false;
    }));
}

// Goes through updates of a known resource, updates that cannot be placed, and updates that create
// something new.
TEST_F(CatalogueTest, ResourceUpdatesFollowTheRecordsAddressAndRaiseNoPendingFlag) {
    connect();
    catalogue(R"({"resourceIndex": 0, "matrixIndex": 0, "resourceType": 0,
                  "alphas": {"alpha4": "P1", "alpha6": "PORT1", "alpha8": "PORT-1"}})");
    LogCapture log;
    const auto update = [this](const std::string& record) {
        answer<Client::ResourceUpdateAction>(R"({"messageType": 4, "resourceUpdate": )" + record + "}");
    };
    // One form is sent and the others are left out. The new text is taken over, the four-letter
    // name stays, and neither the resource nor the summary of changed forms is marked, as this is
    // no pending edit.
    update(R"({"resourceIndex": 0, "matrixIndex": 0, "resourceType": 0, "alphas": {"alpha6": "NEW6"}})");
    const KeyAssignmentResource* port = resource(0, 0, 0);
    EXPECT_EQ(port->alpha_6(), "NEW6");
    EXPECT_EQ(port->alpha_4(), "P1");
    EXPECT_FALSE(port->alpha_6_changed());
    EXPECT_FALSE(entity<AlphaChangeViewModel>()->alpha_6_changed());

    // The three updates below fail on one point each: matrix 9 is unknown, type 15 is unknown and
    // the index is negative. None may add a resource or a row.
    const int before = count<KeyAssignmentResource>();
    update(R"({"resourceIndex": 5, "matrixIndex": 9, "resourceType": 1, "alphas": {"alpha4": "X"}})");
    update(R"({"resourceIndex": 5, "matrixIndex": 0, "resourceType": 15, "alphas": {"alpha4": "X"}})");
    update(R"({"resourceIndex": -1, "matrixIndex": 0, "resourceType": 1, "alphas": {"alpha4": "X"}})");
    EXPECT_EQ(count<KeyAssignmentResource>(), before);
    EXPECT_EQ(count<IntercomManagerItemViewModel>(), 1);
    EXPECT_TRUE(log.contains("Warning: Received Resource Update from unknown matrix: ignoring!"));

    // Matrix 2 is known, so an update for a party line not seen before creates it together with
    // its row.
    update(R"({"resourceIndex": 2, "matrixIndex": 2, "resourceType": 1, "alphas": {"alpha4": "PL3"}})");
    ASSERT_NE(resource(2, 1, 2), nullptr);
    EXPECT_EQ(count<IntercomManagerItemViewModel>(), 2);

    // A group on another matrix keeps it and gets no names table row.
    const int names = entity<ApplicationState>()->nameModels()->getSourceList().size();
    update(R"({"resourceIndex": 1, "matrixIndex": 2, "resourceType": 13, "alphas": {"alpha4": "AG2"}})");
    const auto* group = context_.find<AssignmentGroupResource>([](auto* g) { return g->keyAssignmentIndex() == 2; });
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->matrixResource()->matrixIndex(), 2);
    EXPECT_EQ(entity<ApplicationState>()->nameModels()->getSourceList().size(), names);
    // The group is in the application's list of groups all the same.
    EXPECT_EQ(entity<ApplicationState>()->agrpResources()->getSourceList().size(), 1);

    // An input name update creates the name of its port.
    update(R"({"resourceIndex": 0, "matrixIndex": 0, "resourceType": 10, "alphas": {"alpha4": "IN1"}})");
    // Looked up by the port's own pointer, so the name is sure to have reached the row of port 1.
    const auto* row =
        context_.find<IntercomManagerItemViewModel>([port](auto* r) { return r->keyAssignmentResource() == port; });
    ASSERT_NE(row->inputAlphaResource(), nullptr);
    EXPECT_EQ(row->inputAlphaResource()->alpha_4(), "IN1");
}

// The answers to edits apply their records with the pending marks on: each
// value the record carries is marked, on the entity, its names row and the
// summary of changed forms; values it leaves out keep their marks.
TEST_F(CatalogueTest, PendingResourceChangesMarkExactlyTheValuesTheyCarry) {
    connect();
    catalogue(R"({"resourceIndex": 0, "matrixIndex": 0, "resourceType": 0, "alphas": {"alpha4": "P1"}},
                 {"resourceIndex": 0, "matrixIndex": 0, "resourceType": 10, "alphas": {"alpha4": "IN1"}},
                 {"resourceIndex": 0, "matrixIndex": 0, "resourceType": 13, "alphas": {"alpha4": "AG1"}})");
    // Calls the handler directly, with the second argument true to turn the pending marks on.
    const auto change = [this](const std::string& record) {
        responses_->get<ApiCatalogueActionHandler>().HandleResourceChange(
            QuenbyMessages::Data::Resource(ParseJson(record)), true);
    };
    const auto* summary = entity<AlphaChangeViewModel>();

    // Carries one name form, one trunked form, the description and the latch setting. Everything
    // else is left out on purpose, to see that it stays unmarked.
    change(R"({"resourceIndex": 0, "matrixIndex": 0, "resourceType": 0, "alphas": {"alpha6": "PORT1"},
               "trunkedAlphas": {"alpha8": "TRUNK1"}, "description": "desk", "latch": {"isSet": true, "isEnabled": true}})");
    const KeyAssignmentResource* port = resource(0, 0, 0);
    EXPECT_EQ(port->alpha_6(), "PORT1");
    EXPECT_TRUE(port->alpha_6_changed());
    // The four-letter name was set by the catalogue but is not in this record, so it has no mark.
    EXPECT_FALSE(port->alpha_4_changed());
    EXPECT_TRUE(port->trunkedAlpha_8_changed());
    EXPECT_TRUE(port->description_changed());
    EXPECT_FALSE(port->descriptionEx_changed());
    EXPECT_TRUE(port->isLatchSet());
    EXPECT_TRUE(port->isLatchSet_changed());
    EXPECT_FALSE(port->isScrollLocalSet_changed());
    // The summary follows form by form: the two forms carried are raised and the four-letter one
    // is not.
    EXPECT_TRUE(summary->alpha_6_changed());
    EXPECT_TRUE(summary->trunkedAlpha_8_changed());
    EXPECT_FALSE(summary->alpha_4_changed());

    // Input names have flags of their own in the summary, so this edit raises the input's form and
    // leaves the resource form of the same length down.
    change(R"({"resourceIndex": 0, "matrixIndex": 0, "resourceType": 10, "alphas": {"alpha8U": "IN-1"}})");
    const auto* input = context_.find<InputAlphaResource>([](auto* i) { return i->keyAssignmentIndex() == 1; });
    EXPECT_EQ(input->alpha_8U(), "IN-1");
    EXPECT_TRUE(input->alpha_8U_changed());
    EXPECT_FALSE(input->alpha_4_changed());
    EXPECT_TRUE(summary->inputAlpha_8U_changed());
    EXPECT_FALSE(summary->alpha_8U_changed());

    // A group marks itself and the resource its names row shows, and its row
    // is signalled as changed; the same record without marks touches no flag.
    const auto* group = context_.find<AssignmentGroupResource>([](auto* g) { return g->keyAssignmentIndex() == 1; });
    // Other names rows may lack either pointer, so both are tested before the role is read. Role
    // 13 is the type the group's record was sent with.
    const auto* nameRow = context_.find<NameModel>([](NameModel* n) {
        return n->intercomManagerItemViewModel() && n->intercomManagerItemViewModel()->keyAssignmentResource() &&
               n->intercomManagerItemViewModel()->keyAssignmentResource()->role() == 13;
    });
    ASSERT_NE(nameRow, nullptr);
    const KeyAssignmentResource* groupRow = nameRow->intercomManagerItemViewModel()->keyAssignmentResource();
    // The list's views re-place the changed group's row alone.
    auto* groups = entity<ApplicationState>()->agrpResources();
    // Runs the update left over from the catalogue before the spies are attached, so that they
    // count only what the records below cause.
    groups->flushUpdate();
    // Has to be still empty at the end of the test: a changed group signals its row and never asks
    // for a resort of the whole list.
    QSignalSpy resorts(groups, &AssignmentGroupResourceProxyListModel::resort);
    QSignalSpy rowChanges(groups, &QAbstractItemModel::dataChanged);
    // The same entry point with the marks off: the description changes and its flag stays down.
    responses_->get<ApiCatalogueActionHandler>().HandleResourceChange(
        QuenbyMessages::Data::Resource(
            ParseJson(R"({"resourceIndex": 0, "matrixIndex": 0, "resourceType": 13, "description": "quiet"})")),
        false);
    EXPECT_EQ(group->description(), "quiet");
    EXPECT_FALSE(group->description_changed());
    groups->flushUpdate();
    EXPECT_EQ(rowChanges.size(), 1);
    // The description is not in this record, so its flag stays down while the name and the scroll
    // setting are marked.
    change(R"({"resourceIndex": 0, "matrixIndex": 0, "resourceType": 13, "alphas": {"alpha8": "GROUP-1"},
               "scrollLocal": {"isSet": true, "isEnabled": false}, "nullified": true})");
    EXPECT_EQ(group->alpha_8(), "GROUP-1");
    EXPECT_TRUE(group->alpha_8_changed());
    EXPECT_TRUE(group->isScrollLocalSet_changed());
    EXPECT_FALSE(group->description_changed());
    // The names row shows a resource entity separate from the group, so the text and the flags
    // have to be written to both.
    EXPECT_EQ(groupRow->alpha_8(), "GROUP-1");
    EXPECT_TRUE(groupRow->alpha_8_changed());
    EXPECT_TRUE(groupRow->isScrollLocalSet_changed());
    EXPECT_TRUE(summary->alpha_8_changed());
    groups->flushUpdate();
    // The spy keeps counting: one signal for the unmarked record and one for this one.
    EXPECT_EQ(rowChanges.size(), 2);

    // A group the edit created signals no row change (the list's update
    // places it); a new resource of another type comes marked.
    change(
        R"({"resourceIndex": 4, "matrixIndex": 0, "resourceType": 13, "alphas": {"alpha4": "AG5"}, "nullified": true})");
    // Still two signals, although the application now lists two groups.
    groups->flushUpdate();
    EXPECT_EQ(rowChanges.size(), 2);
    EXPECT_EQ(entity<ApplicationState>()->agrpResources()->getSourceList().size(), 2);
    EXPECT_EQ(resorts.size(), 0);
    change(R"({"resourceIndex": 3, "matrixIndex": 0, "resourceType": 1, "alphas": {"alpha4": "PL4"}})");
    ASSERT_NE(resource(3, 1, 0), nullptr);
    EXPECT_TRUE(resource(3, 1, 0)->alpha_4_changed());
}

TEST_F(CatalogueTest, IndexChecksUseTheIntercomsCountsAndTheNullAssignmentIsSpecialOne) {
    connect(); // 8 ports, 4 party lines
    // Sets only the type and the zero-based index, with no matrix, as these are what the check is
    // tried on here.
    const auto valid = [this](int type, int index) {
        QuenbyMessages::Data::Resource record;
        record.SetResourceType(type);
        record.SetResourceIndex(index);
        return responses_->get<ApiCatalogueActionHandler>().IsResourceIndexValid(record);
    };
    // With 8 ports the last valid index is 7, and 8 is the first one out of range.
    EXPECT_TRUE(valid(0, 7));
    EXPECT_TRUE(valid(10, 0));
    EXPECT_FALSE(valid(0, 8));
    EXPECT_FALSE(valid(1, -1));
    EXPECT_TRUE(valid(1, 3));
    // Type 6 is refused even at index 0, and so is the unknown type 15.
    EXPECT_FALSE(valid(6, 0));
    EXPECT_FALSE(valid(15, 0));

    // Before the catalogue there is nothing to find, and the result is null.
    EXPECT_EQ(responses_->get<ApiCatalogueActionHandler>().GetNullAssignmentResource(), nullptr);
    // The first two records are near misses: special resource 2 has the right type and port 1 the
    // right number. The one wanted comes last, so a look-up that tested only one of the two would
    // stop too early.
    catalogue(R"({"resourceIndex": 1, "matrixIndex": 0, "resourceType": 6},
                 {"resourceIndex": 0, "matrixIndex": 0, "resourceType": 0},
                 {"resourceIndex": 0, "matrixIndex": 0, "resourceType": 6})");
    const QSharedPointer<KeyAssignmentResource> null =
        responses_->get<ApiCatalogueActionHandler>().GetNullAssignmentResource();
    ASSERT_NE(null, nullptr);
    EXPECT_EQ(null->role(), ResourceType::SPCL);
    EXPECT_EQ(null->keyAssignmentIndex(), 1);
}

// The Unicode form is chosen beforehand, so the answer has something to take back: the length
// falls to the plain eight-character form.
TEST_F(CatalogueTest, AConnectAnswerKeepsUnicodeNamesOnlyForAnIntercomThatHasThem) {
    entity<ApplicationModel>()->setApplicationAlphaLength(AlphaFormat::ALPHA_8U);
    answer<Client::IntercomConnectResponseAction>(
        R"({"messageType": 29, "status": 4, "data": {"isUnicodeSupported": false, "usesSecondaryDescriptions": false,
            "resourceCounts": {"tramsel5032Count": 3}}})");
    EXPECT_EQ(entity<ApplicationModel>()->applicationAlphaLength(), AlphaFormat::ALPHA_8);
    EXPECT_FALSE(entity<ApplicationModel>()->showSecondaryDescriptions());
    // A count in the answer is taken over, and one that is left out reads as 0.
    EXPECT_EQ(entity<IntercomDevice>()->tramsel5032Count(), 3);
    EXPECT_EQ(entity<IntercomDevice>()->partyLineCount(), 0);
}

TEST_F(CatalogueTest, MatrixResourceUpdatesClearTheFlagsOfTheAlphasTheyCarry) {
    connect();
    // Both flags are raised by hand. The update carries one form, so only that form's flag falls
    // and the other edit stays pending.
    matrix(2)->setAlpha_4_changed(true);
    matrix(2)->setAlpha_8_changed(true);
    answer<Client::MatrixResourceUpdateAction>(
        R"({"messageType": 45, "matrix": {"matrixIndex": 2, "alphas": {"alpha8": "EIGHT"}}})");
    EXPECT_EQ(matrix(2)->alpha_8(), "EIGHT");
    EXPECT_FALSE(matrix(2)->alpha_8_changed());
    EXPECT_TRUE(matrix(2)->alpha_4_changed());
    // An update for an unknown matrix creates it: 0, 2 and 5 make three. With nothing said of a
    // trunk master, none is defined.
    answer<Client::MatrixResourceUpdateAction>(R"({"messageType": 45, "matrix": {"matrixIndex": 5}})");
    ASSERT_NE(matrix(5), nullptr);
    EXPECT_FALSE(matrix(5)->isTrunkMasterDefined());
    EXPECT_EQ(entity<ApplicationState>()->matrixResources()->getSourceList().size(), 3);
}

// Two of the longer forms read "ABCD" like the old short name, so they follow the edit to "WXYZ".
// The eight-character form has a text of its own, "ABCDEFGH", and is left out of the request,
// which leaves it unchanged.
TEST_F(CatalogueTest, AnIntercomNameChangeCarriesTheLongerFormsThatReadAsTheOldName) {
    linkToGateway();
    connect(R"([{"matrixIndex": 0, "alphas": {"alpha4": "ABCD", "alpha6": "ABCD", "alpha8": "ABCDEFGH",
                 "alpha8U": "ABCD"}}])");
    appActions_.intercomNameAlpha4Changed(QStringLiteral("WXYZ"));
    const Json::Value change = request(73);
    EXPECT_EQ(change["alphas"]["alpha4"].asString(), "WXYZ");
    EXPECT_EQ(change["alphas"]["alpha6"].asString(), "WXYZ");
    EXPECT_EQ(change["alphas"]["alpha8U"].asString(), "WXYZ");
    EXPECT_FALSE(change["alphas"].isMember("alpha8"));
    EXPECT_EQ(matrix(0)->alpha_4(), "ABCD"); // the gateway's answer renames it
}

TEST_F(CatalogueTest, FirmwareRowsBelongToTheIntercomsPortsOneEach) {
    connect();
    catalogue(R"({"resourceIndex": 3, "matrixIndex": 0, "resourceType": 1},
                 {"resourceIndex": 0, "matrixIndex": 0, "resourceType": 0},
                 {"resourceIndex": 3, "matrixIndex": 0, "resourceType": 0},
                 {"resourceIndex": 5, "matrixIndex": 0, "resourceType": 1})");
    LogCapture log;
    // Four entries give two rows: index 5 matches only a party line, and index 7 has an empty list
    // of keypanels.
    const std::string response = R"({"messageType": 98, "ports": [
        {"portIndex": 0, "keyPanelInfo": [{"detectedKeypanelType": 3, "detectedKeypanelTypeText": "KP32"}],
         "online": true, "firmwareVersion": "1.2"},
        {"portIndex": 3, "keyPanelInfo": [{"detectedKeypanelType": 4}]},
        {"portIndex": 5, "keyPanelInfo": [{"detectedKeypanelType": 4}]},
        {"portIndex": 7, "keyPanelInfo": []}]})";
    answer<Client::KeyPanelFirmwareResponseAction>(response);
    auto* rows = entity<ApplicationState>()->keyPanelFirmwares();
    ASSERT_EQ(rows->getSourceList().size(), 2);
    const auto* first = static_cast<const KeyPanelFirmware*>(rows->getSourceList()[0].data());
    const auto* fourth = static_cast<const KeyPanelFirmware*>(rows->getSourceList()[1].data());
    EXPECT_EQ(first->portIndex(), 1);
    EXPECT_EQ(first->keyAssignmentResource(), resource(0, 0, 0));
    EXPECT_EQ(first->keyPanelTypeAsString(), "KP32");
    EXPECT_TRUE(first->onlineStatus());
    EXPECT_EQ(first->firmwareVersion(), "1.2");
    // Port 4 takes its own resource, not the party line of the same number attached before it.
    EXPECT_EQ(fourth->keyAssignmentResource(), resource(3, 0, 0));
    // The entry has a type number but no type text, and no text is made up from the number.
    EXPECT_TRUE(fourth->keyPanelTypeAsString().isEmpty());
    EXPECT_TRUE(log.contains("a port the intercom does not have"));
    EXPECT_TRUE(log.contains("without a keypanel"));

    // The same answer again has to find the rows it made before; neither the entities nor the list
    // may grow.
    answer<Client::KeyPanelFirmwareResponseAction>(response);
    EXPECT_EQ(count<KeyPanelFirmware>(), 2);
    EXPECT_EQ(rows->getSourceList().size(), 2);

    // The update leaves out the type text and the firmware version, so these keep their values,
    // while the type number and the online state are replaced.
    answer<Client::KeyPanelFirmwareUpdateAction>(
        R"({"messageType": 99, "port": {"portIndex": 0, "keyPanelInfo": [{"detectedKeypanelType": 5}], "online": false}})");
    EXPECT_EQ(first->keyPanelTypeAsString(), "KP32");
    EXPECT_FALSE(first->onlineStatus());
    EXPECT_EQ(first->firmwareVersion(), "1.2");
    EXPECT_EQ(static_cast<int>(first->keyPanelType()), 5);

    // A port no list has named yet gets its row now and joins the list with the next one.
    catalogue(R"({"resourceIndex": 6, "matrixIndex": 0, "resourceType": 0})"); // the catalogue is built once
    answer<Client::ResourceUpdateAction>(
        R"({"messageType": 4, "resourceUpdate": {"resourceIndex": 6, "matrixIndex": 0, "resourceType": 0}})");
    answer<Client::KeyPanelFirmwareUpdateAction>(
        R"({"messageType": 99, "port": {"portIndex": 6, "keyPanelInfo": [], "firmwareVersion": "2.0"}})");
    EXPECT_EQ(count<KeyPanelFirmware>(), 3);
    EXPECT_EQ(rows->getSourceList().size(), 2);
    // An empty object counts as a keypanel where an empty array did not. The row made by the
    // update is reused, so the list grows to 3 and the number of entities stays the same.
    answer<Client::KeyPanelFirmwareResponseAction>(
        R"({"messageType": 98, "ports": [{"portIndex": 6, "keyPanelInfo": [{}]}]})");
    EXPECT_EQ(count<KeyPanelFirmware>(), 3);
    EXPECT_EQ(rows->getSourceList().size(), 3);

    // Leaving the intercom removes the row entities themselves, not just their places in the list.
    userActions_.intercomDisconnect();
    EXPECT_EQ(count<KeyPanelFirmware>(), 0);
    EXPECT_EQ(rows->getSourceList().size(), 0);
}

// The intercom did not send the keypanels' firmware, or the port allocation
// table, in time: each window's flag says so while the rows it had stay,
// asking again lowers it, and so does leaving the intercom.
TEST_F(CatalogueTest, AFirmwareListOrAllocationTableThatTimedOutIsFlaggedUntilAskedAgain) {
    connect();
    catalogue(R"({"resourceIndex": 0, "matrixIndex": 0, "resourceType": 0})");
    auto* app = entity<ApplicationModel>();
    auto* rows = entity<ApplicationState>()->keyPanelFirmwares();
    answer<Client::KeyPanelFirmwareResponseAction>(
        R"({"messageType": 98, "ports": [{"portIndex": 0, "keyPanelInfo": [{"detectedKeypanelType": 3}]}]})");
    EXPECT_FALSE(app->firmwareReadFailed());
    // An answer with no ports field stands for the time-out. It raises the flag and leaves the one
    // row alone, whereas a list with ports in it is read as data.
    answer<Client::KeyPanelFirmwareResponseAction>(R"({"messageType": 98})");
    EXPECT_TRUE(app->firmwareReadFailed());
    EXPECT_EQ(rows->getSourceList().size(), 1);
    appActions_.requestKeypanelFirmware();
    EXPECT_FALSE(app->firmwareReadFailed());

    // The two flags are independent: a missing allocation table leaves the firmware flag as it
    // was.
    answer<Client::PortAllocationTableResponseAction>(R"({"messageType": 87, "frameMapping": null})");
    EXPECT_TRUE(app->portAllocationReadFailed());
    EXPECT_FALSE(app->firmwareReadFailed());
    appActions_.requestPortAllocationTable();
    EXPECT_FALSE(app->portAllocationReadFailed());

    // Both are raised once more, so that it is the disconnect which has to lower them.
    answer<Client::KeyPanelFirmwareResponseAction>(R"({"messageType": 98})");
    answer<Client::PortAllocationTableResponseAction>(R"({"messageType": 87, "frameMapping": null})");
    userActions_.intercomDisconnect();
    EXPECT_FALSE(app->firmwareReadFailed());
    EXPECT_FALSE(app->portAllocationReadFailed());
}

TEST(ResourceUtilities, OrderAlphasByCodeUnitAndConvertOnlyKnownTypes) {
    // Keeps the resources alive, as the list to be sorted holds plain pointers to them.
    QList<QSharedPointer<KeyAssignmentResource>> owned;
    QList<KeyAssignmentResource*> list;
    for (const char* alpha : {"b", "A", "PL9", "a", "PL10", "B", ""}) {
        owned.append(KeyAssignmentResource::create());
        owned.last()->setAlpha_4(QString::fromLatin1(alpha));
        list.append(owned.last().data());
    }
    SortKeyAssignmentResourcesByAlpha(list, AlphaFormat::ALPHA_4);
    QStringList sorted;
    for (const auto* r : list) sorted << r->alpha_4();
    // The empty name comes first and capitals come before small letters. "PL10" stands before
    // "PL9" because '1' is less than '9': digits are compared one by one, not as numbers.
    EXPECT_EQ(sorted, (QStringList{"", "A", "B", "PL10", "PL9", "a", "b"}));
    const QList<KeyAssignmentResource*> before = list;
    // A value that is none of the known forms leaves the order as it is.
    SortKeyAssignmentResourcesByAlpha(list, static_cast<AlphaFormat::Type>(4));
    EXPECT_EQ(list, before);

    // The highest type converts, while the values just outside either end, 15 and -1, throw.
    EXPECT_EQ(ToResourceType(14), ResourceType::IFB_SPECIAL_LIST);
    for (int value : {15, -1}) EXPECT_THROW(ToResourceType(value), std::runtime_error) << value;
}

TEST(ResourceUtilities, RefreshEntityRowNamesTheEntitysVisibleRow) {
    KeyAssignmentResourceProxyListModel model;
    QList<QSharedPointer<KeyAssignmentResource>> owned;
    for (int i = 0; i < 3; ++i) {
        owned.append(KeyAssignmentResource::create());
        model.add(owned.last());
    }
    // Rows have to be placed before the refresh can name one. The spy is attached afterwards, so
    // that it counts the refresh alone.
    model.flushUpdate();
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    // The third resource was added last and stands in row 2, so a refresh that always named the
    // first row would fail.
    RefreshEntityRow(model, owned[2].data());
    ASSERT_EQ(changed.size(), 1);
    EXPECT_EQ(changed[0][0].toModelIndex().row(), 2);
    EXPECT_EQ(changed[0][0].toModelIndex().column(), 0);
}

} // namespace
} // namespace tavro_desktopclient::testing
