/*
 * Loads the complete MainWindow.qml over the docking system and checks its docks, menus, keys,
 * dialogs and keyboard focus. Tests act through key presses, QML functions called by name and
 * changes to the models, then settle() and read properties, the dock registry or the log of calls.
 * Docking has to be started before the window is made and stopped after it is gone, which
 * createWindow() and TearDown() see to. MainWindowDialogs puts working objects behind the action
 * names, so that answers really lower flags and end the connection; they have to be in place
 * before the window is made. KeptDialogs adds the file marks and a live session, and runs one
 * scenario for each of its parameter strings.
 */
#include "desktop/app/focus_keeper.h"
#include "desktop/app/tests/qt_printers.h"
#include "desktop/docking/dock_registry.h"
#include "desktop/docking/dock_widget.h"
#include "desktop/docking/docking_config.h"
#include "desktop/docking/docking_frontend.h"
#include "desktop/models/intercom_connection_history_entry.h"
#include "desktop/models/port_editor_view_model.h"
#include "desktop/qml/tests/shell/action_stand_ins.h"
#include "desktop/qml/tests/shell/focus_watch.h"
#include "desktop/qml/tests/shell/shell_fixture.h"
#include "desktop/services/workspace_layout_service.h"

#include <QQuickItem>
#include <QTest>

#include <cctype>
#include <memory>
#include <string>
#include <vector>

namespace tavro_desktopclient::testing {
namespace {

using ardo::docking::DockRegistry;
using ardo::docking::DockWidget;

class MainWindowTest : public ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        createWindow();
    }
    // Kept apart from SetUp() so that a derived fixture can prepare the engine first and make the
    // window last.
    void createWindow() {
        // The window creates and looks up its docks while it is being made, so the docking system
        // has to be running by then.
        startDocking();
        QQmlComponent component(&engine, QUrl("qrc:/qml/MainWindow.qml"));
        root.reset(component.create());
        // A QML error shows up here as a null object; the component's error text names the file
        // and the reason.
        ASSERT_TRUE(root) << component.errorString().toStdString();
        window = qobject_cast<QQuickWindow*>(root.get());
        ASSERT_TRUE(window);
        // Key presses and focus need a window that is really on the screen, so no test starts
        // before it is exposed.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
        settle();
    }
    void TearDown() override {
        // The window goes first, as its docks still need the docking system while they are taken
        // down; settle() lets that finish before docking stops.
        root.reset();
        settle();
        stopDocking();
    }
    // Gives null for a name that has no dock, which the tests use to see that an editor is gone
    // and not merely closed.
    static DockWidget* dock(const QString& name) { return DockRegistry::instance().dockByName(name); }
    // Calls a function of the window's QML by name. Arguments and results of such functions are
    // QVariants; the result stays invalid if there is no such function or it returns nothing.
    QVariant call(const char* function, const QVariant& argument) {
        QVariant result;
        QMetaObject::invokeMethod(root.get(), function, Q_RETURN_ARG(QVariant, result), Q_ARG(QVariant, argument));
        return result;
    }
    QVariant factory(const QString& name) { return call("dockWidgetFactory", name); }
    void key(Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
        // Shortcuts work in the active window only, and a floating editor may have taken the
        // activation since the last key.
        window->requestActivate();
        QTest::keyClick(window, key, modifiers);
        settle();
    }
    // Finds an object by name among root's children at any depth, and gives null if there is none.
    QObject* menuEntry(const char* name) { return root->findChild<QObject*>(name); }
    // The same object as root, seen as a window; root owns it, so it is not to be used after root
    // is reset.
    QQuickWindow* window = nullptr;
};

TEST_F(MainWindowTest, FirstStartDocksManagerKeypanelAndProperties) {
    EXPECT_EQ(root->objectName(), "MainWindow");
    EXPECT_TRUE(root->property("isWindows").toBool());
    for (const char* open : {"Intercom Manager", "Keypanel Editor 100", "Properties"}) {
        ASSERT_TRUE(dock(open)) << open;
        EXPECT_TRUE(dock(open)->isOpen()) << open;
    }
    // The closed editors have docks from the start as well: dock() finds them, they are just not
    // open.
    for (const char* closed : {"PL Editor", "IFB Editor", "IFB SL Editor", "SL Editor", "AGRP Editor", "Names Editor"})
        EXPECT_FALSE(dock(closed)->isOpen()) << closed;
    // The start used number 100 for its own editor, so the next one gets 101.
    EXPECT_EQ(root->property("nextKeypanel").toInt(), 101);
    // The title the program draws is the one the window system shows.
    ASSERT_TRUE(find(root.get(), "windowTitle"));
    EXPECT_EQ(find(root.get(), "windowTitle")->property("text").toString(), window->title());
    // The log was not cleared in this test, so it still holds what the window did while it was
    // being made.
    EXPECT_TRUE(calls().contains("createNewKeyPanel(100)"));
    EXPECT_TRUE(calls().contains("verifyAutoSavedLayoutExists()"));
}

// Each editor's minimum size reaches its dock, which keeps separators from
// squeezing it (-1: that direction is free).
TEST_F(MainWindowTest, EditorsGiveTheirDocksTheirMinimumSizes) {
    const struct {
        const char* dock;
        QSize minimum;
    } cases[] = {{"Intercom Manager", {280, -1}}, {"Properties", {220, -1}},     {"PL Editor", {427, -1}},
                 {"IFB Editor", {424, -1}},       {"IFB SL Editor", {358, -1}},  {"SL Editor", {358, -1}},
                 {"AGRP Editor", {358, -1}},      {"Names Editor", {1080, 320}}, {"Keypanel Editor 100", {340, -1}}};
    for (const auto& c : cases) {
        ASSERT_TRUE(dock(c.dock)) << c.dock;
        // Closed editors are compared too, so a dock has to know its minimum before its editor is
        // first opened.
        EXPECT_EQ(dock(c.dock)->guestMinimumSize(), c.minimum) << c.dock;
    }
}

