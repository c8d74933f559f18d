// The keypanel editor's content over real entities: its title, the port
// buttons and SEND, and what it shows for each kind of port.
#include "desktop/app/accessible_focus_names.h"
#include "desktop/app/focus_keeper.h"
#include "desktop/models/intercom_manager_item_view_model.h"
#include "desktop/models/key_assignment.h"
#include "desktop/models/key_assignment_resource.h"
#include "desktop/models/key_panel.h"
#include "desktop/models/key_panel_key.h"
#include "desktop/models/matrix_resource.h"
#include "desktop/models/page_search_view_model.h"
#include "desktop/models/port.h"
#include "desktop/models/port_editor_view_model.h"
#include "desktop/models/setup_page.h"
#include "desktop/qml/tests/shell/dialog_fixture.h"
#include "desktop/qml/tests/shell/overflow_menus.h"
#include "desktop/qml/tests/shell/screen_reading.h"
#include "testing/qt-test-main/log_capture.h"

#include <QAccessible>
#include <QDesktopServices>
#include <QScopeGuard>
#include <QWheelEvent>

#include <algorithm>
#include <functional>

namespace tavro_desktopclient::testing {
namespace {

// Takes the help pages the editor opens, so no browser starts.
class OpenedPages : public QObject {
    Q_OBJECT
public:
    QList<QUrl> urls;
public slots:
    void open(const QUrl& url) { urls.append(url); }
};

class KeypanelEditor : public DialogFixture {
protected:
    // Editor 7 on port 3 of 8, page 1 of 2 shown with one key.
    void SetUp() override {
        DialogFixture::SetUp();
        const KeypanelOnPort made = addKeypanelOnPort("DESK");
        editor = made.editor;
        port = made.port;
        page = made.page;
    }
    QObject* show() { return open("KPEditor { objectName: \"dialog\"; editorNumber: 7; width: 700; height: 500 }"); }
    bool visible(QObject* view, const char* name) {
        QObject* item = find(view, name);
        return item && item->property("visible").toBool();
    }

