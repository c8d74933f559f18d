// IFB answers, updates and change answers: the IFB models they fill, the
// pending flags and counts a change answer raises, and the editor that
// shows an IFB asked for with its number.

#include "api/party_line_messages.h"
#include "desktop/handlers/tests/handler_fixture.h"
#include "desktop/models/ifb_editor_view_model.h"
#include "desktop/models/ifb_model.h"
#include "desktop/models/intercom_manager_item_view_model.h"
#include "desktop/models/key_assignment_resource.h"
#include "desktop/models/matrix_resource.h"
#include "desktop/models/port.h"
#include "desktop/models/tally_states.h"

namespace tavro_desktopclient::testing {
namespace {

using Client = QuenbyApiClient;

// Feeds gateway answers as JSON text into the client and reads the result back from the entities
// in context_. SetUp connects, names matrix 0 and then lists the resources, so the ports and IFBs
// that later records point at are already there to be linked. Gateway indexes start at 0 while the
// lookups here start at 1, so "inputPort": 2 is checked against resource(0, 3). Plain responses
// and updates must leave the changed flags down; accepted change answers raise them and spread
// their counts over the IFB, the rows, the port and the application.
class IfbResponsesTest : public HandlerFixture {
protected:
    void SetUp() override {
        userActions_.intercomConnect(QStringLiteral("10.0.0.5"));
        answer<Client::IntercomConnectResponseAction>(
            R"({"messageType": 29, "status": 4, "data": {"portCount": 16, "resourceCounts": {"ifbCount": 4}}})");
        answer<Client::MatrixListResponseAction>(R"({"messageType": 39, "matrix": [{"matrixIndex": 0}]})");
        // Ports 1, 3 and 12, IFBs 1 and 2 and the empty assignment.
        answer<Client::KeyAssignmentResourceListResponseAction>(R"({"messageType": 2, "resource": [
            {"resourceIndex": 0, "matrixIndex": 0, "resourceType": 0},
            {"resourceIndex": 2, "matrixIndex": 0, "resourceType": 0},
            {"resourceIndex": 11, "matrixIndex": 0, "resourceType": 0},
            {"resourceIndex": 0, "matrixIndex": 0, "resourceType": 2},
            {"resourceIndex": 1, "matrixIndex": 0, "resourceType": 2},
            {"resourceIndex": 0, "matrixIndex": 0, "resourceType": 6}]})");
    }
    KeyAssignmentResource* resource(int type, int number) const {
        return context_.find<KeyAssignmentResource>(
            [=](KeyAssignmentResource* r) { return r->role() == type && r->keyAssignmentIndex() == number; });
    }
    IfbModel* ifb(int number) const {
        return context_.find<IfbModel>([number](IfbModel* m) { return m->resourceIndex() == number; });
    }
    IntercomManagerItemViewModel* rowOf(const KeyAssignmentResource* r) const {
        return context_.find<IntercomManagerItemViewModel>(
            [r](IntercomManagerItemViewModel* row) { return row->keyAssignmentResource() == r; });
    }
    // The response id decides whether the editor follows: 1 only fills models, 3 also moves the
    // editor to the record. The records are pasted between the brackets as they are, so several
    // need their own commas.
    void response(int responseId, const std::string& records) {
        answer<Client::IfbResponseAction>(R"({"messageType": 55, "responseId": )" + std::to_string(responseId) +
                                          R"(, "ifbs": [)" + records + "]}");
    }
    // Only the result and the record vary; the counts are the same on every call, refused ones
    // included. That lets the refused case show that the counts are ignored along with the record.
    void change(int result, const std::string& record) {
        answer<Client::IfbChangeResponseAction>(
            R"({"messageType": 68, "result": )" + std::to_string(result) +
            R"(, "pendingOutputPortChangeCount": 3, "pendingOutputPortGainChangeCount": 1, "ifb": )" + record +
            R"(, "changeStatistics": {"pendingChangeCount": 9, "resourceChanges": [
                {"resourceAddress": {"matrixIndex": 0, "resourceType": 1, "resourceIndex": 0}, "pendingChangeCount": 5},
                {"resourceAddress": {"matrixIndex": 0, "resourceType": 2, "resourceIndex": 0}, "pendingChangeCount": 4}]}})");
    }
    IFBEditorViewModel* editor() const { return entity<IFBEditorViewModel>(); }
};

TEST_F(IfbResponsesTest, AResponseFillsItsIfbsAndOnlyTheEditorsOwnRequestChangesTheEditor) {
    // Read before the first response, since the test later has to show that the editor still holds
    // this id.
    const QUuid placeholder = editor()->activeIfbId();
    // The second record holds nothing but its index and must still create IFB 2, hence the count
    // of two.
    response(1, R"({"index": 0, "inputPort": 0, "outputPort": 65535, "listenPort": 2, "dimLevel": 12,
                    "outputGain": 192, "remoteTally": {"isEnabled": true, "isSet": true}}, {"index": 1})");
    ASSERT_EQ(count<IfbModel>(), 2);
    const IfbModel* first = ifb(1);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->resourceDetail(), resource(2, 1));
    EXPECT_EQ(first->inputPort(), resource(0, 1));
    EXPECT_EQ(first->outputPort(), resource(6, 1)) << "no port is the empty assignment";
    EXPECT_EQ(first->listenPort(), resource(0, 3));
    EXPECT_TRUE(first->isListenSource_set());
    EXPECT_FALSE(first->isInputPort_changed() || first->isOutputPort_changed() || first->isListenPort_changed());
    EXPECT_EQ(first->dimLevel(), 12);
    EXPECT_EQ(first->outputGain(), 192);
    EXPECT_TRUE(context_.contains(first->remoteTallyId()));
    EXPECT_TRUE(first->remoteTally()->isRemoteTallyEnabled() && first->remoteTally()->isRemoteTallySet());
    EXPECT_EQ(editor()->activeIfbId(), placeholder);

    // The dim level lands on the IFB 2 made above: the count stays at two, so a known index is
    // filled again and not added a second time.
    response(3, R"({"index": 1, "dimLevel": 19})");
    EXPECT_EQ(count<IfbModel>(), 2);
    EXPECT_EQ(editor()->activeIfb(), ifb(2));
    EXPECT_EQ(ifb(2)->dimLevel(), 19);
}

