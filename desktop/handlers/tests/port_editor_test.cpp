// The keypanel editor against the stand-in gateway: port, keypanel and setup
// page answers, key and port updates, key change answers and the editor's
// requests, read as the gateway would receive them.

#include "desktop/editors/editor_action_objects.h"
#include "desktop/handlers/port_editor_action_handler.h"
#include "desktop/handlers/special_assignment_action_handler.h"
#include "desktop/handlers/tests/port_editor_fixture.h"
#include "desktop/models/assignable_resource_proxy_models.h"
#include "desktop/models/gain_model.h"
#include "desktop/models/hardware_key_panel.h"
#include "desktop/models/intercom_manager_item_view_model.h"
#include "desktop/models/key_activity.h"
#include "desktop/models/key_assignment.h"
#include "desktop/models/key_assignment_resource.h"
#include "desktop/models/key_panel.h"
#include "desktop/models/key_panel_key.h"
#include "desktop/models/page_search_view_model.h"
#include "desktop/models/panel_device.h"
#include "desktop/models/port.h"
#include "desktop/models/port_editor_view_model.h"
#include "desktop/models/setup_page.h"
#include "desktop/models/special_assignment_key_change_view_model.h"

#include <QAbstractItemModelTester>
#include <QItemSelectionModel>
#include <QSignalSpy>

namespace tavro_desktopclient::testing {
namespace {

// Tests feed gateway JSON through the fixture's answer() or over the link, then check both the
// shared models and the requests the gateway received. Wire indexes count from 0 while port(),
// portRequest() and failedReadPort() count ports from 1, so "portIndex": 0 is port(1). Pages,
// keys, levels and list rows count from 0 on both sides. The small ids such as 7 or 8 name an
// editor and come back as requestId and responseId, which is how an answer finds the editor that
// asked.
class PortEditorTest : public PortEditorFixture {};

// The request order is part of the check: page 2, which keypanel 0 shows, is asked first, then the
// remaining pages 0, 1 and 3 ascending, then both keypanels.
TEST_F(PortEditorTest, PortAnswerBuildsThePortAndAsksForItsPagesThenItsKeypanels) {
    connect();
    PortEditorViewModel* editor = newEditor(7);
    actions_.portRequest(1, 7);
    EXPECT_EQ(request(kPortRequest)["requestId"].asInt(), 7);
    answer<Client::PortResponseAction>(QString::fromLatin1(kPortOne).arg(7).toStdString());
    settle();

    // Pairs of message type and page or keypanel index. Both types are read in one list, so the
    // comparison also proves that no keypanel is asked before the last page.
    std::vector<std::pair<int, int>> asked;
    for (const Json::Value& r : requests({kSetupPageRequest, kKeyPanelRequest}))
        asked.emplace_back(r["messageType"].asInt(), r["messageType"].asInt() == kSetupPageRequest
                                                         ? r["pageIndex"].asInt()
                                                         : r["keyPanelIndex"].asInt());
    EXPECT_EQ(asked, (std::vector<std::pair<int, int>>{{6, 2}, {6, 0}, {6, 1}, {6, 3}, {40, 0}, {40, 1}}));
    // A new editor had no port to let go of.
    EXPECT_TRUE(requests({kUnsubscribe}).empty());

    // The port exists in the shared context and the editor points at that same object, so a change
    // to the port reaches the editor without a copy.
    Port* p = port(1);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(editor->activePort(), p);
    EXPECT_EQ(p->setupPages()->getSourceList().size(), 4);
    EXPECT_TRUE(p->keyLabelsEnabled_visible());
    EXPECT_FALSE(p->keyLabelsEnabled());
    EXPECT_EQ(p->partyLineVolumes()->getSource(2)->gainValue(), 6);
    // The port's own resource, though party line 5 came first in the catalogue.
    ASSERT_NE(p->portDetail(), nullptr);
    EXPECT_EQ(p->portDetail()->role(), ResourceType::POINT_TO_POINT);
    // Keypanel 1 is configured 0, so its detected type is in effect, and it
    // is the upper row of keypanel 0's hardware keypanel.
    EXPECT_EQ(p->keyPanels()->getSource(1)->effectiveKeyPanel()->panelType(), 201);
    // Two keypanels make one hardware keypanel, not one each: keypanel 0 brings it in and keypanel
    // 1 joins it as the upper row.
    ASSERT_EQ(p->hardwareKeyPanels()->getSourceList().size(), 1);
    EXPECT_EQ(p->hardwareKeyPanels()->getSource(0)->upperRow(), p->keyPanels()->getSource(1));
    EXPECT_EQ(p->keyPanels()->getSource(0)->keyActivitys()->getSourceList().size(), 4);
    EXPECT_TRUE(editor->hasSetupPages());
}

// A gateway that sends the port answer twice: it is applied once and its
// pages and keypanels are asked once; a different answer to the same
// request holds, as a later answer does.
TEST_F(PortEditorTest, APortAnswerSentTwiceAsksForItsPagesAndKeypanelsOnce) {
    constexpr int kIntercomNameRequest = 71;
    connect();
    newEditor(7);
    actions_.portRequest(1, 7);
    ASSERT_FALSE(request(kPortRequest).isNull());
    const std::string answer = QString::fromLatin1(kPortOne).arg(7).toStdString();
    // Both frames go out in one Send, so the second reaches the client right behind the first,
    // before a test step could run in between.
    peer_.Send({ArdoTesting::WsPeerFrame::text(answer), ArdoTesting::WsPeerFrame::text(answer)});
    // What the answers asked is asked before the request sent after them.
    const auto askedAfterTheAnswers = [this](const std::string& mark) {
        answerOverTheLink(R"({"messageType": 45, "matrix": {"matrixIndex": 0, "alphas": {"alpha8": ")" + mark +
                          R"("}}})");
        EXPECT_TRUE(QTest::qWaitFor([this, &mark] {
            const auto* main = context_.find<MatrixResource>([](MatrixResource* m) { return m->matrixIndex() == 0; });
            return main && main->alpha_8() == QString::fromStdString(mark);
        }));
        // The count is taken before the request, so the wait below ends on this call's own request
        // and not on one from an earlier call.
        const std::size_t named = requests({kIntercomNameRequest}).size();
        client_->RequestIntercomName();
        EXPECT_TRUE(QTest::qWaitFor([&] { return requests({kIntercomNameRequest}).size() > named; }));
        return requests({kSetupPageRequest, kKeyPanelRequest}).size();
    };
    // Four pages and two keypanels, asked once. Had the second copy been applied too, this would
    // be 12.
    EXPECT_EQ(askedAfterTheAnswers("ONCE"), 4u + 2u);
    EXPECT_EQ(port(1)->pendingChangesCount(), 0);

    std::string changed = answer;
    // The search text has to match kPortOne to the space, and 27 is its length including the digit
    // 0. If the spacing there changes, find() returns npos and replace() throws std::out_of_range.
    changed.replace(changed.find(R"("pendingPortChangeCount": 0)"), 27, R"("pendingPortChangeCount": 3)");
    peer_.Send({ArdoTesting::WsPeerFrame::text(changed)});
    // The count runs from the start of the test: 6 requests from the first answer and 6 more from
    // the changed one. Comparing the whole answer, and not just its responseId, is what lets the
    // changed one through.
    EXPECT_EQ(askedAfterTheAnswers("AGAIN"), 2 * (4u + 2u));
    EXPECT_EQ(port(1)->pendingChangesCount(), 3);
}