TEST_F(MainWindowTest, FactoryRestoresOnlyNumberedKeypanelEditorsAndNumbersCountOnPastThem) {
    // The factory answers names from a saved layout. A name of another kind, a number below 100,
    // one of four digits or a space after the number gives no editor.
    EXPECT_FALSE(factory("Notes").value<QObject*>());
    EXPECT_FALSE(factory("Keypanel Editor 99").value<QObject*>());
    EXPECT_FALSE(factory("Keypanel Editor 1000").value<QObject*>());
    EXPECT_FALSE(factory("Keypanel Editor 104 ").value<QObject*>());
    auto* restored = factory("Keypanel Editor 104").value<QObject*>();
    ASSERT_TRUE(restored);
    EXPECT_EQ(restored->property("editorNumber").toInt(), 104);
    // Restoring 104 moves the count past it, so that an editor made later can't take a number that
    // is already in use.
    EXPECT_EQ(root->property("nextKeypanel").toInt(), 105);
    // With -1 the window numbers the editor itself: it takes 105 and the next number becomes 106.
    auto* made = call("createKeypanel", -1).value<QObject*>();
    ASSERT_TRUE(made);
    EXPECT_EQ(made->property("editorNumber").toInt(), 105);
    // Restoring a lower number leaves the next one where it was.
    factory("Keypanel Editor 102");
    // 102 lies below the count, so the next number stays 106. Were it set to the restored number
    // plus one, it would fall back to 103 and later run into 104 again.
    EXPECT_EQ(root->property("nextKeypanel").toInt(), 106);
}

TEST_F(MainWindowTest, NewKeypanelEditorJoinsAnOpenOneAsATabElseFloats) {
    clearCalls();
    // Editor 100 is open from the start, so the new one finds a place beside it and does not
    // float.
    call("addKeypanelWidget", -1);
    ASSERT_TRUE(dock("Keypanel Editor 101"));
    EXPECT_TRUE(dock("Keypanel Editor 101")->isOpen());
    EXPECT_FALSE(dock("Keypanel Editor 101")->isFloating());
    EXPECT_TRUE(calls().contains("setWorkspaceChanged(true)"));
    // Both editors have to go, since a single open one would take the next editor in as its tab.
    for (const char* name : {"Keypanel Editor 100", "Keypanel Editor 101"}) dock(name)->forceClose();
    settle();
    // The window's own count has to reach zero too, not only the docks close.
    EXPECT_EQ(root->property("globalKpEditorsLength").toInt(), 0);
    // This time a port comes along. The number goes on to 102 although 100 and 101 are gone:
    // closing an editor doesn't free its number.
    call("addKeypanelWidget", 7);
    ASSERT_TRUE(dock("Keypanel Editor 102"));
    EXPECT_TRUE(dock("Keypanel Editor 102")->isFloating());
    // Port first, editor second: port 7 is requested for editor 102.
    EXPECT_TRUE(calls().contains("portRequest(7,102)"));
}

// The editors learn who has the keyboard: the intercom manager by name, any
// other place as "Other".
TEST_F(MainWindowTest, EditorsAreToldWhetherTheIntercomManagerHasTheKeyboard) {
    // F12 takes the keyboard to the intercom manager, which the text below has to report by name.
    key(Qt::Key_F12);
    const QString managerFocus = root->property("focusText").toString();
    EXPECT_TRUE(managerFocus.startsWith("Intercom Manager true: ")) << managerFocus.toStdString();
    auto* header = root->property("mainHeader").value<QQuickItem*>();
    ASSERT_TRUE(header);
    // The header is no editor, so the focus there falls under "Other".
    header->forceActiveFocus();
    settle();
    const QString otherFocus = root->property("focusText").toString();
    EXPECT_TRUE(otherFocus.startsWith("Other: ")) << otherFocus.toStdString();
}

// A closed editor is made as its dock first opens, by whatever opens it,
// and kept when the dock closes: what it holds stays for the next opening.
TEST_F(MainWindowTest, AClosedEditorIsMadeWhenItsDockFirstOpensAndKeptWhenItCloses) {
    // The dock's guest is a holder that exists from the start; its "item" is the editor itself,
    // null until it has been made.
    const auto editorOf = [this](const char* name) { return dock(name)->guest()->property("item").value<QObject*>(); };
    for (const char* closed : {"PL Editor", "IFB Editor", "IFB SL Editor", "SL Editor", "AGRP Editor", "Names Editor"})
        EXPECT_EQ(editorOf(closed), nullptr) << closed << " was made before its dock opened";
    key(Qt::Key_F3); // the party line editor's key
    ASSERT_TRUE(dock("PL Editor")->isOpen());
    QObject* editor = editorOf("PL Editor");
    ASSERT_TRUE(editor);
    EXPECT_TRUE(editor->property("visible").toBool());
    dock("PL Editor")->close();
    settle();
    EXPECT_FALSE(dock("PL Editor")->isOpen());
    // The same pointer as before the closing: the editor was kept, not made again, so what was
    // typed or chosen in it is still there.
    EXPECT_EQ(editorOf("PL Editor"), editor);
    // The second opening goes through the window's function and not through the key, as either way
    // has to find the kept editor.
    call("openDockWidget", QVariant::fromValue<QObject*>(dock("PL Editor")));
    EXPECT_TRUE(dock("PL Editor")->isOpen());
    EXPECT_EQ(editorOf("PL Editor"), editor);
    // Opening one editor makes that one alone.
    EXPECT_EQ(editorOf("IFB Editor"), nullptr);
}

