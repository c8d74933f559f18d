// The four list editors' views over real view models: what they show of the
// shown list and which action each control calls.

#include "desktop/app/adapters/qml_clipboard_adapter.h"
#include "desktop/models/assignment_group_editor_view_model.h"
#include "desktop/models/ifb_special_list_editor_view_model.h"
#include "desktop/models/ifb_special_list_model.h"
#include "desktop/models/key_assignment_resource.h"
#include "desktop/models/party_line_editor_view_model.h"
#include "desktop/models/party_line_member.h"
#include "desktop/models/party_line_model.h"
#include "desktop/models/resource_list_member.h"
#include "desktop/models/special_list_editor_view_model.h"
#include "desktop/models/special_list_model.h"
#include "desktop/qml/tests/shell/shell_fixture.h"

namespace tavro_desktopclient::testing {
namespace {

class ResourceListEditorViewTest : public ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        plEditor = context.createAndAttachWithAlias<PartyLineEditorViewModel>("plEditorViewModel");
        slEditor = context.createAndAttachWithAlias<SpecialListEditorViewModel>("slEditorViewModel");
        ifbslEditor = context.createAndAttachWithAlias<IFBSpecialListEditorViewModel>("ifbslEditorViewModel");
        groupEditor =
            context.createAndAttachWithAlias<AssignmentGroupEditorViewModel>("assignmentGroupEditorViewModel");
    }
    QSharedPointer<KeyAssignmentResource> resource(int role, int number, const QString& alpha) {
        auto r = context.createAndAttach<KeyAssignmentResource>();
        r->setRole(role);
        r->setKeyAssignmentIndex(number);
        r->setAlpha_4(alpha);
        return r;
    }
    QObject* editor(const char* type) {
        create(QByteArray("Item { width: 500; height: 400\n") + type +
               " { objectName: \"editor\"; anchors.fill: parent } }");
        return find(root.get(), "editor");
    }
    // The delegate of one row of a list view, in the order shown.
    static QObject* rowOf(QObject* list, int row) {
        QQuickItem* item = nullptr;
        QMetaObject::invokeMethod(list, "itemAtIndex", Q_RETURN_ARG(QQuickItem*, item), Q_ARG(int, row));
        return item;
    }
    static void click(QObject* button) {
        ASSERT_TRUE(button);
        QMetaObject::invokeMethod(button, "clicked");
    }
    QSharedPointer<PartyLineEditorViewModel> plEditor;
    QSharedPointer<SpecialListEditorViewModel> slEditor;
    QSharedPointer<IFBSpecialListEditorViewModel> ifbslEditor;
    QSharedPointer<AssignmentGroupEditorViewModel> groupEditor;
};

TEST_F(ResourceListEditorViewTest, PartyLineShowsItsMembersAndSendsTheirFlags) {
    auto line = context.createAndAttach<PartyLineModel>();
    line->setResourceIndex(3);
    line->setResourceDetail(resource(1, 3, "PL3"));
    line->setPendingChangesCount(2);
    for (const int port : {12, 5}) {
        auto member = context.createAndAttach<PartyLineMember>();
        member->setResourceIndex(port - 1);
        member->setMemberDetail(resource(0, port, QStringLiteral("P%1").arg(port)));
        member->setIsListener(port == 12);
        line->permanentMemberLists()->add(member);
    }
    line->permanentMemberLists()->flushUpdate();
    auto transient = context.createAndAttach<PartyLineMember>();
    transient->setMemberDetail(resource(0, 7, "P7"));
    transient->setIsTalker(true);
    line->transientMemberLists()->add(transient);
    line->transientMemberLists()->flushUpdate();
    plEditor->setActivePL(line);
    plEditor->setPermanentTalkersCount(0);
    plEditor->setPermanentListenersCount(1);
    QObject* view = editor("PartyLineEditor");
    ASSERT_TRUE(view);
    EXPECT_EQ(find(view, "listTitle")->property("text").toString(), "Party Line 3  PL3");
    EXPECT_TRUE(find(view, "pendingText")->property("visible").toBool());
    EXPECT_EQ(find(view, "countsText")->property("text").toString(), "Talkers 0\nListeners 1");
    QObject* list = find(view, "memberList");
    EXPECT_EQ(list->property("count").toInt(), 2);
    EXPECT_EQ(find(view, "transientList")->property("count").toInt(), 1);

    // Rows in number order: port 5, then port 12.
    clearCalls();
    QObject* firstRow = rowOf(list, 0);
    click(find(firstRow, "talkButton"));
    click(find(firstRow, "listenButton"));
    click(find(firstRow, "removeButton"));
    click(find(view, "sendButton"));
    click(find(view, "clearButton"));
    click(find(view, "clearAllButton"));
    const QStringList made = calls();
    ASSERT_EQ(made.size(), 6) << made.join("; ").toStdString();
    EXPECT_EQ(made[0], "setPartyLineMemberTalker(5,true)");
    EXPECT_EQ(made[1], "setPartyLineMemberListener(5,true)");
    EXPECT_TRUE(made[2].startsWith("removePartyLineMember("));
    EXPECT_EQ(made.mid(3),
              (QStringList{"applyPartyLineChanges()", "clearPartyLineChanges()", "clearAllPartyLineMembers()"}));

    // Listeners first: port 12 before port 5.
    click(find(view, "groupingButton"));
    settle();
    QObject* top = rowOf(list, 0);
    clearCalls();
    click(find(top, "talkButton"));
    EXPECT_EQ(calls(), QStringList{"setPartyLineMemberTalker(12,true)"});

    // The toolbar's search narrows the rows by alpha.
    find(view, "searchField")->setProperty("text", "p1");
    settle();
    EXPECT_EQ(list->property("count").toInt(), 1);
}