// Two degrees of trouble: an answer with an impossible page count builds nothing, while one that
// only lacks its keypanels still builds the port and logs a warning.
TEST_F(PortEditorTest, AnswersTheIntercomCannotGiveAreRefusedOrSkippedWithAWarning) {
    connect();
    newEditor(7);
    LogCapture log;
    answer<Client::PortResponseAction>(R"({"messageType": 3, "responseId": 7,
        "port": {"portIndex": 1, "pageCount": 200, "keyPanelInfo": [{"keypanelIndex": 0, "setupPageIndex": 0}]}})");
    // The refused answer was for wire index 1, which would have become port 2. Refusal comes
    // before anything is built, so no half-filled port is left behind.
    EXPECT_EQ(port(2), nullptr);
    EXPECT_TRUE(log.contains("Port answer refused"));

    answer<Client::PortResponseAction>(
        R"({"messageType": 3, "responseId": 7, "port": {"portIndex": 2, "pageCount": 2}})");
    ASSERT_NE(port(3), nullptr);
    EXPECT_TRUE(log.contains("has no keypanel"));

    // The keypanels of an editor closed in the meantime still update the port.
    editorOnPortOne(8);
    // Editor 9 keeps port 1 loaded when editor 8 closes below. Without it, closing 8 would let the
    // port go and the late keypanel answer would have no port to update.
    editorOnPortOne(9);
    actions_.portViewWidgetClosure(8);
    // The answer still carries responseId 8, the closed editor's id, so the editor lookup fails
    // while the port lookup by portIndex succeeds.
    answer<Client::KeyPanelResponseAction>(R"({"messageType": 41, "responseId": 8,
        "keyPanel": {"portIndex": 0, "keyPanelIndex": 0, "keyCount": 4,
                     "keyActivity": [{"keyIndex": 1, "isTalkActive": true}]}})");
    EXPECT_TRUE(log.contains("which is closed"));
}

// The first keypanel answer to arrive decides the active keypanel, whatever its index. Keypanel 1
// is answered first here, so a rule that simply took the lowest index would fail the test.
TEST_F(PortEditorTest, KeypanelAnswerChoosesTheActiveKeypanelOnceAndFillsActivities) {
    connect();
    PortEditorViewModel* editor = editorOnPortOne(7);
    // The activity for key 9 lies beyond the keypanel's 4 keys and has to be skipped without
    // disturbing the entry for key 1 beside it.
    answer<Client::KeyPanelResponseAction>(R"({"messageType": 41, "responseId": 7,
        "keyPanel": {"portIndex": 0, "keyPanelIndex": 1, "keyCount": 4, "alphaLength": 2,
                     "keyActivity": [{"keyIndex": 1, "isTalkActive": true}, {"keyIndex": 9, "isTalkActive": true}]}})");
    answer<Client::KeyPanelResponseAction>(R"({"messageType": 41, "responseId": 7,
        "keyPanel": {"portIndex": 0, "keyPanelIndex": 0, "keyCount": 8}})");
    Port* p = port(1);
    // Still 1 after keypanel 0 was answered second: a later answer fills its own keypanel but does
    // not take over the editor's choice.
    EXPECT_EQ(editor->activeKeyPanelIndex(), 1);
    EXPECT_EQ(editor->keypanelType(), 201);
    EXPECT_TRUE(p->keyPanels()->getSource(1)->keyActivitys()->getSource(1)->talkActive());
    // An alphaLength of 2 selects the six-character labels. Keypanel 0's answer has no alphaLength
    // and stays at DEFAULT, checked below.
    EXPECT_EQ(p->keyPanels()->getSource(1)->deviceAlphaSize(), AlphaSize::_6);
    EXPECT_EQ(p->keyPanels()->getSource(0)->keyCount(), 8);
    EXPECT_EQ(p->keyPanels()->getSource(0)->deviceAlphaSize(), AlphaSize::DEFAULT);
}

// Reads the intercom did not send the data of in time, a port's and then a
// keypanel's: the editor that asked (by its request id) says which port and
// builds nothing of the answer; asking again sends the port's request once
// more, and its answer ends the failure and asks for the keypanels again.
TEST_F(PortEditorTest, ATimedOutReadIsShownByTheEditorThatAskedAndAskedAgain) {
    connect();
    PortEditorViewModel* asking = newEditor(7);
    PortEditorViewModel* other = newEditor(8);
    // Waits for at least count port requests since the start of the test, so each call below
    // passes a running total and not the number of new ones.
    const auto portRequests = [this](std::size_t count) {
        return QTest::qWaitFor([&] { return requests({kPortRequest}).size() >= count; });
    };
    actions_.portRequest(2, 7);
    ASSERT_TRUE(portRequests(1));
    // A pendingPortChangeCount of -1 marks the read as failed. The portIndex beside it is still
    // valid and tells the editor which port to name: wire index 1, shown as port 2.
    answer<Client::PortResponseAction>(
        R"({"messageType": 3, "responseId": 7, "pendingPortChangeCount": -1, "port": {"portIndex": 1}})");
    EXPECT_EQ(asking->failedReadPort(), 2);
    // 0 means no failed read. The second editor stays at 0 because the failure belongs to
    // responseId 7 and is not broadcast to the open editors.
    EXPECT_EQ(other->failedReadPort(), 0);
    EXPECT_EQ(port(2), nullptr);
    // activePort() can be dereferenced even though port 2 was not built; its number 0 is no real
    // port, as ports count from 1.
    EXPECT_EQ(asking->activePort()->portIndex(), 0);
    actions_.readPortAgain(7);
    // The failure is cleared as soon as the request is repeated, before its answer arrives, which
    // is also why a second readPortAgain has nothing left to ask.
    EXPECT_EQ(asking->failedReadPort(), 0);
    ASSERT_TRUE(portRequests(2));
    EXPECT_EQ(requests({kPortRequest}).back()["portIndex"].asInt(), 1);
    EXPECT_EQ(requests({kPortRequest}).back()["requestId"].asInt(), 7);
    // Nothing to ask again once the failure is over.
    actions_.readPortAgain(7);

    PortEditorViewModel* editor = editorOnPortOne(9);
    // For a keypanel the failure mark is a keyCount of -1. It must not be stored as a count nor
    // make the keypanel the active one, so the count stays 0 and the active index stays -1.
    answer<Client::KeyPanelResponseAction>(
        R"({"messageType": 41, "responseId": 9, "keyPanel": {"portIndex": 0, "keyPanelIndex": 0, "keyCount": -1}})");
    EXPECT_EQ(editor->failedReadPort(), 1);
    EXPECT_EQ(editor->activeKeyPanelIndex(), -1);
    EXPECT_EQ(port(1)->keyPanels()->getSource(0)->keyCount(), 0);
    actions_.readPortAgain(9);
    // The fourth request of the test: port 2 and its repeat, port 1 for editor 9, and now its
    // repeat.
    ASSERT_TRUE(portRequests(4));
    answer<Client::PortResponseAction>(QString::fromLatin1(kPortOne).arg(9).toStdString());
    EXPECT_EQ(editor->failedReadPort(), 0);
    answer<Client::KeyPanelResponseAction>(
        R"({"messageType": 41, "responseId": 9, "keyPanel": {"portIndex": 0, "keyPanelIndex": 0, "keyCount": 8}})");
    EXPECT_EQ(editor->activeKeyPanelIndex(), 0);
    // Exactly 4 at the end also proves that the idle readPortAgain(7) above sent nothing;
    // otherwise there would be 5.
    EXPECT_EQ(requests({kPortRequest}).size(), 4u);
}