TEST_F(IfbResponsesTest, UpdatesFollowKnownIfbsWithoutMarkingAndCreateNone) {
    // No IFB has been answered yet, so this update has nothing to follow and must not create one.
    // The response after it makes IFB 1, and then the same kind of update takes effect.
    answer<Client::IfbUpdateAction>(R"({"messageType": 63, "ifb": {"index": 0, "inputPort": 2}})");
    EXPECT_EQ(count<IfbModel>(), 0);
    response(1, R"({"index": 0})");
    answer<Client::IfbUpdateAction>(R"({"messageType": 63, "ifb": {"index": 0, "inputPort": 2, "listenPort": 11,
                                        "remoteTally": {"isEnabled": true, "isSet": false}}})");
    EXPECT_EQ(ifb(1)->inputPort(), resource(0, 3));
    EXPECT_EQ(ifb(1)->listenPort(), resource(0, 12));
    EXPECT_TRUE(ifb(1)->isListenSource_set());
    EXPECT_FALSE(ifb(1)->isInputPort_changed());
    EXPECT_TRUE(ifb(1)->remoteTally()->isRemoteTallyEnabled());
}

TEST_F(IfbResponsesTest, AChangeResponseMarksWhatItCarriesAndCountsThePendingChanges) {
    struct Case {
        const char* what;
        int result;
        const char* record;
        bool gainMarked;
        bool outputMarked;
        int outputRowCount;
    };
    // The refused case has to run first, because the loop never resets the application's count or
    // the IFB row's count, and this case expects both at 0. A gain sent alone raises the gain flag
    // and puts 3 on the output port's row; sent with its port it raises only the port flag, though
    // the gain still becomes 200.
    for (const Case& c : {
             Case{"refused", 0, R"({"index": 0, "outputGain": 200})", false, false, 0},
             Case{"a gain alone", 1, R"({"index": 0, "outputGain": 200})", true, false, 3},
             Case{"gain with its port", 1, R"({"index": 0, "outputPort": 11, "outputGain": 200})", false, true, 0},
         }) {
        // Drops the IFB of the case before, so that its raised flags cannot pass for this case's
        // result.
        context_.detachAll<IfbModel>();
        // The output port is already port 12 here, and the third case sends port 12 again. It is
        // marked all the same, so the flag follows what the record carries and not a difference in
        // value.
        response(1, R"({"index": 0, "outputPort": 11, "outputGain": 192})");
        const auto port = context_.createAndAttach<Port>();
        port->setPortDetail(context_.byId<KeyAssignmentResource>(resource(0, 12)->getId()));
        // The rows outlive the cases; without the reset the 3 from the gain case would still stand
        // when the next one expects 0.
        rowOf(resource(0, 12))->setChangeCount(0);
        change(c.result, c.record);
        const IfbModel* shown = ifb(1);
        EXPECT_EQ(shown->outputGain(), c.result == 1 ? 200 : 192) << c.what;
        EXPECT_EQ(shown->isOutputGain_changed(), c.gainMarked) << c.what;
        EXPECT_EQ(shown->isOutputPort_changed(), c.outputMarked) << c.what;
        EXPECT_EQ(rowOf(resource(0, 12))->changeCount(), c.outputRowCount) << c.what;
        EXPECT_EQ(port->pendingChangesCount(), c.outputRowCount) << c.what;
        EXPECT_EQ(shown->pendingChangesCount(), c.result == 1 ? 4 : 0) << c.what;
        EXPECT_EQ(shown->pendingOutputGainChangesCount(), c.result == 1 ? 1 : 0) << c.what;
        // The IFB's row adds the 3 pending output port changes to the 4 listed for IFB 1, giving
        // 7. The IFB model itself shows just the 4.
        EXPECT_EQ(rowOf(resource(2, 1))->changeCount(), c.result == 1 ? 3 + 4 : 0) << c.what;
        EXPECT_EQ(entity<ApplicationModel>()->pendingChangesCount(), c.result == 1 ? 9 : 0) << c.what;
        context_.detach(port->getId());
    }
    // Works on the IFB left by the last case, as the models are detached only at the start of a
    // pass.
    change(1, R"({"index": 0, "inputPort": 2, "dimLevel": 255, "remoteTally": {"isEnabled": true, "isSet": true}})");
    EXPECT_TRUE(ifb(1)->isInputPort_changed() && ifb(1)->isDimLevel_changed());
    EXPECT_TRUE(ifb(1)->remoteTally()->isRemoteTally_changed());
    EXPECT_EQ(ifb(1)->dimLevel(), 255);
}

TEST_F(IfbResponsesTest, NothingIsTakenWhileNoIntercomIsConnected) {
    // SetUp has connected already, so the state is turned back here. Response id 3 is the one the
    // editor would otherwise follow, and even that creates nothing.
    setState(IntercomConnectionState::DISCONNECTED);
    response(3, R"({"index": 0})");
    EXPECT_EQ(count<IfbModel>(), 0);
}

} // namespace
} // namespace tavro_desktopclient::testing