// Down in the intercom manager's search goes to its results, as in the other lists.
TEST_F(MainWindowTest, DownInTheIntercomManagersSearchReachesItsResults) {
    auto* search = root->findChild<QQuickItem*>("intercomManagerSearchField");
    auto* results = root->findChild<QQuickItem*>("intercomManagerResourceList");
    ASSERT_TRUE(search && results);
    // The search field is built around an inner text input, and that is what takes the focus and
    // the keys.
    QQuickItem* field = search->property("textInput").value<QQuickItem*>();
    ASSERT_TRUE(field);
    field->forceActiveFocus(Qt::TabFocusReason);
    settle();
    ASSERT_TRUE(field->hasActiveFocus());
    key(Qt::Key_Down);
    settle();
    const auto* window = qobject_cast<QQuickWindow*>(root.get());
    ASSERT_TRUE(window);
    bool inResults = false;
    // The focus may land on an entry inside the list and not on the list itself, so the test
    // climbs from the focused item through its parents.
    for (const QQuickItem* at = window->activeFocusItem(); at; at = at->parentItem()) inResults |= at == results;
    EXPECT_TRUE(inResults) << "the focus is on "
                           << (window->activeFocusItem() ? window->activeFocusItem()->objectName().toStdString() : "");
}

TEST_F(MainWindowTest, FunctionKeysForIfbListsAndGroupsAreInertForTarnel) {
    activeIntercom->setIntercomType(IntercomDeviceType::TARNEL);
    settle();
    // For this type both keys have to do nothing at all, even though the docks exist.
    key(Qt::Key_F5);
    key(Qt::Key_F9, Qt::ControlModifier);
    EXPECT_FALSE(dock("IFB SL Editor")->isOpen());
    EXPECT_FALSE(dock("AGRP Editor")->isOpen());
    activeIntercom->setIntercomType(IntercomDeviceType::BRASK);
    settle();
    // The same two keys now open both docks, which shows that they are the right keys and that it
    // was the type that held them back.
    key(Qt::Key_F5);
    key(Qt::Key_F9, Qt::ControlModifier);
    EXPECT_TRUE(dock("IFB SL Editor")->isOpen());
    EXPECT_TRUE(dock("AGRP Editor")->isOpen());
}

TEST_F(MainWindowTest, MenuEnablementFollowsConnectionFileModeAndType) {
    // The first three members are set on the models, the five flags are what the menu entries have
    // to show for them.
    struct Row {
        int intercomStatus;
        bool fileMode;
        int connection;
        bool status, configuration, save, saveAs, merge;
    };
    // Online, Save As is the one entry disabled; the same session in file mode swaps it for the
    // configuration menu. File mode without an intercom still allows Save, Save As and Merge, but
    // no status menu.
    const Row rows[] = {
        {0, false, 0, false, false, false, false, false},
        {4, false, 2, true, true, true, false, true},
        {4, true, 2, true, false, true, true, true},
        {0, true, 0, false, false, true, true, true},
    };
    // The rows share one window, so each sets all three inputs and doesn't count on the values the
    // row before it left.
    for (const Row& row : rows) {
        activeIntercom->setIntercomStatus(static_cast<IntercomStatusState::Type>(row.intercomStatus));
        fileMode->setIsInFileMode(row.fileMode);
        appModel->setIntercomConnectionStatus(static_cast<IntercomConnectionState::Type>(row.connection));
        settle();
        // Names the row in a failure, for example "4 file" for the third one.
        const std::string at = std::to_string(row.intercomStatus) + (row.fileMode ? " file" : "");
        EXPECT_EQ(menuEntry("statusMenu")->property("enabled").toBool(), row.status) << at;
        EXPECT_EQ(menuEntry("configurationMenu")->property("enabled").toBool(), row.configuration) << at;
        EXPECT_EQ(menuEntry("saveItem")->property("enabled").toBool(), row.save) << at;
        EXPECT_EQ(menuEntry("saveAsItem")->property("enabled").toBool(), row.saveAs) << at;
        EXPECT_EQ(menuEntry("mergeItem")->property("enabled").toBool(), row.merge) << at;
    }
    activeIntercom->setIntercomType(IntercomDeviceType::TARNEL);
    settle();
    // Being invisible is not enough: a hidden entry that keeps its height would leave a gap in the
    // menu.
    for (const char* hidden : {"ifbSpecialListItem", "agrpItem"}) {
        EXPECT_FALSE(menuEntry(hidden)->property("visible").toBool()) << hidden;
        EXPECT_EQ(menuEntry(hidden)->property("height").toReal(), 0) << hidden;
    }
    EXPECT_FALSE(menuEntry("sizeItem")->property("enabled").toBool());
    // The last row left file mode on and the status at 0, so type, status and mode are all set
    // here before the size entry is expected to be enabled.
    activeIntercom->setIntercomType(IntercomDeviceType::KINTREL);
    activeIntercom->setIntercomStatus(IntercomStatusState::CONNECTED);
    fileMode->setIsInFileMode(false);
    settle();
    EXPECT_TRUE(menuEntry("sizeItem")->property("enabled").toBool());

    QObject* keypanel = menuEntry("keypanelItem");
    EXPECT_EQ(keypanel->property("text").toString(), "Keypanel Editor");
    // The entry's text depends on how many keypanel editors there are: with one open, the next is
    // an additional one.
    menuEntry("hamburgerMenu")->setProperty("kpEditorCount", 1);
    EXPECT_EQ(keypanel->property("text").toString(), "Additional Keypanel Editor");
    // While the keypanel editors are hidden, no further one can be opened from the menu.
    root->setProperty("kpsHidden", true);
    EXPECT_FALSE(keypanel->property("enabled").toBool());
}

