// The workspaces menu and its dialogs against recording stand-ins.
#include "desktop/qml/tests/views_fixture.h"

#include <QDesktopServices>
#include <QQmlContext>
#include <QTest>

namespace tavro_desktopclient::testing {
namespace {

// Loads the menu scene for each test and drives it by invoking QML signals and methods or by
// sending real key and mouse events. What the QML asks of the program is then read from the
// recorded call lists.
class WorkspacesMenuTest : public QmlFixture {
protected:
    void SetUp() override {
        QmlFixture::SetUp();
        load("menu_scene.qml");
        menu_ = window_->findChild<QObject*>("workspacesMenu");
        ASSERT_NE(menu_, nullptr);
    }

    // Settling lets the popup finish opening before its state is checked; tests look up rows and
    // focus only after that.
    void open() {
        QMetaObject::invokeMethod(menu_, "open");
        settle();
        ASSERT_TRUE(menu_->property("opened").toBool());
    }
    QQuickItem* menuItem(const char* name) const { return menu_->findChild<QQuickItem*>(name); }
    QQuickItem* menuContent(QObject* popup) const { return popup->property("contentItem").value<QQuickItem*>(); }
    // The saved workspace rows, top first.
    QList<QQuickItem*> rows() const {
        auto* list = menu_->findChild<QQuickItem*>("savedList");
        QList<QQuickItem*> found = itemsOf(list, "WorkspacesMenuListViewDelegate");
        // The order of child items need not be their order on screen, so the rows are sorted by
        // their vertical position.
        std::sort(found.begin(), found.end(), [](QQuickItem* a, QQuickItem* b) { return a->y() < b->y(); });
        return found;
    }
    static QString text(QQuickItem* item) { return item->property("text").toString(); }
    // Emits the entry's signal directly, so neither focus nor a visible menu is needed.
    static void trigger(QObject* item) { QMetaObject::invokeMethod(item, "triggered"); }
    // The loaded view: an item, or a dialog (a popup).
    QObject* dialog(const char* loaderName) {
        QObject* loader = window_->findChild<QObject*>(loaderName);
        // The dialog does not exist until its loader is active; the item is read only after the
        // queued work has run.
        loader->setProperty("active", true);
        settle();
        return loader->property("item").value<QObject*>();
    }

