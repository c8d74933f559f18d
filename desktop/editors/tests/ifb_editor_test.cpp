// The IFB editor through its action object: which IFB it follows at the
// gateway, the port slots, DIM and output gain it changes, and apply and
// clear.

#include "desktop/editors/tests/editor_fixture.h"
#include "desktop/models/application_settings.h"
#include "desktop/models/ifb_editor_view_model.h"
#include "desktop/models/ifb_model.h"
#include "desktop/models/intercom_device.h"

namespace tavro_desktopclient::testing {
namespace {

using Strings = std::vector<std::string>;

// Ports 1, 3 and 12, party line 1 and IFBs 1, 3 and 5 of the local matrix,
// the empty assignment, and port 3 of the remote matrix 2.
const char* const kIfbCatalogue = R"(
    {"resourceIndex": 0, "matrixIndex": 0, "resourceType": 0},
    {"resourceIndex": 2, "matrixIndex": 0, "resourceType": 0},
    {"resourceIndex": 11, "matrixIndex": 0, "resourceType": 0},
    {"resourceIndex": 2, "matrixIndex": 2, "resourceType": 0},
    {"resourceIndex": 0, "matrixIndex": 0, "resourceType": 1},
    {"resourceIndex": 0, "matrixIndex": 0, "resourceType": 2, "alphas": {"alpha4": "ZED"}},
    {"resourceIndex": 2, "matrixIndex": 0, "resourceType": 2, "alphas": {"alpha4": "ALF"}},
    {"resourceIndex": 4, "matrixIndex": 0, "resourceType": 2, "alphas": {"alpha4": "MID"}},
    {"resourceIndex": 0, "matrixIndex": 0, "resourceType": 6})";

// Drives the IFB editor through ifbActions_ and compares the requests it makes, as whole strings,
// with what sent() returns. Numbers given to the actions count from 1 and those in the requests
// from 0, so IFB 5 goes out as index 4. A call of sent() yields only what was requested since the
// previous call, so steps whose requests must be told apart need a call between them. answerIfb
// plays the gateway and thereby settles which IFB shown() returns.
class IfbEditorTest : public EditorFixture {
protected:
    void SetUp() override {
        connectWith(kIfbCatalogue);
        // The status matters to opening: with STANDBY in its place the editor opens but requests
        // nothing.
        entity<IntercomDevice>()->setIntercomStatus(IntercomStatusState::CONNECTED);
    }
    IfbModel* shown() const { return entity<IFBEditorViewModel>()->activeIfb(); }
    // The gateway's answer to the editor's request for the IFB of API index i.
    void answerIfb(const std::string& record) {
        // The responseId is the same 3 that the editor's own requests carry as requestId.
        answer<QuenbyApiClient::IfbResponseAction>(R"({"messageType": 55, "responseId": 3, "ifbs": [)" + record + "]}");
    }
};

TEST_F(IfbEditorTest, ViewingAnIfbDropsTheOneShownAndAsksForTheNewOneWithTheEditorsNumber) {
    ifbActions_.viewIFB(5, 3);
    EXPECT_EQ(sent(), (Strings{R"(17 {"index":4,"type":2})", R"(54 {"index":4,"requestId":3,"requestType":0})"}));
    // The answer is for index 2 although index 4 was asked for. The shown IFB follows the answer,
    // so the next view has to drop index 2 and not 4.
    answerIfb(R"({"index": 2})");
    EXPECT_EQ(shown()->resourceIndex(), 3);
    ifbActions_.viewIFB(5, 3);
    EXPECT_EQ(sent(), (Strings{R"(17 {"index":2,"type":2})", R"(54 {"index":4,"requestId":3,"requestType":0})"}));
    LogCapture log;
    // IFB 2 is not in the catalogue. The view ends with the warning before the drop is sent, so
    // the IFB already shown is not released.
    ifbActions_.viewIFB(2, 3);
    EXPECT_TRUE(log.contains("IFB 2 not found"));
    EXPECT_EQ(sent(), Strings{});
}

TEST_F(IfbEditorTest, OpeningChoosesAnIfbAndReopeningAsksAgainForTheOneTheCloseDropped) {
    // Sorted by alpha the order is ALF, MID, ZED, that is IFBs 3, 5 and 1. The expected index 2
    // therefore differs from that of IFB 1, which comes first in the catalogue.
    entity<ApplicationSettings>()->setIsSortedByAlpha(true);
    ifbActions_.iFBEditorOpen();
    EXPECT_TRUE(entity<IFBEditorViewModel>()->isEditorOpen());
    EXPECT_EQ(sent(), (Strings{R"(54 {"index":2,"requestId":3,"requestType":0})"})) << "ALF comes first";
    answerIfb(R"({"index": 2})");
    ifbActions_.iFBEditorClose();
    EXPECT_FALSE(entity<IFBEditorViewModel>()->isEditorOpen());
    EXPECT_EQ(sent(), (Strings{R"(17 {"index":2,"type":2})"}));
    ifbActions_.iFBEditorOpen();
    EXPECT_EQ(sent(), (Strings{R"(54 {"index":2,"requestId":3,"requestType":0})"}));

    entity<IntercomDevice>()->setIntercomStatus(IntercomStatusState::STANDBY);
    ifbActions_.iFBEditorClose();
    // Discards whatever the close requested, so that the last check sees the reopening alone.
    sent();
    ifbActions_.iFBEditorOpen();
    EXPECT_TRUE(entity<IFBEditorViewModel>()->isEditorOpen());
    EXPECT_EQ(sent(), Strings{}) << "nothing is asked of an intercom not connected";
}

TEST_F(IfbEditorTest, ASlotTakesALocalPortOrTheEmptyAssignmentAndNothingElse) {
    LogCapture log;
    // IFB 2 is not in the catalogue either, yet its slots can be changed: the number simply
    // becomes index 1. Port 3 is sent as 2, and the empty assignment as -1, the same value that
    // clearing sends.
    ifbActions_.setProgramInAssignment(2, idOf(0, 3));
    ifbActions_.setProgramInAssignment(2, idOf(6, 1));
    ifbActions_.clearPgmInAssignment(2);
    ifbActions_.setOutAssignment(2, idOf(0, 12));
    // This call and the next two are refused, for a party line, a port of matrix 2 and an unknown
    // id. Eight calls thus leave five requests, and the last one shows that port 1, sent as 0, is
    // distinct from the empty -1.
    ifbActions_.setOutAssignment(2, idOf(1, 1));
    ifbActions_.setListenSourceAssignment(2, idOf(0, 3, 2));
    ifbActions_.setListenSourceAssignment(2, QUuid::createUuid());
    ifbActions_.setListenSourceAssignment(2, idOf(0, 1));
    EXPECT_EQ(sent(), (Strings{R"(67 {"ifb":{"index":1,"inputPort":2}})", R"(67 {"ifb":{"index":1,"inputPort":-1}})",
                               R"(67 {"ifb":{"index":1,"inputPort":-1}})", R"(67 {"ifb":{"index":1,"outputPort":11}})",
                               R"(67 {"ifb":{"index":1,"listenPort":0}})"}));
    EXPECT_TRUE(log.contains("Cannot assign non point to point resource to IFB Out at index  2"));
    EXPECT_TRUE(log.contains("Cannot assign a port of another matrix to IFB 2"));
    EXPECT_TRUE(log.contains("Unable to find a resource with id of"));
}

TEST_F(IfbEditorTest, GainsAreSentOnlyWhenTheyDifferFromTheShownIfb) {
    // The answer alone makes IFB 1 the shown one; no view or open comes first. Its values 12 and
    // 192 are what the next two calls repeat, so those send nothing.
    answerIfb(R"({"index": 0, "dimLevel": 12, "outputGain": 192})");
    ifbActions_.setDimGain(1, 12);
    ifbActions_.setOuputGain(1, 192);
    ifbActions_.setDimGain(1, 19);
    ifbActions_.setOuputGain(1, 180);
    EXPECT_EQ(sent(),
              (Strings{R"(67 {"ifb":{"dimLevel":19,"index":0}})", R"(67 {"ifb":{"index":0,"outputGain":180}})"}));
}

TEST_F(IfbEditorTest, ApplySendsAPendingOutputGainAsAPortChangeBeforeTheIfbAndClearAllEmptiesEverySlot) {
    answerIfb(R"({"index": 2, "outputPort": 11})");
    ifbActions_.applyIFBChanges();
    EXPECT_EQ(sent(), (Strings{R"(27 {"resource":[{"matrixIndex":0,"resourceIndex":2,"resourceType":2}],"type":2})"}));
    // Set directly on the model, so no gain request mixes with those of the apply. With the flag
    // set, apply first names the output port from the answer, index 11, in a request of type 6,
    // then the IFB in one of type 2.
    shown()->setIsOutputGain_changed(true);
    ifbActions_.applyIFBChanges();
    EXPECT_EQ(sent(), (Strings{R"(27 {"resource":[{"matrixIndex":0,"resourceIndex":11,"resourceType":0}],"type":6})",
                               R"(27 {"resource":[{"matrixIndex":0,"resourceIndex":2,"resourceType":2}],"type":2})"}));
    // One request covers all three slots and the DIM level, so the IFB is never sent half cleared.
    ifbActions_.clearAll(3);
    EXPECT_EQ(sent(),
              (Strings{R"(67 {"ifb":{"dimLevel":255,"index":2,"inputPort":-1,"listenPort":-1,"outputPort":-1}})"}));
    const QUuid port = idOf(0, 1);
    ifbActions_.setSelectedResource(port);
    EXPECT_EQ(entity<IFBEditorViewModel>()->selectedResource(), port);
}

} // namespace
} // namespace tavro_desktopclient::testing