TEST_F(MainWindowTest, ExitWhileConnectedReportsDisconnectingThenRunsTheCloseCheck) {
    appModel->setIntercomConnectionStatus(IntercomConnectionState::CONNECTED);
    appModel->setPendingChangesCount(3);
    settle();
    clearCalls();
    // Sends the entry's signal directly, without opening the menu first.
    QMetaObject::invokeMethod(menuEntry("exitItem"), "triggered");
    settle();
    // The disconnect is reported twice, by the exit entry and again by the close check after it
    // marked the program as closing. With three changes pending the check ends in a warning, so
    // the window has to stay.
    EXPECT_EQ(calls(), (QStringList{"intercomDisconnecting()", "isApplicationClosing(true)", "intercomDisconnecting()",
                                    "showPendingChangesWarningWindow(true)"}));
    EXPECT_TRUE(window->isVisible());

    // With nothing pending and no connection nothing holds the window back: the exit saves the
    // layout under its automatic name, and the window closes without a question.
    appModel->setPendingChangesCount(0);
    appModel->setIntercomConnectionStatus(IntercomConnectionState::DISCONNECTED);
    settle();
    clearCalls();
    QMetaObject::invokeMethod(menuEntry("exitItem"), "triggered");
    settle();
    EXPECT_EQ(calls(), QStringList{"saveLayout(autoSavedLayout)"});
    EXPECT_FALSE(window->isVisible());
}

TEST_F(MainWindowTest, ConfigurationDialogIsMadeOnItsFirstOpeningAndKeptForTheNext) {
    // Null here means that the dialog does not exist yet, not that it is hidden.
    EXPECT_EQ(root->findChild<QObject*>("configDialog"), nullptr) << "made before anyone opened it";
    QMetaObject::invokeMethod(root.get(), "openIntercomConfiguration");
    settle();
    QObject* dialog = root->findChild<QObject*>("configDialog");
    ASSERT_TRUE(dialog && dialog->property("visible").toBool());
    // Made just now, it still opens on its first entry with the mark on it.
    QQuickItem* focused = window->activeFocusItem();
    ASSERT_TRUE(focused);
    EXPECT_EQ(focused->objectName(), "count_changePartyLineCount");
    const auto* mark = focused->findChild<QQuickItem*>("focusMark");
    EXPECT_TRUE(mark && mark->isVisible()) << "opened without its focus mark";
    // Closing hides the dialog but doesn't destroy it, so the pointer may still be used below.
    QMetaObject::invokeMethod(dialog, "close");
    settle();
    EXPECT_FALSE(dialog->property("visible").toBool());
    QMetaObject::invokeMethod(root.get(), "openIntercomConfiguration");
    settle();
    // The same object again, so the second opening doesn't make another dialog beside the first.
    EXPECT_EQ(root->findChild<QObject*>("configDialog"), dialog);
    EXPECT_TRUE(dialog->property("visible").toBool());
}

TEST_F(MainWindowTest, EveryOwnControlHasAnAccessibleRoleAndName) {
    // The helper returns the controls that lack a role or a name; comparing with an empty list
    // makes a failure print which ones they are.
    EXPECT_EQ(unnamedOwnControls(window->contentItem()), QStringList());
    QMetaObject::invokeMethod(root.get(), "openIntercomConfiguration");
    settle();
    QObject* dialog = root->findChild<QObject*>("configDialog");
    ASSERT_TRUE(dialog && dialog->property("visible").toBool());
    // The dialog is made on its first opening, so its controls were not there for the first search
    // and need one of their own.
    EXPECT_EQ(unnamedOwnControls(window->contentItem()), QStringList());
}

// Every window the program shows: the main one and the floating editors.
QStringList unnamedInEveryWindow() {
    QStringList unnamed;
    // The list holds all top-level windows of the program, so those that are not Qt Quick windows
    // and those not shown are passed over.
    for (QWindow* shown : QGuiApplication::topLevelWindows())
        if (auto* quick = qobject_cast<QQuickWindow*>(shown); quick && quick->isVisible())
            unnamed += unnamedOwnControls(quick->contentItem());
    return unnamed;
}

