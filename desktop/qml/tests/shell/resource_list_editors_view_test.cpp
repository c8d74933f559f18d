// The four list editors' views over real view models, in a window with real
// keys: what they show of the shown list, which action each control, key,
// paste and drop calls, and what they refuse.

#include "desktop/app/accessible_focus_names.h"
#include "desktop/app/adapters/qml_clipboard_adapter.h"
#include "desktop/app/adapters/qml_drag_adapter.h"
#include "desktop/models/assignment_group_editor_view_model.h"
#include "desktop/models/assignment_group_model.h"
#include "desktop/models/assignment_group_resource.h"
#include "desktop/models/ifb_editor_view_model.h"
#include "desktop/models/ifb_model.h"
#include "desktop/models/ifb_special_list_editor_view_model.h"
#include "desktop/models/ifb_special_list_model.h"
#include "desktop/models/intercom_manager_item_view_model.h"
#include "desktop/models/key_assignment_resource.h"
#include "desktop/models/matrix_resource.h"
#include "desktop/models/party_line_editor_view_model.h"
#include "desktop/models/party_line_member.h"
#include "desktop/models/party_line_model.h"
#include "desktop/models/resource_list_member.h"
#include "desktop/models/special_list_editor_view_model.h"
#include "desktop/models/special_list_model.h"
#include "desktop/qml/tests/shell/dialog_fixture.h"
#include "desktop/qml/tests/shell/overflow_menus.h"

#include <functional>

namespace tavro_desktopclient::testing {
namespace {

// Puts view models behind the list editors, opens one editor in a test window and checks what it
// shows and which action calls its controls, keys, pastes and drops record. SetUp registers the
// view models and gives them one shared null assignment; a test then typically builds a list,
// makes it the active one and opens the view. The helpers press, focusOn, keys and drop settle
// before they return, so a check after them sees the result. Tests about screen readers call
// installAccessibleFocusNames before the view opens and read names through Qt's accessible
// interfaces. Recorded calls are compared as text, with ids in braces.
class ResourceListEditorViewTest : public DialogFixture {
protected:
    void SetUp() override {
        DialogFixture::SetUp();
        plEditor = context.createAndAttachWithAlias<PartyLineEditorViewModel>("plEditorViewModel");
        slEditor = context.createAndAttachWithAlias<SpecialListEditorViewModel>("slEditorViewModel");
        ifbslEditor = context.createAndAttachWithAlias<IFBSpecialListEditorViewModel>("ifbslEditorViewModel");
        groupEditor =
            context.createAndAttachWithAlias<AssignmentGroupEditorViewModel>("assignmentGroupEditorViewModel");
        // Role 6 alone does not make a null assignment: number 1 is the one that clears a slot,
        // while the relay drop refuses role 6 with number 8.
        null_ = resource(6, 1, "NULL");
        plEditor->setNullAssignmentResource(null_);
        slEditor->setNullAssignmentResource(null_);
        ifbslEditor->setNullAssignmentResource(null_);
        groupEditor->setNullAssignmentResource(null_);
    }
    // The role selects the kind. In these tests 0 is a port, 1 a party line, 2 an IFB, 3 a special
    // list, 4 a relay, 6 the null assignment and 14 an IFB special list.
    QSharedPointer<KeyAssignmentResource> resource(int role, int number, const QString& alpha) {
        auto r = context.createAndAttach<KeyAssignmentResource>();
        r->setRole(role);
        r->setKeyAssignmentIndex(number);
        r->setAlpha_4(alpha);
        return r;
    }
    template <class TMember, class TList>
    QSharedPointer<TMember> addMember(TList* list, const QSharedPointer<KeyAssignmentResource>& detail) {
        auto member = context.createAndAttach<TMember>();
        // The member's index counts from 0 and the resource's number from 1, so port 12 gets index
        // 11.
        member->setResourceIndex(detail->keyAssignmentIndex() - 1);
        member->setMemberDetail(detail);
        // Added only once its index and detail are set, so the list never holds a half-filled
        // member. The returned pointer lets a test set talk and listen flags afterwards.
        list->add(member);
        list->flushUpdate();
        return member;
    }
    QObject* editor(const char* type) {
        QObject* view = open(QByteArray(type) + " { objectName: \"dialog\"; anchors.fill: parent }", 1000, 500);
        window->requestActivate();
        // Offscreen windows may never report active; the keys reach the view either way.
        (void)QTest::qWaitForWindowActive(window);
        return view;
    }
    // The delegate of one row of a list view, in the order shown.
    static QObject* rowOf(QObject* list, int row) {
        // Stays null when the view has no delegate for that row, for instance when the row is out
        // of range.
        QQuickItem* item = nullptr;
        QMetaObject::invokeMethod(list, "itemAtIndex", Q_RETURN_ARG(QQuickItem*, item), Q_ARG(int, row));
        return item;
    }
    static void press(QObject* item, const char* signal = "clicked") {
        // An assertion in a helper ends only the helper: the failure is recorded and the calling
        // test goes on.
        ASSERT_TRUE(item);
        // Raises the control's signal directly, without a mouse event, so neither its position nor
        // its enabled state plays a part. Tests that depend on either must check it separately or
        // send a real click.
        QMetaObject::invokeMethod(item, signal);
        settle();
    }
    static bool shown(QObject* view, const char* name) {
        QObject* item = find(view, name);
        // An item that does not exist counts as not shown, so a negative check accepts both a
        // hidden item and one that was never made. An item's visible property also reads false
        // when a parent is hidden.
        return item && item->property("visible").toBool();
    }
    static qreal sceneX(QObject* item) {
        auto* quickItem = qobject_cast<QQuickItem*>(item);
        return quickItem ? quickItem->mapToScene(QPointF(0, 0)).x() : -1;
    }
    static QString braces(const QUuid& id) { return id.toString(QUuid::WithBraces); }
    static QString braces(const QSharedPointer<KeyAssignmentResource>& r) { return braces(r->id()); }
    // The drop area `name` of the view given a dragged resource.
    // The dragged resource's id reads "<dragged>" in the calls returned.
    QStringList drop(QObject* view, const char* name, int role, int number, int matrix) {
        // A new id for each drop means that a call naming it can only come from this drop.
        const QUuid dragged = QUuid::createUuid();
        QmlDragAdapter board;
        board.clear();
        // The board takes the matrix before the number, the reverse of this helper's own
        // parameters.
        board.setKeyAssignmentResource(dragged, 0, 5, true, 0, role, matrix, number);
        clearCalls();
        QObject* area = find(view, name);
        EXPECT_TRUE(area) << name;
        QVariant taken;
        if (area) QMetaObject::invokeMethod(area, "takeDrop", Q_RETURN_ARG(QVariant, taken));
        settle();
        QStringList made = calls();
        // The return value must agree with the effect: a drop reported as taken makes at least one
        // call, and a refused one makes none. Every use of this helper checks that as well.
        EXPECT_EQ(taken.toBool(), !made.isEmpty()) << name;
        made.replaceInStrings(braces(dragged), "<dragged>");
        return made;
    }
    void focusOn(QObject* item) {
        auto* quickItem = qobject_cast<QQuickItem*>(item);
        ASSERT_TRUE(quickItem);
        // Setting the focus property would not be enough inside a focus scope; this call also
        // gives the enclosing scopes focus, so that keys reach the item.
        quickItem->forceActiveFocus();
        settle();
    }
    void keys(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(window, key, modifiers);
        settle();
    }

