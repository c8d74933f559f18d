// The property editor through its action object: what a selection shows,
// requests and releases, the toggles and port options it sends, and the
// names and descriptions of the alpha change popup.

#include "desktop/editors/tests/editor_fixture.h"
#include "desktop/models/alpha_change_view_model.h"
#include "desktop/models/application_settings.h"
#include "desktop/models/assignment_group_resource.h"
#include "desktop/models/ifb_model.h"
#include "desktop/models/input_alpha_resource.h"
#include "desktop/models/intercom_device.h"
#include "desktop/models/party_line_model.h"
#include "desktop/models/port.h"
#include "desktop/models/port_editor_view_model.h"
#include "desktop/models/property_editor_view_model.h"
#include "desktop/models/setup_page.h"
#include "desktop/models/tally_states.h"

namespace tavro_desktopclient::testing {
namespace {

using Strings = std::vector<std::string>;
using Target = PropertyEditorViewModelTargetObjectType;

// Ports 1 to 4 and 12, party line 3, IFBs 1, 3 and 5, IFB special list 1,
// special list 1, relay 1, the empty assignment and assignment group 1 of
// the local matrix; port 1 of the remote matrix 2.
const char* const kPropertyCatalogue = R"(
    {"resourceIndex": 0, "matrixIndex": 0, "resourceType": 0, "alphas": {"alpha4": "P1"},
     "scrollLocal": {"isEnabled": true, "isSet": true}},
    {"resourceIndex": 1, "matrixIndex": 0, "resourceType": 0},
    {"resourceIndex": 2, "matrixIndex": 0, "resourceType": 0},
    {"resourceIndex": 3, "matrixIndex": 0, "resourceType": 0},
    {"resourceIndex": 11, "matrixIndex": 0, "resourceType": 0},
    {"resourceIndex": 0, "matrixIndex": 2, "resourceType": 0},
    {"resourceIndex": 2, "matrixIndex": 0, "resourceType": 1},
    {"resourceIndex": 0, "matrixIndex": 0, "resourceType": 2},
    {"resourceIndex": 2, "matrixIndex": 0, "resourceType": 2},
    {"resourceIndex": 4, "matrixIndex": 0, "resourceType": 2},
    {"resourceIndex": 0, "matrixIndex": 0, "resourceType": 14},
    {"resourceIndex": 0, "matrixIndex": 0, "resourceType": 3},
    {"resourceIndex": 0, "matrixIndex": 0, "resourceType": 4},
    {"resourceIndex": 0, "matrixIndex": 0, "resourceType": 6},
    {"resourceIndex": 0, "matrixIndex": 0, "resourceType": 13, "alphas": {"alpha4": "GRP"},
     "scrollMembersOnly": {"isEnabled": true, "isSet": false}})";

// Runs the property editor through propertyActions_ against one catalogue and checks both sides of
// a selection: the requests returned by sent() and the state held by the view model. The tests do
// not open the panel in SetUp, so one that depends on the panel being open has to call onOpen
// itself. Resources are named by idOf with type, number from 1 and, for another matrix, the matrix
// index; the assignment group is looked up as an entity by groupId.
class PropertyEditorTest : public EditorFixture {
protected:
    void SetUp() override { connectWith(kPropertyCatalogue); }
    PropertyEditorViewModel* vm() const {
        // The predicate accepts whatever it is given, so this relies on the context holding a
        // single property editor view model.
        return context_.find<PropertyEditorViewModel>([](PropertyEditorViewModel*) { return true; });
    }
    QUuid groupId() const {
        const auto* group = context_.find<AssignmentGroupResource>([](AssignmentGroupResource*) { return true; });
        // Without a group in the context this yields a null id rather than dereferencing a null
        // pointer, so a test fails on its expectations and not by crashing.
        return group ? group->getId() : QUuid();
    }
};

TEST_F(PropertyEditorTest, SelectionsRequestWhatTheOpenPanelShowsAndReleaseWhatItShowedBefore) {
    // One action with the exact requests it must cause and the target it must leave. An empty
    // requests list is a check too: nothing may be sent.
    struct Step {
        const char* what;
        std::function<void()> act;
        Strings requests;
        Target::Type target;
    };
    const auto select = [this](QUuid id) {
        // The id is captured by value because the step runs long after select has returned.
        return [this, id] { propertyActions_.setKeyAssignmentResourceSelectedObject(id); };
    };
    const std::vector<Step> steps = {
        {"open with nothing shown", [this] { propertyActions_.onOpen(); }, {}, Target::NONE},
        {"port 12", select(idOf(0, 12)), {R"(1 {"portIndex":11,"requestId":1})"}, Target::RESOURCE},
        {"port 12 again", select(idOf(0, 12)), {}, Target::RESOURCE},
        {"party line 3",
         select(idOf(1, 3)),
         {R"(17 {"index":11,"type":0})", R"(52 {"index":2,"requestId":1,"requestType":0})"},
         Target::RESOURCE},
        {"an assignment group", select(groupId()), {R"(17 {"index":2,"type":1})"}, Target::AGRP},
        {"IFB 5", select(idOf(2, 5)), {R"(54 {"index":4,"requestId":1,"requestType":0})"}, Target::RESOURCE},
        {"clear",
         [this] { propertyActions_.clearKeyAssignmentResourceSelectedObject(); },
         {R"(17 {"index":4,"type":2})"},
         Target::NONE},
        {"IFB special list 1",
         select(idOf(14, 1)),
         {R"(56 {"index":0,"requestId":1,"requestType":0})"},
         Target::RESOURCE},
        {"an id of nothing", select(QUuid::createUuid()), {R"(17 {"index":0,"type":6})"}, Target::NONE},
        {"the remote port", select(idOf(0, 1, 2)), {}, Target::RESOURCE},
        {"close on a remote port", [this] { propertyActions_.onClose(); }, {}, Target::RESOURCE},
        {"closed: special list 1", select(idOf(3, 1)), {R"(17 {"index":0,"type":3})"}, Target::RESOURCE},
        {"closed: port 2",
         select(idOf(0, 2)),
         {R"(1 {"portIndex":1,"requestId":1})", R"(17 {"index":1,"type":0})"},
         Target::RESOURCE},
        {"open again", [this] { propertyActions_.onOpen(); }, {R"(1 {"portIndex":1,"requestId":1})"}, Target::RESOURCE},
    };
    for (const Step& step : steps) {
        step.act();
        // Read once per step, as reading empties the record; a second call here would find
        // nothing, and a missing one would push these requests into the next step.
        EXPECT_EQ(sent(), step.requests) << step.what;
        EXPECT_EQ(vm()->targetObjectType(), step.target) << step.what;
    }
    EXPECT_EQ(count<PartyLineModel>(), 1);
    EXPECT_EQ(count<IfbModel>(), 1); // the remote port made no list entity
}

TEST_F(PropertyEditorTest, AListShownTwiceKeepsItsOneEntityAndTallies) {
    propertyActions_.setKeyAssignmentResourceSelectedObject(idOf(1, 3));
    // Kept across the later selections to compare ids with. That works because the party line's
    // model stays in the context while something else is shown.
    const PartyLineModel* first = context_.find<PartyLineModel>([](PartyLineModel*) { return true; });
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->resourceIndex(), 3);
    EXPECT_TRUE(context_.contains(first->talliesId()));
    EXPECT_EQ(vm()->talliesId(), first->talliesId());
    // Showing a port in between makes the second visit a real one, not a repeated selection that
    // could be skipped.
    propertyActions_.setKeyAssignmentResourceSelectedObject(idOf(0, 1));
    EXPECT_NE(vm()->talliesId(), first->talliesId());
    propertyActions_.setKeyAssignmentResourceSelectedObject(idOf(1, 3));
    EXPECT_EQ(count<PartyLineModel>(), 1);
    EXPECT_EQ(count<TallyStates>(), 1);
    EXPECT_EQ(vm()->talliesId(), first->talliesId());
}