// The floating editors and each dialog a window flag shows, one at a time.
TEST_F(MainWindowTest, FloatingEditorsAndEveryFlaggedDialogNameTheirOwnControls) {
    for (const char* floating :
         {"Names Editor", "PL Editor", "IFB Editor", "IFB SL Editor", "SL Editor", "AGRP Editor"}) {
        ASSERT_TRUE(dock(floating)) << floating;
        // Made floating before it is opened, so that the editor comes up in a window of its own.
        // An editor is made when its dock first opens, hence its controls can be searched only
        // after that.
        dock(floating)->setFloating(true);
        dock(floating)->open();
    }
    settle();
    EXPECT_EQ(unnamedInEveryWindow(), QStringList());
    // Pairs a setter with its name, so that a failure can tell which flag was up.
    struct Flag {
        const char* name;
        void (VisualStateModel::*show)(bool);
    };
// Writes the setter once and uses it as text and as member pointer, so the two can't drift apart:
// DIALOG_FLAG(setIsTimeoutWindowVisible) gives "setIsTimeoutWindowVisible" and
// &VisualStateModel::setIsTimeoutWindowVisible. A newly added dialog flag has to be entered in the
// list below.
#define DIALOG_FLAG(setter)                                                                                            \
    Flag { #setter, &VisualStateModel::setter }
    for (const Flag& flag : {DIALOG_FLAG(setIsVizedoConnectionStringInvalidWindowVisible),
                             DIALOG_FLAG(setIsVizedoConnectionFailureWindowVisible),
                             DIALOG_FLAG(setIsIntercomConnectWindowVisible),
                             DIALOG_FLAG(setIsIntercomConnectingWindowVisible),
                             DIALOG_FLAG(setIsIntercomConnectSuccessWindowVisible),
                             DIALOG_FLAG(setIsIntercomConnectFailureWindowVisible),
                             DIALOG_FLAG(setIsIntercomCapabilityConflictWindowVisible),
                             DIALOG_FLAG(setIsIntercomConnectionLostWindowVisible),
                             DIALOG_FLAG(setIsIntercomReconnectedWindowVisible),
                             DIALOG_FLAG(setIsAvailableIntercomWindowVisible),
                             DIALOG_FLAG(setIsIntercomLoginWindowVisible),
                             DIALOG_FLAG(setIsIntercomAuthenticationErrorVisible),
                             DIALOG_FLAG(setIsIntercomInformationWindowVisible),
                             DIALOG_FLAG(setIsAppAboutWindowVisible),
                             DIALOG_FLAG(setIsAppSettingsWindowVisible),
                             DIALOG_FLAG(setIsClearPendingChangesWindowVisible),
                             DIALOG_FLAG(setIsPendingChangesWarningWindowVisible),
                             DIALOG_FLAG(setIsConfigurationChangedWindowVisible),
                             DIALOG_FLAG(setIsClearKeypanelEditorWindowVisible),
                             DIALOG_FLAG(setIsNewIntercomSizeWindowVisible),
                             DIALOG_FLAG(setIsIntercomSizeWindowVisible),
                             DIALOG_FLAG(setIsReviewIntercomSizeChangesWindowVisible),
                             DIALOG_FLAG(setIsFrameSetupWindowVisible),
                             DIALOG_FLAG(setIsFrameSetupApplyWindowVisible),
                             DIALOG_FLAG(setIsTimeoutWindowVisible),
                             DIALOG_FLAG(setIsChangeIntercomNameWindowVisible),
                             DIALOG_FLAG(setIsPortAllocationWindowVisible),
                             DIALOG_FLAG(setIsDeviceFirmwareWindowVisible),
                             DIALOG_FLAG(setIsSpecialKeyAssignmentDialogVisible),
                             DIALOG_FLAG(setIsWorkspacesSavePopupVisible),
                             DIALOG_FLAG(setIsWorkspacesErrorDialogVisible),
                             DIALOG_FLAG(setIsLoadFileDisconnectDialogVisible),
                             DIALOG_FLAG(setIsFileModeConnectToIntercomDialogVisible),
                             DIALOG_FLAG(setIsFileModeResultDialogVisible),
                             DIALOG_FLAG(setIsExportingToFileDialogVisible),
                             DIALOG_FLAG(setIsResourceChangeResultDialogVisible),
                             DIALOG_FLAG(setIsResourceImportPendingChangesWarningDialogVisible),
                             DIALOG_FLAG(setIsExportResultDialogVisible),
                             DIALOG_FLAG(setIsDuplicatesDialogVisible),
                             DIALOG_FLAG(setIsDuplicatesLoadingDialogVisible),
                             DIALOG_FLAG(setIsSwitchToFileModeDialogVisible),
                             DIALOG_FLAG(setIsSaveFileProgressDialogVisible),
                             DIALOG_FLAG(setIsMergeFileProgressDialogVisible),
                             DIALOG_FLAG(setIsFileMergeResourceCapacityWarningDialogVisible),
                             DIALOG_FLAG(setIsFileIncompatibilityErrorDialogVisible),
                             DIALOG_FLAG(setIsRetrieveIntercomProgressDialogVisible)}) {
        (visualState.data()->*flag.show)(true);
        settle();
        // The floating editors are still open, so they are searched again together with the
        // dialog.
        EXPECT_EQ(unnamedInEveryWindow(), QStringList()) << flag.name;
        (visualState.data()->*flag.show)(false);
        // The dialog has to be gone before the next flag goes up, as the header shows one at a
        // time and would hold the next one back.
        settle();
    }
#undef DIALOG_FLAG
}

// Hiding keeps an editor among the window's editors; closing it lets it go.
TEST_F(MainWindowTest, HiddenKeypanelEditorsStayAndAClosedOneGoes) {
    DockWidget* first = dock("Keypanel Editor 100");
    ASSERT_TRUE(first);
    EXPECT_FALSE(root->property("kpsHidden").toBool());
    clearCalls();
    QMetaObject::invokeMethod(root.get(), "toggleKeypanelEditors");
    settle();
    EXPECT_FALSE(first->isOpen());
    EXPECT_TRUE(root->property("kpsHidden").toBool());
    // Hidden, the editor is closed as a dock but still counted, which is what lets the second
    // toggle bring it back.
    EXPECT_EQ(root->property("globalKpEditorsLength").toInt(), 1);
    EXPECT_TRUE(calls().contains("onHidden(0)")) << "no port shown";
    QMetaObject::invokeMethod(root.get(), "toggleKeypanelEditors");
    settle();
    EXPECT_TRUE(first->isOpen());
    EXPECT_FALSE(root->property("kpsHidden").toBool());
    EXPECT_TRUE(calls().contains("onShown(100)"));
    // The toggle closes docks too, but must not report it as the person closing an editor, or the
    // editor's data would be given up while it is merely hidden.
    EXPECT_FALSE(calls().contains("portViewWidgetClosure(100)"));
    // The title bar's close button.
    first->close();
    settle();
    settle();
    EXPECT_EQ(calls().count("portViewWidgetClosure(100)"), 1);
    EXPECT_EQ(root->property("globalKpEditorsLength").toInt(), 0);
    EXPECT_FALSE(dock("Keypanel Editor 100"));
    // The keyboard handed over after a connection opens no editor the person closed.
    clearCalls();
    window->requestActivate();
    QMetaObject::invokeMethod(root.get(), "focusOpenKeypanel");
    settle();
    EXPECT_EQ(root->property("globalKpEditorsLength").toInt(), 0);
    // With no keypanel editor left, asking for the focus must not make a new one; 101 is the
    // number such an editor would have had.
    EXPECT_FALSE(calls().contains("createNewKeyPanel(101)")) << calls().join(", ").toStdString();
}

// A restored window counts as hidden until it opens; opened without a view
// model it asks for one, with one it does not.
// From outside the keypanel editors the keyboard goes back to the editor of
// the moment (a dialog closing hands it back so, and the property editor
// follows that editor's port); from one of them, on to the next.
TEST_F(MainWindowTest, KeypanelFocusReturnsToTheEditorOfTheMomentAndCyclesFromWithin) {
    // A second editor, 101, so that "the editor of the moment" and "the next one" are different.
    call("addKeypanelWidget", -1);
    ASSERT_TRUE(dock("Keypanel Editor 100") && dock("Keypanel Editor 101"));
    visualState->setActiveFocusKeypanelEditor(100);
    // Moves the keyboard out of the editors, which is the case where the first call has to return
    // to 100 and not go on to 101.
    root->property("mainHeader").value<QQuickItem*>()->forceActiveFocus();
    settle();
    clearCalls();
    QMetaObject::invokeMethod(root.get(), "setKpFocus");
    settle();
    EXPECT_TRUE(calls().contains("setCurrentWidgetFocus(100)")) << calls().join(' ').toStdString();
    EXPECT_FALSE(calls().contains("setCurrentWidgetFocus(101)")) << calls().join(' ').toStdString();
    clearCalls();
    // Now the focus is inside editor 100, so the very same call goes on to 101.
    QMetaObject::invokeMethod(root.get(), "setKpFocus");
    settle();
    EXPECT_TRUE(calls().contains("setCurrentWidgetFocus(101)")) << calls().join(' ').toStdString();
}

TEST_F(MainWindowTest, AnOpenedKeypanelEditorWithoutItsViewModelAsksForOne) {
    const auto model = context.createAndAttach<PortEditorViewModel>();
    // Only 105 gets a view model in advance; 104 is opened without one.
    model->setWidgetId(105);
    appState->portEditorViewModels()->add(model);
    // Applies the addition now, so the model is in the collection before the editors are opened.
    appState->portEditorViewModels()->flushUpdate();
    for (const int number : {104, 105}) {
        const QString name = QStringLiteral("Keypanel Editor %1").arg(number);
        ASSERT_TRUE(factory(name).value<QObject*>()) << number;
        // Editor 100 is open all the while, yet one editor that is made and not opened is enough
        // to count as hidden.
        EXPECT_TRUE(root->property("kpsHidden").toBool()) << number;
        clearCalls();
        dock(name)->open();
        settle();
        // 104 finds no view model and asks once; 105 finds the one added above, and asking again
        // would make a second.
        EXPECT_EQ(calls().count(QStringLiteral("createNewKeyPanel(%1)").arg(number)), number == 104 ? 1 : 0);
        EXPECT_FALSE(root->property("kpsHidden").toBool()) << number;
    }
    // The editor from the start and the two restored ones: 100, 104 and 105.
    EXPECT_EQ(root->property("globalKpEditorsLength").toInt(), 3);
}

// The main window over the program's focus keeper, its window flags and
// its disconnecting: its dialogs come and go as a person's answers lower
// the flags, and a disconnect called off leaves the session live.
class MainWindowDialogs : public MainWindowTest {
protected:
    void SetUp() override {
        // Calls the base of the base on purpose: MainWindowTest::SetUp() would make the window at
        // once, before the objects below are in place.
        ShellFixture::SetUp();
        installFocusKeeper();
        flags = std::make_unique<WindowFlagStandIn>(*visualState);
        // Puts the object under the name by which the QML reaches its actions, so that a call to
        // show or hide a window changes the flag in visualState.
        standBehind(engine, "appActions", *flags);
        disconnecting = std::make_unique<DisconnectingStandIn>(*appModel);
        standBehind(engine, "userActions", *disconnecting);
        // Last, so that the window finds the focus keeper and both action objects from its first
        // binding on.
        createWindow();
    }
    void TearDown() override {
        // The focus keeper goes while the window still exists; the base then takes the window and
        // docking down.
        removeFocusKeeper();
        MainWindowTest::TearDown();
    }
    QString focusedName() const { return FocusedName(*window); }
    bool focusComesTo(const QString& name) const { return FocusComesTo(*window, name); }
    // Held by the fixture, both objects live until after TearDown() has destroyed the window that
    // calls them.
    std::unique_ptr<WindowFlagStandIn> flags;
    std::unique_ptr<DisconnectingStandIn> disconnecting;
};

// "Disconnect from the Intercom?", opened from an entry of a menu or from
// the intercom's information, gives the keyboard back to the button that
// opened that when Escape keeps the intercom: the entry went with its menu.
TEST_F(MainWindowDialogs, EscapeFromTheDisconnectQuestionGivesTheFocusBackToTheButtonItCameFrom) {
    appModel->setIntercomConnectionStatus(IntercomConnectionState::CONNECTED);
    activeIntercom->setIntercomStatus(IntercomStatusState::CONNECTED);
    // Changes that are pending are what make the program ask before it leaves the intercom.
    appModel->setPendingChangesCount(2);
    // Gives the connect button's menu one recent intercom for the first row to choose.
    const auto entry = context.createAndAttach<IntercomConnectionHistoryEntry>();
    entry->setIntercomName("Truck");
    entry->setConnectionString("10.0.0.20");
    settings->intercomConnectionHistoryEntrys()->add(entry);
    settings->intercomConnectionHistoryEntrys()->updateNow();
    settle();
    // In the third row, for example, Space opens the information, Backtab goes back to its
    // Disconnect button and the last Space presses it.
    const struct {
        const char* entry;
        const char* button;
        // From the button to the entry, which the last key triggers.
        std::vector<Qt::Key> keys;
    } entries[] = {
        {"a recent intercom", "connectButton", {Qt::Key_Menu, Qt::Key_Down, Qt::Key_Return}},
        {"File, Open", "hamburgerButton", {Qt::Key_Space, Qt::Key_Down, Qt::Key_Right, Qt::Key_Return}},
        {"Disconnect of the intercom's information", "connectButton", {Qt::Key_Space, Qt::Key_Backtab, Qt::Key_Space}},
    };
    QObject* host = find(root.get(), "PendingChangesWarningDialogLoader");
    ASSERT_TRUE(host);
    // Asked anew each time, as the dialog is gone after one answer and another is made for the
    // next row.
    const auto question = [host] { return host->property("item").value<QObject*>(); };
    for (const auto& way : entries) {
        SCOPED_TRACE(way.entry);
        auto* button = qobject_cast<QQuickItem*>(find(root.get(), way.button));
        ASSERT_TRUE(button && button->isVisible());
        window->requestActivate();
        // The button has the focus before the first key, which makes it the place to return to
        // even though the menu or dialog in between has closed by then.
        button->forceActiveFocus(Qt::TabFocusReason);
        for (const Qt::Key key : way.keys) {
            QTest::keyClick(window, key);
            // What the key opened lays out and takes the focus.
            QTest::qWait(20);
            settle();
        }
        ASSERT_TRUE(QTest::qWaitFor([&] { return question() && question()->property("visible").toBool(); }, 1000))
            << "no question asked; the focus is on " << focusedName().toStdString();
        // The three ways lead to the same question, so its title is checked for each of them.
        EXPECT_EQ(question()->property("title").toString(), "Disconnect from the Intercom?");
        EXPECT_TRUE(focusComesTo("stayButton")) << focusedName().toStdString();
        // Only what follows the answer counts in the check for a connect call below.
        clearCalls();
        QTest::keyClick(window, Qt::Key_Escape);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !question(); }, 1000));
        // Escape means staying, so the intercom that was chosen must not be connected to, and the
        // status must still be CONNECTED.
        EXPECT_TRUE(calls().filter("intercomConnect(").isEmpty()) << calls().join(", ").toStdString();
        EXPECT_EQ(appModel->intercomConnectionStatus(), IntercomConnectionState::CONNECTED);
        EXPECT_TRUE(focusComesTo(way.button)) << "the focus rests on " << focusedName().toStdString();
        // And stays there once what the answer set off has run.
        QTest::qWait(50);
        settle();
        // Compares at once and does not wait for the focus to arrive: by now it has to be there,
        // and a late handover to another item would show.
        EXPECT_EQ(focusedName(), way.button);
    }
}