// Ports, pages and keys are shared between editors, while the search entries belong to each
// editor. The test checks both sides: answers repeated for another editor add no rows to the
// shared lists, yet each editor gets its full search.
TEST_F(PortEditorTest, TwoEditorsOnOnePortShareItsKeysWithoutDoubledRows) {
    connect();
    PortEditorViewModel* first = editorOnPortOne(7);
    // The second editor is answered only the page the gateway is asked for.
    PortEditorViewModel* second = newEditor(8);
    actions_.portRequest(1, 8);
    answer<Client::PortResponseAction>(QString::fromLatin1(kPortOne).arg(8).toStdString());
    // Page 2 alone is answered to the second editor. Its search is still complete below, because
    // the other pages' keys are already on the shared port.
    answer<Client::SetupPageResponseAction>(pageAnswer(2, 8));
    // The page answered again for the first editor reuses what it has.
    answer<Client::SetupPageResponseAction>(pageAnswer(2, 7));

    EXPECT_EQ(first->activePort(), second->activePort());
    EXPECT_EQ(first->activeSetupPageIndex(), 2);
    // Page 2 has been answered three times by now, and its two keys must still be two, each with a
    // single talk and a single listen assignment.
    EXPECT_EQ(port(1)->setupPages()->getSource(2)->keyPanelKeys()->getSourceList().size(), 2);
    EXPECT_EQ(key(2, 0)->talkAssignments()->getSourceList().size(), 1);
    EXPECT_EQ(key(2, 0)->listenAssignments()->getSourceList().size(), 1);
    // Three assignments a page, four pages, once in each editor's search.
    EXPECT_EQ(first->pageSearchViewModels()->getSourceList().size(), 12);
    EXPECT_EQ(second->pageSearchViewModels()->getSourceList().size(), 12);
    // Page 2 is keypanel 0's: its keys take that keypanel's activity slots.
    EXPECT_EQ(key(2, 1)->keyActivity(), port(1)->keyPanels()->getSource(0)->keyActivitys()->getSource(1));
    EXPECT_EQ(key(2, 1)->label(), "K2");

    // Switching one editor away keeps the port and its subscription; the
    // second switch lets the port go.
    actions_.portRequest(2, 8);
    settle();
    EXPECT_TRUE(requests({kUnsubscribe}).empty());
    EXPECT_NE(port(1), nullptr);
    // The search is emptied at the moment of the request, not when port 2's answer arrives, so the
    // editor does not go on finding keys of a port it has left.
    EXPECT_EQ(second->pageSearchViewModels()->getSourceList().size(), 0);
    answer<Client::PortResponseAction>(
        R"({"messageType": 3, "responseId": 8, "port": {"portIndex": 1, "pageCount": 1,
            "keyPanelInfo": [{"keypanelIndex": 0, "setupPageIndex": 0, "configuredKeypanelType": 200}]}})");
    // The last editor leaves port 1. The unsubscribe carries the wire index 0, and the port goes
    // together with its keys, assignments and search entries.
    actions_.portRequest(2, 7);
    const Json::Value unsubscribe = request(kUnsubscribe);
    EXPECT_EQ(unsubscribe["index"].asInt(), 0);
    EXPECT_EQ(port(1), nullptr);
    // These totals span the whole context. They can be 0 because port 2 is loaded by now but none
    // of its pages was answered, so it has no keys.
    EXPECT_EQ(count<KeyPanelKey>(), 0);
    EXPECT_EQ(count<KeyAssignment>(), 0);
    EXPECT_EQ(count<PageSearchViewModel>(), 0);
}

// An editor asked for port 2 and then for port 1 (as the catalogue asks
// every open editor for the first port) shows port 1's page and keypanel,
// and searches only its keys, whichever of port 2's answers come late.
TEST_F(PortEditorTest, AnEditorAskedForAnotherPortShowsOnlyTheLastPortsPageAndKeypanel) {
    connect();
    // Turns an answer for port 1 into one for port 2 by changing the first portIndex in the text.
    // The text must contain that exact spelling: without it find() returns npos and replace()
    // throws.
    const auto onPortTwo = [](std::string text) {
        const std::string first = R"("portIndex": 0)";
        return text.replace(text.find(first), first.size(), R"("portIndex": 1)");
    };
    const std::string portOne = QString::fromLatin1(kPortOne).arg(7).toStdString();
    // Both parameters are wire indexes, so keyPanel(1, 1) is the second keypanel of port 2.
    const auto keyPanel = [](int port, int index) {
        return QStringLiteral(R"({"messageType": 41, "responseId": 7,
            "keyPanel": {"portIndex": %1, "keyPanelIndex": %2, "keyCount": 4}})")
            .arg(port)
            .arg(index)
            .toStdString();
    };
    // Both arrival orders run the same checks, since late answers can do harm in two ways: by
    // leaving an old choice in place before port 1's answer, or by overwriting the new one after
    // it.
    for (const bool portTwosPagesFirst : {false, true}) {
        SCOPED_TRACE(portTwosPagesFirst ? "port 2's page and keypanel before port 1's answer"
                                        : "port 2's page and keypanel after port 1's answer");
        PortEditorViewModel* editor = newEditor(7);
        actions_.portRequest(2, 7);
        answer<Client::PortResponseAction>(onPortTwo(portOne));
        // Page 0 and keypanel 1 are chosen on purpose: port 1's choice must end as page 2 and
        // keypanel 0, so an index carried over from port 2 shows up in the checks.
        const auto portTwosLateAnswers = [&] {
            answer<Client::SetupPageResponseAction>(onPortTwo(pageAnswer(0, 7)));
            answer<Client::KeyPanelResponseAction>(keyPanel(1, 1));
        };
        if (portTwosPagesFirst) portTwosLateAnswers();
        // Port 1's answer arrives without a portRequest(1, 7) in this test. Port 2 is therefore
        // not let go by a switch, and port(2) can still be examined further down.
        answer<Client::PortResponseAction>(portOne);
        if (!portTwosPagesFirst) portTwosLateAnswers();
        for (int page : {2, 0, 1, 3}) answer<Client::SetupPageResponseAction>(pageAnswer(page, 7));
        answer<Client::KeyPanelResponseAction>(keyPanel(0, 0));

        ASSERT_EQ(editor->activePort(), port(1));
        // The object is compared as well as the index, because port 2 also has a page 2 and the
        // index alone would not tell the two apart.
        EXPECT_EQ(editor->activeSetupPage(), port(1)->setupPages()->getSource(2));
        EXPECT_EQ(editor->activeSetupPageIndex(), 2);
        EXPECT_EQ(editor->activeKeyPanel(), port(1)->keyPanels()->getSource(0));
        EXPECT_EQ(editor->activeKeyPanelIndex(), 0);
        // Port 2's page still holds its keys, in no search of this editor.
        EXPECT_EQ(port(2)->setupPages()->getSource(0)->keyPanelKeys()->getSourceList().size(), 2);
        // Pages are matched by id, and every search entry has to lead to a page of port 1. The
        // count of 12 alone could hide a mixture of both ports' keys.
        QSet<QUuid> portOnesPages;
        for (const auto& page : port(1)->setupPages()->getSourceList()) portOnesPages.insert(page->id());
        const auto& searched = editor->pageSearchViewModels()->getSourceList();
        EXPECT_EQ(searched.size(), 12);
        for (const auto& entry : searched)
            EXPECT_TRUE(
                portOnesPages.contains(static_cast<const PageSearchViewModel*>(entry.get())->setupPage()->id()));
        // Closes editor 7 so that the second pass can open a new one under the same id, with no
        // active page, keypanel or search left from the first.
        actions_.portViewWidgetClosure(7);
    }
}