TEST_F(PropertyEditorTest, APortLeavesTheContextOnlyWhenNobodyShowsItAndNothingIsPending) {
    // Both conditions are tried singly: two pending changes without an editor, and an editor
    // without pending changes. Either one is enough to keep the port.
    struct Case {
        const char* what;
        int pending;
        bool shownInAKeypanelEditor;
        bool detached;
    };
    for (const Case& c :
         {Case{"free", 0, false, true}, Case{"pending", 2, false, false}, Case{"in an editor", 0, true, false}}) {
        const auto port = context_.createAndAttach<Port>();
        // Matches the number from 1, so this entity is the one that selecting port 4 must pick up.
        port->setPortIndex(4);
        port->setPendingChangesCount(c.pending);
        const auto page = context_.createAndAttach<SetupPage>();
        // The page belongs to the port and must share its fate: it goes when the port is detached
        // and stays when the port is kept.
        port->setupPages()->add(page);
        const auto editor = context_.createAndAttach<PortEditorViewModel>();
        if (c.shownInAKeypanelEditor) editor->setActivePort(port);
        propertyActions_.setKeyAssignmentResourceSelectedObject(idOf(0, 4));
        EXPECT_EQ(vm()->portId(), port->getId()) << c.what;
        // Any other selection would make the panel let go of the port; an IFB is used so that no
        // second port entity comes into play.
        propertyActions_.setKeyAssignmentResourceSelectedObject(idOf(2, 1));
        EXPECT_EQ(context_.contains(port->getId()), !c.detached) << c.what;
        EXPECT_EQ(context_.contains(page->getId()), !c.detached) << c.what;
        // Clears the way for the next case, which attaches its own port 4. A port kept by the
        // pending case would otherwise still be there to be found under the same number. In the
        // free case the port is already gone by now.
        context_.detach(port->getId());
        context_.detach(editor->getId());
    }
}