// The dialogs and choosers the program keeps or makes again, over the main
// window as the program runs it ("window" is this window, the file marks
// and the session's state follow the calls): one used and called off, then
// used again for another purpose, and nothing of the first use acts.
class KeptDialogs : public MainWindowDialogs, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override {
        MainWindowDialogs::SetUp();
        marks = std::make_unique<FileMarksStandIn>(*fileMode);
        standBehind(engine, "fileIOActions", *marks);
        // The context property can be set only after the base has made the window it points to.
        engine.rootContext()->setContextProperty("window", QVariant::fromValue(root.get()));
        appModel->setIntercomConnectionStatus(IntercomConnectionState::CONNECTED);
        activeIntercom->setIntercomStatus(IntercomStatusState::CONNECTED);
        activeIntercom->setConnectionString("10.0.0.10");
        header = root->property("mainHeader").value<QObject*>();
        ASSERT_TRUE(header);
        window->requestActivate();
        // The scenarios send keys to the window straight away, which need it active and not just
        // exposed.
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
        // The start's keypanel editor made, and the keyboard in the window.
        ASSERT_TRUE(QTest::qWaitFor([&] { return root->property("globalKpEditorsLength").toInt() > 0; }, 2000));
        settle();
    }
    // Waits up to a second for the host to show its dialog. If none comes it records the failure
    // and returns null, so callers check the result before they use it.
    QObject* shownDialog(const char* host) {
        QObject* found = find(root.get(), host);
        QObject* dialog = nullptr;
        const bool shown = found && QTest::qWaitFor(
                                        [&] {
                                            dialog = found->property("item").value<QObject*>();
                                            return dialog && dialog->property("visible").toBool();
                                        },
                                        1000);
        EXPECT_TRUE(shown) << host << " shows no dialog; the focus is on " << focusedName().toStdString();
        return shown ? dialog : nullptr;
    }
    // Works a button as the keyboard would: focus first, then the key, Space unless told
    // otherwise. A missing button ends this helper but not the test that called it.
    void press(QObject* dialog, const char* button, Qt::Key key = Qt::Key_Space) {
        auto* item = qobject_cast<QQuickItem*>(find(dialog, button));
        ASSERT_TRUE(item) << button;
        item->forceActiveFocus(Qt::TabFocusReason);
        QTest::keyClick(window, key);
        settle();
    }
    void escape() {
        QTest::keyClick(window, Qt::Key_Escape);
        settle();
    }
    // Does what choosing an entry of the recent list does, without the menu; the connection string
    // is the one property the entry is given.
    void pickRecent(const char* connectionString) {
        QJSValue entry = engine.newObject();
        entry.setProperty("connectionString", connectionString);
        QMetaObject::invokeMethod(header, "recentIntercomSelected", Q_ARG(QVariant, QVariant::fromValue(entry)));
        settle();
    }
    // File, Open from the program's menu, by keys.
    void openFileByMenu() {
        auto* menuButton = qobject_cast<QQuickItem*>(find(root.get(), "hamburgerButton"));
        ASSERT_TRUE(menuButton);
        menuButton->forceActiveFocus(Qt::TabFocusReason);
        // Space opens the menu, Down goes to its first entry, Right opens the submenu and Return
        // triggers Open.
        for (const Qt::Key key : {Qt::Key_Space, Qt::Key_Down, Qt::Key_Right, Qt::Key_Return}) {
            QTest::keyClick(window, key);
            // Each menu needs a moment to lay out and take the focus, or the next key would go to
            // the one before.
            QTest::qWait(20);
            settle();
        }
    }
    // The chooser is a window of its own and not a dialog in a host, so it is looked up by name
    // and asked whether it is visible. A missing one counts as not shown.
    bool chooserShown(const char* name) {
        auto* chooser = qobject_cast<QWindow*>(find(root.get(), name));
        return chooser && chooser->isVisible();
    }

    std::unique_ptr<FileMarksStandIn> marks;
    QObject* header = nullptr;
};