    QSharedPointer<PortEditorViewModel> editor;
    QSharedPointer<Port> port;
    QSharedPointer<SetupPage> page;
};

TEST_F(KeypanelEditor, EveryOwnControlHasAnAccessibleRoleAndName) {
    ASSERT_TRUE(show());
    EXPECT_EQ(unnamedOwnControls(window->contentItem()), QStringList());
}

// A port (or its keypanels) the intercom did not send in time is said above
// what the editor shows; Ask Again, named for the port, asks once more and
// leaves the keyboard on the port selector, its mark shown.
TEST_F(KeypanelEditor, APortNotSentInTimeIsSaidAboveTheKeysAndAskedAgain) {
    QObject* view = show();
    ASSERT_TRUE(view);
    EXPECT_FALSE(visible(view, "dataTimeoutNote"));
    editor->setFailedReadPort(5);
    settle();
    EXPECT_TRUE(visible(view, "dataTimeoutNote"));
    EXPECT_TRUE(visible(view, "keyList"));
    EXPECT_EQ(text(view, "dataTimeoutText"), "The intercom did not send the data of port 5 in time.");
    // The header and the selector name the port that did not come, as the note does.
    EXPECT_EQ(text(view, "portText"), "Port 5");
    ASSERT_TRUE(find(view, "portSelector"));
    EXPECT_EQ(find(view, "portSelector")->property("currentPort").toInt(), 5);
    auto* button = qobject_cast<QQuickItem*>(find(view, "askAgainButton"));
    ASSERT_TRUE(button);
    EXPECT_TRUE(button->activeFocusOnTab());
    EXPECT_EQ(QAccessible::queryAccessibleInterface(button)->text(QAccessible::Name), "Ask Again for port 5");
    clearCalls();
    click(button);
    // The keyboard entering the editor announces it too.
    EXPECT_EQ(calls().filter("Again"), QStringList{"readPortAgain(7)"});
    EXPECT_EQ(focused(), "portSelectorButton");
    EXPECT_TRUE(frameShown());
}

// A row of keys repeats the same few controls: each says its key first.
TEST_F(KeypanelEditor, EachControlOfAKeySaysWhichKeyItBelongsTo) {
    QObject* view = show();
    ASSERT_TRUE(view);
    const QString key = "Key " + text(view, "keyNumber0");
    ASSERT_NE(key, "Key ");
    const struct {
        const char* objectName;
        QString start;
    } controls[] = {
        {"listenActivity0", key + ": Listen"},
        {"listenLatch0", key + " listen: Latching is"},
        {"listenRestrict0", key + " listen: Keypanel user changes"},
        {"talkBlock0_0", key + " talk: "},
        {"talkLatch0", key + " talk: Latching is"},
        {"talkRestrict0", key + " talk: Keypanel user changes"},
        {"talkActivity0", key + ": Talk"},
    };
    for (const auto& control : controls) {
        auto* item = qobject_cast<QQuickItem*>(find(view, control.objectName));
        ASSERT_TRUE(item) << control.objectName;
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(item);
        ASSERT_TRUE(accessible) << control.objectName;
        EXPECT_TRUE(accessible->text(QAccessible::Name).startsWith(control.start))
            << control.objectName << ": " << accessible->text(QAccessible::Name).toStdString();
    }
    // A selected block or option says so, as its frame shows.
    for (const char* objectName : {"talkBlock0_0", "listenLatch0", "talkRestrict0"}) {
        auto* item = qobject_cast<QQuickItem*>(find(view, objectName));
        ASSERT_TRUE(item) << objectName;
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(item);
        EXPECT_FALSE(accessible->state().selected) << objectName;
        item->setProperty("selected", true);
        EXPECT_TRUE(accessible->state().selectable) << objectName;
        EXPECT_TRUE(accessible->state().selected) << objectName;
    }
}

TEST_F(KeypanelEditor, TitlePortButtonsAndSendCallThePortEditorsActions) {
    QObject* view = show();
    ASSERT_TRUE(view);
    EXPECT_EQ(view->property("title").toString(), "DESK : Page 1;7");
    editor->setActiveSetupPageIndex(-1);
    settle();
    EXPECT_EQ(view->property("title").toString(), "DESK;7") << "a port with no setup page names no page";
    editor->setActiveSetupPageIndex(0);
    settle();
    EXPECT_EQ(text(view, "portText"), "Port 3");
    EXPECT_TRUE(visible(view, "keyList"));
    EXPECT_FALSE(find(view, "sendButton")->property("enabled").toBool());
    port->setPendingChangesCount(2);
    settle();
    EXPECT_EQ(text(view, "pendingCount"), "2");
    // Focus makes it the keypanel editor of the moment, and the property
    // editor shows its port.
    clearCalls();
    QMetaObject::invokeMethod(view, "forceActiveFocus");
    settle();
    EXPECT_EQ(calls(),
              (QStringList{"setCurrentWidgetFocus(7)", "setKeypanelActiveFocus(7)",
                           "setKeyAssignmentResourceSelectedObject(" + port->portDetail()->id().toString() + ")"}));
    clearCalls();
    click(find(view, "previousPort"));
    click(find(view, "nextPort"));
    click(find(view, "sendButton"));
    EXPECT_EQ(calls(), (QStringList{"portRequest(2,7)", "portRequest(4,7)", "applyPortChanges(7)"}));
    // On the last port there is no next one; in file mode nothing is sent.
    port->setPortIndex(8);
    fileMode->setIsInFileMode(true);
    settle();
    clearCalls();
    click(find(view, "nextPort"));
    EXPECT_TRUE(calls().isEmpty());
    EXPECT_FALSE(find(view, "sendButton")->property("enabled").toBool());
}

TEST_F(KeypanelEditor, ContentFollowsTheKindOfPort) {
    struct Case {
        int keypanelType;
        int pageCount;
        bool fileMode;
        const char* shown;
        const char* text;
    };
    const Case cases[] = {
        {3, 2, false, "specialOverlay",
         "This port is configured for use as a trunk to remote intercoms. Keypanel Editing is not available."},
        {245, 2, false, "specialOverlay", "This is a Tramsel-5032 Port. Keypanel Editing is not available."},
        {256, 2, false, "unsupportedText", "Editing key assignments for this port is not supported."},
        // A port chosen whose pages have not come yet.
        {200, 0, false, "landingText", "Loading the keys of port 3 …"},
        // A setup file that holds nothing of the port.
        {200, 0, true, "landingText", "Port 3: no port data in this file"},
    };
    QObject* view = show();
    ASSERT_TRUE(view);
    for (const Case& c : cases) {
        editor->setKeypanelType(c.keypanelType);
        port->setPageCount(c.pageCount);
        fileMode->setIsInFileMode(c.fileMode);
        settle();
        EXPECT_TRUE(visible(view, c.shown)) << c.keypanelType;
        if (QString(c.shown) == "specialOverlay")
            EXPECT_EQ(text(view, "specialText"), c.text) << c.keypanelType;
        else
            EXPECT_EQ(text(view, c.shown), c.text) << c.keypanelType;
    }
    port->setPortIndex(0);
    fileMode->setIsInFileMode(false);
    settle();
    EXPECT_EQ(view->property("title").toString(), "Keypanel Editor;7");
    EXPECT_EQ(
        text(view, "landingText"),
        "Choose a port with the port selector above, or drag one here from the Intercom Manager, to edit its keys.");
}

TEST_F(KeypanelEditor, ToolbarPastesForTheSelectedKeyAndShowsWhyAPasteWasRefused) {
    LogCapture log;
    QObject* view = show();
    ASSERT_TRUE(view);
    EXPECT_TRUE(visible(view, "toolBar"));
    EXPECT_TRUE(visible(view, "showHideBar"));
    EXPECT_FALSE(visible(view, "transferRefused"));
    QMetaObject::invokeMethod(view, "forceActiveFocus");
    settle();
    clearCalls();
    click(find(view, "pasteButton"));
    click(find(view, "clearButton"));
    ASSERT_EQ(calls().size(), 3);
    EXPECT_TRUE(calls()[0].startsWith("pasteCopiedResource(-1,"));
    EXPECT_TRUE(calls()[0].endsWith(",7)"));
    EXPECT_EQ(calls()[1], "clearSelectedKeyBlocks(7)");
    EXPECT_EQ(calls()[2], "showClearKeypanelEditorWindow(true)");
    editor->setTransferRefusedText("Nothing was pasted");
    settle();
    EXPECT_TRUE(visible(view, "transferRefused"));
    // Compact hides the listen keys; "Show All" brings them back.
    QObject* bar = find(view, "showHideBar");
    QMetaObject::invokeMethod(bar, "setCompact", Q_ARG(QVariant, true));
    EXPECT_FALSE(bar->property("listenKeysShown").toBool());
    EXPECT_TRUE(bar->property("talkKeysShown").toBool());
    QMetaObject::invokeMethod(bar, "showAll");
    EXPECT_TRUE(bar->property("listenKeysShown").toBool());
    // A trunk port has neither.
    editor->setKeypanelType(3);
    settle();
    EXPECT_FALSE(visible(view, "toolBar"));
    EXPECT_FALSE(visible(view, "showHideBar"));
    for (const QString& line : log.lines()) EXPECT_FALSE(line.contains(".qml:")) << line.toStdString();
}

TEST_F(KeypanelEditor, StatusBarSwitchesViewsAndShowsThePortsDescriptions) {
    port->portDetail()->setDescription("Studio A");
    editor->setHasSetupPages(true);
    QObject* view = show();
    ASSERT_TRUE(view);
    EXPECT_EQ(text(view, "portDescription0"), "Studio A");
    EXPECT_EQ(text(view, "portDescription1"), "-");
    EXPECT_EQ(text(view, "portSelectorNumber"), "3");
    EXPECT_EQ(text(view, "portSelectorName"), "DESK");
    clearCalls();
    // Without device view support the switch does nothing: it is switched
    // off, its outline still reading at 3:1 on its bar.
    auto* deviceSwitch = qobject_cast<QQuickItem*>(find(view, "deviceViewButton"));
    ASSERT_TRUE(deviceSwitch);
    EXPECT_FALSE(deviceSwitch->isEnabled());
    QColor bar;
    for (QQuickItem* at = deviceSwitch->parentItem(); at && !bar.isValid(); at = at->parentItem())
        if (at->inherits("QQuickRectangle") && at->property("color").value<QColor>().alpha() == 255)
            bar = at->property("color").value<QColor>();
    EXPECT_GE(screen_reading::contrast(deviceSwitch->property("outlineColor").value<QColor>(), bar), 3.0);
    click(deviceSwitch);
    EXPECT_TRUE(calls().isEmpty());
    port->setIsDeviceViewSupported(true);
    settle();
    // Support arriving opens the port's default view: by panel type.
    EXPECT_EQ(calls(), QStringList{"openDeviceView(7)"});
    clearCalls();
    click(find(view, "deviceViewButton"));
    click(find(view, "overviewButton"));
    EXPECT_EQ(calls(), (QStringList{"openDeviceView(7)", "openSetupPageView(7)"}));
    editor->setDisplayMode(PortEditorDisplayMode::DEVICE_VIEW_MODE);
    settle();
    // The device picture, which fits again without the setup page controls,
    // takes its place beside the switch.
    QObject* picture = find(view, "deviceImage");
    ASSERT_TRUE(QTest::qWaitFor([&] { return picture->property("x").toReal() > 0; }, 1000));
    clearCalls();
    click(find(view, "deviceViewButton"));
    EXPECT_EQ(calls(), QStringList{"openKeypanelEditorView(7)"});
    // A port by setup page opens in the key list.
    editor->setDisplayMode(PortEditorDisplayMode::KEYPANEL_MODE);
    port->setDefaultViewMode(PortDefaultViewMode::BY_SETUP_PAGE);
    port->setPortIndex(4);
    settle();
    EXPECT_TRUE(calls().contains("openKeypanelEditorView(7)"));
    EXPECT_TRUE(calls().contains("displayModeChanged(7)"));
    // Pending changes bring the clear button and its dialog.
    EXPECT_FALSE(visible(view, "clearPendingButton"));
    port->setPendingChangesCount(3);
    settle();
    EXPECT_TRUE(visible(view, "clearPendingButton"));
}

// The clear dialog opens again from the clear button however it closed,
// and gives the keyboard back to the button.
TEST_F(KeypanelEditor, TheClearDialogOpensAgainHoweverItClosedAndGivesTheFocusBack) {
    installFocusKeeper();
    const auto keeper = qScopeGuard(removeFocusKeeper);
    port->setPendingChangesCount(3);
    QObject* view = show();
    ASSERT_TRUE(view);
    auto* clear = qobject_cast<QQuickItem*>(find(view, "clearPendingButton"));
    ASSERT_TRUE(clear);
    // The clear dialog shown, wherever its editor keeps it.
    const auto dialog = [&]() -> QObject* {
        for (QObject* popup : root->findChildren<QObject*>())
            if (popup->inherits("QQuickPopup") && popup->property("visible").toBool() &&
                popup->property("title").toString() == "Clear pending port changes")
                return popup;
        return nullptr;
    };
    const struct {
        const char* way;
        std::function<void()> close;
        QStringList clears;
    } ways[] = {
        {"Escape", [&] { key(Qt::Key_Escape); }, {}},
        {"Cancel", [&] { key(Qt::Key_Space); }, {}},
        {"its close button", [&] { click(find(dialog(), "dialogCloseButton")); }, {}},
        {"Clear", [&] { click(find(dialog(), "clearButton")); }, {"clearPortChanges(7)"}},
    };
    for (const auto& w : ways) {
        SCOPED_TRACE(w.way);
        clear->forceActiveFocus(Qt::TabFocusReason);
        key(Qt::Key_Space);
        ASSERT_TRUE(dialog()) << "the clear button opened no dialog";
        EXPECT_TRUE(dialog()->property("visible").toBool());
        EXPECT_EQ(focused(), "cancelButton");
        clearCalls();
        w.close();
        EXPECT_FALSE(dialog());
        EXPECT_EQ(calls().filter("clearPortChanges"), w.clears);
        EXPECT_TRUE(QTest::qWaitFor([&] { return focused() == "clearPendingButton"; }, 1000))
            << focused().toStdString();
    }
}

TEST_F(KeypanelEditor, KeySearchSelectsTheFoundBlockOnItsPage) {
    const auto entry = context.createAndAttach<PageSearchViewModel>();
    const QSharedPointer<KeyPanelKey> found = page->keyPanelKeys()->getSourceList().first().objectCast<KeyPanelKey>();
    const QSharedPointer<KeyAssignment> talk =
        found->talkAssignments()->getSourceList().first().objectCast<KeyAssignment>();
    entry->setKeyPanelKey(found);
    entry->setKeyAssignment(talk);
    entry->setSetupPage(page);
    editor->pageSearchViewModels()->add(entry);
    LogCapture log;
    QObject* view = show();
    ASSERT_TRUE(view);
    QMetaObject::invokeMethod(find(view, "keySearchField"), "forceActiveFocus");
    type("PL");
    clearCalls();
    key(Qt::Key_Return);
    const QString id = talk->id().toString();
    EXPECT_EQ(calls(), (QStringList{"setActiveSetupPage(3,0,7)", "clearSelectedKeyBlocks(7)",
                                    "addSelectedKeyBlock(7," + id + ",0)", "openQuickEdit(" + id + ",true)"}));
    EXPECT_EQ(find(view, "keySearchField")->property("text").toString(), "");
    for (const QString& line : log.lines()) EXPECT_FALSE(line.contains(".qml:")) << line.toStdString();
}

TEST_F(KeypanelEditor, RubberBandReleaseHoldsClicksForAMoment) {
    QObject* view = show();
    ASSERT_TRUE(view);
    QObject* band = find(view, "liveDataRubberband");
    ASSERT_TRUE(band);
    band->setProperty("debounceInterval", 20);
    QMetaObject::invokeMethod(band, "begin", Q_ARG(QVariant, 1), Q_ARG(QVariant, 1));
    EXPECT_TRUE(band->property("active").toBool());
    QMetaObject::invokeMethod(band, "finish");
    EXPECT_FALSE(band->property("active").toBool());
    EXPECT_FALSE(band->property("isDebounced").toBool());
    EXPECT_TRUE(QTest::qWaitFor([band] { return band->property("isDebounced").toBool(); }));
}

// Ports 2, 3 and 5 of the local matrix, a party line and a remote port.
TEST_F(KeypanelEditor, PortSelectorSearchesTheLocalPortsAndLoadsTheChosenOne) {
    struct Row {
        int role;
        int number;
        int matrix;
        const char* alpha;
    };
    for (const Row& row :
         {Row{0, 2, 0, "MIX"}, Row{0, 3, 0, "DESK"}, Row{1, 4, 0, "PL4"}, Row{0, 5, 0, "MIC"}, Row{0, 6, 2, "FAR"}}) {
        const auto resource = context.createAndAttach<KeyAssignmentResource>();
        resource->setRole(row.role);
        resource->setKeyAssignmentIndex(row.number);
        resource->setAlpha_4(row.alpha);
        const auto matrix = context.createAndAttach<MatrixResource>();
        matrix->setMatrixIndex(row.matrix);
        resource->setMatrixResource(matrix);
        const auto item = context.createAndAttach<IntercomManagerItemViewModel>();
        item->setKeyAssignmentResource(resource);
        appState->intercomManagerItemViewModels()->add(item);
    }
    LogCapture log;
    installAccessibleFocusNames();
    QObject* view = show();
    ASSERT_TRUE(view);
    click(find(view, "portSelectorButton"));
    QObject* selector = find(view, "portSelector");
    ASSERT_TRUE(selector && selector->property("opened").toBool());
    EXPECT_EQ(selector->property("selectedPort").toInt(), 3);
    EXPECT_EQ(selector->property("matches").toList().size(), 3);
    clearCalls();
    // Enter on the port shown loads nothing and closes.
    key(Qt::Key_Return);
    EXPECT_TRUE(calls().isEmpty());
    EXPECT_FALSE(selector->property("opened").toBool());
    click(find(view, "portSelectorButton"));
    type("mi");
    EXPECT_EQ(selector->property("matches").toList().size(), 2);
    // Down from a port not listed goes to the first row, then on; a screen
    // reader hears the row the arrows came to, typing gives the field back.
    key(Qt::Key_Down);
    EXPECT_EQ(selector->property("selectedPort").toInt(), 2);
    QObject* second = find(selector->property("contentItem").value<QObject*>(), "portRow2");
    const QAccessibleInterface* row = QAccessible::queryAccessibleInterface(second);
    ASSERT_TRUE(second && row);
    EXPECT_EQ(announcedFocusItem(), second);
    EXPECT_EQ(row->text(QAccessible::Name), "Port 2 MIX");
    EXPECT_TRUE(row->state().selected);
    // On the rows, Home and End go to the first and last match; typing
    // gives them back to the text.
    key(Qt::Key_End);
    EXPECT_EQ(selector->property("selectedPort").toInt(), 5);
    key(Qt::Key_Home);
    EXPECT_EQ(selector->property("selectedPort").toInt(), 2);
    EXPECT_EQ(announcedFocusItem(), second);
    // The one port left by the text is the one chosen, not the row the
    // arrows left behind.
    type("c");
    EXPECT_EQ(announcedFocusItem(), nullptr);
    EXPECT_EQ(selector->property("selectedPort").toInt(), 5);
    key(Qt::Key_Home);
    EXPECT_EQ(selector->property("selectedPort").toInt(), 5);
    EXPECT_EQ(find(selector->property("contentItem").value<QObject*>(), "portSearchField")
                  ->property("cursorPosition")
                  .toInt(),
              0);
    key(Qt::Key_Backspace);
    key(Qt::Key_Down);
    key(Qt::Key_Down);
    key(Qt::Key_Return);
    EXPECT_EQ(calls(), QStringList{"portRequest(5,7)"});
    for (const QString& line : log.lines()) EXPECT_FALSE(line.contains(".qml:")) << line.toStdString();
}

// Alt+M floats and maximises the editor's window, F1 opens its help page and
// the function keys reach the main window; a held Control is followed.
TEST_F(KeypanelEditor, WindowKeysFloatTheWindowOpenItsHelpAndReachTheMainWindow) {
    OpenedPages opened;
    QDesktopServices::setUrlHandler("file", &opened, "open");
    engine.rootContext()->setContextProperty("helpPath", QUrl::fromLocalFile("/opt/ardo/help/"));
    QObject* view = show();
    ASSERT_TRUE(view);
    view->setProperty("dock", QVariant::fromValue(recorder("dock")));
    view->setProperty("parentWindow", QVariant::fromValue(mainWindow));
    QMetaObject::invokeMethod(view, "forceActiveFocus");
    settle();
    QTest::keyPress(window, Qt::Key_Control);
    EXPECT_TRUE(view->property("controlPressed").toBool());
    QTest::keyRelease(window, Qt::Key_Control);
    EXPECT_FALSE(view->property("controlPressed").toBool());
    clearCalls();
    QTest::keyClick(window, Qt::Key_M, Qt::AltModifier);
    key(Qt::Key_F1);
    key(Qt::Key_F2);
    QDesktopServices::unsetUrlHandler("file");
    EXPECT_EQ(calls(), (QStringList{"setFloating(true)", "toggleMaximized()", "setKpFocus()"}));
    EXPECT_EQ(opened.urls, QList<QUrl>{QUrl::fromLocalFile("/opt/ardo/help/keypanel_editor.html")});
}

// However wide the editor, the status bar's middle elements that stay are
// the first ones in order, and none reaches the pending count and SEND.
TEST_F(KeypanelEditor, StatusBarHidesWhatWouldReachTheRightHandGroup) {
    port->portDetail()->setDescription("Studio A desk by the window");
    port->setPendingChangesCount(4);
    editor->setHasSetupPages(true);
    QObject* view = show();
    ASSERT_TRUE(view);
    const char* middle[] = {"portDescription0", "overviewButton", "pageSelectorButton", "deviceImage"};
    auto* right = qobject_cast<QQuickItem*>(find(view, "statusRightGroup"));
    ASSERT_TRUE(right);
    int fewest = 4;
    int most = 0;
    for (int width = 340; width <= 1600; width += 20) {
        view->setProperty("width", width);
        settle();
        int shown = 0;
        for (int at = 0; at < 4; ++at) {
            const char* name = middle[at];
            auto* item = qobject_cast<QQuickItem*>(find(view, name));
            ASSERT_TRUE(item) << name;
            if (!item->isVisible()) continue;
            EXPECT_EQ(shown, at) << width << " " << name << " shows after a hidden one";
            ++shown;
            EXPECT_LE(item->mapToItem(right, QPointF(item->width(), 0)).x(), 0) << width << " " << name;
        }
        fewest = std::min(fewest, shown);
        most = std::max(most, shown);
        // What folds reads in the "»" menu as the bar shows it, with its own shortcut.
        EXPECT_EQ(overflowMenuFaults(view), QStringList()) << width;
    }
    EXPECT_EQ(fewest, 0);
    EXPECT_EQ(most, 4);
    EXPECT_TRUE(find(view, "portSelectorButton")->property("visible").toBool());
}

// The first frame drawn once a port arrives in an empty editor, before the
// event loop turns again, already shows the status bar's controls side by
// side: a person sees that frame, and the program's screenshots catch it.
TEST_F(KeypanelEditor, StatusBarIsLaidOutInTheFirstFrameAfterAPortArrives) {
    port->setPortIndex(0);
    QObject* view = show();
    ASSERT_TRUE(view);
    ASSERT_EQ(text(view, "portText"), "Port -");
    port->setPortIndex(1);
    port->portDetail()->setDescription("N001Desc");
    ASSERT_EQ(text(view, "portText"), "Port 1");
    window->grabWindow();

    auto* row = qobject_cast<QQuickItem*>(find(view, "statusLeftGroup"));
    ASSERT_TRUE(row);
    QList<QQuickItem*> shown;
    for (QQuickItem* control : row->childItems().first()->childItems())
        if (control->isVisible() && control->width() > 0) shown << control;
    // A description's row goes by its text's name.
    const auto name = [](QQuickItem* control) {
        for (QQuickItem* part : control->childItems())
            if (part->objectName().startsWith("portDescription")) return part->objectName().toStdString();
        return control->objectName().toStdString();
    };
    for (const char* expected : {"deviceViewButton", "portText", "portSelectorButton", "portDescription0"})
        EXPECT_TRUE(std::any_of(shown.begin(), shown.end(), [&](QQuickItem* c) { return name(c) == expected; }))
            << expected;
    for (int one = 0; one < shown.size(); ++one)
        for (int other = one + 1; other < shown.size(); ++other) {
            const QRectF a = shown[one]->mapRectToScene(shown[one]->boundingRect());
            const QRectF b = shown[other]->mapRectToScene(shown[other]->boundingRect());
            EXPECT_FALSE(a.intersects(b)) << name(shown[one]) << " overlaps " << name(shown[other]);
        }
}

// A bar shows only while the keys do not fit, and only a shown bar takes
// the wheel.
TEST_F(KeypanelEditor, WheelMovesOnlyABarThatShows) {
    QObject* view = show();
    ASSERT_TRUE(view);
    auto* keys = qobject_cast<QQuickItem*>(find(view, "keyList"));
    QObject* vertical = find(view, "verticalBar");
    ASSERT_TRUE(keys && vertical);
    const auto wheel = [&](int delta) {
        const QPointF at = keys->mapToScene(QPointF(10, 10));
        QWheelEvent event(at, window->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(window, &event);
        settle();
        return vertical->property("position").toReal();
    };
    EXPECT_EQ(wheel(-120), 0) << "everything fits";
    view->setProperty("height", 220);
    settle();
    ASSERT_LT(vertical->property("size").toReal(), 1);
    const qreal down = wheel(-120);
    EXPECT_NEAR(down, 0.025, 1e-9);
    EXPECT_EQ(wheel(120), 0);
}

} // namespace
} // namespace tavro_desktopclient::testing

#include "keypanel_editor_test.moc"
