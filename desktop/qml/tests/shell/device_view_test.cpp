/*
 * Drives the device view's QML over a hand-built JavaScript model and compares the calls it makes,
 * as text, with the expected ones. A test of the view first runs setViewModel, which publishes the
 * model as testViewModel, and then loads the view, whose bindings read that name. It then clears
 * the recorded calls, clicks or emits a menu entry's signal, lets events settle and reads the
 * list. The recorders note calls without changing the model, so two actions in a row start from
 * the same state. Script warnings collect separately, and a test that expects none fails on a
 * broken binding even when its calls are right.
 */
#include "desktop/app/tests/qt_printers.h"
#include "desktop/editors/editor_action_objects.h"
#include "desktop/qml/tests/shell/device_view_fixture.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QQmlContext>
#include <QRegularExpression>

namespace tavro_desktopclient::testing {
namespace {

// The device view over plain data shaped like the port editor's view models,
// with the two action objects recording every call.
class DeviceViews : public DeviceViewFixture {
protected:
    // A port with two keypanels (pages 1 and -1) and four setup pages, shown
    // in form factor `formFactor`; key 0 has no talk assignment.
    void setViewModel(int formFactor, int rows, int columns, int keyCount, int screenCount = 0) {
        // Ids follow from the key's index, so expected calls can be worked out: key 3 has id 103,
        // talk assignment 503 and listen assignment 903. Rows are slices of the one key list and
        // share its objects. With 2 rows of 16, key 16 starts row 1; form factor 6 takes three
        // keys a row whatever `columns` says. A slice past the end is short or empty, not an
        // error.
        QJSValue make = engine.evaluate(R"js(
(function(formFactor, rowCount, columns, keyCount, screenCount) {
    // A keypanel family of each form factor, for its preview.
    var familyOf = { 1: 201, 2: 201, 3: 209, 4: 268, 5: 225, 6: 293 }
    function key(i) {
        var talk = i === 0 ? [] : [{ id: 500 + i, keyAssignmentResource: { alpha_4: "K" + i, alpha_6: "KEY" + i,
                   backgroundColor: "#203040", textColor: "#ffffff", role: 1, keyAssignmentIndex: 3,
                   matrixResource: { matrixIndex: 0 } } }]
        return { id: 100 + i, keyIndex: i, label: "", talkAssignments: talk,
                 listenAssignments: [{ id: 900 + i, keyAssignmentResource: { role: 6, keyAssignmentIndex: 1 } }],
                 keyActivity: { talkActive: i === 1, listenActive: i === 2 }, gainModel: { gainValue: -1 } }
    }
    function panel(index, page) {
        return { keyPanelIndex: index, changedSetupPage: false, setupPage: { setupPageIndex: page },
                 effectiveKeyPanel: { panelType: familyOf[formFactor] || 0, usage: index === 0 ? 1 : 2, typeAsString: "PANEL" + index } }
    }
    var keys = []
    for (var i = 0; i < keyCount; ++i) keys.push(key(i))
    var perRow = formFactor === 6 ? 3 : columns
    var rows = []
    for (var r = 0; r < rowCount; ++r)
        rows.push({ rowIndex: r, keyPanelKeys: keys.slice(r * perRow, (r + 1) * perRow) })
    var panels = [panel(0, 1), panel(1, -1)]
    var pages = [-1, 0, 1, 2, 3].map(function(p) { return { setupPageIndex: p } })
    return {
        activeKeyPanelIndex: 0, activeKeyPanel: panels[0],
        activePort: { portIndex: 42, keyLabelsEnabled: true, updateDeviceView: false, keyPanels: panels,
                      setupPages: pages, pageCount: 4 },
        panelModeViewModel: { widgetId: 7, formFactor: formFactor, visibleRows: rowCount, visibleColumns: columns,
                              screenIndex: 0, screenCount: screenCount, isInspectorOpen: false, inspectorKey: null,
                              keyPanels: panels, keyPanelRows: rows, allKeyPanelKeys: keys }
    }
}))js");
        // The arguments are positional and must keep the order of the script function's
        // parameters; five plain ints would swap without a complaint.
        viewModel = make.call({formFactor, rows, columns, keyCount, screenCount});
        // Set before the view is created, since its QML looks up testViewModel by name while
        // loading.
        engine.rootContext()->setContextProperty("testViewModel", QVariant::fromValue(viewModel));
    }