    QSharedPointer<PartyLineEditorViewModel> plEditor;
    QSharedPointer<SpecialListEditorViewModel> slEditor;
    QSharedPointer<IFBSpecialListEditorViewModel> ifbslEditor;
    QSharedPointer<AssignmentGroupEditorViewModel> groupEditor;
    // The resource behind every "clear this slot" action; the listen source test expects its id in
    // the call.
    QSharedPointer<KeyAssignmentResource> null_;
};

TEST_F(ResourceListEditorViewTest, PartyLineRowsHeaderAndToolbarCallTheirActions) {
    auto line = context.createAndAttach<PartyLineModel>();
    line->setResourceIndex(3);
    line->setResourceDetail(resource(1, 3, "PL3"));
    line->setPendingChangesCount(2);
    line->setIsPermanentMemberList_changed(true);
    // Port 12 goes in before port 5, so the expected order of rows comes from sorting and not from
    // the order of adding.
    const auto p12 = addMember<PartyLineMember>(line->permanentMemberLists(), resource(0, 12, "P12"));
    p12->setIsListener(true);
    p12->setIsTalker(true);
    const auto p5 = resource(0, 5, "P5");
    addMember<PartyLineMember>(line->permanentMemberLists(), p5);
    addMember<PartyLineMember>(line->transientMemberLists(), resource(0, 7, "P7"))->setIsTalker(true);
    plEditor->setActivePL(line);
    // The counts are set by hand to agree with P12, the one permanent member that talks and
    // listens. P7 talks too, but as a transient member it is left out of "1T".
    plEditor->setPermanentTalkersCount(1);
    plEditor->setPermanentListenersCount(1);
    plEditor->setPermanentTalkersCount_changed(true);
    QObject* view = editor("PartyLineEditor");
    ASSERT_TRUE(view);
    EXPECT_EQ(text(view, "selectorNumber"), "3");
    EXPECT_EQ(text(view, "selectorName"), "PL3");
    EXPECT_EQ(text(view, "memberCount"), "2");
    EXPECT_EQ(text(view, "listenerCount"), "1L / ");
    EXPECT_EQ(text(view, "talkerCount"), "1T");
    EXPECT_EQ(text(view, "transientCount"), "1 TRANSIENT");
    EXPECT_TRUE(shown(view, "membersChangedMark"));
    QObject* list = find(view, "memberList");
    ASSERT_TRUE(list);
    EXPECT_EQ(list->property("count").toInt(), 2);
    EXPECT_EQ(find(view, "transientList")->property("count").toInt(), 1);

    // Rows in number order: port 5, then port 12.
    clearCalls();
    QObject* first = rowOf(list, 0);
    // P5 neither talks nor listens, so both buttons ask for true. Pressing the first one also
    // selects the row, and that selection is expected once, although three buttons of the row are
    // pressed.
    press(find(first, "talkButton"));
    press(find(first, "listenButton"));
    press(find(first, "removeMember"));
    press(find(find(view, "listPending"), "sendButton"));
    press(find(view, "setTalker"));
    press(find(view, "setNotListener"));
    // The SET buttons pass on the selected resource. The selection above was only recorded, and
    // the test sets none on the view model, so the id is null.
    const QString none = braces(QUuid());
    EXPECT_EQ(calls(),
              (QStringList{"setSelectedPartyLineResource(" + braces(p5) + ")", "setPartyLineMemberTalker(5,true)",
                           "setPartyLineMemberListener(5,true)", "removePartyLineMember(" + braces(p5) + ")",
                           "applyPartyLineChanges()", "setSelectedPartyLineMemberTalker(" + none + ",true)",
                           "setSelectedPartyLineMemberListener(" + none + ",false)"}));

    // Alt+T and Alt+L flip the current member's own flags.
    list->setProperty("currentIndex", 1);
    focusOn(list);
    // Cleared after the row change and the focus, since making a row current can record a
    // selection. Row 1 is P12, whose flags are both on, so both keys ask for false.
    clearCalls();
    keys(Qt::Key_T, Qt::AltModifier);
    keys(Qt::Key_L, Qt::AltModifier);
    EXPECT_EQ(calls(), (QStringList{"setPartyLineMemberTalker(12,false)", "setPartyLineMemberListener(12,false)"}));

    // Narrow, the SET buttons fold into the "»" menu by their words; the
    // Alt keys toggle a row's flag, no button's own, so no entry shows them.
    window->setWidth(360);
    // The toolbar must be laid out at its new width before the menu's entries are read.
    settle();
    QStringList folded;
    for (const QQuickItem* entry : find(view, "overflowMenu")->findChildren<QQuickItem*>())
        if (entry->objectName().startsWith("overflow_")) folded << entry->property("text").toString();
    // The joined list goes into the message, so a failure shows which entries did fold.
    EXPECT_TRUE(folded.contains("Not Listener")) << folded.join(", ").toStdString();
    // Compared with an empty list, not just tested for emptiness, so that a failure prints each
    // fault.
    EXPECT_EQ(overflowMenuFaults(view), QStringList());
}

TEST_F(ResourceListEditorViewTest, PartyLineSortAndShowChoicesReachTheView) {
    auto line = context.createAndAttach<PartyLineModel>();
    line->setResourceIndex(1);
    line->setResourceDetail(resource(1, 1, "PL1"));
    // By number ZED (2) comes before ABE (9); by talker ABE comes first. The top row therefore
    // tells which order is in force.
    addMember<PartyLineMember>(line->permanentMemberLists(), resource(0, 2, "ZED"));
    addMember<PartyLineMember>(line->permanentMemberLists(), resource(0, 9, "ABE"))->setIsTalker(true);
    plEditor->setActivePL(line);
    QObject* view = editor("PartyLineEditor");
    ASSERT_TRUE(view);
    QObject* bar = find(view, "showHideBar");
    ASSERT_TRUE(bar);
    EXPECT_TRUE(bar->property("isSortedByIgnoreLT").toBool());
    EXPECT_FALSE(bar->property("isSortedByAlpha").toBool()) << "the setting is off";

    // An untyped parameter of a QML function is a QVariant, so the argument must be passed as one
    // for the call to be found.
    QMetaObject::invokeMethod(bar, "sortBy", Q_ARG(QVariant, "talk"));
    settle();
    EXPECT_TRUE(bar->property("isSortedByTalk").toBool());
    EXPECT_FALSE(bar->property("isSortedByIgnoreLT").toBool());
    EXPECT_FALSE(bar->property("isSortedByAlpha").toBool()) << "the other group is left alone";
    QObject* list = find(view, "memberList");
    clearCalls();
    press(find(rowOf(list, 0), "talkButton"));
    // Only the last call counts, because pressing a row's button can record the selection first.
    // The value is false since port 9 already talks.
    EXPECT_EQ(calls().last(), "setPartyLineMemberTalker(9,false)") << "the talker comes first";

    EXPECT_TRUE(shown(view, "transientColumn"));
    EXPECT_TRUE(shown(view, "extraColumnHeader"));
    // The header sits outside the column it names, so the two are compared by their left edges in
    // the scene.
    EXPECT_EQ(sceneX(find(view, "extraColumnHeader")), sceneX(find(view, "transientList")));
    // Both extras are switched off to make the shared header go. Show All must bring them back
    // together.
    bar->setProperty("transientMemberListsShown", false);
    bar->setProperty("colorsShown", false);
    settle();
    EXPECT_FALSE(shown(view, "transientColumn"));
    EXPECT_FALSE(shown(view, "extraColumnHeader"));
    // This control answers to triggered, as a menu entry does, and not to the default clicked.
    press(find(view, "showAll"), "triggered");
    EXPECT_TRUE(shown(view, "transientColumn"));
    EXPECT_TRUE(bar->property("colorsShown").toBool());
}

TEST_F(ResourceListEditorViewTest, WithoutAListOnlyTheHeaderShows) {
    const struct {
        const char* type;
        // Tells the editors apart: without a list, only the party line editor keeps its pending
        // changes controls in view. Send is disabled in all three.
        bool sendShown;
    } editors[] = {{"AssignmentGroupEditor", false}, {"SpecialListEditor", false}, {"PartyLineEditor", true}};
    for (const auto& e : editors) {
        QObject* view = editor(e.type);
        ASSERT_TRUE(view) << e.type;
        EXPECT_EQ(text(view, "selectorNumber"), "-") << e.type;
        EXPECT_FALSE(shown(view, "listToolBar")) << e.type;
        EXPECT_FALSE(shown(view, "showHideBar")) << e.type;
        // A null item means that the main part was not created at all, which is more than being
        // hidden.
        EXPECT_EQ(find(view, "mainView")->property("item").value<QObject*>(), nullptr) << e.type;
        EXPECT_EQ(shown(view, "listPending"), e.sendShown) << e.type;
        EXPECT_FALSE(find(find(view, "listPending"), "sendButton")->property("enabled").toBool()) << e.type;
    }
}

TEST_F(ResourceListEditorViewTest, SpecialListSelectorStepsWithinItsRange) {
    // Together with the first list this fixes the range at 1 to 4. A step past either end makes no
    // call and does not wrap round.
    activeIntercom->setSpecialListCount(4);
    auto list = context.createAndAttach<SpecialListModel>();
    list->setResourceIndex(3);
    list->setResourceDetail(resource(3, 3, "SL3"));
    slEditor->setActiveSL(list);
    QObject* view = editor("SpecialListEditor");
    ASSERT_TRUE(view);
    QObject* selector = find(view, "listSelector");
    const struct {
        int shown;
        const char* step;
        const char* call; // empty: nothing
    } steps[] = {{3, "stepUp", "viewSpecialList(4,5)"},
                 {3, "stepDown", "viewSpecialList(2,5)"},
                 {4, "stepUp", ""},
                 {1, "stepDown", ""}};
    for (const auto& s : steps) {
        // Only the number in the resource detail changes, while the list's own index stays 3. The
        // selector must therefore step from the detail, and it does so without being reopened.
        list->resourceDetail()->setKeyAssignmentIndex(s.shown);
        settle();
        clearCalls();
        QMetaObject::invokeMethod(selector, s.step);
        // An empty call string ends at its first character, so the test on that character turns it
        // into an empty list: no call expected.
        EXPECT_EQ(calls(), *s.call ? QStringList{s.call} : QStringList{}) << s.shown << " " << s.step;
    }
    // A dropped special list of the own matrix is viewed; any other drop is refused.
    EXPECT_EQ(drop(view, "selectorButton", 3, 2, 0), QStringList{"viewSpecialList(2,5)"});
    // Each refused drop differs from the accepted one in a single value: here the role, below the
    // matrix.
    EXPECT_TRUE(drop(view, "selectorButton", 1, 2, 0).isEmpty());
    EXPECT_TRUE(drop(view, "selectorButton", 3, 2, 1).isEmpty());
}

TEST_F(ResourceListEditorViewTest, SpecialListRelaySlotsTakeRelaysByDropAndPaste) {
    auto list = context.createAndAttach<SpecialListModel>();
    list->setResourceIndex(2);
    list->setResourceDetail(resource(3, 2, "SL2"));
    // The model counts relays from 1 and the view from 0, so the second relay shows in
    // relayBlock1.
    list->setRelayIndex2(resource(4, 3, "RY3"));
    list->setIsRelayIndex2_changed(true);
    addMember<ResourceListMember>(list->memberLists(), resource(0, 4, "P4"));
    slEditor->setActiveSL(list);
    QObject* view = editor("SpecialListEditor");
    ASSERT_TRUE(view);
    EXPECT_EQ(text(find(view, "relayBlock1"), "blockText"), "RY3");
    // An empty slot, as the gateway leaves one (a resource without a
    // number), shows nothing: no name and no "P-P 000".
    EXPECT_EQ(text(find(view, "relayBlock0"), "blockText"), "");
    // The info line is checked apart from the name, since a resource without a number could still
    // yield a formatted 0.
    EXPECT_EQ(find(view, "relayBlock0")->property("infoText").toString(), "");
    // Nothing to copy there: its menu's Copy is off, as its Ctrl+C does nothing.
    const auto copyOffered = [&](const char* slot) {
        return find(find(view, slot), "copyItem")->property("enabled").toBool();
    };
    EXPECT_FALSE(copyOffered("relayBlock0"));
    EXPECT_TRUE(copyOffered("relayBlock1"));
    EXPECT_TRUE(shown(view, "extraColumnHeader"));
    // With relays on show, the extra header must stand exactly above the relay column.
    EXPECT_EQ(sceneX(find(view, "extraColumnHeader")), sceneX(find(view, "relayBlock0")));

    // The drop area found by this name belongs to the first slot, which is why every accepted call
    // starts with 0.
    EXPECT_EQ(drop(view, "relayDrop", 4, 2, 0), QStringList{"setSpecialListRelayIndex(0,<dragged>)"});
    EXPECT_EQ(drop(view, "relayDrop", 6, 1, 0), QStringList{"setSpecialListRelayIndex(0,<dragged>)"})
        << "the null assignment clears the slot";
    EXPECT_TRUE(drop(view, "relayDrop", 4, 2, 1).isEmpty()) << "a remote relay";
    // The role is the same as in the accepted null assignment and only the number differs, so a
    // check of the role alone would let this through.
    EXPECT_TRUE(drop(view, "relayDrop", 6, 8, 0).isEmpty()) << "the AT resource";
    EXPECT_TRUE(drop(view, "relayDrop", 0, 2, 0).isEmpty()) << "a port";
    EXPECT_EQ(drop(view, "addDrop", 0, 6, 0), QStringList{"addSpecialListMember(<dragged>)"});
    EXPECT_TRUE(drop(view, "listDrop", 0, 6, 1).isEmpty()) << "a remote port";

    // The add block's quick search adds its choice.
    QObject* addBlock = find(view, "addBlock");
    QMetaObject::invokeMethod(addBlock, "openQuickSearch");
    settle();
    // Read after opening, as the block hands out its search through this property.
    QObject* search = addBlock->property("quickSearch").value<QObject*>();
    ASSERT_TRUE(search);
    EXPECT_TRUE(search->property("opened").toBool());
    EXPECT_TRUE(search->property("isTalkKey").toBool());
    const auto port9 = resource(0, 9, "P9");
    clearCalls();
    // The choice is raised directly, so port 9 need not be in any list the search could offer.
    QMetaObject::invokeMethod(search, "quickEdit", Q_ARG(QVariant, QVariant::fromValue(port9->id())));
    EXPECT_EQ(calls(), QStringList{"addSpecialListMember(" + braces(port9) + ")"});

    // A relay pasted goes to the picked slot only; a member's selection unpicks it.
    QmlClipboardAdapter clipboard;
    const auto relay = resource(4, 1, "RY1");
    clipboard.setKeyAssignmentResource(relay->id(), 4, 0);
    // The clipboard now holds a local relay. The paste below must stay without effect, as no slot
    // is there to receive it.
    clearCalls();
    press(find(view, "pasteButton"));
    EXPECT_TRUE(calls().isEmpty()) << "no slot picked";
    find(view, "relayBlock2")->setProperty("selected", true);
    settle();
    press(find(view, "pasteButton"));
    // Slots count from 0, so relayBlock2 gives index 2. Only the last call is checked, as picking
    // the slot may record others.
    EXPECT_EQ(calls().last(), "setSpecialListRelayIndex(2," + braces(relay) + ")");
    find(view, "memberList")->setProperty("currentIndex", 0);
    // Making a member current must release the slot. Otherwise both would look picked and the
    // target of the next paste would be unclear.
    settle();
    EXPECT_FALSE(find(view, "relayBlock2")->property("selected").toBool());

    // Copy with nothing selected hands the null id on.
    press(find(view, "copyButton"));
    EXPECT_EQ(clipboard.getKeyAssignmentResource(), braces(QUuid()));

    // Turning relay support off while the view is open must take the column away, and its header
    // with it.
    list->setIsRelaySupported(false);
    settle();
    EXPECT_FALSE(shown(view, "relayColumn"));
    EXPECT_FALSE(shown(view, "extraColumnHeader"));
}

TEST_F(ResourceListEditorViewTest, IfbSpecialListListenSourcePasteAndDrop) {
    auto list = context.createAndAttach<IFBSpecialListModel>();
    list->setResourceIndex(1);
    list->setResourceDetail(resource(14, 1, "ISL1"));
    // The source is set, but the view must go by isListenSource_set. It stays hidden until that
    // flag turns true, although P10 is already there.
    list->setListenSource(resource(0, 10, "P10"));
    ifbslEditor->setActiveIfbSl(list);
    QObject* view = editor("IFBSpecialListEditor");
    ASSERT_TRUE(view);
    EXPECT_FALSE(shown(view, "listenSource"));
    list->setIsListenSource_set(true);
    settle();
    EXPECT_TRUE(shown(view, "listenSource"));
    EXPECT_EQ(text(find(view, "listenSourceBlock"), "blockText"), "P10");
    clearCalls();
    // Clearing sends the id of the null assignment given in SetUp, not an empty id, so that the
    // action always gets a resource.
    QMetaObject::invokeMethod(find(view, "listenSourceBlock"), "clearAssignment", Q_ARG(QVariant, QVariant()));
    EXPECT_EQ(calls(), QStringList{"changeIFBSpecialListListenSource(" + braces(null_) + ")"});

    QmlClipboardAdapter clipboard;
    // Paste has one button for two targets and decides by kind: a port or the null assignment
    // becomes the listen source and an IFB becomes a member. A party line, or an IFB of matrix 1,
    // does nothing.
    const struct {
        int role, matrix;
        const char* call; // empty: nothing
    } pastes[] = {{0, 0, "changeIFBSpecialListListenSource"},
                  {6, 0, "changeIFBSpecialListListenSource"},
                  {2, 0, "addIFBSpecialListMember"},
                  {1, 0, ""},
                  {2, 1, ""}};
    for (const auto& p : pastes) {
        // A separate id for each row ties the recorded call to this paste and not to an earlier
        // one.
        const QUuid id = QUuid::createUuid();
        clipboard.setKeyAssignmentResource(id, p.role, p.matrix);
        clearCalls();
        press(find(view, "pasteButton"));
        EXPECT_EQ(calls(), *p.call ? QStringList{QString::fromLatin1(p.call) + "(" + braces(id) + ")"} : QStringList{})
            << p.role << " " << p.matrix;
    }
    // Unlike paste, a drop names its target by its area, so each area is tested with the kinds it
    // takes and refuses.
    EXPECT_EQ(drop(view, "listDrop", 2, 3, 0), QStringList{"addIFBSpecialListMember(<dragged>)"});
    EXPECT_TRUE(drop(view, "listDrop", 2, 3, 1).isEmpty()) << "a remote IFB";
    EXPECT_EQ(drop(view, "listenDrop", 6, 1, 0), QStringList{"changeIFBSpecialListListenSource(<dragged>)"});
    EXPECT_TRUE(drop(view, "listenDrop", 1, 1, 0).isEmpty()) << "a party line";
}

TEST_F(ResourceListEditorViewTest, MemberKeysAndSearchActOnTheCurrentMember) {
    auto group = context.createAndAttach<AssignmentGroupModel>();
    group->setResourceIndex(1);
    // Built by hand, because the group takes its own resource type and the resource helper makes
    // another.
    auto detail = context.createAndAttach<AssignmentGroupResource>();
    detail->setKeyAssignmentIndex(1);
    detail->setAlpha_4("AG1");
    group->setResourceDetail(detail);
    const auto port = resource(0, 3, "P3");
    const auto partyLine = resource(1, 2, "PL2");
    addMember<ResourceListMember>(group->memberLists(), port);
    addMember<ResourceListMember>(group->memberLists(), partyLine);
    groupEditor->setActiveAGRP(group);
    // Installed before the view exists, so that the focus changes checked below are already
    // followed.
    installAccessibleFocusNames();
    QObject* view = editor("AssignmentGroupEditor");
    ASSERT_TRUE(view);
    QObject* list = find(view, "memberList");
    ASSERT_TRUE(list);

    // Row 1 is the party line: Ctrl+G views it, Ctrl+Shift+G opens no keypanel editor.
    list->setProperty("currentIndex", 1);
    // Focus goes to the list itself, since the shortcuts act on its current row. The calls this
    // may record are cleared afterwards.
    focusOn(list);
    clearCalls();
    keys(Qt::Key_G, Qt::ControlModifier);
    keys(Qt::Key_G, Qt::ControlModifier | Qt::ShiftModifier);
    keys(Qt::Key_Delete);
    // The first two calls both come from Ctrl+G: view the party line, then move the focus there.
    // Ctrl+Shift+G adds nothing between them and the removal.
    EXPECT_EQ(calls(), (QStringList{"viewPartyLine(2,2)", "setPLFocus()",
                                    "removeAssignmentGroupMember(" + braces(partyLine) + ")"}));

    // A member's drag carries its resource, kind, number, widget and row.
    QmlDragAdapter board;
    // Emptied first, so that the values read below can only come from this drag.
    board.clear();
    // Row 0 can still be dragged and the removal above concerned row 1, which was only recorded.
    QMetaObject::invokeMethod(find(rowOf(list, 0), "memberBlock"), "startDrag");
    EXPECT_EQ(board.getKeyAssignmentResource(), braces(port));
    EXPECT_EQ(board.getRole(), 0);
    EXPECT_EQ(board.getPortIndex(), 3);
    EXPECT_EQ(board.getWidgetIndex(), 5);
    EXPECT_EQ(board.getSourceTalkLevel(), 0) << "the row";
    EXPECT_TRUE(board.getIsTalkKey());

    // A group takes members of any matrix by drop; a pasted remote resource is refused.
    EXPECT_EQ(drop(view, "addDrop", 1, 4, 2), QStringList{"addAssignmentGroupMember(<dragged>)"});
    QmlClipboardAdapter clipboard;
    // The local port's id, but marked as matrix 1. That alone makes the paste do nothing, whereas
    // the drop above came from matrix 2 and was taken.
    clipboard.setKeyAssignmentResource(port->id(), 0, 1);
    clearCalls();
    press(find(view, "pasteButton"));
    EXPECT_TRUE(calls().isEmpty());

    // The toolbar's search marks a miss, and one match brings its member into view.
    QObject* toolbar = find(view, "listToolBar");
    QObject* field = find(view, "memberSearch");
    // ZZ occurs in neither P3 nor PL2, so this is a miss and not just an empty search.
    field->setProperty("text", "ZZ");
    settle();
    EXPECT_EQ(toolbar->property("searchState").toString(), "invalid");
    press(find(view, "memberSearchClear"));
    EXPECT_EQ(toolbar->property("searchState").toString(), "normal");
    // No row is current now, so index 0 below can only come from taking the match.
    list->setProperty("currentIndex", -1);
    field->setProperty("text", "P3");
    settle();
    EXPECT_EQ(toolbar->property("searchState").toString(), "match");
    clearCalls();
    QMetaObject::invokeMethod(toolbar, "takeCurrent");
    settle();
    EXPECT_EQ(list->property("currentIndex").toInt(), 0);
    // Moving to the matched row also selects it, and that is the one call expected.
    EXPECT_EQ(calls(), QStringList{"setSelectedAssignmentGroupResource(" + braces(port) + ")"});

    // Losing focus empties the field, also while its matches show; a click
    // among the matches keeps it.
    QObject* popup = find(view, "memberSearchPopup");
    // The field needs real keyboard focus here, since the rest of the test is about what happens
    // when it loses it.
    focusOn(field);
    field->setProperty("text", "P");
    settle();
    ASSERT_TRUE(popup->property("opened").toBool());
    QObject* matchList = find(popup, "memberSearchList");
    // Both P3 and PL2 contain a P, so there are two matches to move between.
    ASSERT_EQ(matchList->property("count").toInt(), 2);
    // The arrows move the current match, which a reader hears as the focus.
    keys(Qt::Key_Down);
    keys(Qt::Key_Down);
    EXPECT_EQ(matchList->property("currentIndex").toInt(), 1);
    ASSERT_TRUE(announcedFocusItem());
    // The row announced to a reader is not the item with keyboard focus: the keys still go to the
    // search field.
    EXPECT_EQ(announcedFocusItem(), rowOf(matchList, 1));
    EXPECT_EQ(QAccessible::queryAccessibleInterface(rowOf(matchList, 1))->role(), QAccessible::ListItem);
    // Forces the rows into place, so that the point computed from the row's geometry is where the
    // row really lies.
    QMetaObject::invokeMethod(matchList, "forceLayout");
    QQuickItem* matchRow = qobject_cast<QQuickItem*>(rowOf(matchList, 1));
    ASSERT_TRUE(matchRow);
    const QPointF centre = matchRow->mapToScene(QPointF(matchRow->width() / 2, matchRow->height() / 2));
    // A real click is needed, because press would only raise a signal and never put the field's
    // focus at risk.
    QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, centre.toPoint());
    settle();
    EXPECT_EQ(field->property("text").toString(), "P");
    EXPECT_EQ(matchList->property("currentIndex").toInt(), 1);
    // Focus leaves both the field and its matches, which must empty the text and close the popup.
    focusOn(list);
    EXPECT_EQ(field->property("text").toString(), "");
    EXPECT_FALSE(popup->property("opened").toBool());
}

// Alt+M floats the editor's dock window and toggles it maximised.
TEST_F(ResourceListEditorViewTest, AltMFloatsAndMaximisesTheEditorsWindow) {
    QObject* view = editor("SpecialListEditor");
    ASSERT_TRUE(view);
    // Takes the place of the dock window, so that the view's requests to it are recorded like any
    // other action.
    view->setProperty("dock", QVariant::fromValue(recorder("dock")));
    focusOn(find(view, "listEditorFocus"));
    clearCalls();
    keys(Qt::Key_M, Qt::AltModifier);
    // One Alt+M makes both calls, and in this order: the window floats before it is maximised.
    EXPECT_EQ(calls(), (QStringList{"setFloating(true)", "toggleMaximized()"}));
}

TEST_F(ResourceListEditorViewTest, AssignmentGroupSelectorListsTheGroupsAsTheSettingSorts) {
    // The names run against the numbers. By alpha the order of numbers is 5, 4, 3, 2, 1, 6, so a
    // window that ignored the setting would put group 5 at row 4 and not at row 0.
    const char* const names[] = {"EE", "DD", "CC", "BB", "AA", "FF"};
    for (int number = 1; number <= 6; ++number) {
        auto g = context.createAndAttach<AssignmentGroupResource>();
        g->setKeyAssignmentIndex(number);
        g->setRole(13);
        g->setAlpha_4(names[number - 1]);
        appState->agrpResources()->add(g);
    }
    // One flush after the loop is enough for all six groups.
    appState->agrpResources()->flushUpdate();
    auto shownGroup = context.createAndAttach<AssignmentGroupModel>();
    shownGroup->setResourceIndex(5);
    auto detail = context.createAndAttach<AssignmentGroupResource>();
    // Only the number is given; the name AA comes from the group list, so the current row must be
    // found by number.
    detail->setKeyAssignmentIndex(5);
    shownGroup->setResourceDetail(detail);
    groupEditor->setActiveAGRP(shownGroup);
    settings->setIsSortedByAlpha(true);
    QObject* view = editor("AssignmentGroupEditor");
    ASSERT_TRUE(view);
    QObject* selector = find(view, "selectorWindow");
    ASSERT_TRUE(selector);
    const auto openWindow = [&] {
        QMetaObject::invokeMethod(find(view, "listSelector"), "openResourceSelectorWindow");
        settle();
        // Either property counts, since a popup's opened turns true only when its opening
        // transition has ended, while visible is true from the start.
        return selector->property("opened").toBool() || selector->property("visible").toBool();
    };
    ASSERT_TRUE(openWindow());
    EXPECT_EQ(selector->property("rowCount").toInt(), 6);
    EXPECT_TRUE(selector->property("isSortedByAlpha").toBool());
    EXPECT_EQ(selector->property("currentIndex").toInt(), 0) << "group 5, AA, first by alpha";

    // Toggles the order of this window only. The setting must stay true, and the next opening must
    // start from it again.
    QMetaObject::invokeMethod(selector, "sortAlphaToggle");
    settle();
    EXPECT_FALSE(selector->property("isSortedByAlpha").toBool());
    EXPECT_TRUE(settings->isSortedByAlpha()) << "the setting stays";
    QMetaObject::invokeMethod(selector, "close");
    settle();
    ASSERT_TRUE(openWindow());
    EXPECT_TRUE(selector->property("isSortedByAlpha").toBool()) << "each opening follows the setting";

    // A miss keeps the selector open on Enter; one match is picked.
    find(selector->property("contentItem").value<QObject*>(), "selectorSearch")->setProperty("text", "QQ");
    settle();
    // QQ matches no group, so there is nothing to pick and selectCurrent must neither call an
    // action nor close the window.
    EXPECT_EQ(selector->property("searchState").toString(), "warning");
    clearCalls();
    QMetaObject::invokeMethod(selector, "selectCurrent");
    settle();
    EXPECT_TRUE(calls().isEmpty());
    EXPECT_TRUE(selector->property("opened").toBool());
    find(selector->property("contentItem").value<QObject*>(), "selectorSearch")->setProperty("text", "DD");
    settle();
    EXPECT_EQ(selector->property("searchState").toString(), "match");
    QMetaObject::invokeMethod(selector, "selectCurrent");
    settle();
    ASSERT_FALSE(calls().isEmpty());
    // DD is group 2. Only the first call is compared, so calls recorded after the choice do not
    // matter.
    EXPECT_EQ(calls().first(), "viewAssignmentGroup(2,9)");
    EXPECT_FALSE(selector->property("opened").toBool());
}

TEST_F(ResourceListEditorViewTest, ResourceSelectorListsLocalResourcesOfItsKindAndOpensOnCtrlL) {
    auto remote = context.createAndAttach<MatrixResource>();
    remote->setMatrixIndex(2);
    // Three rows qualify. FAR has the right role but belongs to another matrix, and PL1 is local
    // but a party line.
    const struct {
        int role, number;
        const char* alpha;
        bool remote;
    } rows[] = {
        {3, 1, "SLA", false}, {3, 2, "SLB", false}, {3, 3, "SLC", false}, {3, 4, "FAR", true}, {1, 1, "PL1", false}};
    for (const auto& r : rows) {
        auto item = context.createAndAttach<IntercomManagerItemViewModel>();
        auto detail = resource(r.role, r.number, r.alpha);
        // A resource given no matrix resource counts as local here.
        if (r.remote) detail->setMatrixResource(remote);
        item->setKeyAssignmentResource(detail);
        appState->intercomManagerItemViewModels()->add(item);
    }
    appState->intercomManagerItemViewModels()->flushUpdate();
    auto list = context.createAndAttach<SpecialListModel>();
    list->setResourceIndex(3);
    list->setResourceDetail(resource(3, 3, "SLC"));
    slEditor->setActiveSL(list);
    installAccessibleFocusNames();
    QObject* view = editor("SpecialListEditor");
    ASSERT_TRUE(view);
    QObject* selector = find(view, "selectorWindow");
    ASSERT_TRUE(selector);
    // Checked first, so that the opened state below is known to come from Ctrl+L.
    EXPECT_FALSE(selector->property("opened").toBool());

    focusOn(find(view, "listEditorFocus"));
    keys(Qt::Key_L, Qt::ControlModifier);
    ASSERT_TRUE(selector->property("opened").toBool());
    EXPECT_EQ(selector->property("rowCount").toInt(), 3) << "local special lists only";
    // The lists are 1, 2 and 3 in rows 0, 1 and 2, so the shown list 3 is at index 2.
    EXPECT_EQ(selector->property("currentIndex").toInt(), 2) << "the shown list";

    // From the search field: Up moves to the row above, which a reader
    // hears while the keyboard stays in the field; with no text typed, Home
    // and End go to the first and last rows. Enter picks the current one.
    const auto heard = [] {
        // Gives the name only if the announced item is a list row. A null item, or a field being
        // announced, reads "<no row>". The const is cast away because Qt's query takes a non-const
        // object.
        const QQuickItem* row = announcedFocusItem();
        QAccessibleInterface* accessible =
            row ? QAccessible::queryAccessibleInterface(const_cast<QQuickItem*>(row)) : nullptr;
        return accessible && accessible->role() == QAccessible::ListItem ? accessible->text(QAccessible::Name)
                                                                         : QStringLiteral("<no row>");
    };
    // Starting on list 3, Up leads to 2, End to 3, Home to 1 and Down to 2, which is the one
    // Return then views.
    keys(Qt::Key_Up);
    EXPECT_EQ(heard(), "SL 2 SLB");
    keys(Qt::Key_End);
    EXPECT_EQ(heard(), "SL 3 SLC");
    keys(Qt::Key_Home);
    EXPECT_EQ(heard(), "SL 1 SLA");
    keys(Qt::Key_Down);
    EXPECT_EQ(heard(), "SL 2 SLB");
    clearCalls();
    keys(Qt::Key_Return);
    ASSERT_FALSE(calls().isEmpty());
    EXPECT_EQ(calls().first(), "viewSpecialList(2,5)");
    // Picking a row must also close the window.
    EXPECT_FALSE(selector->property("opened").toBool());
}

// A quick search's matches are rows a reader hears as the arrows move its
// current row while the keyboard stays in the field; Page Down reaches the
// last, and the rows a person types away are heard no more.
TEST_F(ResourceListEditorViewTest, AQuickSearchsMatchesAreRowsAReaderHearsAsTheArrowsMove) {
    // The first element is spelled as a pair because the element type is deduced from it; the
    // braces after it then convert. Two names contain CA and one does not.
    for (const auto& [number, name] : {std::pair{9, "CAM9"}, {10, "CAM10"}, {11, "MIC11"}}) {
        auto item = context.createAndAttach<IntercomManagerItemViewModel>();
        item->setKeyAssignmentResource(resource(0, number, name));
        appState->intercomManagerItemViewModels()->add(item);
    }
    appState->intercomManagerItemViewModels()->flushUpdate();
    auto list = context.createAndAttach<SpecialListModel>();
    list->setResourceIndex(2);
    list->setResourceDetail(resource(3, 2, "SL2"));
    slEditor->setActiveSL(list);
    installAccessibleFocusNames();
    QObject* view = editor("SpecialListEditor");
    ASSERT_TRUE(view);
    QObject* addBlock = find(view, "addBlock");
    QMetaObject::invokeMethod(addBlock, "openQuickSearch");
    settle();
    QObject* search = addBlock->property("quickSearch").value<QObject*>();
    ASSERT_TRUE(search && search->property("opened").toBool());
    // Shortened so that the match list appears soon after typing and the wait below stays brief.
    search->setProperty("dropdownDelay", 1);
    type("CA");
    // The list appears only after its delay, so the test polls for it; a single settle might look
    // too early.
    ASSERT_TRUE(QTest::qWaitFor([search] { return search->property("listShown").toBool(); }));
    const auto heard = [] {
        const QQuickItem* row = announcedFocusItem();
        QAccessibleInterface* accessible =
            row ? QAccessible::queryAccessibleInterface(const_cast<QQuickItem*>(row)) : nullptr;
        return accessible && accessible->role() == QAccessible::ListItem ? accessible->text(QAccessible::Name)
                                                                         : QStringLiteral("<no row>");
    };
    EXPECT_EQ(heard(), "<no row>") << "typing, the reader hears the field";
    keys(Qt::Key_Down);
    // The first Down already lands on the second match, so CAM9 was current when the list
    // appeared, without being announced.
    EXPECT_EQ(heard(), "CAM10 P-P");
    keys(Qt::Key_Up);
    EXPECT_EQ(heard(), "CAM9 P-P");
    keys(Qt::Key_Up);
    EXPECT_EQ(heard(), "CAM9 P-P") << "the first row stays";
    keys(Qt::Key_PageDown);
    // With two matches, one page reaches the end. MIC11 does not match and is never heard.
    EXPECT_EQ(heard(), "CAM10 P-P");
    // The text is now CAM, which both names still contain, yet typing hands the announcement back
    // to the field.
    type("M");
    EXPECT_EQ(heard(), "<no row>");
}

// A slot of the IFB diagram given a resource by its quick search is said by
// the new name as the keyboard comes back to it, before the gateway's answer
// renames it: the first focus event a reader hears carries that name.
TEST_F(ResourceListEditorViewTest, AQuickAssignedIfbSlotIsHeardByItsNewNameAsTheFocusComesBack) {
    const auto chosen = resource(0, 11, "MIC11");
    auto item = context.createAndAttach<IntercomManagerItemViewModel>();
    item->setKeyAssignmentResource(chosen);
    // The search offers what the manager's list holds, so the resource has to be there before MIC
    // can find it.
    appState->intercomManagerItemViewModels()->add(item);
    appState->intercomManagerItemViewModels()->flushUpdate();
    const auto ifbEditor = context.createAndAttachWithAlias<IFBEditorViewModel>("ifbEditorViewModel");
    const auto ifb = context.createAndAttach<IfbModel>();
    ifb->setResourceIndex(1);
    ifb->setResourceDetail(resource(2, 1, "IFB1"));
    ifb->setInputPort(resource(0, 3, "CAM3"));
    ifbEditor->setActiveIfb(ifb);
    // The editor's view model also goes into the application state's list, which is brought up to
    // date before the view opens.
    appState->ifbEditorVms()->add(ifbEditor);
    appState->ifbEditorVms()->updateNow();
    installAccessibleFocusNames();
    QObject* view = editor("IFBEditor");
    ASSERT_TRUE(view);
    auto* slot = qobject_cast<QQuickItem*>(find(view, "pgmInBlock"));
    ASSERT_TRUE(slot);
    // Asks for the name afresh on each call, so every check sees what a reader would be told at
    // that moment.
    const auto name = [slot] { return QAccessible::queryAccessibleInterface(slot)->text(QAccessible::Name); };
    focusOn(slot);
    EXPECT_EQ(name(), "PGM IN: CAM3");
    // Return on the focused slot opens its quick search; the second Return, further down, takes
    // the match.
    keys(Qt::Key_Return);
    QObject* search = slot->property("quickSearch").value<QObject*>();
    ASSERT_TRUE(search && search->property("opened").toBool());
    search->setProperty("dropdownDelay", 1);
    type("MIC");
    ASSERT_TRUE(QTest::qWaitFor([search] { return search->property("listShown").toBool(); }));
    QString heardAsFocused;
    // Reads the name inside the focus signal itself. Reading it only afterwards would miss an old
    // name said first and corrected a moment later.
    const QMetaObject::Connection watch = QObject::connect(slot, &QQuickItem::activeFocusChanged, [&](bool focused) {
        if (focused) heardAsFocused = name();
    });
    clearCalls();
    keys(Qt::Key_Return);
    // The handler writes to a local variable, so it is removed once the one focus change of
    // interest is over.
    QObject::disconnect(watch);
    ASSERT_TRUE(slot->hasActiveFocus());
    ASSERT_FALSE(calls().isEmpty());
    EXPECT_EQ(calls().first(), "setProgramInAssignment(1," + braces(chosen) + ")");
    EXPECT_EQ(heardAsFocused, "PGM IN: MIC11");
    // The assignment was only recorded and the model still holds CAM3, so the slot itself must
    // keep the new name.
    EXPECT_EQ(name(), "PGM IN: MIC11") << "until the answer comes";
    // Plays the gateway's answer. With the model in agreement, the name must not change again.
    ifb->setInputPort(chosen);
    settle();
    EXPECT_EQ(name(), "PGM IN: MIC11");
}

// The members list is one Tab stop whose current row holds its focus, read
// by its member (the focus events themselves are heard through the real
// stack in the screen reader walk); Tab back into the list lands on the
// selected member again.
TEST_F(ResourceListEditorViewTest, TheMembersCurrentRowHoldsTheListsFocusAndSaysItsMember) {
    auto line = context.createAndAttach<PartyLineModel>();
    line->setResourceIndex(3);
    line->setResourceDetail(resource(1, 3, "PL3"));
    // Three members with different flags: P5 talks and listens, P12 does neither, P20 only
    // listens. Each spoken name therefore identifies its row and its state.
    const auto talker = addMember<PartyLineMember>(line->permanentMemberLists(), resource(0, 5, "P5"));
    talker->setIsTalker(true);
    talker->setIsListener(true);
    addMember<PartyLineMember>(line->permanentMemberLists(), resource(0, 12, "P12"));
    addMember<PartyLineMember>(line->permanentMemberLists(), resource(0, 20, "P20"))->setIsListener(true);
    plEditor->setActivePL(line);
    QObject* view = editor("PartyLineEditor");
    ASSERT_TRUE(view);
    QObject* list = find(view, "memberList");
    ASSERT_TRUE(list);
    // Asks the window for the item with keyboard focus, unlike the search tests, which ask what is
    // announced. Here the row itself must hold the focus.
    const auto focusedRow = [this] {
        QQuickItem* item = window->activeFocusItem();
        QAccessibleInterface* accessible = item ? QAccessible::queryAccessibleInterface(item) : nullptr;
        return accessible && accessible->role() == QAccessible::ListItem ? accessible->text(QAccessible::Name)
                                                                         : QStringLiteral("<no row>");
    };
    focusOn(list);
    keys(Qt::Key_Down);
    EXPECT_EQ(focusedRow(), "P5, talks, listens");
    keys(Qt::Key_End);
    EXPECT_EQ(focusedRow(), "P20, does not talk, listens");
    keys(Qt::Key_Home);
    // Home goes to P5 and Down to P12, the middle row, which neither jump alone would reach.
    keys(Qt::Key_Down);
    EXPECT_EQ(focusedRow(), "P12, does not talk, does not listen");
    // The flag changes while another row is current, so the name heard on return must be read from
    // the member anew and not remembered.
    talker->setIsTalker(false);
    keys(Qt::Key_Up);
    EXPECT_EQ(focusedRow(), "P5, does not talk, listens") << "the row says its member as it stands";
    // Focus leaves the list altogether in one step, which shows that its rows are not separate Tab
    // stops.
    keys(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(focusedRow(), "<no row>");
    keys(Qt::Key_Tab);
    // Back on P5 and not on another row, so the list kept its current row while it was without
    // focus.
    EXPECT_EQ(focusedRow(), "P5, does not talk, listens");
}

TEST_F(ResourceListEditorViewTest, ClearingPendingChangesAsksWithTheEditorsCountAndClearsOnlyItsList) {
    const struct {
        const char* type;
        const char* clear;
        // A std::function, because each lambda has a type of its own and the table needs a common
        // one.
        std::function<void(int)> show; // a list with this many pending changes
    } editors[] = {
        {"PartyLineEditor", "clearPartyLineChanges()",
         [&](int pending) {
             auto line = context.createAndAttach<PartyLineModel>();
             line->setResourceIndex(1);
             line->setResourceDetail(resource(1, 1, "PL1"));
             line->setPendingChangesCount(pending);
             plEditor->setActivePL(line);
         }},
        {"SpecialListEditor", "clearSpecialListChanges()",
         [&](int pending) {
             auto list = context.createAndAttach<SpecialListModel>();
             list->setResourceIndex(1);
             list->setResourceDetail(resource(3, 1, "SL1"));
             list->setPendingChangesCount(pending);
             slEditor->setActiveSL(list);
         }},
        {"IFBSpecialListEditor", "clearIFBSpecialListChanges()",
         [&](int pending) {
             auto list = context.createAndAttach<IFBSpecialListModel>();
             list->setResourceIndex(1);
             list->setResourceDetail(resource(14, 1, "ISL1"));
             list->setPendingChangesCount(pending);
             ifbslEditor->setActiveIfbSl(list);
         }},
        {"AssignmentGroupEditor", "clearAssignmentGroupChanges()",
         [&](int pending) {
             auto group = context.createAndAttach<AssignmentGroupModel>();
             group->setResourceIndex(1);
             auto detail = context.createAndAttach<AssignmentGroupResource>();
             detail->setKeyAssignmentIndex(1);
             group->setResourceDetail(detail);
             group->setPendingChangesCount(pending);
             groupEditor->setActiveAGRP(group);
         }},
    };
    // The session's count differs from the 3 given to every list, so a dialog reading the wrong
    // count would show 9.
    appModel->setPendingChangesCount(9);
    for (const auto& e : editors) {
        // The list must be active before the view opens, since the clear button belongs to a
        // list's pending changes.
        e.show(3);
        QObject* view = editor(e.type);
        ASSERT_TRUE(view) << e.type;
        QObject* loader = find(view, "clearConfirmation");
        ASSERT_TRUE(loader) << e.type;
        // Reads the loader's item on every use, because the dialog is made and dropped again
        // within each turn and a kept pointer would go stale.
        const auto dialog = [&] { return loader->property("item").value<QObject*>(); };
        EXPECT_EQ(dialog(), nullptr) << e.type << ": made on demand";

        // Escape keeps the changes and drops the dialog.
        clearCalls();
        click(find(view, "clearPendingButton"));
        ASSERT_TRUE(dialog()) << e.type;
        EXPECT_EQ(text(dialog(), "count"), "3") << e.type << ": the list's count, not the session's";
        EXPECT_FALSE(find(dialog(), "sessionNote")->property("visible").toBool()) << e.type;
        key(Qt::Key_Escape);
        EXPECT_EQ(dialog(), nullptr) << e.type;
        // Filtered by the word clear, so unrelated calls are ignored while any clearing action,
        // for the list or the whole session, would show up.
        EXPECT_TRUE(calls().filter("clear").isEmpty()) << e.type;

        // Opens a second time after the Escape, which also shows that the dropped dialog can be
        // made again.
        click(find(view, "clearPendingButton"));
        ASSERT_TRUE(dialog()) << e.type;
        click(find(dialog(), "clearButton"));
        // The filter would also catch the session-wide clearChanges(), so a single entry proves
        // that only this list's action ran.
        EXPECT_EQ(calls().filter("clear"), QStringList{e.clear}) << e.type << ": only the list's changes";
        EXPECT_EQ(dialog(), nullptr) << e.type;
    }
}

} // namespace
} // namespace tavro_desktopclient::testing