// The port entities are the local matrix's: a remote port of the same
// number shows placeholders, never the settings of the local one.
TEST_F(PropertyEditorTest, ARemotePortShowsNoneOfTheLocalPortOfItsNumber) {
    const auto local = context_.createAndAttach<Port>();
    local->setPortIndex(1);
    // Serves as a mark: the placeholder shown for the remote port must read false, so a true value
    // would betray the local port's settings.
    local->setDoNotInterruptEnabled(true);
    const auto input = context_.createAndAttach<InputAlphaResource>();
    input->setKeyAssignmentIndex(1);
    propertyActions_.setKeyAssignmentResourceSelectedObject(idOf(0, 1, 2));
    EXPECT_NE(vm()->portId(), local->getId());
    EXPECT_FALSE(vm()->port()->doNotInterruptEnabled());
    EXPECT_NE(vm()->inputAlphaId(), input->getId());
    // The counterpart check. Selecting local port 1 does find both entities, so the differences
    // above come from the matrix and not from entities that could not be found.
    propertyActions_.setKeyAssignmentResourceSelectedObject(idOf(0, 1));
    EXPECT_EQ(vm()->portId(), local->getId());
    EXPECT_EQ(vm()->inputAlphaId(), input->getId());
}

TEST_F(PropertyEditorTest, PortOptionsSendOneFieldForTheNumberMinusOneAndRefuseNumbersBelowOne) {
    // Port 5 is not in the catalogue, so the number is not looked up: it becomes portIndex 4,
    // while the gain of 27 passes unchanged.
    propertyActions_.changePriorityCallVolumeGain(5, 27);
    propertyActions_.changeDoNotInterrupt(1, true);
    propertyActions_.changeDefaultToDeviceView(2, true);
    // Both directions are sent as a number, 1 for on and 0 for off, unlike the other switches,
    // which send an isEnabled and isSet pair. There isEnabled stays true even when the option is
    // turned off.
    propertyActions_.changeDefaultToDeviceView(2, false);
    propertyActions_.changeKeypanelPrivacy(3, false);
    propertyActions_.changeTIFDialOutRestrict(4, true);
    // The lower limit is 1, as 0 would turn into portIndex -1. The four calls from here on must
    // add nothing to the six requests expected.
    propertyActions_.changeDoNotInterrupt(0, true);
    propertyActions_.changeDoNotInterrupt(-1, true);
    propertyActions_.changePriorityCallVolumeGain(0, 3);
    propertyActions_.changeDefaultToDeviceView(0, true);
    EXPECT_EQ(sent(), (Strings{
                          R"(50 {"port":{"portIndex":4,"priorityCallVolumeGain":27}})",
                          R"(50 {"port":{"doNotInterrupt":{"isEnabled":true,"isSet":true},"portIndex":0}})",
                          R"(50 {"port":{"defaultViewMode":1,"portIndex":1}})",
                          R"(50 {"port":{"defaultViewMode":0,"portIndex":1}})",
                          R"(50 {"port":{"keyPanelPrivacy":{"isEnabled":true,"isSet":false},"portIndex":2}})",
                          R"(50 {"port":{"portIndex":3,"tifDialOutRestrict":{"isEnabled":true,"isSet":true}}})",
                      }));
}