    QObject* menu_ = nullptr;
};

TEST_F(WorkspacesMenuTest, UpdateEntryFollowsTheLoadedWorkspace) {
    struct Row {
        const char* loaded;
        const char* text;
        bool enabled;
    };
    open();
    // Only a workspace saved by the user can be updated. The automatic save and a factory preset
    // keep the general caption and a disabled entry, just as when nothing is loaded. The doubled
    // backslash is a single one in the name.
    for (const Row& row : {Row{"", "Update workspace", false}, Row{"Studio A", "Update Studio A", true},
                           Row{"autoSavedLayout", "Update workspace", false},
                           Row{"factory presets\\factoryPreset2", "Update workspace", false}}) {
        SCOPED_TRACE(row.loaded);
        EntityState::instance().set("loadedLayout", row.loaded);
        EXPECT_EQ(text(menuItem("updateEntry")), row.text);
        EXPECT_EQ(menuItem("updateEntry")->isEnabled(), row.enabled);
    }
    // No workspace was added, so the list is empty while the entry for the automatic save is still
    // there.
    EXPECT_TRUE(rows().isEmpty());
    EXPECT_EQ(text(menuItem("autoSavedEntry")), "Last used (auto save)");

    EntityState::instance().set("loadedLayout", "Studio A");
    trigger(menuItem("updateEntry"));
    // The whole list is compared, which fixes the order too: the change mark is cleared first,
    // then the layout is saved under the loaded name.
    EXPECT_EQ(workspaceCalls_, QStringList({"setWorkspaceChanged(false)", "saveLayout(Studio A)"}));
}

TEST_F(WorkspacesMenuTest, RowsShowTheMostRecentFirstWithTheirMarksAndLoadInOrder) {
    // The older workspace is added first, so the expected order can only come from the times, 5000
    // before 1000, and not from insertion.
    EntityState::instance().addWorkspace("Old", 1000);
    EntityState::instance().addWorkspace("Studio A", 5000, true);
    EntityState::instance().set("loadedLayout", "Studio A");
    open();
    const QList<QQuickItem*> shown = rows();
    ASSERT_EQ(shown.size(), 2);
    EXPECT_EQ(text(shown[0]), "Studio A");
    EXPECT_TRUE(child(shown[0], "selectionMark")->isVisible());
    EXPECT_TRUE(child(shown[0], "changeMark")->isVisible());
    EXPECT_FALSE(child(shown[1], "selectionMark")->isVisible());
    EXPECT_FALSE(child(shown[1], "changeMark")->isVisible());

    // Drops what was logged while the menu opened, leaving only the sorting caused by loading a
    // row.
    WorkspaceSortStandIn::calls().clear();
    trigger(shown[1]);
    EXPECT_EQ(windowCalls_, QStringList{"deleteAllKpEditors()"});
    EXPECT_EQ(workspaceCalls_, QStringList({"setWorkspaceChanged(false)", "loadLayout(Old)"}));
    EXPECT_EQ(WorkspaceSortStandIn::calls(), QStringList({"invalidate", "sort(0)"}));
    settle();
    // The mark set by floating windows during the restore is cleared after it.
    EXPECT_EQ(workspaceCalls_.value(2), "setWorkspaceChanged(false)");
    EXPECT_FALSE(menu_->property("opened").toBool());
}

TEST_F(WorkspacesMenuTest, AutoSavedEntryAndPresetsLoadTheirLayouts) {
    open();
    trigger(menuItem("autoSavedEntry"));
    EXPECT_EQ(workspaceCalls_, QStringList({"setWorkspaceChanged(false)", "loadLayout(autoSavedLayout)"}));
    EXPECT_FALSE(menu_->property("opened").toBool());

    // Cleared so that the preset's calls are compared on their own.
    workspaceCalls_.clear();
    open();
    QObject* presets = menu_->findChild<QObject*>("presetsMenu");
    ASSERT_NE(presets, nullptr);
    QQuickItem* preset = child(menuContent(presets), "factoryPreset3");
    // The visual tree and the tree of QObject parents can differ, so the second one is tried when
    // the first does not hold the item.
    if (!preset) preset = presets->findChild<QQuickItem*>("factoryPreset3");
    ASSERT_NE(preset, nullptr);
    QMetaObject::invokeMethod(preset, "clicked");
    // A preset is loaded through the same call as a saved workspace, with its folder in front of
    // the name.
    EXPECT_EQ(workspaceCalls_,
              QStringList({"setWorkspaceChanged(false)", "loadLayout(factory presets\\factoryPreset3)"}));
    EXPECT_FALSE(menu_->property("opened").toBool());
}

// Choosing the current startup layout again clears it, and choosing another one replaces it. The
// recorder only logs, so the test has to change startupLayout itself between the two halves. With
// "Studio A" set, the row clears and the automatic entry sets its own name; with "autoSavedLayout"
// set, it is the other way round.
TEST_F(WorkspacesMenuTest, StartupRadioButtonsToggle) {
    EntityState::instance().addWorkspace("Studio A", 5000);
    EntityState::instance().set("startupLayout", "Studio A");
    open();
    QQuickItem* row = rows().value(0);
    ASSERT_NE(row, nullptr);
    QMetaObject::invokeMethod(row, "setStartupLayout");
    QMetaObject::invokeMethod(menuItem("autoSavedEntry"), "setStartupLayout");
    EntityState::instance().set("startupLayout", "autoSavedLayout");
    QMetaObject::invokeMethod(menuItem("autoSavedEntry"), "setStartupLayout");
    QMetaObject::invokeMethod(row, "setStartupLayout");
    EXPECT_EQ(appCalls_, QStringList({"startupLayoutChanged()", "startupLayoutChanged(autoSavedLayout)",
                                      "startupLayoutChanged()", "startupLayoutChanged(Studio A)"}));
    QMetaObject::invokeMethod(row, "deleteRequested");
    EXPECT_EQ(workspaceCalls_, QStringList{"deleteLayout(Studio A)"});
}

TEST_F(WorkspacesMenuTest, APressOutsideClosesTheMenu) {
    open();
    // The point lies near the left edge and low in the window, away from the open menu, so the
    // press counts as outside.
    QTest::mouseClick(window_.get(), Qt::LeftButton, {}, QPoint(20, 650));
    settle();
    EXPECT_FALSE(menu_->property("opened").toBool());
    // The entry still exists in the closed menu, so its signal can be emitted and its request
    // checked.
    trigger(menuItem("saveEntry"));
    EXPECT_EQ(appCalls_, QStringList{"showWorkspacesSavePopup(true)"});
}

// Opened from its button by the keyboard, the arrows walk every entry, the
// saved workspaces and the presets too; Escape closes a level at a time.
TEST_F(WorkspacesMenuTest, TheArrowsWalkEveryEntryAndEscapeClosesTheMenu) {
    EntityState::instance().addWorkspace("Old", 1000);
    EntityState::instance().addWorkspace("Studio A", 5000);
    EntityState::instance().addWorkspace("Studio B", 3000);
    EntityState::instance().set("loadedLayout", "Studio A");
    window_->requestActivate();
    // Key events and active focus depend on an active window; going on without one would make the
    // later checks fail for an unrelated reason.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
    auto* button = window_->findChild<QQuickItem*>("workspacesButton");
    // The focus reason marks this as keyboard use, and Space then opens the menu through the
    // button.
    button->forceActiveFocus(Qt::TabFocusReason);
    QTest::keyClick(window_.get(), Qt::Key_Space);
    settle();
    ASSERT_TRUE(menu_->property("opened").toBool());
    const auto focusedText = [this] {
        QQuickItem* focused = window_->activeFocusItem();
        return focused ? focused->property("text").toString() : QString();
    };
    // Collects the focused text after each key press, settling every time because focus may move
    // through queued events.
    const auto walk = [&](Qt::Key key, int steps) {
        QStringList reached;
        for (int step = 0; step < steps; ++step) {
            QTest::keyClick(window_.get(), key);
            settle();
            reached << focusedText();
        }
        return reached;
    };
    const QStringList down = {"Last used (auto save)", "Studio A",           "Studio B",       "Old",
                              "Factory Presets",       "Save layout as ...", "Update Studio A"};
    // Seven entries and eight presses: the last press stays on "Update Studio A", which shows that
    // the walk does not wrap round to the top.
    EXPECT_EQ(walk(Qt::Key_Down, 8), down + QStringList{"Update Studio A"});
    // The way back is the same list reversed without its last entry, where the focus already is.
    // That leaves six steps, from "Save layout as ..." up to "Last used (auto save)".
    QStringList up(down.crbegin() + 1, down.crend());
    EXPECT_EQ(walk(Qt::Key_Up, 6), up);

    // Return on a saved workspace reached by the arrows loads it.
    walk(Qt::Key_Down, 2);
    QTest::keyClick(window_.get(), Qt::Key_Return);
    settle();
    // Two steps down from the top entry pass "Studio A" and reach "Studio B". Call 0 clears the
    // change mark and call 1 loads the layout.
    EXPECT_EQ(workspaceCalls_.value(1), "loadLayout(Studio B)");
    EXPECT_FALSE(menu_->property("opened").toBool());

    // The presets open to the right and are walked as their grid.
    workspaceCalls_.clear();
    button->forceActiveFocus(Qt::TabFocusReason);
    QTest::keyClick(window_.get(), Qt::Key_Space);
    settle();
    // A reopened menu starts from the top again, so the fifth step reaches "Factory Presets"; had
    // the old position been kept, the assertion below would fail.
    const QStringList again = walk(Qt::Key_Down, 5);
    ASSERT_EQ(focusedText(), "Factory Presets") << again.join(", ").toStdString();
    auto* presets = menu_->findChild<QObject*>("presetsMenu");
    QTest::keyClick(window_.get(), Qt::Key_Right);
    settle();
    ASSERT_TRUE(presets->property("opened").toBool());
    // Presets are told apart by object name here, not by their text.
    const auto focusedPreset = [this] {
        QQuickItem* focused = window_->activeFocusItem();
        return focused ? focused->objectName() : QString();
    };
    EXPECT_EQ(focusedPreset(), "factoryPreset1");
    QStringList presetsReached;
    // Walks a square in a grid of two columns: right from 1 to 2, down to 4, left to 3 and up to 1
    // again.
    for (Qt::Key key : {Qt::Key_Right, Qt::Key_Down, Qt::Key_Left, Qt::Key_Up}) {
        QTest::keyClick(window_.get(), key);
        settle();
        presetsReached << focusedPreset();
    }
    EXPECT_EQ(presetsReached, QStringList({"factoryPreset2", "factoryPreset4", "factoryPreset3", "factoryPreset1"}));
    QTest::keyClick(window_.get(), Qt::Key_Escape);
    settle();
    // The first Escape closes only the presets and returns the focus to the entry that opened
    // them; the second closes the menu itself.
    EXPECT_FALSE(presets->property("opened").toBool());
    EXPECT_TRUE(menu_->property("opened").toBool());
    EXPECT_EQ(focusedText(), "Factory Presets");
    QTest::keyClick(window_.get(), Qt::Key_Escape);
    settle();
    EXPECT_FALSE(menu_->property("opened").toBool());
    // Walking through the presets and leaving with Escape must not load or save anything.
    EXPECT_TRUE(workspaceCalls_.isEmpty()) << workspaceCalls_.join(", ").toStdString();
}

TEST_F(WorkspacesMenuTest, SaveDialogRefusesNamesTheFolderCannotHold) {
    QObject* popup = dialog("saveDialogLoader");
    ASSERT_NE(popup, nullptr);
    QQuickItem* field = popup->findChild<QQuickItem*>("nameField");
    QQuickItem* save = popup->findChild<QQuickItem*>("saveButton");
    ASSERT_NE(field, nullptr);
    ASSERT_NE(save, nullptr);
    QQuickItem* refusal = popup->findChild<QQuickItem*>("refusal");
    ASSERT_NE(refusal, nullptr);
    // Each row pairs a name with the message it must produce. "a\\b" holds one backslash, so both
    // kinds of path separator are covered.
    const struct {
        const char* name;
        const char* refusal;
    } refused[] = {{"", ""},
                   {"   ", "A workspace name needs more than blanks."},
                   {"..", "\".\" and \"..\" cannot name a workspace."},
                   {"../x", "A workspace name cannot hold \"/\" or \"\\\"."},
                   {"a\\b", "A workspace name cannot hold \"/\" or \"\\\"."}};
    for (const auto& r : refused) {
        SCOPED_TRACE(r.name);
        field->setProperty("text", QString(r.name));
        EXPECT_FALSE(save->isEnabled());
        EXPECT_EQ(refusal->property("text").toString(), r.refusal);
        // A row without a message expects the label to be hidden, while the save button is
        // disabled for every row.
        EXPECT_EQ(refusal->isVisible(), *r.refusal != 0);
    }
    // Calls the dialog's save directly, past the disabled button, while the field still holds the
    // last refused name. The dialog has to refuse by itself.
    QMetaObject::invokeMethod(popup, "save");
    EXPECT_TRUE(workspaceCalls_.isEmpty()) << "a refused name is not saved";
    field->setProperty("text", "Studio B");
    EXPECT_TRUE(save->isEnabled());
    EXPECT_FALSE(refusal->isVisible());
    QMetaObject::invokeMethod(popup, "save");
    EXPECT_EQ(workspaceCalls_, QStringList({"setWorkspaceChanged(false)", "saveLayout(Studio B)"}));
    // After saving, the dialog asks the program to close it; it is the flag behind this action
    // that decides about showing.
    EXPECT_EQ(appCalls_, QStringList{"showWorkspacesSavePopup(false)"});
}

TEST_F(WorkspacesMenuTest, ErrorDialogNamesTheWorkspaceAsPlainText) {
    // The tags in the name would turn into bold type if the label took its text as markup; they
    // have to appear as written.
    EntityState::instance().set("workspaceNameError", "<b>Studio A</b>");
    QObject* popup = dialog("errorDialogLoader");
    ASSERT_NE(popup, nullptr);
    QQuickItem* message = popup->findChild<QQuickItem*>("message");
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->property("text").toString(), "Workspace <b>Studio A</b> failed to open.");
    EXPECT_EQ(message->property("textFormat").toInt(), 0); // Text.PlainText
    QMetaObject::invokeMethod(popup, "acknowledge");
    // The stored name is cleared before the dialog is hidden.
    EXPECT_EQ(appCalls_, QStringList({"setWorkspacesNameError()", "showWorkspacesErrorDialog(false)"}));
}

// Help is the menu's while it is open, under both key sequences.
TEST_F(WorkspacesMenuTest, HelpKeysOpenTheWorkspacesPageWhileTheMenuIsOpen) {
    OpenedUrls opened;
    // Takes over file links for the whole process, so the help page ends up in the list and is not
    // opened on the desktop.
    QDesktopServices::setUrlHandler("file", &opened, "open");
    engine_->rootContext()->setContextProperty("helpPath", QUrl::fromLocalFile("/opt/ardo/help/"));
    window_->requestActivate();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));

    // Pressed before the menu opens, the key must do nothing; this shows that the shortcut belongs
    // to the open menu.
    QTest::keyClick(window_.get(), Qt::Key_F1);
    EXPECT_TRUE(opened.urls.isEmpty()) << "the menu is closed";
    open();
    QTest::keyClick(window_.get(), Qt::Key_F1);
    QTest::keyClick(window_.get(), Qt::Key_H, Qt::ControlModifier | Qt::ShiftModifier);
    // The handler points to a local object, so it has to be removed before that object goes out of
    // scope.
    QDesktopServices::unsetUrlHandler("file");
    const QUrl page = QUrl::fromLocalFile("/opt/ardo/help/work_spaces.html");
    // The same page is expected twice, once for F1 and once for Ctrl+Shift+H.
    EXPECT_EQ(opened.urls, QList<QUrl>({page, page}));
}

} // namespace
} // namespace tavro_desktopclient::testing