TEST_F(ResourceListEditorViewTest, SpecialListShowsRelaySlotsOnlyWhereSupported) {
    auto list = context.createAndAttach<SpecialListModel>();
    list->setResourceIndex(2);
    list->setResourceDetail(resource(3, 2, "SL2"));
    list->setRelayIndex2(resource(4, 3, "RY3"));
    list->setIsRelayIndex2_changed(true);
    slEditor->setActiveSL(list);
    QObject* view = editor("SpecialListEditor");
    ASSERT_TRUE(view);
    EXPECT_EQ(find(view, "relayText1")->property("text").toString(), "RY3");
    EXPECT_EQ(find(view, "relayText0")->property("text").toString(), "-");
    clearCalls();
    click(find(view, "clearRelayButton1"));
    EXPECT_EQ(calls(), QStringList{"clearSpecialListRelayIndex(1)"});
    list->setIsRelaySupported(false);
    settle();
    EXPECT_EQ(find(view, "relayText1"), nullptr);
}

TEST_F(ResourceListEditorViewTest, IfbSpecialListShowsItsListenSourceOnlyWhenItCarriesOne) {
    auto list = context.createAndAttach<IFBSpecialListModel>();
    list->setResourceIndex(1);
    list->setResourceDetail(resource(14, 1, "ISL1"));
    list->setListenSource(resource(0, 10, "P10"));
    const auto null = resource(6, 1, "NULL");
    ifbslEditor->setNullAssignmentResource(null);
    ifbslEditor->setActiveIfbSl(list);
    QObject* view = editor("IFBSpecialListEditor");
    ASSERT_TRUE(view);
    EXPECT_FALSE(find(view, "listenSource")->property("visible").toBool());
    list->setIsListenSource_set(true);
    settle();
    EXPECT_TRUE(find(view, "listenSource")->property("visible").toBool());
    EXPECT_EQ(find(view, "listenSourceText")->property("text").toString(), "P10");
    clearCalls();
    click(find(view, "clearListenSourceButton"));
    EXPECT_EQ(calls(), QStringList{"changeIFBSpecialListListenSource(" + null->id().toString(QUuid::WithBraces) + ")"});
}

// What each editor makes of the clipboard's resource.
TEST_F(ResourceListEditorViewTest, PasteTakesTheRolesEachEditorAllowsOnTheOwnMatrix) {
    auto ifbList = context.createAndAttach<IFBSpecialListModel>();
    ifbList->setResourceIndex(1);
    ifbslEditor->setActiveIfbSl(ifbList);
    QObject* view = editor("IFBSpecialListEditor");
    ASSERT_TRUE(view);
    QmlClipboardAdapter clipboard;
    const struct {
        int role, matrix;
        const char* call; // empty: nothing
    } rows[] = {{0, 0, "changeIFBSpecialListListenSource"},
                {6, 0, "changeIFBSpecialListListenSource"},
                {2, 0, "addIFBSpecialListMember"},
                {1, 0, ""},
                {2, 1, ""}};
    for (const auto& row : rows) {
        const QUuid id = QUuid::createUuid();
        clipboard.setKeyAssignmentResource(id, row.role, row.matrix);
        clearCalls();
        QMetaObject::invokeMethod(view, "pasteEventHandler");
        const QStringList expected =
            *row.call ? QStringList{QString::fromLatin1(row.call) + "(" + id.toString(QUuid::WithBraces) + ")"}
                      : QStringList{};
        EXPECT_EQ(calls(), expected) << row.role << " " << row.matrix;
    }
}

TEST_F(ResourceListEditorViewTest, NothingShownWhileNoListIsThere) {
    QObject* view = editor("AssignmentGroupEditor");
    ASSERT_TRUE(view);
    EXPECT_EQ(find(view, "listTitle")->property("text").toString(), "Assignment Group");
    EXPECT_FALSE(find(view, "sendButton")->property("enabled").toBool());
    EXPECT_FALSE(find(view, "memberList")->property("visible").toBool());
}

} // namespace
} // namespace tavro_desktopclient::testing