TEST_F(PropertyEditorTest, TalliesAndTogglesGoOnlyToKindsThatCarryThem) {
    // Has to exist before the first action, since the refusals are checked by their warnings.
    LogCapture log;
    propertyActions_.setLocalTally(idOf(2, 1), true);
    EXPECT_TRUE(log.contains("Cannot set Local Tally on a Resource Type of  2"));
    // IFB 1 was just refused a local tally but does take a remote one. Its request is the first of
    // the six, so the indexes used below count accepted calls only.
    propertyActions_.setRemoteTally(idOf(2, 1), true);
    propertyActions_.setLocalTally(idOf(1, 3), false);
    propertyActions_.setRemoteTally(idOf(0, 1), true);
    EXPECT_TRUE(log.contains("Cannot set Remote Tally on a Resource Type of  0"));
    propertyActions_.setLocalTally(QUuid::createUuid(), true);
    EXPECT_TRUE(log.contains("Unable to find resource to set local tally!"));
    propertyActions_.toggleLocalKeypanels(idOf(0, 1)); // set: sends off
    // The same toggle works on a group, which gives the fourth request; the members-only toggle
    // after it gives the fifth.
    propertyActions_.toggleLocalKeypanels(groupId());
    propertyActions_.toggleMembersOnly(groupId());
    propertyActions_.toggleDefaultLatchState(idOf(1, 3));
    // Port 1 exists, but this toggle looks among the assignment groups, so a port's id is reported
    // as not found and nothing is sent.
    propertyActions_.toggleMembersOnly(idOf(0, 1));
    EXPECT_TRUE(log.contains("Toggle Members Only: Unable to find action.keyUuid"));
    propertyActions_.toggleTramsel(QUuid::createUuid());
    EXPECT_TRUE(log.contains("Toggle Tramsel/Tovin Scroll Enable: Unable to find action.keyUuid"));
    const Strings requests = sent();
    // Must be an ASSERT: it leaves the test on a wrong count, before the indexing below could run
    // past the end of the list.
    ASSERT_EQ(requests.size(), 6u) << ::testing::PrintToString(requests);
    EXPECT_EQ(requests[0].substr(0, 3), "67 ") << "an IFB's remote tally is an IFB change";
    EXPECT_EQ(requests[1], R"(75 {"pl":{"index":2,"localTally":{"isEnabled":true,"isSet":false}}})");
    // A toggle sends the opposite of the stored state. Port 1 has scrollLocal set in the
    // catalogue, so false is expected here.
    EXPECT_NE(requests[2].find(R"("scrollLocal":{"isEnabled":true,"isSet":false})"), std::string::npos) << requests[2];
    EXPECT_NE(requests[3].find(R"("resourceType":13)"), std::string::npos) << requests[3];
    EXPECT_EQ(requests[4].substr(0, 3), "84 ");
    EXPECT_NE(requests[5].find(R"("latch":{"isEnabled":true,"isSet":true})"), std::string::npos) << requests[5];
}

TEST_F(PropertyEditorTest, ClosingWhileARelayIsShownWarnsAndSendsNothing) {
    propertyActions_.setKeyAssignmentResourceSelectedObject(idOf(4, 1));
    // Drops anything the selection itself requested. The log capture also starts only after it, so
    // both the warning and the silence belong to the close.
    sent();
    LogCapture log;
    propertyActions_.onClose();
    EXPECT_TRUE(log.contains("Unknown resource type for unsubscribe"));
    EXPECT_EQ(sent(), Strings{});
}