// The listen gain of a setup page key, case by case.
TEST_F(PortEditorTest, SetupPageListenGainFollowsItsRuleForEachKindOfTarget) {
    connect();
    editorOnPortOne(7);
    // Rows are positions in the port's volume lists and equal the zero-based resourceIndex: party
    // line index 2 gives lineRow 2. A -1 means that list is not checked for the case.
    struct Case {
        const char* name;
        const char* keys;
        int portRow;   // expected row of portVolumes, or -1
        int lineRow;   // expected row of partyLineVolumes, or -1
        bool private_; // a gain model of the key's own
    };
    const Case cases[] = {
        {"party line 2 of matrix 0",
         R"("rxAssignments": [{"levelIndex": 0, "matrixIndex": 0, "resourceType": 1, "resourceIndex": 2}])", -1, 2,
         false},
        {"port of matrix 2",
         R"("rxAssignments": [{"levelIndex": 0, "matrixIndex": 2, "resourceType": 0, "resourceIndex": 1}])", -1, -1,
         true},
        {"special function 3 after a talk to port 2",
         R"("txAssignments": [{"levelIndex": 0, "matrixIndex": 0, "resourceType": 0, "resourceIndex": 1}],
            "rxAssignments": [{"levelIndex": 0, "matrixIndex": 0, "resourceType": 6, "resourceIndex": 2}])",
         1, -1, false},
        {"null special function",
         R"("rxAssignments": [{"levelIndex": 0, "matrixIndex": 0, "resourceType": 6, "resourceIndex": 0}])", -1, -1,
         true},
    };
    for (const Case& c : cases) {
        // Every case answers the same page and key again, so each one also has to replace the gain
        // model the previous case left there.
        answer<Client::SetupPageResponseAction>(pageAnswer(0, 7, std::string(R"({"keyIndex": 0, )") + c.keys + "}"));
        const GainModel* gain = key(0, 0)->gainModel();
        ASSERT_NE(gain, nullptr) << c.name;
        if (c.portRow >= 0) {
            EXPECT_EQ(gain, port(1)->portVolumes()->getSource(c.portRow)) << c.name;
        }
        if (c.lineRow >= 0) {
            EXPECT_EQ(gain, port(1)->partyLineVolumes()->getSource(c.lineRow)) << c.name;
        }
        // A model of the key's own may carry a port number that also exists among the shared
        // volumes, so the test compares objects, not numbers. It must also be registered in the
        // context, or lookups by id would miss it.
        if (c.private_) {
            EXPECT_NE(gain, port(1)->portVolumes()->getSource(gain->portIndex())) << c.name;
            EXPECT_TRUE(context_.contains(gain->id())) << c.name;
        }
    }
    LogCapture log;
    // Special function 3 takes its gain from the talk target, and this answer names none. Talks
    // from the earlier cases do not count: a page answer describes the key anew.
    answer<Client::SetupPageResponseAction>(pageAnswer(
        0, 7,
        R"({"keyIndex": 0, "rxAssignments": [{"levelIndex": 0, "matrixIndex": 0, "resourceType": 6, "resourceIndex": 2}]})"));
    EXPECT_TRUE(log.contains("without a talk assignment"));
}

// The gain of a key update, case by case; the key is page 0 key 0, whose
// talk level 0 is port 4 and listen level 0 port 4 after the page answer.
TEST_F(PortEditorTest, KeyUpdateGainFollowsItsRuleAndRepeatedUpdatesAddNothing) {
    connect();
    editorOnPortOne(7);
    // Wraps the given fields into an update of port 1, page 0, key 0. The caller passes the fields
    // that follow keyIndex, without the closing braces.
    const auto update = [this](const std::string& key) {
        answer<Client::KeyUpdateAction>(
            R"({"messageType": 5, "portIndex": 0, "pageIndex": 0, "key": {"keyIndex": 0, )" + key + "}}");
    };
    struct Case {
        const char* name;
        const char* key;
        int portRow;
        int lineRow;
        bool private_;
    };
    const Case cases[] = {
        {"listen party line 3",
         R"("rxAssignments": [{"levelIndex": 0, "matrixIndex": 0, "resourceType": 1, "resourceIndex": 3}])", -1, 3,
         false},
        {"listen port 2",
         R"("rxAssignments": [{"levelIndex": 0, "matrixIndex": 0, "resourceType": 0, "resourceIndex": 1}])", 1, -1,
         false},
        {"listen on matrix 2",
         R"("rxAssignments": [{"levelIndex": 0, "matrixIndex": 2, "resourceType": 0, "resourceIndex": 1}])", -1, -1,
         true},
        {"listen special function 3, talk port 4",
         R"("rxAssignments": [{"levelIndex": 0, "matrixIndex": 0, "resourceType": 6, "resourceIndex": 2}])", 3, -1,
         false},
    };
    // The cases run one after the other on one key without a reset, so the listen target moves
    // from a party line to a port, to another matrix and to a special function.
    for (const Case& c : cases) {
        update(c.key);
        const GainModel* gain = key(0, 0)->gainModel();
        ASSERT_NE(gain, nullptr) << c.name;
        if (c.portRow >= 0) {
            EXPECT_EQ(gain, port(1)->portVolumes()->getSource(c.portRow)) << c.name;
        }
        if (c.lineRow >= 0) {
            EXPECT_EQ(gain, port(1)->partyLineVolumes()->getSource(c.lineRow)) << c.name;
        }
        if (c.private_) {
            EXPECT_NE(gain, port(1)->portVolumes()->getSource(gain->portIndex())) << c.name;
        }
    }
    LogCapture log;
    // Index 7 would be the eighth row, but the port has 7 volumes, rows 0 to 6, so there is no
    // gain to use and a warning is logged. The text looked for has two spaces after
    // ProcessKeyUpdate.
    update(R"("rxAssignments": [{"levelIndex": 0, "matrixIndex": 0, "resourceType": 0, "resourceIndex": 7}])");
    EXPECT_TRUE(log.contains("ProcessKeyUpdate  Unable to find Gain Model for Key"));

    // Unknown targets and private gains: repeating an update grows nothing.
    const std::string unknown =
        R"("label": "NEW", "txAssignments": [{"levelIndex": 0, "matrixIndex": 0, "resourceType": 1,
        "resourceIndex": 40}], "rxAssignments": [{"levelIndex": 0, "matrixIndex": 2, "resourceType": 0, "resourceIndex": 1}])";
    update(unknown);
    // Counted after the first update, which may create the placeholder resource and a gain. The
    // five repeats then have to reuse them, or the context would grow with each update the gateway
    // sends.
    const int entities = count<KeyAssignmentResource>() + count<GainModel>();
    for (int i = 0; i < 5; ++i) update(unknown);
    EXPECT_EQ(count<KeyAssignmentResource>() + count<GainModel>(), entities);
    const KeyAssignmentResource* placeholder = key(0, 0)->talkAssignments()->getSource(0)->keyAssignmentResource();
    EXPECT_EQ(placeholder->alpha_8(), "41PL");
    EXPECT_FALSE(placeholder->isAssignable());
    EXPECT_EQ(key(0, 0)->label(), "NEW");
    // One naming a resource outside the intercom shows the empty assignment and makes nothing.
    update(R"("txAssignments": [{"levelIndex": 0, "matrixIndex": 0, "resourceType": 1, "resourceIndex": 65535}])");
    EXPECT_EQ(count<KeyAssignmentResource>() + count<GainModel>(), entities);
    const KeyAssignmentResource* empty = key(0, 0)->talkAssignments()->getSource(0)->keyAssignmentResource();
    // The empty assignment is the null special function: type 6 with number 1, which is
    // resourceIndex 0 on the wire. Index 65535 is not turned into a placeholder as index 40 was.
    EXPECT_EQ(empty->role(), 6);
    EXPECT_EQ(empty->keyAssignmentIndex(), 1);
}