    // The model last built; each setViewModel call replaces it with a fresh object, so nothing
    // carries over from an earlier shape.
    QJSValue viewModel;
};

// Form factor 4 is missing from the loop because it is loaded through DeviceViewBeltPack, which
// takes its keys in a property of its own.
TEST_F(DeviceViews, EveryFormFactorLoadsWithoutScriptErrors) {
    struct Case {
        int formFactor, rows, columns, keys, screens;
    };
    // The edge shapes are here on purpose: form factor 0 has no family in the model, so its
    // panelType is 0, and 6 comes once with no rows or keys and once with 9 keys on 2 screens.
    for (const Case& c : {Case{0, 0, 0, 0, 0}, Case{1, 1, 16, 16, 0}, Case{2, 2, 16, 32, 0}, Case{3, 2, 8, 16, 0},
                          Case{5, 1, 4, 4, 0}, Case{6, 0, 3, 0, 0}, Case{6, 3, 3, 9, 2}}) {
        SCOPED_TRACE(c.formFactor);
        // Cleared on each pass, so a warning from one form factor is not reported again under the
        // next one's trace.
        warnings.clear();
        setViewModel(c.formFactor, c.rows, c.columns, c.keys, c.screens);
        ASSERT_TRUE(showDeviceView());
        EXPECT_EQ(warnings, QStringList());
        // The old view goes before the next pass swaps testViewModel; otherwise its live bindings
        // would run again on a model of another shape and could add warnings to the wrong case.
        root.reset();
        settle();
    }
    warnings.clear();
    setViewModel(4, 2, 2, 4);
    ASSERT_TRUE(show("DeviceViewBeltPack { objectName: \"view\"; viewModel: testViewModel; widgetId: 7; "
                     "showHideBar: testShowHideBar; allKeys: testViewModel.panelModeViewModel.allKeyPanelKeys }"));
    EXPECT_EQ(warnings, QStringList());
}

// Key 3 shows the full sequence: the selection is cleared, assignment 503 is added, then the
// inspector opens for key id 103. Key 0 has an empty talkAssignments list and covers the path
// without an assignment.
TEST_F(DeviceViews, KeyClickSelectsItsFirstTalkAssignmentAndOpensTheInspector) {
    setViewModel(1, 1, 16, 16);
    ASSERT_TRUE(showDeviceView());
    // Clicks the named part of a key and gives the calls it made.
    const auto clickOn = [this](const char* key, const char* part, QPoint at, Qt::MouseButton button = Qt::LeftButton) {
        // The key is found first and the part inside it, because parts such as keyBadge carry the
        // same name in every key.
        auto* item = qobject_cast<QQuickItem*>(find(find(root.get(), key), part));
        EXPECT_TRUE(item) << key << " " << part;
        // Cleared just before the click and read after settling, so the result holds this click's
        // calls and no leftovers.
        clearCalls();
        // `at` is in the part's own coordinates and is mapped to the scene for the click. The null
        // check is needed because EXPECT_TRUE carries on after a failure, and the lambda returns a
        // value, which rules out ASSERT_TRUE.
        if (item) QTest::mouseClick(window, button, {}, item->mapToScene(at).toPoint());
        settle();
        return calls();
    };
    // 7 is the model's widgetId. The order matters: adding the block before clearing would lose
    // the new selection.
    const QStringList selectsKey3 = {"clearSelectedKeyBlocks(7)", "addSelectedKeyBlock(7,503,3)",
                                     "openKeyInspector(7,true,103,)"};
    EXPECT_EQ(clickOn("key3", "keyBadge", {10, 8}), selectsKey3);
    // A listen mark selects its key as the number does; it has no menu of its own.
    EXPECT_EQ(clickOn("key3", "listenMark0", {8, 3}), selectsKey3);
    // The calls of this right click are not compared; what counts is that key3's menu stays hidden
    // afterwards.
    clickOn("key3", "listenMark0", {8, 3}, Qt::RightButton);
    EXPECT_FALSE(find(find(root.get(), "key3"), "blockMenu")->property("visible").toBool());

    // A key without talk assignments still selects and opens, with the null
    // assignment id: the real action object takes no number for it.
    KeyBlockSelectionActions selection(nullptr);
    // The real object takes the recorder's place, so its own calls no longer show in the list and
    // only openKeyInspector is left. An argument it cannot convert would appear as a script
    // warning, which the check on `warnings` catches.
    engine.rootContext()->setContextProperty("keyBlockSelectionActions", &selection);
    EXPECT_EQ(clickOn("key0", "keyBadge", {10, 8}), QStringList({"openKeyInspector(7,true,100,)"}));
    EXPECT_EQ(warnings, QStringList());
    // The recorder goes back before `selection` leaves scope, as the view still exists then and
    // would otherwise see its action object vanish.
    engine.rootContext()->setContextProperty("keyBlockSelectionActions",
                                             QVariant::fromValue(recorder("keyBlockSelectionActions")));
}

// Goes through the real right click to open the menu, then emits the entry's signal, so both the
// opening and the entry's handler are covered.
TEST_F(DeviceViews, TalkBlockMenuOpensTheKeyInspectorForThatKey) {
    setViewModel(1, 1, 16, 16);
    ASSERT_TRUE(showDeviceView());
    QObject* const key = find(root.get(), "key3");
    auto* block = qobject_cast<QQuickItem*>(find(key, "talkBlock"));
    ASSERT_TRUE(block);
    QTest::mouseClick(window, Qt::RightButton, {}, block->mapToScene({20, 20}).toPoint());
    settle();
    QObject* menu = find(key, "blockMenu");
    ASSERT_TRUE(menu);
    // A popup's `opened` turns true once its enter transition has ended, not when it first shows,
    // so settling has to come before this check.
    ASSERT_TRUE(menu->property("opened").toBool());
    QObject* entry = menu->findChild<QObject*>("openKeyInspectorItem");
    ASSERT_TRUE(entry);
    clearCalls();
    // Emitting `triggered` runs the entry's handler without a click, so the test does not depend
    // on where the menu was placed.
    QMetaObject::invokeMethod(entry, "triggered");
    // The filter keeps the inspector call alone; other calls made along the way do not matter to
    // this test.
    EXPECT_EQ(calls().filter("openKeyInspector"), QStringList{"openKeyInspector(7,true,103,)"});
    EXPECT_EQ(warnings, QStringList());
}

// The rest of the talk block's menu: each entry's call for that key.
TEST_F(DeviceViews, TalkBlockMenuCopiesPastesGoesToAndTurnsTheKey) {
    // The clipboard outlives a single test, and the check below that pasteItem is disabled needs
    // it empty.
    QGuiApplication::clipboard()->clear(); // what earlier tests copied
    setViewModel(1, 1, 16, 16);
    ASSERT_TRUE(showDeviceView());
    // Key 1 is the one key whose keyActivity has talkActive set, which is why its state entry
    // offers to turn the talk key off. Its alpha_4 text, K1, gives the name in the goToItem entry.
    QObject* const key = find(root.get(), "key1");
    auto* block = qobject_cast<QQuickItem*>(find(key, "talkBlock"));
    ASSERT_TRUE(block);
    QTest::mouseClick(window, Qt::RightButton, {}, block->mapToScene({20, 20}).toPoint());
    settle();
    QObject* menu = find(key, "blockMenu");
    ASSERT_TRUE(menu && menu->property("opened").toBool());
    // Looks inside this key's menu, so an entry of the same name in another key's menu is not
    // picked up.
    const auto entry = [menu](const char* name) { return menu->findChild<QObject*>(name); };
    EXPECT_EQ(entry("goToItem")->property("text").toString(), "Go to K1");
    EXPECT_TRUE(entry("goToItem")->property("enabled").toBool());
    EXPECT_FALSE(entry("openInNewEditorItem")->property("visible").toBool()); // a party line
    EXPECT_FALSE(entry("pasteItem")->property("enabled").toBool());           // nothing copied
    EXPECT_EQ(entry("keyStateItem")->property("text").toString(), "Turn Talk Key off");
    struct Case {
        const char* item;
        QStringList calls;
    };
    // Copy comes last, so the paste case runs before this test has copied anything and its middle
    // arguments are blank. In viewPartyLine the 3 is the assignment's keyAssignmentIndex, not the
    // key's index, which is 1.
    for (const Case& c :
         {Case{"goToItem", {"viewPartyLine(3,2)"}}, Case{"keyStateItem", {"turnKeyOnOff(7,1,true,false)"}},
          Case{"pasteItem", {"pasteCopiedResource(1,,,7)", "clearSelectedKeyBlocks(7)"}}, Case{"copyItem", {}}}) {
        SCOPED_TRACE(c.item);
        clearCalls();
        // The signal is emitted directly, so the handler of pasteItem runs even though the entry
        // is disabled.
        QMetaObject::invokeMethod(entry(c.item), "triggered");
        settle();
        // The pattern drops calls that start with "set" and have "Focus" further on, and keeps the
        // rest: viewPartyLine(3,2) passes, while a call named like setSomeFocus(7) would not.
        EXPECT_EQ(calls().filter(QRegularExpression("^(?!set.*Focus)")), c.calls);
    }
    EXPECT_EQ(warnings, QStringList());
}

// Row 0 belongs to keypanel 0 on page 1 and row 1 to keypanel 1 on page -1, so the two selectors
// must open the page window for different keypanels.
TEST_F(DeviceViews, PageChoiceGoesToTheRowsKeypanel) {
    setViewModel(2, 2, 16, 32);
    ASSERT_TRUE(showDeviceView());
    click("pageSelector0");
    auto* window_ = find(root.get(), "pageWindow");
    ASSERT_TRUE(window_);
    // Accepts either property, as a property the object lacks reads as false; the check holds for
    // a popup and for a plain window or item.
    EXPECT_TRUE(window_->property("opened").toBool() || window_->property("visible").toBool());
    // The main keypanel's row offers no remove row; its own page is offered.
    EXPECT_FALSE(window_->property("removeRowShown").toBool());
    clearCalls();
    click("pageTile2");
    // The arguments are keypanel 0, the chosen page 2 and port 42 from the model; the selection is
    // cleared before the page changes.
    EXPECT_EQ(calls(), QStringList({"clearSelectedKeyBlocks(7)", "changeSetupPageAssignment(0,2,42)"}));

    // The expansion row may go without a page, and says so.
    click("pageSelector1");
    // The window is looked up again after the second click and must now carry the second row's
    // keypanel index.
    EXPECT_EQ(find(root.get(), "pageWindow")->property("keyPanelIndex").toInt(), 1);
    EXPECT_EQ(warnings, QStringList());
}

// The belt pack view must make the same two calls as the first row of the ordinary view, with
// keypanel 0.
TEST_F(DeviceViews, BeltPackPagesGoToKeypanelZero) {
    setViewModel(4, 2, 2, 4);
    ASSERT_TRUE(show("DeviceViewBeltPack { objectName: \"view\"; viewModel: testViewModel; widgetId: 7; "
                     "showHideBar: testShowHideBar; allKeys: testViewModel.panelModeViewModel.allKeyPanelKeys }"));
    click("pageSelector0");
    clearCalls();
    click("pageTile2");
    EXPECT_EQ(calls(), QStringList({"clearSelectedKeyBlocks(7)", "changeSetupPageAssignment(0,2,42)"}));
}

// Starts with screenCount 0, where a step has nowhere to go and no call may be made, then repeats
// with two screens.
TEST_F(DeviceViews, ScreenArrowsWrapAndDoNothingWithoutScreens) {
    setViewModel(6, 0, 3, 0, 0);
    ASSERT_TRUE(showDeviceView());
    clearCalls();
    click("screenLeft");
    click("screenRight");
    EXPECT_EQ(calls(), QStringList());
    EXPECT_EQ(warnings, QStringList());
    root.reset();
    settle();

    // With two screens and screenIndex 0, left wraps from 0 to 1 and right steps from 0 to 1. Both
    // clicks expect screen 1 because the recorder leaves screenIndex at 0 after the first.
    setViewModel(6, 3, 3, 9, 2);
    ASSERT_TRUE(showDeviceView());
    clearCalls();
    click("screenLeft");
    EXPECT_EQ(calls(), QStringList({"clearSelectedKeyBlocks(7)", "changeScreen(7,1)"}));
    clearCalls();
    click("screenRight");
    EXPECT_EQ(calls(), QStringList({"clearSelectedKeyBlocks(7)", "changeScreen(7,1)"}));
}

TEST_F(DeviceViews, TalkListenColourFallsBackOnUnsetOrUnreadableText) {
    // Wraps the script library's function in an object, since a function of an imported script has
    // to be reached from C++ through a QML method.
    create("import \"TalkListenColor.js\" as C\nQtObject { function pick(t, u) { return C.stateColor(t, \"fallback\", "
           "u) } }");
    ASSERT_TRUE(root);
    struct Case {
        QVariant text;
        QVariant useCustom;
        QString expected;
    };
    // The cases accept # with 3, 6 or 8 hex digits, so five digits, a G or a colour name fall
    // back. Eight Fs count as unset in either letter case. An undefined useCustom lets the text
    // through, while an explicit false rejects even a readable colour.
    for (const Case& c :
         {Case{"#FF102030", true, "#FF102030"}, Case{"#102030", true, "#102030"}, Case{"#abc", QVariant(), "#abc"},
          Case{"#FFFFFFFF", true, "fallback"}, Case{"#ffffffff", true, "fallback"}, Case{"", true, "fallback"},
          Case{"green", true, "fallback"}, Case{"#12345", true, "fallback"}, Case{"#GG102030", true, "fallback"},
          Case{QVariant(), true, "fallback"}, Case{"#FF102030", false, "fallback"}}) {
        QVariant result;
        // An untyped QML function takes and returns QVariant, so the arguments and the result must
        // be passed as that exact type or the call is not matched and `result` stays empty.
        QMetaObject::invokeMethod(root.get(), "pick", Q_RETURN_ARG(QVariant, result), Q_ARG(QVariant, c.text),
                                  Q_ARG(QVariant, c.useCustom));
        EXPECT_EQ(result.toString(), c.expected) << c.text.toString().toStdString();
    }
}

// Pictures for a person to look at, one per form factor (the mobile app
// without keys and with 18), written where ARDO_DEVICE_VIEW_SHOTS points.
TEST_F(DeviceViews, ShotPerFormFactor) {
    const QString folder = qEnvironmentVariable("ARDO_DEVICE_VIEW_SHOTS");
    // Without a folder the test is reported as skipped, not passed, so an ordinary run writes no
    // files.
    if (folder.isEmpty()) GTEST_SKIP() << "ARDO_DEVICE_VIEW_SHOTS is not set";
    struct Shot {
        const char* name;
        int formFactor, rows, columns, keys, screens;
    };
    // The 18-key case has 3 rows of 3, so keyPanelRows holds keys 0 to 8 while allKeyPanelKeys
    // holds all 18.
    for (const Shot& shot : {Shot{"key_panel_16", 1, 1, 16, 16, 0}, Shot{"key_panel_32", 2, 2, 16, 32, 0},
                             Shot{"desktop_panel", 3, 2, 8, 16, 0}, Shot{"beltpack_2x2", 4, 2, 2, 4, 0},
                             Shot{"beltpack_1x4", 5, 1, 4, 4, 0}, Shot{"mobile_0_keys", 6, 0, 3, 0, 0},
                             Shot{"mobile_18_keys", 6, 3, 3, 18, 2}}) {
        SCOPED_TRACE(shot.name);
        setViewModel(shot.formFactor, shot.rows, shot.columns, shot.keys, shot.screens);
        // Form factor 4 needs its own type and the extra allKeys property; the others share
        // DeviceView.
        const QByteArray view = shot.formFactor == 4
                                    ? "DeviceViewBeltPack { objectName: \"view\"; viewModel: testViewModel; "
                                      "widgetId: 7; showHideBar: testShowHideBar; "
                                      "allKeys: testViewModel.panelModeViewModel.allKeyPanelKeys }"
                                    : "DeviceView { objectName: \"view\"; viewModel: testViewModel; "
                                      "widgetId: 7; showHideBar: testShowHideBar }";
        // The rectangle comes first in the text, so it is painted beneath the view and gives the
        // picture a dark ground.
        ASSERT_TRUE(show("Rectangle { anchors.fill: parent; color: \"#101214\" }\n" + view));
        // Leaves time for images and transitions to finish, so that the grab does not catch a
        // half-drawn view.
        QTest::qWait(100);
        const QImage image = window->grabWindow();
        EXPECT_FALSE(image.isNull());
        // Saving does not create the folder; a missing one makes save return false and fails this
        // check.
        EXPECT_TRUE(image.save(folder + "/device_view_" + shot.name + ".png"));
        root.reset();
        settle();
    }
    // The loop does not clear `warnings`, so this one check covers all the shapes.
    EXPECT_EQ(warnings, QStringList());
}

} // namespace
} // namespace tavro_desktopclient::testing