// Adds shorthand for the name forms in the popup. All lists have four entries in the order 4, 6,
// 8, 8U, and the setters index them without a check, so a shorter list must not be passed. They
// write straight to the popup and so set a starting state without the carrying over that
// changeAlpha performs.
class AlphaPopupTest : public PropertyEditorTest {
protected:
    AlphaChangeViewModel* popup() const { return entity<AlphaChangeViewModel>(); }
    void setAlphas(const QStringList& forms) const {
        popup()->setAlpha_4(forms[0]);
        popup()->setAlpha_6(forms[1]);
        popup()->setAlpha_8(forms[2]);
        popup()->setAlpha_8U(forms[3]);
    }
    void setInputAlphas(const QStringList& forms) const {
        popup()->setInputAlpha_4(forms[0]);
        popup()->setInputAlpha_6(forms[1]);
        popup()->setInputAlpha_8(forms[2]);
        popup()->setInputAlpha_8U(forms[3]);
    }
    QStringList alphas() const {
        return {popup()->alpha_4(), popup()->alpha_6(), popup()->alpha_8(), popup()->alpha_8U()};
    }
    QStringList inputAlphas() const {
        return {popup()->inputAlpha_4(), popup()->inputAlpha_6(), popup()->inputAlpha_8(), popup()->inputAlpha_8U()};
    }
};

TEST_F(AlphaPopupTest, AnEditedFormFallsIntoTheLongerFormsThatStillHeldTheOldText) {
    struct Case {
        const char* what;
        QStringList before;
        QString text;
        int length;
        bool unicode;
        QStringList after;
    };
    // With equal forms, every longer form is open to the edit, so the result shows exactly how far
    // an edit reaches.
    const QStringList same = {"ABCD", "ABCD", "ABCD", "ABCD"};
    // The elements are spelled out as Case because a range-for over a braced list needs them all
    // to have one type.
    for (const Case& c : {
             Case{"all equal", same, "ABCE", 4, false, {"ABCE", "ABCE", "ABCE", "ABCE"}},
             Case{
                 "6 differs", {"ABCD", "ABCDEF", "ABCD", "ABCD"}, "ABCE", 4, false, {"ABCE", "ABCDEF", "ABCE", "ABCE"}},
             Case{"8 reaches 8U only", same, "WXYZ", 8, false, {"ABCD", "ABCD", "WXYZ", "WXYZ"}},
             Case{"8U alone", same, "WXYZ", 8, true, {"ABCD", "ABCD", "ABCD", "WXYZ"}},
             Case{"upper-cased", same, "abc", 4, false, {"ABC", "ABC", "ABC", "ABC"}},
             Case{"no such length", same, "X", 5, false, same},
         }) {
        // Restores all four forms, since the edit of the previous case is still in the popup.
        setAlphas(c.before);
        // Longer forms are compared with the old text of the edited form, not with their
        // neighbour. In the case where 6 holds ABCDEF, it stays as it is, while 8 and 8U behind it
        // still held ABCD and become ABCE. Shorter forms are not touched, and length 8 means 8U
        // when the unicode flag is true.
        propertyActions_.changeAlpha(c.text, c.length, c.unicode);
        EXPECT_EQ(alphas(), c.after) << c.what;
    }
    // With this setting off, text typed into 8U keeps its lower case.
    entity<ApplicationSettings>()->setForceUpperCaseAlphasUnicode(false);
    setAlphas(same);
    propertyActions_.changeAlpha("abc", 8, true);
    EXPECT_EQ(popup()->alpha_8U(), "abc");
    EXPECT_EQ(sent(), Strings{}) << "edits stay in the popup";
}