TEST_F(PortEditorTest, ResourceLabelsPadTheNumberAndAddTheTypesSuffix) {
    EXPECT_EQ(ApiPortActionHandler::GetResourceLabel(ResourceType::PARTY_LINE, 5), "05PL");
    EXPECT_EQ(ApiPortActionHandler::GetResourceLabel(ResourceType::POINT_TO_POINT, 12), "012N");
    EXPECT_EQ(ApiPortActionHandler::GetResourceLabel(ResourceType::SPCL, 7), "7");
    EXPECT_EQ(ApiPortActionHandler::GetResourceLabel(ResourceType::GROUP_NAME, 2), "002G");
    EXPECT_EQ(ApiPortActionHandler::GetResourceLabel(20, 5), "005");
    EXPECT_EQ(ApiPortActionHandler::GetResourceLabel(ResourceType::PARTY_LINE, 123), "123PL");
}

// The finder's order puts rows with pending changes first. A key change
// answer that gives port 1 its first change re-places that row alone: the view
// sees it leave the bottom and come in at the top, no relayout, no resort, and
// keeps the rows it had selected and its current row; a second count for the
// same port keeps the row where it is and signals only its data.
TEST_F(PortEditorTest, KeyChangeAnswerRePlacesThePortsRowAloneInAListOrderedByChanges) {
    connect();
    editorOnPortOne(7);
    auto* rows = entity<ApplicationState>()->intercomManagerItemViewModels();
    rows->flushUpdate();
    AssignableResourceSearchProxyModel list;
    // Attached before the source model is set, so filling, sorting and the row move are all
    // watched. In Fatal mode the first breach of the item model contract aborts the run at the
    // call that caused it.
    QAbstractItemModelTester tester(&list, QAbstractItemModelTester::FailureReportingMode::Fatal);
    list.setSourceModel(rows);
    // Port 1 below others: roles and numbers descending.
    list.setRoleSortOrder(Qt::DescendingOrder);
    list.setKeyIndexSortOrder(Qt::DescendingOrder);
    list.setSortByChanged(true);
    list.sortList();
    const auto itemAt = [&list](int row) {
        return list.data(list.index(row, 0), EntityListModelBase::modelDataRole).value<IntercomManagerItemViewModel*>();
    };
    const int count = list.rowCount();
    int before = -1;
    // Looks up port 1's row by its resource, since its position depends on the whole catalogue and
    // the sort order set above.
    for (int row = 0; row < count && before < 0; ++row)
        if (itemAt(row)->keyAssignmentResource() == port(1)->portDetail()) before = row;
    // Rows 0 and 1 get the selection and the current index below. Port 1 has to start beneath
    // both, or its move would not push them down and the test would prove nothing about them.
    ASSERT_GT(before, 1);
    IntercomManagerItemViewModel* const portRow = itemAt(before);
    QItemSelectionModel selection(&list);
    // NoUpdate makes row 1 current without selecting it, so the selected row and the current row
    // are different items and can be followed separately.
    selection.setCurrentIndex(list.index(1, 0), QItemSelectionModel::NoUpdate);
    selection.select(list.index(0, 0), QItemSelectionModel::Select);
    IntercomManagerItemViewModel* const first = itemAt(0);
    IntercomManagerItemViewModel* const current = itemAt(1);
    // Recording starts after the list is sorted and the selection is set, so it holds nothing but
    // what the key changes cause. The order of the entries is compared too.
    QStringList signalled;
    QObject::connect(&list, &QAbstractItemModel::rowsRemoved,
                     [&](const QModelIndex&, int from, int) { signalled << QStringLiteral("remove %1").arg(from); });
    QObject::connect(&list, &QAbstractItemModel::rowsInserted,
                     [&](const QModelIndex&, int from, int) { signalled << QStringLiteral("insert %1").arg(from); });
    QObject::connect(&list, &QAbstractItemModel::layoutChanged, [&] { signalled << "layout"; });
    QObject::connect(&list, &QAbstractItemModel::modelReset, [&] { signalled << "reset"; });
    QObject::connect(&list, &QAbstractItemModel::dataChanged,
                     [&](const QModelIndex& from) { signalled << QStringLiteral("data %1").arg(from.row()); });
    // Watches the source model: a resort asked for there would reorder the whole list even if the
    // rows ended up in the right place.
    QSignalSpy resorted(rows, &EntityListModelBase::resort);

    // The parameter becomes pendingPortChangeCount, the value this list is ordered by. The key
    // edited is the same in both calls, so only the count differs between them.
    const auto keyChange = [this](int portCount) {
        answer<Client::KeyChangeResponseAction>(QStringLiteral(R"({"messageType": 16, "result": 0,
            "keyChanges": [{"portIndex": 0, "pageIndex": 0, "pendingPortChangeCount": %1,
                            "key": {"keyIndex": 1, "label": "NEW"}}]})")
                                                    .arg(portCount)
                                                    .toStdString());
    };
    keyChange(1);
    // The row has to leave before it comes in again, and its data is signalled last, at the new
    // position 0. A move done by relayout or reset would add "layout" or "reset" here.
    EXPECT_EQ(signalled, (QStringList{QStringLiteral("remove %1").arg(before), "insert 0", "data 0"}));
    EXPECT_EQ(itemAt(0), portRow);
    EXPECT_EQ(list.rowCount(), count);
    QStringList kept;
    // Each selected row gives two digits: whether it is the item first selected, and whether it is
    // the current item. A single "10" means that exactly the first item is still selected although
    // it now stands one row lower.
    for (const QModelIndex& index : selection.selectedIndexes())
        kept << QString::number(itemAt(index.row()) == first) + QString::number(itemAt(index.row()) == current);
    EXPECT_EQ(kept, (QStringList{"10"}));
    EXPECT_EQ(itemAt(selection.currentIndex().row()), current);

    signalled.clear();
    keyChange(2);
    // Going from 1 to 2 changes keeps port 1 at the top, so removing and inserting it again would
    // be needless and would disturb the view.
    EXPECT_EQ(signalled, QStringList{"data 0"});
    EXPECT_EQ(resorted.count(), 0);
}

// The answer carries counts for the intercom, the port and the page. The test uses 3 for the
// intercom and 1 for the port, so a mix-up between them would show in the model or in the finder's
// row.
TEST_F(PortEditorTest, KeyChangeAnswerMarksTheKeyAndShowsThePortsOwnCount) {
    connect();
    editorOnPortOne(7);
    IntercomManagerItemViewModel* row = context_.find<IntercomManagerItemViewModel>(
        [this](IntercomManagerItemViewModel* r) { return r->keyAssignmentResource() == port(1)->portDetail(); });
    ASSERT_NE(row, nullptr);
    answer<Client::KeyChangeResponseAction>(R"({"messageType": 16, "result": 0, "pendingChangeCount": 3,
        "keyChanges": [{"portIndex": 0, "pageIndex": 0, "pendingPortChangeCount": 1, "pendingPageChangeCount": 1,
                        "key": {"keyIndex": 1, "label": "NEW", "txAssignments": [{"levelIndex": 0, "matrixIndex": 0,
                                "resourceType": 0, "resourceIndex": 5}]}}]})");
    EXPECT_EQ(entity<ApplicationModel>()->pendingChangesCount(), 3);
    EXPECT_EQ(port(1)->pendingChangesCount(), 1);
    EXPECT_EQ(row->changeCount(), 1);
    EXPECT_EQ(key(0, 1)->label(), "NEW");
    EXPECT_TRUE(key(0, 1)->label_changed());
    EXPECT_TRUE(key(0, 1)->talkAssignments_changed());
    EXPECT_TRUE(key(0, 1)->talkAssignments()->getSource(0)->assignmentChanged());
    EXPECT_EQ(key(0, 1)->talkAssignments()->getSource(0)->keyAssignmentResource(), resource(5, 0));
    // The record has no rxAssignments. What an answer does not name is not marked as changed, even
    // though the key itself was edited.
    EXPECT_FALSE(key(0, 1)->listenAssignments_changed());

    // A record without counts leaves them; a rejected change only logs.
    LogCapture log;
    // The total moves to 4 while port 1 stays at 1: a missing pendingPortChangeCount means
    // unknown, not zero.
    answer<Client::KeyChangeResponseAction>(R"({"messageType": 16, "result": 0, "pendingChangeCount": 4,
        "keyChanges": [{"portIndex": 0, "pageIndex": 0, "key": {"keyIndex": 0, "label": "X"}}]})");
    EXPECT_EQ(port(1)->pendingChangesCount(), 1);
    EXPECT_EQ(entity<ApplicationModel>()->pendingChangesCount(), 4);
    answer<Client::KeyChangeResponseAction>(R"({"messageType": 16, "result": 11, "keyChanges": []})");
    EXPECT_TRUE(log.contains("Invalid_SpecialFunctionDIMNeedsPPOrSLOnLevel0"));
    // A later port answer only refreshes the count, and only when it has one.
    answer<Client::PortResponseAction>(R"({"messageType": 3, "responseId": 7, "port": {"portIndex": 0}})");
    EXPECT_EQ(port(1)->pendingChangesCount(), 1);
    EXPECT_EQ(port(1)->setupPages()->getSourceList().size(), 4);
    // The same answer with an explicit 0 does reset the count. An absent field and a zero have to
    // be told apart, or a port could never return to no changes.
    answer<Client::PortResponseAction>(
        R"({"messageType": 3, "responseId": 7, "pendingPortChangeCount": 0, "port": {"portIndex": 0}})");
    EXPECT_EQ(port(1)->pendingChangesCount(), 0);
}

