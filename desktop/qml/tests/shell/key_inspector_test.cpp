// The device view's key inspector over real entities: its size by the
// intercom's talk levels, its key number per device, the levels it shows
// and the ways to the resource of the block the user clicked.
#include "desktop/models/key_assignment.h"
#include "desktop/models/key_assignment_resource.h"
#include "desktop/models/key_assignment_resource_copy_selection.h"
#include "desktop/models/key_panel_key.h"
#include "desktop/models/key_panel_key_copy_selection.h"
#include "desktop/models/matrix_resource.h"
#include "desktop/models/panel_mode_view_model.h"
#include "desktop/models/port_editor_view_model.h"
#include "desktop/qml/tests/shell/device_view_fixture.h"

#include <QQuickItem>
#include <QSignalSpy>

namespace tavro_desktopclient::testing {
namespace {

// Builds a port editor with widget id 7 and a key with index 2, hands both to QML as context
// properties and loads the inspector popup over them. The tests then change the models or send
// clicks and keys, and check the popup's QML properties or the recorded action calls. Model
// objects reach the popup through bindings, so most tests call settle() between a change and the
// check that depends on it. Talk levels are added in order, and their position gives the block
// name a test looks up, such as inspectorTalk0 for the first.
class KeyInspector : public DeviceViewFixture {
protected:
    void SetUp() override {
        // The base set-up comes first: the context, the engine and activeIntercom used below
        // belong to it.
        DeviceViewFixture::SetUp();
        editor = context.createAndAttach<PortEditorViewModel>();
        editor->setWidgetId(7);
        key = context.createAndAttach<KeyPanelKey>();
        key->setKeyIndex(2);
        activeIntercom->setTalkLevelCount(4);
        // QML gets plain pointers here, while the fixture's shared pointers hold the objects for
        // the length of a test. Both names must be set before open() loads the QML that binds to
        // them.
        engine.rootContext()->setContextProperty("testViewModel", QVariant::fromValue<QObject*>(editor.get()));
        engine.rootContext()->setContextProperty("testKey", QVariant::fromValue<QObject*>(key.get()));
    }
    // A talk level of the key holding a resource of `role` number `number`
    // on matrix `matrix` (role -1: the null assignment).
    QSharedPointer<KeyAssignment> addTalk(int role, int number, int matrix = 0) {
        const auto resource = context.createAndAttach<KeyAssignmentResource>();
        // Role 6 with index 1 is the null assignment. With a negative role, `number` therefore
        // reaches nothing but the alpha text, so addTalk(-1, 0) is a null assignment labelled
        // "R0".
        resource->setRole(role < 0 ? 6 : role);
        resource->setKeyAssignmentIndex(role < 0 ? 1 : number);
        resource->setAlpha_6(QStringLiteral("R%1").arg(number));
        const auto onMatrix = context.createAndAttach<MatrixResource>();
        onMatrix->setMatrixIndex(matrix);
        resource->setMatrixResource(onMatrix);
        const auto level = context.createAndAttach<KeyAssignment>();
        // The list's size before the add becomes the level index: the first call on an empty key
        // makes level 0, the second level 1.
        level->setLevelIndex(static_cast<int>(key->talkAssignments()->getSourceList().size()));
        level->setKeyAssignmentResource(resource);
        key->talkAssignments()->add(level);
        key->talkAssignments()->flushUpdate();
        return level;
    }
    // The defaults match the fixture's key: currentIndex 2 is its key index. A popup that isn't
    // found gives a null pointer after a non-fatal failure, so callers that use the result assert
    // on it.
    QObject* open(int formFactor = 1, int currentIndex = 2, int screenIndex = 0) {
        show(QStringLiteral(
                 "Item { objectName: \"view\"; anchors.fill: parent\n"
                 "KeyInspectorPopup { objectName: \"inspector\"; keyModel: testKey; viewModel: testViewModel; "
                 "effectiveKeyPanelType: 200; formFactor: %1; currentIndex: %2; screenIndex: %3 } }")
                 .arg(formFactor)
                 .arg(currentIndex)
                 .arg(screenIndex)
                 .toUtf8());
        QObject* inspector = find(root.get(), "inspector");
        EXPECT_TRUE(inspector);
        if (inspector) QMetaObject::invokeMethod(inspector, "open");
        settle();
        return inspector;
    }
    // isVisible() takes the parents into account, so an item inside a hidden parent counts as not
    // shown. So does a name that isn't found.
    bool shown(const char* objectName) const {
        auto* item = qobject_cast<QQuickItem*>(find(root.get(), objectName));
        return item && item->isVisible();
    }
    // Like visibility, isEnabled() is the effective state: a disabled parent disables the item
    // too.
    bool enabled(const char* objectName) const {
        auto* item = qobject_cast<QQuickItem*>(find(root.get(), objectName));
        return item && item->isEnabled();
    }