TEST_F(AlphaPopupTest, WithInputAlphasAnEditedNameRenamesTheInputNamesThatEqualledIt) {
    entity<IntercomDevice>()->setIsInputAlphaEnabled(true);
    const QStringList same = {"OLD", "OLD", "OLD", "OLD"};
    // An input name follows the form of its own length. Editing 6 carries NEW into 8 and 8U, so
    // the input names 6, 8 and 8U change with them and input 4 keeps OLD.
    for (const auto& [length, unicode, after] :
         std::vector<std::tuple<int, bool, QStringList>>{{6, false, {"OLD", "NEW", "NEW", "NEW"}},
                                                         {4, false, {"NEW", "NEW", "NEW", "NEW"}},
                                                         {8, true, {"OLD", "OLD", "OLD", "NEW"}}}) {
        setAlphas(same);
        // The input names start equal to the names, which is the condition for their following an
        // edit.
        setInputAlphas(same);
        propertyActions_.changeAlpha("NEW", length, unicode);
        EXPECT_EQ(inputAlphas(), after) << length << unicode;
    }
}

TEST_F(AlphaPopupTest, ApplySendsOneRequestPerChangedFormAndRevertRestoresTheResource) {
    propertyActions_.setKeyAssignmentResourceSelectedObject(idOf(0, 1));
    // The popup is filled from the resource in a separate call after the selection; P1 comes from
    // the catalogue, and the other three forms are empty there.
    propertyActions_.fillAlphaViewModel(idOf(0, 1));
    EXPECT_EQ(popup()->alpha_4(), "P1");
    // Removes the requests of the selection, so that the comparison below holds those of the apply
    // only.
    sent();
    propertyActions_.changeAlpha("PORT6", 6, false);
    propertyActions_.applyAlphaChanges();
    // The empty 8 and 8U forms held the old (empty) 6 form and followed it.
    const auto change = [](const char* form) {
        return std::string(R"(48 {"resource":[{"alphas":{")") + form +
               R"(":"PORT6"},"matrixIndex":0,"nullified":false,"resourceIndex":0,"resourceType":0,"trunkedAlphas":null}]})";
    };
    EXPECT_EQ(sent(), (Strings{change("alpha6"), change("alpha8"), change("alpha8U")}));
    // Reverting after the apply still gives empty forms: applying sends the names but does not
    // write them into the resource that the popup is restored from.
    propertyActions_.revertAlphaChanges();
    EXPECT_EQ(popup()->alpha_6(), "");
    EXPECT_EQ(popup()->alpha_8(), "");

    // An assignment group sends its names only, even with trunking active.
    entity<IntercomDevice>()->setIsTrunkingActive(true);
    propertyActions_.setKeyAssignmentResourceSelectedObject(groupId());
    propertyActions_.fillAlphaViewModel(groupId());
    sent();
    propertyActions_.changeAlpha("GRQ", 4, false);
    // The text differs from the group's name, so its absence from the request can be checked by a
    // plain search.
    propertyActions_.changeTrunkAlpha("TRK", 4, false);
    propertyActions_.applyAlphaChanges();
    const Strings requests = sent();
    ASSERT_EQ(requests.size(), 1u) << ::testing::PrintToString(requests); // the longer forms never held "GRP"
    for (const std::string& request : requests) {
        EXPECT_NE(request.find(R"("resourceType":13)"), std::string::npos) << request;
        EXPECT_EQ(request.find("TRK"), std::string::npos) << request;
    }
}

TEST_F(AlphaPopupTest, ADescriptionGoesToItsLineAndAnUnknownIdOnlyWarns) {
    // Created ahead of the three calls, as the warning for the unknown id comes from the last of
    // them.
    LogCapture log;
    // The flag picks the line: true fills descriptionEx, false fills description. Party lines and
    // groups both take one, in the order of the calls.
    propertyActions_.changeDescription(idOf(1, 3), "second line", true);
    propertyActions_.changeDescription(groupId(), "first", false);
    propertyActions_.changeDescription(QUuid::createUuid(), "lost", false);
    EXPECT_TRUE(log.contains("Change Description: Unable to find action.keyUuid"));
    const Strings requests = sent();
    // Two requests from three calls: the unknown id adds none. Stopping here on another count
    // keeps the indexing below in range.
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_NE(requests[0].find(R"("descriptionEx":"second line")"), std::string::npos) << requests[0];
    EXPECT_NE(requests[1].find(R"("description":"first")"), std::string::npos) << requests[1];
}

} // namespace
} // namespace tavro_desktopclient::testing