// Follows one assignment through the warning: it is sent unforced, the answer's warning opens the
// dialog, and proceeding sends the same key changes again with force set. The handler therefore
// has to remember the request until the user decides.
TEST_F(PortEditorTest, WarnedAssignmentOpensTheDialogAndProceedResendsItForced) {
    connect();
    editorOnPortOne(7);
    // The last three arguments are key 1, level 0 and talk; false in the last place would address
    // the listen side.
    actions_.modifyKeyAssignment(resource(6, 0)->id(), 7, 1, 0, true);
    const Json::Value sent = request(kKeyChangeRequest);
    ASSERT_FALSE(sent.isNull());
    EXPECT_FALSE(sent["force"].asBool());

    // A warning value of 3 raises both warnings at once, so the dialog state must hold more than
    // one at a time.
    answer<Client::KeyChangeResponseAction>(R"({"messageType": 16, "result": 12, "warning": 3, "keyChanges": []})");
    auto* warnings = entity<SpecialAssignmentKeyChangeViewModel>();
    EXPECT_TRUE(warnings->isTrunkWarning());
    EXPECT_TRUE(warnings->isTramsel5032Warning());
    EXPECT_TRUE(entity<VisualStateModel>()->isSpecialKeyAssignmentDialogVisible());

    specialActions_.assignSpecialKey();
    ASSERT_TRUE(QTest::qWaitFor([this] { return requests({kKeyChangeRequest}).size() == 2; }));
    Json::Value forced = requests({kKeyChangeRequest}).back();
    EXPECT_TRUE(forced["force"].asBool());
    forced["force"] = false;
    EXPECT_EQ(forced["keyChanges"], sent["keyChanges"]);

    // Hiding the dialog and clearing the warnings are two calls on two handlers. Both are needed
    // for the next assignment to start without the old warnings.
    appActions_.showSpecialAssignmentDialog(false);
    specialActions_.clearWarningType();
    EXPECT_FALSE(entity<VisualStateModel>()->isSpecialKeyAssignmentDialogVisible());
    EXPECT_FALSE(warnings->isTrunkWarning());
    EXPECT_FALSE(warnings->isTramsel5032Warning());
}

TEST_F(PortEditorTest, KeyEditsBecomeTheRequestsTheGatewayExpects) {
    connect();
    PortEditorViewModel* editor = editorOnPortOne(7);
    // The edits below name a key but no page. They apply to the editor's active page, so the
    // expected pageIndex of 2 depends on this.
    ASSERT_EQ(editor->activeSetupPageIndex(), 2);
    // Page 2 key 0 talks to port 4 already: nothing to send.
    actions_.modifyKeyAssignment(resource(3, 0)->id(), 7, 0, 0, true);
    actions_.modifyKeyAssignment(resource(5, 0)->id(), 7, 0, 0, true);
    actions_.clearKeyAssignment(7, 0, 0, false);
    // Source and target are both given as editor, key, level and talk side: from key 0 to key 1
    // within editor 7. One request carries both halves of the move, first the filled key and then
    // the emptied one.
    actions_.setKeyAssignmentFromKeyBlock(7, 0, 0, true, 7, 1, 0, true, false);
    actions_.changeSetupPageRestrict(true, 0);
    actions_.changeSetupPageRestrict(true, 1);
    actions_.changeSetupPageAssignment(1, -1, 1);
    actions_.applyPortChanges(7);
    // The apply request is the last one made, so once the gateway has it, the edits sent before it
    // have arrived as well. The counts below rely on that.
    ASSERT_FALSE(request(kChangeRequest).isNull());
    settle();

    const std::vector<Json::Value> keyChanges = requests({kKeyChangeRequest});
    // Four key edits but three requests, as the first one would not have changed anything.
    ASSERT_EQ(keyChanges.size(), 3u);
    const Json::Value& assigned = keyChanges[0]["keyChanges"][0];
    EXPECT_EQ(assigned["portIndex"].asInt(), 0);
    EXPECT_EQ(assigned["pageIndex"].asInt(), 2);
    EXPECT_EQ(assigned["key"]["keyIndex"].asInt(), 0);
    ASSERT_EQ(assigned["key"]["txAssignments"].size(), 1u);
    EXPECT_EQ(assigned["key"]["txAssignments"][0]["resourceIndex"].asInt(), 5);
    EXPECT_EQ(assigned["key"]["txAssignments"][0]["levelIndex"].asInt(), 0);
    // A cleared listen level is sent as an assignment to type 6, index 7, and not left out: an
    // absent level would mean no change. The emptied talk levels of the move further down carry
    // index 0 instead.
    const Json::Value& cleared = keyChanges[1]["keyChanges"][0]["key"]["rxAssignments"][0];
    EXPECT_EQ(cleared["resourceType"].asInt(), 6);
    EXPECT_EQ(cleared["resourceIndex"].asInt(), 7);

    // A whole talk key moved: four levels onto key 1, all four emptied on key 0.
    const Json::Value& move = keyChanges[2]["keyChanges"];
    ASSERT_EQ(move.size(), 2u);
    EXPECT_EQ(move[0]["key"]["keyIndex"].asInt(), 1);
    EXPECT_EQ(move[0]["key"]["txAssignments"].size(), 4u);
    // Still index 3, port 4, although port 6 was assigned to that key earlier in the test. The
    // edit was never answered, and the models change with the gateway's answer, not with the
    // request.
    EXPECT_EQ(move[0]["key"]["txAssignments"][0]["resourceIndex"].asInt(), 3);
    EXPECT_EQ(move[1]["key"]["keyIndex"].asInt(), 0);
    ASSERT_EQ(move[1]["key"]["txAssignments"].size(), 4u);
    // Every level has to be named, in order, with resourceIndex 0. A level left out would keep its
    // assignment on the key that was moved away.
    for (Json::ArrayIndex level = 0; level < 4; ++level) {
        EXPECT_EQ(move[1]["key"]["txAssignments"][level]["levelIndex"].asUInt(), level);
        EXPECT_EQ(move[1]["key"]["txAssignments"][level]["resourceIndex"].asInt(), 0);
    }

    // The restriction of "port 0" sent nothing; "no page" is sent as 15.
    const std::vector<Json::Value> portChanges = requests({kPortChangeRequest});
    ASSERT_EQ(portChanges.size(), 2u);
    EXPECT_EQ(portChanges[1]["port"]["keyPanelInfo"][0]["setupPageIndex"].asInt(), 15);
    EXPECT_EQ(portChanges[1]["port"]["keyPanelInfo"][0]["keypanelIndex"].asInt(), 1);
}