    QSharedPointer<PortEditorViewModel> editor;
    QSharedPointer<KeyPanelKey> key;
};

TEST_F(KeyInspector, HeightFollowsTheTalkLevelsAndTheHeaderTheDevicesNumbering) {
    const struct {
        int levels;
        int height;
    } heights[] = {{0, 240}, {1, 240}, {2, 288}, {3, 336}, {4, 384}, {6, 384}};
    QObject* inspector = open();
    ASSERT_TRUE(inspector);
    for (const auto& row : heights) {
        // The popup stays open while the count changes, so the height has to follow the model and
        // not just be worked out on opening.
        activeIntercom->setTalkLevelCount(row.levels);
        EXPECT_EQ(inspector->property("height").toInt(), row.height) << row.levels << " levels";
    }
    // Form factor 4 letters its keys, so index 2 is "Key C". Form factors 1 and 3 show index + 1,
    // and 3 does so even on screen 2. Form factor 6 counts on across screens: index 2 on screen 1
    // is 12, nine more than the 3 it would be on screen 0.
    const struct {
        int formFactor;
        int index;
        int screen;
        const char* title;
    } titles[] = {{4, 2, 0, "Key C"}, {4, 0, 0, "Key A"}, {6, 2, 1, "Key 12"},
                  {6, 0, 0, "Key 1"}, {1, 4, 0, "Key 5"}, {3, 4, 2, "Key 5"}};
    for (const auto& row : titles) {
        inspector->setProperty("formFactor", row.formFactor);
        inspector->setProperty("currentIndex", row.index);
        inspector->setProperty("screenIndex", row.screen);
        EXPECT_EQ(find(root.get(), "inspectorTitle")->property("text").toString(), QString(row.title))
            << row.formFactor << "/" << row.index << "/" << row.screen;
    }
}

TEST_F(KeyInspector, HigherTalkLevelsShowWhenAssignedOrWhenTheLevelAboveLetsThemFollow) {
    // Both levels start as null assignments, so level 1 has neither an assignment of its own nor
    // an assigned level above it.
    const auto first = addTalk(-1, 0);
    const auto second = addTalk(-1, 0);
    open();
    EXPECT_TRUE(shown("inspectorTalk0"));
    EXPECT_FALSE(shown("inspectorTalk1")) << "nothing above it";
    // Level 0 now holds role 1, a party line. Level 1 is still null and shows purely because of
    // the level above.
    first->keyAssignmentResource()->setRole(1);
    first->keyAssignmentResource()->setKeyAssignmentIndex(4);
    settle();
    EXPECT_TRUE(shown("inspectorTalk1"));
    // A special function that lets no level follow it.
    first->keyAssignmentResource()->setRole(6);
    // Role 6 alone doesn't decide: index 1 is the null assignment and index 2 a real function, yet
    // neither lets level 1 follow.
    first->keyAssignmentResource()->setKeyAssignmentIndex(2);
    settle();
    EXPECT_FALSE(shown("inspectorTalk1"));
    // Level 0 keeps the blocking function. Level 1 appears because it now has an assignment
    // itself, which outweighs what the level above says.
    second->keyAssignmentResource()->setRole(0);
    second->keyAssignmentResource()->setKeyAssignmentIndex(5);
    settle();
    EXPECT_TRUE(shown("inspectorTalk1"));
}

// The go-to button takes local ports, party lines, IFBs, special lists and
// IFB special lists; the property editor button any clicked resource.
TEST_F(KeyInspector, ClickedBlockChoosesWhereGoToAndThePropertyEditorLead) {
    // Each resource has number 5, the first argument of the go-to calls; for a port the second is
    // the editor's widget id 7. Role 0 appears twice: on matrix 0 it can be gone to, on matrix 2
    // it can't. Role 4 has no go-to target at all.
    const struct {
        int role;
        int matrix;
        bool goTo;
        const char* call;
    } cases[] = {
        {0, 0, true, "portRequest(5,7)"},
        {1, 0, true, "viewPartyLine(5,2)"},
        {2, 0, true, "viewIFB(5,3)"},
        {3, 0, true, "viewSpecialList(5,5)"},
        {14, 0, true, "viewIFBSpecialList(5,4)"},
        {0, 2, false, nullptr},
        {4, 0, false, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.role * 10 + c.matrix);
        // Emptying the list makes addTalk() start again at level 0, so the block under test is
        // inspectorTalk0 in every row.
        key->talkAssignments()->clear();
        const auto level = addTalk(c.role, 5, c.matrix);
        QObject* inspector = open();
        ASSERT_TRUE(inspector);
        EXPECT_FALSE(enabled("propertyEditorButton")) << "nothing clicked yet";
        // The spy is made after opening, so it counts just the signal from the click. The string
        // form is needed because a signal reached through a QObject pointer has no C++ member to
        // name.
        QSignalSpy focus(inspector, SIGNAL(keyFocus()));
        click("inspectorTalk0");
        EXPECT_EQ(focus.count(), 1);
        // The selection is the level's resource, not the level itself.
        EXPECT_EQ(inspector->property("selectedItem").value<QObject*>(), level->keyAssignmentResource());
        EXPECT_EQ(enabled("goToButton"), c.goTo);
        clearCalls();
        if (c.goTo) {
            click("goToButton");
            EXPECT_TRUE(calls().contains(QString(c.call))) << calls().join(" ").toStdString();
        }
        // This runs for rows without a go-to target as well: the property editor doesn't depend on
        // role or matrix.
        click("propertyEditorButton");
        EXPECT_TRUE(calls().contains("setKeyAssignmentResourceSelectedObject(" +
                                     level->keyAssignmentResource()->id().toString() + ")"))
            << calls().join(" ").toStdString();
    }
}

// The inspector's blocks open their quick search inside the popup on their
// own flag, without the editor's quick edit; the key search's edit of the
// inspector's assignment opens it too, and closing ends that edit.
TEST_F(KeyInspector, BlocksOpenTheirOwnQuickSearch) {
    addTalk(1, 5);
    const auto second = addTalk(2, 6);
    QObject* inspector = open();
    ASSERT_TRUE(inspector);
    // Reads the property afresh at each call, since the popup object comes and goes during the
    // test.
    const auto popup = [inspector] { return inspector->property("quickSearch").value<QObject*>(); };
    auto* talk = qobject_cast<QQuickItem*>(find(root.get(), "inspectorTalk0"));
    ASSERT_TRUE(talk);
    talk->forceActiveFocus();
    clearCalls();
    press(Qt::Key_Return);
    ASSERT_TRUE(popup());
    EXPECT_EQ(popup()->property("parentItem").value<QObject*>(), talk);
    // The first way in stays local to the inspector: the search is open, yet no openQuickEdit
    // action was sent.
    EXPECT_EQ(calls().filter("openQuickEdit"), QStringList());
    QMetaObject::invokeMethod(popup(), "close");
    settle();
    EXPECT_FALSE(popup());
    // The block's flag must drop when the popup closes, not just the popup itself.
    EXPECT_FALSE(talk->property("keyInspectorQSActive").toBool());

    const auto panelMode = context.createAndAttach<PanelModeViewModel>();
    // The second way in needs both parts: the panel mode names `second` as the inspector's
    // assignment, and that assignment has its edit open. It is level 1, so the search belongs to
    // inspectorTalk1.
    editor->setPanelModeViewModel(panelMode);
    panelMode->setInspectorKeyAssignment(second);
    second->setIsEditOpen(true);
    settle();
    ASSERT_TRUE(popup());
    EXPECT_EQ(popup()->property("parentItem").value<QObject*>(), find(root.get(), "inspectorTalk1"));
    clearCalls();
    QMetaObject::invokeMethod(popup(), "close");
    settle();
    // Closing here does send an action, exactly one, with false to end the edit of that
    // assignment.
    EXPECT_EQ(calls().filter("openQuickEdit"), QStringList{"openQuickEdit(" + second->id().toString() + ",false)"});
    EXPECT_EQ(warnings, QStringList());
}

TEST_F(KeyInspector, SelectedLevelIsTheFirstChoiceAndThePinLeavesOnlyEscapeToCloseIt) {
    addTalk(1, 2);
    const auto selected = addTalk(1, 3);
    // Level 0 is assigned too, so the choice of level 1 must come from this flag and not from the
    // order of the levels.
    selected->setIsSelected(true);
    QObject* inspector = open();
    ASSERT_TRUE(inspector);
    EXPECT_EQ(inspector->property("selectedItem").value<QObject*>(), selected->keyAssignmentResource());

    // Unpinned a press outside closes it too (the popup's own rule), pinned only Escape does.
    constexpr int escape = 0x10;
    constexpr int pressOutside = 0x01;
    EXPECT_EQ(inspector->property("closePolicy").toInt(), escape | pressOutside);
    click("pinButton");
    EXPECT_TRUE(inspector->property("pinned").toBool());
    EXPECT_EQ(inspector->property("closePolicy").toInt(), escape);
    press(Qt::Key_L, Qt::AltModifier);
    EXPECT_FALSE(inspector->property("pinned").toBool()) << "Alt+L unpins";
    press(Qt::Key_Escape);
    EXPECT_FALSE(inspector->property("opened").toBool());
}

TEST_F(KeyInspector, OptionButtonsSendTheFlipForTheShownKey) {
    // The talk latch starts disabled and the listen restriction unset, so the two clicks have to
    // send opposite values: false for the latch, true for the restriction. Then follow widget 7,
    // key 2 and the side, true for talk.
    key->setIsTalkLatchDisabled(true);
    open(1, 2);
    clearCalls();
    click("inspectorTalkLatch");
    click("inspectorListenRestrict");
    EXPECT_EQ(calls(), QStringList({"changeLatchDisable(false,7,2,true)", "changeKeyRestrict(true,7,2,false)"}));
}

// The clear dialog asks about the selection only when this editor has one.
TEST_F(KeyInspector, ClearDialogAsksAboutTheSelectionOfItsOwnEditorOnly) {
    // Both selections belong to editor 8, while the dialog is first created for editor 7. They
    // must therefore leave its question unchanged.
    const auto other = context.createAndAttach<KeyAssignmentResourceCopySelection>();
    other->setPortViewModel(8);
    appState->portEditorKeyAssignmentSelectionModels()->add(other);
    const auto otherKey = context.createAndAttach<KeyPanelKeyCopySelection>();
    otherKey->setPortViewModel(8);
    appState->keyPanelKeyCopySelections()->add(otherKey);
    appState->portEditorKeyAssignmentSelectionModels()->flushUpdate();
    appState->keyPanelKeyCopySelections()->flushUpdate();
    create("KeypanelKeyClearDialog { kpEditorId: 7; visible: true }");
    auto* dialog = qobject_cast<QQuickWindow*>(root.get());
    ASSERT_TRUE(dialog);
    // The dialog is a window of its own, so it takes the fixture's window's place before anything
    // in it is clicked.
    window = dialog;
    EXPECT_EQ(find(root.get(), "clearQuestion")->property("text").toString(), "Clear all keys in this setup page?");
    dialog->setProperty("kpEditorId", 8);
    settle();
    EXPECT_EQ(find(root.get(), "clearQuestion")->property("text").toString(), "Clear all selected keys?");
    click("clearOptions");
    click("okButton");
    // The first argument is the dialog's present kpEditorId, 8, not the 7 it was created with.
    EXPECT_TRUE(calls().contains("clearKeys(8,true,false)")) << calls().join(" ").toStdString();
    EXPECT_TRUE(calls().contains("showClearKeypanelEditorWindow(false)")) << calls().join(" ").toStdString();
    EXPECT_FALSE(dialog->isVisible());
}

TEST_F(KeyInspector, TalliesButtonShowsItsStateAndKind) {
    show("Item { objectName: \"view\"; anchors.fill: parent\n"
         "TalliesButton { objectName: \"tallies\"; type: TalliesButton.Type.Remote; status: true; changed: true; "
         "onClicked: appActions.talliesClicked() } }");
    QObject* tallies = find(root.get(), "tallies");
    ASSERT_TRUE(tallies);
    // Away from it: the hover picture would stand in for the state.
    QTest::mouseMove(window, QPoint(1700, 900));
    settle();
    EXPECT_TRUE(find(tallies, "talliesImage")->property("source").toString().endsWith("remoteTalliesOn.png"));
    EXPECT_TRUE(find(tallies, "talliesChanged")->property("visible").toBool());
    // Type 0 is the local kind, given as a number because the QML enum has no C++ name here.
    // `changed` stays true; just the kind and state switch.
    tallies->setProperty("type", 0);
    tallies->setProperty("status", false);
    settle();
    EXPECT_TRUE(find(tallies, "talliesImage")->property("source").toString().endsWith("localTalliesOff.png"));
    clearCalls();
    click("tallies");
    EXPECT_EQ(calls(), QStringList({"talliesClicked()"}));
}

} // namespace
} // namespace tavro_desktopclient::testing