TEST_P(KeptDialogs, CalledOffAndUsedAgainNothingOfTheFirstUseActs) {
    // The parameter is a plain char pointer; as a QByteArray it is compared by its text and not by
    // its address.
    const QByteArray row = GetParam();
    if (row == "file open called off at its disconnect question, then a disconnect with changes pending") {
        // Called off twice, so the second opening also starts from what the first one left. No
        // changes are pending yet, which is why the file's own disconnect warning asks here.
        for (int time = 0; time < 2; ++time) {
            openFileByMenu();
            ASSERT_TRUE(shownDialog("LoadDisconnectWarningDialogLoader"));
            escape();
        }
        // With a change pending, the same disconnect now goes through the other warning, which
        // file opening uses as well. It must not take up the opening that was called off.
        appModel->setPendingChangesCount(1);
        visualState->setIsIntercomInformationWindowVisible(true);
        QObject* information = shownDialog("IntercomInfoDialogLoader");
        ASSERT_TRUE(information);
        press(information, "disconnectButton");
        QObject* warning = shownDialog("PendingChangesWarningDialogLoader");
        ASSERT_TRUE(warning);
        press(warning, "discardButton");
        // Gives a chooser that should not come the time to appear, as the check right after the
        // answer could be too early.
        QTest::qWait(50);
        settle();
        // Discarding has to end the session and nothing else: no chooser, and no file marked as
        // being opened.
        EXPECT_FALSE(chooserShown("openFileChooser")) << "a file chooser nobody asked for opened";
        EXPECT_FALSE(fileMode->openingFile());
        EXPECT_EQ(appModel->intercomConnectionStatus(), IntercomConnectionState::DISCONNECTED);
    } else if (row == "file open's chooser called off after the intercom was left") {
        // A pending change sends File, Open through the warning, and discarding it leaves the
        // intercom before the chooser comes up.
        appModel->setPendingChangesCount(1);
        openFileByMenu();
        QObject* warning = shownDialog("PendingChangesWarningDialogLoader");
        ASSERT_TRUE(warning);
        press(warning, "discardButton");
        ASSERT_TRUE(QTest::qWaitFor([&] { return chooserShown("openFileChooser"); }, 1000));
        // Calls the chooser off by its own method, as no key is sent to that window.
        QMetaObject::invokeMethod(find(root.get(), "openFileChooser"), "reject");
        settle();
        // The intercom was left: none is shown online.
        EXPECT_EQ(appModel->intercomConnectionStatus(), IntercomConnectionState::DISCONNECTED);
        // The mark that a file is being opened has to go with the chooser, or later steps would
        // take the opening for still under way.
        EXPECT_FALSE(fileMode->openingFile());
    } else if (row == "a switch called off at the pending-changes warning, then a save completed in file mode") {
        appModel->setPendingChangesCount(1);
        // Another intercom than the connected one: the switch has to wait for the answer about the
        // pending change.
        pickRecent("10.0.0.20");
        ASSERT_TRUE(shownDialog("PendingChangesWarningDialogLoader"));
        escape();
        fileMode->setIsInFileMode(true);
        // A completed save is also what lets a waiting switch go on. This one was called off, so
        // the save must not connect to 10.0.0.20.
        fileMode->setIsFileSaveCompleted(true);
        settle();
        EXPECT_TRUE(calls().filter("intercomConnect(").isEmpty()) << calls().join(", ").toStdString();
    } else if (row == "a switch called off at the file mode question, then a save completed") {
        // In file mode the same choice brings a different question, one that offers to save first,
        // so here the switch is tied to a save even more closely.
        fileMode->setIsInFileMode(true);
        appModel->setPendingChangesCount(1);
        pickRecent("10.0.0.20");
        ASSERT_TRUE(shownDialog("FileModeConnectToIntercomDialogLoader"));
        escape();
        // Calling the question off leaves the session as it was, before the save comes into it.
        EXPECT_EQ(appModel->intercomConnectionStatus(), IntercomConnectionState::CONNECTED);
        fileMode->setIsFileSaveCompleted(true);
        settle();
        EXPECT_TRUE(calls().filter("intercomConnect(").isEmpty()) << calls().join(", ").toStdString();
    } else if (row == "the disconnect question for one intercom called off, then asked for another") {
        pickRecent("10.0.0.20");
        // With nothing pending and no file mode the plain disconnect question asks. It is a dialog
        // that is kept, so the same object is looked at again for the second intercom.
        QObject* question = find(root.get(), "disconnectWarningDialog");
        ASSERT_TRUE(question && question->property("visible").toBool());
        escape();
        EXPECT_EQ(appModel->intercomConnectionStatus(), IntercomConnectionState::CONNECTED);
        pickRecent("10.0.0.30");
        // Checked on the pointer from before: the question is shown again, this time for
        // 10.0.0.30.
        ASSERT_TRUE(question->property("visible").toBool());
        clearCalls();
        press(question, "proceedButton", Qt::Key_Return);
        // One connect call, and it names the second intercom. The address from the question that
        // was called off must neither replace it nor be added to it.
        EXPECT_EQ(calls().filter("intercomConnect("), QStringList{"intercomConnect(10.0.0.30)"});
    } else {
        // A parameter that matches no branch fails, so a misspelt scenario can't pass by doing
        // nothing.
        FAIL() << "no such row";
    }
}

// These texts have to match the comparisons in the test word for word, since they choose the
// branch.
INSTANTIATE_TEST_SUITE_P(
    Uses, KeptDialogs,
    ::testing::Values("file open called off at its disconnect question, then a disconnect with changes pending",
                      "file open's chooser called off after the intercom was left",
                      "a switch called off at the pending-changes warning, then a save completed in file mode",
                      "a switch called off at the file mode question, then a save completed",
                      "the disconnect question for one intercom called off, then asked for another"),
    [](const ::testing::TestParamInfo<const char*>& info) {
        // GoogleTest accepts only letters, digits and underscores in a test's name, so any other
        // character becomes an underscore: "file open's chooser" gives "file_open_s_chooser". The
        // texts have to stay distinct after that, as names must not repeat.
        std::string name;
        // The cast is needed because std::isalnum is undefined for negative values, which a plain
        // char may hold.
        for (const char* at = info.param; *at; ++at) name += std::isalnum(static_cast<unsigned char>(*at)) ? *at : '_';
        return name;
    });

} // namespace
} // namespace tavro_desktopclient::testing