// In the device view a key number counts across the keypanels shown.
TEST_F(PortEditorTest, DeviceViewKeyNumbersResolveToTheirKeypanelsPageAndKey) {
    connect();
    struct Case {
        const char* name;
        int panelType;
        int keyCount;
        int firstKey; // the pages' keys are numbered from here
        int keyIndex;
        int page; // -1: nothing is sent
        int key;
    };
    const Case cases[] = {
        {"32-key panel, second keypanel", 201, 4, 0, 6, 5, 2},
        {"32-key panel, first keypanel", 201, 4, 0, 1, 2, 1},
        {"desktop panel keys follow the main panel's", 209, 4, 4, 3, 2, 7},
        {"a keypanel without keys", 201, 0, 0, 1, -1, -1},
    };
    // Each case has its own port and editor, counted from this wire index. The ports of earlier
    // cases stay loaded, and reusing a number would mix their pages and panel types into the next
    // case.
    int wire = 0;
    for (const Case& c : cases) {
        const int widgetId = 20 + wire;
        PortEditorViewModel* editor = newEditor(widgetId);
        actions_.portRequest(wire + 1, widgetId);
        answer<Client::PortResponseAction>(QStringLiteral(R"({"messageType": 3, "responseId": %1,
            "port": {"portIndex": %2, "pageCount": 6, "keyPanelInfo": [
              {"keypanelIndex": 0, "setupPageIndex": 2, "configuredKeypanelType": %3, "configuredUsage": 1},
              {"keypanelIndex": 1, "setupPageIndex": 5, "configuredKeypanelType": %3, "configuredUsage": 2}]}})")
                                               .arg(widgetId)
                                               .arg(wire)
                                               .arg(c.panelType)
                                               .toStdString());
        // Four keys numbered from firstKey, used for both pages. In the desktop case these are
        // keys 4 to 7, so key 3 does not exist and a number passed on unconverted would miss.
        std::string keys;
        for (int k = 0; k < 4; ++k)
            keys += (k ? ", " : "") + QStringLiteral(R"({"keyIndex": %1})").arg(c.firstKey + k).toStdString();
        for (int page : {2, 5})
            answer<Client::SetupPageResponseAction>(
                QStringLiteral(
                    R"({"messageType": 7, "portIndex": %1, "setupPageIndex": %2, "responseId": %3, "key": [)")
                    .arg(wire)
                    .arg(page)
                    .arg(widgetId)
                    .toStdString() +
                keys + "]}");
        // Only keypanel 0 is answered, so its key count alone has to be enough to work out where
        // the second keypanel's numbers begin.
        answer<Client::KeyPanelResponseAction>(
            QStringLiteral(R"({"messageType": 41, "responseId": %1, "keyPanel": {"portIndex": %2, "keyPanelIndex": 0,
                "keyCount": %3}})")
                .arg(widgetId)
                .arg(wire)
                .arg(c.keyCount)
                .toStdString());
        actions_.openDeviceView(widgetId);
        ASSERT_EQ(editor->displayMode(), PortEditorDisplayMode::DEVICE_VIEW_MODE) << c.name;
        // Requests of the earlier cases are still in the list, so each case compares against the
        // count just before its own edit.
        const std::size_t before = requests({kKeyChangeRequest}).size();
        actions_.modifyLabel(widgetId, c.keyIndex, QStringLiteral("L%1").arg(wire));
        if (c.page < 0) {
            // There is no request to wait for in this case, so the link is given time to settle
            // before the unchanged count is taken as proof. With a keyCount of 0, no key number
            // belongs to a keypanel.
            settle();
            EXPECT_EQ(requests({kKeyChangeRequest}).size(), before) << c.name;
        } else {
            ASSERT_TRUE(QTest::qWaitFor([&] { return requests({kKeyChangeRequest}).size() == before + 1; })) << c.name;
            const Json::Value change = requests({kKeyChangeRequest}).back()["keyChanges"][0];
            EXPECT_EQ(change["portIndex"].asInt(), wire) << c.name;
            EXPECT_EQ(change["pageIndex"].asInt(), c.page) << c.name;
            EXPECT_EQ(change["key"]["keyIndex"].asInt(), c.key) << c.name;
        }
        ++wire;
    }
}

// One update mixes usable and unusable parts. The unknown keypanel 5 comes first in the list on
// purpose: skipping it must not stop keypanel 1 behind it from being applied.
TEST_F(PortEditorTest, PortUpdateSkipsWhatItCannotPlaceAndStillCompletes) {
    connect();
    editorOnPortOne(7);
    Port* p = port(1);
    answer<Client::PortUpdateAction>(
        R"({"messageType": 44, "port": {"portIndex": 0, "crossPointGains": [9, 9, 9, 9, 9, 9, 9, 9, 9],
        "defaultViewMode": 0, "keyPanelInfo": [{"keypanelIndex": 5, "setupPageIndex": 1},
                                              {"keypanelIndex": 1, "setupPageIndex": 1}]}})");
    EXPECT_TRUE(p->updateDeviceView());
    EXPECT_EQ(p->portVolumes()->getSource(2)->gainValue(), 9);
    // Nine gains arrive for seven volumes. The first seven are taken and the rest dropped, so the
    // list does not grow.
    EXPECT_EQ(p->portVolumes()->getSourceList().size(), 7);
    EXPECT_EQ(p->defaultViewMode(), PortDefaultViewMode::BY_SETUP_PAGE);
    // Keypanel 1 moved to page 1; page 3 is shown by nobody now.
    EXPECT_EQ(p->keyPanels()->getSource(1)->setupPage(), p->setupPages()->getSource(1));
    // The page and the keypanel refer to each other, so a move touches three places: the
    // keypanel's page, the new page's keypanel index, and the old page's index, which returns to
    // -1.
    EXPECT_EQ(p->setupPages()->getSource(1)->assignedKeypanelIndex(), 1);
    EXPECT_EQ(p->setupPages()->getSource(3)->assignedKeypanelIndex(), -1);
    // The keys of page 1 now take their activity from keypanel 1's slots. Without this step they
    // would go on showing no activity, or that of another keypanel, after the move.
    EXPECT_EQ(key(1, 0)->keyActivity(), p->keyPanels()->getSource(1)->keyActivitys()->getSource(0));
    // An update for a port no editor loaded changes nothing.
    LogCapture log;
    answer<Client::PortUpdateAction>(R"({"messageType": 44, "port": {"portIndex": 5}})");
    EXPECT_TRUE(log.contains("Port is not found for port index of"));
}

// Updates find a port by its number however the loaded ports changed since
// the last update: loaded after it, let go, loaded anew by another editor.
TEST_F(PortEditorTest, PortUpdatesReachThePortLoadedUnderTheirNumberNow) {
    connect();
    // Uses the key label option as a visible mark: whichever port the update reaches takes on the
    // given value.
    const auto update = [this](int wire, bool on) {
        answer<Client::PortUpdateAction>(QStringLiteral(R"({"messageType": 44, "port": {"portIndex": %1,
            "keyLabels": {"isEnabled": true, "isSet": %2}}})")
                                             .arg(wire)
                                             .arg(on ? "true" : "false")
                                             .toStdString());
    };
    // Sent before any port is loaded. It has nothing to update, but a lookup that remembered "not
    // found" would make the next update for this port fail.
    update(0, true);
    editorOnPortOne(7);
    // The shared pointer keeps the first port alive after its editor closes. The test can then see
    // that later updates no longer reach it, and the second port cannot be given the same address.
    const QSharedPointer<Port> first = context_.byId<Port>(port(1)->id());
    update(0, true);
    // This update is for wire index 1, which is not loaded. The first port has to keep its value
    // of true.
    update(1, false);
    EXPECT_TRUE(first->keyLabelsEnabled());
    actions_.portViewWidgetClosure(7);
    ASSERT_EQ(port(1), nullptr);
    update(0, false);
    // The port was on and the update said off, so a remaining true means the closed port was not
    // reached.
    EXPECT_TRUE(first->keyLabelsEnabled());
    editorOnPortOne(8);
    Port* const second = port(1);
    ASSERT_NE(second, first.get());
    update(0, true);
    EXPECT_TRUE(second->keyLabelsEnabled());
    EXPECT_TRUE(first->keyLabelsEnabled());
    update(0, false);
    // Off is sent last because both ports were on: just the port loaded now may change, which
    // tells the two apart.
    EXPECT_FALSE(second->keyLabelsEnabled());
    EXPECT_TRUE(first->keyLabelsEnabled());
}

// An accepted answer marks the changed options, moves the keypanel and its search entries, and
// counts the port's changes. A failed one is logged and leaves the options alone.
TEST_F(PortEditorTest, PortChangeAnswerMarksTheOptionsAndCountsThePortsOwnChanges) {
    connect();
    editorOnPortOne(7);
    Port* p = port(1);
    IntercomManagerItemViewModel* row = context_.find<IntercomManagerItemViewModel>(
        [p](IntercomManagerItemViewModel* r) { return r->keyAssignmentResource() == p->portDetail(); });
    ASSERT_NE(row, nullptr);
    // The page search entries follow the keypanel moved from page 3 to page 0.
    const auto entryOf = [this](const std::function<bool(PageSearchViewModel*)>& which) {
        return context_.find<PageSearchViewModel>(which);
    };
    // The entries are looked up before the answer, so the checks afterwards concern the same
    // objects and prove that they were updated in place.
    KeyAssignment* const leaving = key(3, 0)->talkAssignments()->getSource(0);
    PageSearchViewModel* const leavingEntry =
        entryOf([leaving](PageSearchViewModel* e) { return e->keyAssignment() == leaving; });
    PageSearchViewModel* const arrivingEntry =
        entryOf([this](PageSearchViewModel* e) { return e->keyPanelKey() == key(0, 1); });
    ASSERT_TRUE(leavingEntry && arrivingEntry);
    ASSERT_EQ(leavingEntry->keyPanel(), p->keyPanels()->getSource(1));
    answer<Client::PortChangeResponseAction>(R"({"messageType": 51, "result": 1,
        "changeStatistics": {"pendingChangeCount": 5, "resourceChanges": [
            {"resourceAddress": {"matrixIndex": 0, "resourceType": 1, "resourceIndex": 0}, "pendingChangeCount": 4},
            {"resourceAddress": {"matrixIndex": 0, "resourceType": 0, "resourceIndex": 0}, "pendingChangeCount": 2}]},
        "port": {"portIndex": 0, "setupPageRestrict": {"isEnabled": true, "isSet": true},
                 "keyPanelInfo": [{"keypanelIndex": 1, "setupPageIndex": 0}]}})");
    EXPECT_EQ(entity<ApplicationModel>()->pendingChangesCount(), 5);
    EXPECT_EQ(p->pendingChangesCount(), 2);
    EXPECT_EQ(row->changeCount(), 2);
    EXPECT_TRUE(p->setupPageRestrictEnabled());
    EXPECT_TRUE(p->setupPageRestrictEnabled_changed());
    // Key labels are not named in the answer, so they are not marked, in contrast to the page
    // restriction just above.
    EXPECT_FALSE(p->keyLabelsEnabled_changed());
    EXPECT_TRUE(p->keyPanels()->getSource(1)->changedSetupPage());
    EXPECT_EQ(p->keyPanels()->getSource(1)->setupPage(), p->setupPages()->getSource(0));
    EXPECT_EQ(p->setupPages()->getSource(3)->assignedKeypanelIndex(), -1);
    EXPECT_NE(leavingEntry->keyPanel(), p->keyPanels()->getSource(1));
    EXPECT_EQ(arrivingEntry->keyPanel(), p->keyPanels()->getSource(1));
    EXPECT_TRUE(p->updateDeviceView());

    LogCapture log;
    answer<Client::PortChangeResponseAction>(
        R"({"messageType": 51, "result": 2, "port": {"portIndex": 0, "keyLabels": {"isEnabled": true, "isSet": true}}})");
    EXPECT_TRUE(log.contains("GeneralFailure"));
    // A failure also takes back the device view mark that the accepted answer had set, and the key
    // labels it names are not applied.
    EXPECT_FALSE(p->updateDeviceView());
    EXPECT_FALSE(p->keyLabelsEnabled());
}

// onHidden takes a port number, not an editor id, so it cannot say which editor was hidden. With
// two editors on port 1 the subscription stays; once editor 8 is closed and 7 is the last one, the
// same call unsubscribes.
TEST_F(PortEditorTest, HidingKeepsTheSubscriptionWhileAnotherEditorShowsThePort) {
    connect();
    editorOnPortOne(7);
    editorOnPortOne(8);
    actions_.onHidden(1);
    actions_.onShown(8);
    // Waiting is needed before checking that nothing was sent, as an unsubscribe still on its way
    // would otherwise go unnoticed.
    settle();
    EXPECT_TRUE(requests({kUnsubscribe}).empty());
    // onShown asks for the port again, which renews the subscription.
    EXPECT_EQ(requests({kPortRequest}).back()["requestId"].asInt(), 8);
    actions_.portViewWidgetClosure(8);
    settle();
    EXPECT_TRUE(requests({kUnsubscribe}).empty());
    actions_.onHidden(1);
    EXPECT_EQ(request(kUnsubscribe)["index"].asInt(), 0);
}

// With its last editor gone, a port takes down what was built for it: pages, gains, activities and
// panels. The totals span the whole context, so anything left behind by a closed port fails the
// test.
TEST_F(PortEditorTest, ClosingTheLastEditorOfAPortLetsItGo) {
    connect();
    editorOnPortOne(7);
    // Taken while the port is still loaded. The assignable resources come from the catalogue and
    // are merely referred to by the keys, so their number must not fall with the port.
    const int before = count<KeyAssignmentResource>();
    actions_.portViewWidgetClosure(7);
    EXPECT_EQ(request(kUnsubscribe)["index"].asInt(), 0);
    EXPECT_EQ(port(1), nullptr);
    EXPECT_EQ(count<PortEditorViewModel>(), 0);
    EXPECT_EQ(count<GainModel>(), 0);
    EXPECT_EQ(count<KeyActivity>(), 0);
    EXPECT_EQ(count<SetupPage>(), 0);
    EXPECT_EQ(count<PanelDevice>(), 0);
    EXPECT_EQ(count<HardwareKeyPanel>(), 0);
    EXPECT_EQ(count<KeyAssignmentResource>(), before);
    // Checked apart from the entity count above: the application's list of editors has to drop its
    // row too, or views built on it would still show the closed editor.
    EXPECT_TRUE(entity<ApplicationState>()->portEditorViewModels()->getSourceList().isEmpty());
}

} // namespace
} // namespace tavro_desktopclient::testing
