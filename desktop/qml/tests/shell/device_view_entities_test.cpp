/*
 * Runs the QML device view and beltpack view in a window over real keypanel, page and key models,
 * and checks what they show and what they ask of the port editor. A test usually arranges the
 * models for a form factor, shows a view, clears the recorded calls, then sends input or changes a
 * model and compares the new calls as strings such as "onDeviceView(7)", where 7 is the view's
 * widget id. The models are shared with the running view, so setting a property on a key, the
 * panel mode or the full port acts on the view through its bindings. Changes take effect in the
 * view after settle(), which therefore comes before the checks on them. Tests that go through
 * several devices destroy the view with root.reset() before they rearrange the models under it.
 */
#include "desktop/app/tests/qt_printers.h"
#include "desktop/models/gain_model.h"
#include "desktop/models/intercom_colors.h"
#include "desktop/models/key_activity.h"
#include "desktop/models/key_assignment.h"
#include "desktop/models/key_panel.h"
#include "desktop/models/key_panel_key.h"
#include "desktop/models/key_panel_row.h"
#include "desktop/models/panel_device.h"
#include "desktop/models/panel_mode_view_model.h"
#include "desktop/models/port.h"
#include "desktop/models/port_editor_view_model.h"
#include "desktop/models/setup_page.h"
#include "desktop/qml/tests/shell/device_view_fixture.h"
#include "desktop/qml/tests/shell/device_view_on_port.h"
#include "testing/port-fixture/synthetic_port_intercom.h"
#include <QClipboard>
#include <QGuiApplication>
#include <QRegularExpression>

#include <functional>

namespace tavro_desktopclient::testing {
namespace {

// The device view over the entities the port editor's handler fills (see
// DeviceViewOnPort).
class DeviceViewOnEntities : public DeviceViewFixture {
protected:
    // The base set-up comes first because the context and the engine used below belong to the base
    // fixture. The context property has to be in place before a test creates a view, since the QML
    // binds its viewModel to testViewModel.
    void SetUp() override {
        DeviceViewFixture::SetUp();
        device = std::make_unique<DeviceViewOnPort>(context);
        intercom = device->intercom.get();
        editor = device->editor;
        panelMode = device->panelMode;
        // The engine gets a bare QObject pointer and takes no ownership; the editor member holds
        // the shared pointer that keeps the object alive while the test runs.
        engine.rootContext()->setContextProperty("testViewModel", QVariant::fromValue<QObject*>(editor.get()));
    }

    // Index 0 is the keypanel of the lower row when the first one is active, index 1 the one of
    // the upper row.
    QSharedPointer<KeyPanel> keyPanel(int index) const { return device->keyPanel(index); }
    // The number of a beltpack key counts through the pages: with two columns, page 1 and index 0
    // give key 1 * 2 + 0 = 2. On a 16-key panel page 0 holds the keys, so there the index is the
    // key number.
    QSharedPointer<KeyPanelKey> keyOfPage(int page, int index) const { return device->keyOfPage(page, index); }
    // Works before a view exists as well as between two views. It settles at the end, so a caller
    // can go on to show the view or change single keys at once.
    void arrange(FormFactorType::Type formFactor, int rows, int columns, int activeKeyPanel = 0) {
        device->arrange(formFactor, rows, columns, activeKeyPanel);
        settle();
    }
    // Gives the first badge child that has a text property. A missing badge yields "no badge" and
    // a badge without a text child yields an empty string, so a failed comparison tells the two
    // apart.
    QString badgeText(const char* keyName) const {
        auto* badge = qobject_cast<QQuickItem*>(find(find(root.get(), keyName), "keyBadge"));
        if (!badge) return "no badge";
        for (QQuickItem* child : badge->childItems())
            if (child->property("text").isValid()) return child->property("text").toString();
        return {};
    }
    void setPanelType(int code) const { device->setPanelType(code); }
    // The overlay of the device preview: a loaded family overlay, or the
    // beltpack's own.
    QObject* previewOverlay() const {
        // The object named previewOverlay is either a loader, whose item is the real overlay, or
        // the overlay itself. Reading "item" from an object without that property gives an invalid
        // value and so a null pointer, which leads to the fallback. An empty loader is returned as
        // itself, so a test for an absent overlay has to read "item" directly.
        QObject* overlay = find(root.get(), "previewOverlay");
        QObject* loaded = overlay ? overlay->property("item").value<QObject*>() : nullptr;
        return loaded ? loaded : overlay;
    }
    // The key holders of the preview, or of the device drawing, by index.
    QList<QQuickItem*> previewKeys(bool onDrawing = false) const {
        // The grid stays null when the overlay, the drawing or its first child is absent, and the
        // result is then an empty list. Callers check the size before they index into it.
        QObject* overlay = previewOverlay();
        QQuickItem* grid = nullptr;
        if (onDrawing) {
            // The small keys have no grid name to look up here: they are the children of the
            // drawing's first child item.
            auto* drawing = qobject_cast<QQuickItem*>(find(overlay, "deviceDrawing"));
            grid = drawing && !drawing->childItems().isEmpty() ? drawing->childItems().first() : nullptr;
        } else {
            grid = qobject_cast<QQuickItem*>(find(overlay, "previewKeys"));
        }
        QList<QQuickItem*> found;
        // A sourceComponent property marks a child as a loader of a key; other items in the grid
        // are left out, so they don't disturb the count.
        if (grid)
            for (QQuickItem* child : grid->childItems())
                if (child->property("sourceComponent").isValid()) found << child;
        // Sorting by the index property makes keys[n] the key with the nth index, whatever order
        // the child items have. The position tests rely on this, since they compare keys by
        // number.
        std::sort(found.begin(), found.end(), [](QQuickItem* a, QQuickItem* b) {
            return a->property("index").toInt() < b->property("index").toInt();
        });
        return found;
    }
    // `calls` with "quick edit" standing for the quick edit call of the first
    // talk level of the key named `keyName`.
    QStringList withQuickEditOf(const char* keyName, QStringList calls) const {
        // The key must exist, as its property is read without a check. A key without a talk
        // assignment is allowed and gives an empty id, so the expected text becomes
        // "openQuickEdit(,true)".
        QObject* const assignment = find(root.get(), keyName)->property("firstTalkAssignment").value<QObject*>();
        const QString id = assignment ? assignment->property("id").toString() : QString();
        // The anchors limit the replacement to entries that are exactly "quick edit". The list was
        // passed by value, so the caller's table of steps keeps its placeholder.
        calls.replaceInStrings(QRegularExpression("^quick edit$"), "openQuickEdit(" + id + ",true)");
        return calls;
    }
    // Reads an object-valued property of the view for comparison by identity with a model. A
    // missing view and a property that holds no object both give null.
    QObject* viewProperty(const char* name) const {
        QObject* view = find(root.get(), "view");
        return view ? view->property(name).value<QObject*>() : nullptr;
    }

    // Owns the simulated intercom, so the raw pointer below is valid just as long as this object
    // lives; the two shared pointers hold references of their own.
    std::unique_ptr<DeviceViewOnPort> device;
    ardo_testing::SyntheticPortIntercom* intercom = nullptr;
    QSharedPointer<PortEditorViewModel> editor;
    QSharedPointer<PanelModeViewModel> panelMode;
};

// Moving the active index from 0 to 1 must lead to one request for the device view. The calls are
// cleared after showing, so requests made while the view starts up don't count.
TEST_F(DeviceViewOnEntities, ActiveKeypanelChangeAsksForTheDeviceViewUnlessNoneIsActive) {
    arrange(FormFactorType::KEY_PANEL_32, 2, 16);
    ASSERT_TRUE(showDeviceView());
    clearCalls();
    editor->setActiveKeyPanelIndex(1);
    settle();
    EXPECT_EQ(calls(), QStringList({"onDeviceView(7)"}));
    clearCalls();
    // -1 stands for no active keypanel; there is nothing to ask for, so the record has to stay
    // empty.
    editor->setActiveKeyPanelIndex(-1);
    settle();
    EXPECT_EQ(calls(), QStringList());
    EXPECT_EQ(warnings, QStringList());
}

TEST_F(DeviceViewOnEntities, RowsShowTheActiveKeypanelAndTheOneAfterIt) {
    arrange(FormFactorType::KEY_PANEL_32, 2, 16);
    ASSERT_TRUE(showDeviceView());
    // The rows are compared by pointer, which proves that the view uses these very keypanels and
    // not others with equal contents.
    EXPECT_EQ(viewProperty("lowerRowKeyPanel"), keyPanel(0).get());
    EXPECT_EQ(viewProperty("upperRowKeyPanel"), keyPanel(1).get());
    // Key numbers run on from row to row: key3 lies in the lower row and key19 is 16 + 3, the
    // fourth key of the upper one. Finding both shows that both rows created their keys.
    EXPECT_TRUE(find(root.get(), "key3"));
    EXPECT_TRUE(find(root.get(), "key19"));

    // The last keypanel of the list as the active one: row 1 keeps what it had.
    editor->setActiveKeyPanelIndex(1);
    // The same two keypanels are taken out and put back, so the view has to work out its rows
    // again from a changed list while index 1 is active.
    panelMode->keyPanels()->clear();
    panelMode->keyPanels()->updateNow();
    for (int k = 0; k < 2; ++k) panelMode->keyPanels()->add(keyPanel(k));
    settle();
    // Index 1 is now the lower row. There is no keypanel at index 2 to replace the upper row, so
    // both rows end on the same keypanel.
    EXPECT_EQ(viewProperty("lowerRowKeyPanel"), keyPanel(1).get());
    EXPECT_EQ(viewProperty("upperRowKeyPanel"), keyPanel(1).get());
    EXPECT_EQ(warnings, QStringList());
}

TEST_F(DeviceViewOnEntities, RowWithoutPageShowsThePlaceholderAndNoKeys) {
    keyPanel(1)->setSetupPage(SetupPage::create()); // index 0, then made -1 below
    // The page is made invalid before the view exists, so the upper row never had keys to remove.
    keyPanel(1)->setupPage()->setSetupPageIndex(-1);
    arrange(FormFactorType::KEY_PANEL_32, 2, 16);
    ASSERT_TRUE(showDeviceView());
    // The row with a page is unaffected: key3 is there while key19, the key 16 places further in
    // the other row, is not.
    EXPECT_TRUE(find(root.get(), "key3"));
    EXPECT_FALSE(find(root.get(), "key19"));
    EXPECT_EQ(warnings, QStringList());
}

// The same flag on the full port is raised for four form factors. The first three have to answer
// with one request and the mobile app with none.
TEST_F(DeviceViewOnEntities, UpdateOfTheDeviceViewRefreshesForKeypanelsButNotTheMobileApp) {
    struct Case {
        FormFactorType::Type formFactor;
        int rows, columns;
        bool asks;
    };
    for (const Case& c :
         {Case{FormFactorType::KEY_PANEL_16, 1, 16, true}, Case{FormFactorType::DESKTOP_PANEL, 2, 8, true},
          Case{FormFactorType::BELTPACK_1x4, 1, 4, true}, Case{FormFactorType::KINTREL_MOBILE_APP, 3, 3, false}}) {
        SCOPED_TRACE(c.formFactor);
        // The lists are emptied so that the next arrangement doesn't add to the keys and rows of
        // the case before it.
        panelMode->keyPanels()->clear();
        panelMode->keyPanelRows()->clear();
        panelMode->allKeyPanelKeys()->clear();
        // The flag is still true from the previous case. It has to go back to false before the
        // view is shown, or setting it to true later would be no change and trigger nothing.
        intercom->fullPort()->setUpdateDeviceView(false);
        arrange(c.formFactor, c.rows, c.columns);
        ASSERT_TRUE(showDeviceView());
        clearCalls();
        intercom->fullPort()->setUpdateDeviceView(true);
        settle();
        EXPECT_EQ(calls(), c.asks ? QStringList({"onDeviceView(7)"}) : QStringList());
        // The view goes before the next pass empties the models, so it can neither react to that
        // nor add calls to the next case.
        root.reset();
        settle();
    }
    EXPECT_EQ(warnings, QStringList());
}

// The beltpack view is a separate QML view with its own reaction to the update flag, so the loop
// over form factors in the device view doesn't cover it.
TEST_F(DeviceViewOnEntities, BeltPackAsksForTheDeviceViewAfterAnUpdate) {
    arrange(FormFactorType::BELTPACK_2x2, 2, 2);
    ASSERT_TRUE(showBeltPack());
    clearCalls();
    intercom->fullPort()->setUpdateDeviceView(true);
    settle();
    EXPECT_EQ(calls(), QStringList({"onDeviceView(7)"}));
}

TEST_F(DeviceViewOnEntities, ScreenChangeClosesTheInspectorOnItsKey) {
    arrange(FormFactorType::KINTREL_MOBILE_APP, 3, 3);
    // With three screens there is another screen to change to; the inspector is open on a key of
    // the first.
    panelMode->setScreenCount(3);
    panelMode->setInspectorKey(keyOfPage(0, 4));
    panelMode->setIsInspectorOpen(true);
    ASSERT_TRUE(showDeviceView());
    clearCalls();
    // The open inspector belongs to a key that this change takes off the screen. The view has to
    // report its closing with "false" and the id of the old key, not of the key now at that place.
    panelMode->setScreenIndex(1);
    settle();
    EXPECT_EQ(calls(), QStringList({"openKeyInspector(7,false," + keyOfPage(0, 4)->id().toString() + ",)"}));
    // The key numbers follow the screen.
    EXPECT_EQ(badgeText("key0"), "10");
}

// Focus moves and the selection calls of the keyboard over a 2 x 16 keypanel:
// row 1 is drawn above row 0.
TEST_F(DeviceViewOnEntities, KeyboardMovesBetweenKeysAndRows) {
    arrange(FormFactorType::KEY_PANEL_32, 2, 16);
    ASSERT_TRUE(showDeviceView());
    // A step names the key to start on, the key press, the key that must have the focus afterwards
    // and the calls that must have been recorded.
    struct Step {
        const char* from;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        const char* to;
        QStringList calls;
    };
    // Arrows only move: the quick edit waits for Return, so no field covers
    // the next key. A move that stays and a Shift move open nothing either.
    const Step steps[] = {
        {"key3", Qt::Key_Up, {}, "key19", {}},
        {"key19", Qt::Key_Up, {}, "key19", {}},
        {"key19", Qt::Key_Down, {}, "key3", {}},
        {"key3", Qt::Key_Down, {}, "key3", {}},
        {"key15", Qt::Key_Right, {}, "key15", {}},
        {"key0", Qt::Key_Left, {}, "key0", {}},
        {"key3", Qt::Key_Return, {}, "key3", {"quick edit"}},
        {"key3", Qt::Key_Up, Qt::ShiftModifier, "key19", {"selectRangeKeyBlocks(7,19)"}},
        {"key19", Qt::Key_Up, Qt::ShiftModifier, "key19", {}},
        {"key19", Qt::Key_Down, Qt::ShiftModifier, "key3", {"selectRangeKeyBlocks(7,3)"}},
    };
    // Every step sets its own starting focus, so the order of the table matters just for the Tab
    // stop checked after the loop.
    for (const Step& step : steps) {
        SCOPED_TRACE(std::string(step.from) + " key " + std::to_string(step.key));
        auto* from = qobject_cast<QQuickItem*>(find(root.get(), step.from));
        ASSERT_TRUE(from);
        from->forceActiveFocus();
        // Cleared after the focus is set, so a call caused by taking the focus isn't counted as a
        // result of the key press.
        clearCalls();
        press(step.key, step.modifiers);
        EXPECT_EQ(focusedKey(), step.to);
        // The placeholder is resolved with the key the step ends on, because the assignment id is
        // known at run time and can't stand in the table.
        EXPECT_EQ(calls(), withQuickEditOf(step.to, step.calls));
    }
    // The keys are one Tab stop: the key the arrows last reached.
    QStringList stops;
    // Walks both rows and collects the keys that accept Tab. The last step ended on key3, so that
    // one alone may be in the list; a second entry would make Tab stop twice inside the same
    // panel.
    for (int k = 0; k < 32; ++k)
        if (auto* key = qobject_cast<QQuickItem*>(find(root.get(), ("key" + std::to_string(k)).c_str()));
            key && key->activeFocusOnTab())
            stops << key->objectName();
    EXPECT_EQ(stops, QStringList{"key3"});

    // Shift+Right before the anchor takes the key out of the selection, from
    // the anchor on adds to the right; Shift+Left mirrors it.
    clickKey("key5");
    EXPECT_EQ(focusedKey(), "key5");
    // The click made key 5 the anchor. Setting the focus directly moves the focus to key 4 and
    // leaves the anchor where it is, which puts the start to the left of the anchor.
    qobject_cast<QQuickItem*>(find(root.get(), "key4"))->forceActiveFocus();
    clearCalls();
    // With the anchor at 5, Right from 4 removes 4 and goes to 5, and Right from 5 adds to the
    // right and goes to 6. Left from 6 then removes 6 and returns to 5, and Left from 5 adds to
    // the left and ends on 4. The call names the key that the move leaves.
    press(Qt::Key_Right, Qt::ShiftModifier);
    press(Qt::Key_Right, Qt::ShiftModifier);
    press(Qt::Key_Left, Qt::ShiftModifier);
    press(Qt::Key_Left, Qt::ShiftModifier);
    EXPECT_EQ(calls(), QStringList({"removeMultiSelectedKeyBlock(7,4)", "selectRightKeyBlock(7,5)",
                                    "removeMultiSelectedKeyBlock(7,6)", "selectLeftKeyBlock(7,5)"}));
    EXPECT_EQ(focusedKey(), "key4");
    EXPECT_EQ(warnings, QStringList());
}

// Here the rows run from top to bottom, so Up subtracts the three columns (4 to 1). On a keypanel
// it adds sixteen, because the second row is drawn above the first.
TEST_F(DeviceViewOnEntities, MobileAppUpGoesToTheRowAboveOnScreen) {
    arrange(FormFactorType::KINTREL_MOBILE_APP, 3, 3);
    panelMode->setScreenCount(1);
    ASSERT_TRUE(showDeviceView());
    qobject_cast<QQuickItem*>(find(root.get(), "key4"))->forceActiveFocus();
    press(Qt::Key_Up);
    EXPECT_EQ(focusedKey(), "key1");
    // Two moves down from key 1 pass key 4 and reach key 7 in the last row.
    press(Qt::Key_Down);
    press(Qt::Key_Down);
    EXPECT_EQ(focusedKey(), "key7");
    clearCalls();
    // The range call names the key reached, 7 - 3 = 4, as it does on the keypanels.
    press(Qt::Key_Up, Qt::ShiftModifier);
    EXPECT_EQ(calls(), QStringList({"selectRangeKeyBlocks(7,4)"}));
    EXPECT_EQ(focusedKey(), "key4");
}

// The 2 x 2 grid has rows of two keys, so Down adds 2 and Right stops at key 1 instead of wrapping
// to key 2.
TEST_F(DeviceViewOnEntities, BeltPackMovesInItsGridAndSelectsWithShift) {
    arrange(FormFactorType::BELTPACK_2x2, 2, 2);
    ASSERT_TRUE(showBeltPack());
    struct Step {
        const char* from;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        const char* to;
        QStringList calls;
    };
    // Unlike in the device view, the range call carries the key the move starts from: Shift+Down
    // from key 0 to key 2 reports 0, and Shift+Up from key 3 to key 1 reports 3.
    const Step steps[] = {
        {"key0", Qt::Key_Right, {}, "key1", {}},
        {"key1", Qt::Key_Right, {}, "key1", {}},
        {"key1", Qt::Key_Down, {}, "key3", {}},
        {"key3", Qt::Key_Return, {}, "key3", {"quick edit"}},
        {"key0", Qt::Key_Down, Qt::ShiftModifier, "key2", {"selectRangeKeyBlocks(7,0)"}},
        {"key3", Qt::Key_Up, Qt::ShiftModifier, "key1", {"selectRangeKeyBlocks(7,3)"}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(std::string(step.from) + " key " + std::to_string(step.key));
        auto* from = qobject_cast<QQuickItem*>(find(root.get(), step.from));
        ASSERT_TRUE(from);
        from->forceActiveFocus();
        clearCalls();
        press(step.key, step.modifiers);
        EXPECT_EQ(focusedKey(), step.to);
        EXPECT_EQ(calls(), withQuickEditOf(step.to, step.calls));
    }
    EXPECT_EQ(warnings, QStringList());
}

// The label field of a key: typed text is upper-cased when the settings ask,
// bounded by the alpha length and sent once editing ends; Escape sends nothing.
TEST_F(DeviceViewOnEntities, LabelEditsReachThePortEditor) {
    // Key labels are switched on before the view is shown, since the test needs the label field of
    // key 3 to type into.
    intercom->fullPort()->setKeyLabelsEnabled(true);
    settings->setForceUpperCaseAlphasAscii(true);
    arrange(FormFactorType::KEY_PANEL_16, 1, 16);
    ASSERT_TRUE(showDeviceView());
    auto* input = qobject_cast<QQuickItem*>(find(find(root.get(), "key3"), "labelInput"));
    ASSERT_TRUE(input);
    struct Edit {
        const char* typed;
        Qt::Key end;
        QStringList calls;
    };
    // Return sends "ab" as AB, and Escape drops "xy". "abcdef" has no ending key: four letters
    // fill the field, which must close and send ABCD by itself, with the two letters left over
    // causing no further call. In the last case the accented letter isn't ASCII and falls out,
    // leaving AB.
    for (const Edit& edit : {Edit{"ab", Qt::Key_Return, {"modifyLabel(7,3,AB)"}}, Edit{"xy", Qt::Key_Escape, {}},
                             Edit{"abcdef", Qt::Key_unknown, {"modifyLabel(7,3,ABCD)"}},
                             Edit{"a\u00e9b", Qt::Key_Return, {"modifyLabel(7,3,AB)"}}}) {
        SCOPED_TRACE(edit.typed);
        clickIn("key3", "labelEditor");
        // The click has to open the field first. Without a visible field the typed text would go
        // elsewhere, and the Escape case would pass without proving anything.
        ASSERT_TRUE(input->isVisible());
        EXPECT_TRUE(input->hasActiveFocus());
        clearCalls();
        // The table holds UTF-8 bytes, so the accented letter has to be decoded as such to arrive
        // as one character.
        typeText(QString::fromUtf8(edit.typed));
        // Key_unknown marks a case that presses no ending key.
        if (edit.end != Qt::Key_unknown) press(edit.end);
        settle();
        EXPECT_FALSE(input->isVisible());
        EXPECT_EQ(calls(), edit.calls);
    }
    EXPECT_EQ(warnings, QStringList());
}

// In the cases from code 0 to 13 the gain is 6 - code in dB, so code 0 gives +6, code 6 gives 0
// and code 13 gives -7. The end of the scale leaves that line: 26 is -80 dB and 27 is mute. -1 has
// a text of its own, and 40 lies outside the scale and gets neither band nor text.
TEST_F(DeviceViewOnEntities, GainBarReadsTheGainCodeScale) {
    struct Case {
        int code;
        const char* band;
        const char* toolTip;
        bool levelShown;
    };
    // The bar is created alone, without a view or models, so its properties can be set directly.
    // The width of 76 is what the expected level width below is based on.
    create("import QtQuick\nGainBar { width: 76; height: 10 }");
    ASSERT_TRUE(root);
    for (const Case& c :
         {Case{6, "basic", "+0.0 dB", true}, Case{0, "red", "+6.0 dB", true}, Case{7, "yellow", "-1.0 dB", true},
          Case{12, "yellow", "-6.0 dB", true}, Case{13, "green", "-7.0 dB", true}, Case{26, "green", "-80.0 dB", true},
          Case{27, "", "Mute", false}, Case{-1, "", "Not available. No gain setting possible.", false},
          Case{40, "", "", false}}) {
        SCOPED_TRACE(c.code);
        root->setProperty("gainValue", c.code);
        settle();
        EXPECT_EQ(root->property("band").toString(), c.band);
        EXPECT_EQ(root->property("toolTipText").toString(), c.toolTip);
        auto* level = qobject_cast<QQuickItem*>(find(root.get(), "gainLevel"));
        ASSERT_TRUE(level);
        // Mute, unavailable and out-of-range codes hide the level altogether; the width is not
        // checked for them.
        EXPECT_EQ(level->isVisible(), c.levelShown);
        if (c.levelShown) {
            // The level fills at most 74 of the 76 pixels and shrinks as the code grows. Code 0
            // gives the full 74, code 13 gives 74 * 14 / 27, about 38.4, and code 26 is left with
            // 74 / 27, about 2.7.
            EXPECT_DOUBLE_EQ(level->width(), 74.0 * (27 - c.code) / 27);
        }
    }
}

TEST_F(DeviceViewOnEntities, KeyCellFollowsItsGainAndActivityInTheIntercomColours) {
    // The colours are attached to the context and set before the view is shown, so the view finds
    // them when it is created.
    auto colors = context.createAndAttachWithAlias<IntercomColors>("intercomColors");
    // Qt reads eight hex digits as alpha, red, green, blue. The leading FF is full opacity, so
    // this equals the "#102030" compared with below.
    colors->setTalkStateColor("#FF102030");
    colors->setListenStateColor("#FFFFFFFF");
    arrange(FormFactorType::KEY_PANEL_16, 1, 16);
    ASSERT_TRUE(showDeviceView());
    const auto key = keyOfPage(0, 3);
    // The models are changed under a view that is already shown, so the checks prove that the cell
    // follows its key and doesn't just read it once. 27 is the mute code of the gain scale.
    key->gainModel()->setGainValue(27);
    key->keyActivity()->setTalkActive(true);
    key->keyActivity()->setListenActive(true);
    settle();
    QObject* cell = find(root.get(), "key3");
    EXPECT_TRUE(find(cell, "gainBar")->property("muted").toBool());
    EXPECT_EQ(find(cell, "talkActivity")->property("color").value<QColor>(), QColor("#102030"));
    // "#FFFFFFFF" means unset: the default listen colour.
    EXPECT_EQ(find(cell, "listenActivity")->property("color").value<QColor>(), QColor("#00ff00"));
    // The colour at rest isn't fixed by this test; the lamp just has to leave the talk colour.
    key->keyActivity()->setTalkActive(false);
    settle();
    EXPECT_NE(find(cell, "talkActivity")->property("color").value<QColor>(), QColor("#102030"));
    EXPECT_EQ(warnings, QStringList());
}

// Space opens the inspector on the key; a click on the talk block does so
// only while the inspector is open; Delete on the block clears its level.
TEST_F(DeviceViewOnEntities, TalkBlockOpensTheInspectorAndClearsItsLevel) {
    arrange(FormFactorType::KEY_PANEL_16, 1, 16);
    ASSERT_TRUE(showDeviceView());
    // The ids are created at run time, so they are read from the models to build the expected
    // calls.
    const QString keyId = keyOfPage(0, 3)->id().toString();
    const QString assignmentId = keyOfPage(0, 3)->talkAssignments()->getSourceList().first()->id().toString();
    qobject_cast<QQuickItem*>(find(root.get(), "key3"))->forceActiveFocus();
    clearCalls();
    // The order counts: the old selection is cleared, the key is selected through its first talk
    // assignment, and then the inspector opens on it.
    press(Qt::Key_Space);
    EXPECT_EQ(calls(), QStringList({"clearSelectedKeyBlocks(7)", "addSelectedKeyBlock(7," + assignmentId + ",3)",
                                    "openKeyInspector(7,true," + keyId + ",)"}));
    // A click on the block's name opens its quick edit.
    clearCalls();
    clickIn("key3", "talkBlock");
    // The whole record is compared, so this also proves that no inspector call is made while the
    // inspector is closed.
    EXPECT_EQ(calls(), QStringList({"openQuickEdit(" + assignmentId + ",true)"}));

    // The focus goes to the block inside the key and not to the key itself, because Delete and
    // Return are tested here as keys of the block.
    qobject_cast<QQuickItem*>(find(find(root.get(), "key3"), "talkBlock"))->forceActiveFocus();
    clearCalls();
    press(Qt::Key_Delete);
    press(Qt::Key_Return);
    EXPECT_EQ(calls(), QStringList({"clearKeyAssignment(7,3,0,true)", "openQuickEdit(" + assignmentId + ",true)"}));

    // With the inspector open on key 3, a click on key 7's talk block moves it there.
    panelMode->setInspectorKey(keyOfPage(0, 3));
    panelMode->setIsInspectorOpen(true);
    settle();
    clearCalls();
    // The click may record other calls too, so the test looks for the inspector call among them
    // and prints the list if it is absent.
    clickIn("key7", "talkBlock");
    EXPECT_TRUE(calls().contains("openKeyInspector(7,true," + keyOfPage(0, 7)->id().toString() + ",)"))
        << calls().join(" ").toStdString();
    EXPECT_EQ(warnings, QStringList());
}

// Ctrl+C and Ctrl+V on a focused key, and its menu, take the key as the key
// list's blocks do: the key alone, unless it lies in the selection; a key's
// label field keeps them for its text.
TEST_F(DeviceViewOnEntities, CopyPasteAndTheMenuTakeTheFocusedKey) {
    QGuiApplication::clipboard()->clear(); // what earlier tests copied
    intercom->fullPort()->setKeyLabelsEnabled(true);
    arrange(FormFactorType::KEY_PANEL_16, 1, 16);
    ASSERT_TRUE(showDeviceView());
    // Builds the two calls that make a key the whole selection: clear, then add its first talk
    // assignment with the key index.
    const auto selectsAlone = [this](int index) {
        const QString id = keyOfPage(0, index)->talkAssignments()->getSourceList().first()->id().toString();
        return QStringList{"clearSelectedKeyBlocks(7)",
                           QStringLiteral("addSelectedKeyBlock(7,%1,%2)").arg(id).arg(index)};
    };
    // Focuses a key as the Tab key would, then drops whatever calls that caused, so that what
    // follows is due to the shortcut alone.
    const auto focusKey = [this](const char* name) {
        qobject_cast<QQuickItem*>(find(root.get(), name))->forceActiveFocus(Qt::TabFocusReason);
        clearCalls();
    };
    // After a paste the selection is cleared, so a key selected for the paste doesn't stay
    // selected.
    const QStringList pastes3 = {"pasteCopiedResource(3,,,7)", "clearSelectedKeyBlocks(7)"};
    focusKey("key3");
    press(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(calls(), selectsAlone(3) + pastes3);
    focusKey("key3");
    press(Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(calls(), selectsAlone(3)) << "the copy itself goes to the clipboard";

    // Key 5 is already in the selection, so the paste starts at once. A clear and an add in front
    // of it would reduce a larger selection to this key.
    keyOfPage(0, 5)->setIsSelected(true);
    settle();
    focusKey("key5");
    press(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(calls(), QStringList({"pasteCopiedResource(5,,,7)", "clearSelectedKeyBlocks(7)"}));

    clearCalls();
    // The right click lands 20 pixels into the talk block of key 4, which is not selected, so the
    // key is selected alone before its menu opens.
    QTest::mouseClick(
        window, Qt::RightButton, {},
        qobject_cast<QQuickItem*>(find(find(root.get(), "key4"), "talkBlock"))->mapToScene({20, 20}).toPoint());
    settle();
    EXPECT_EQ(calls(), selectsAlone(4));
    QObject* menu = find(find(root.get(), "key4"), "blockMenu");
    ASSERT_TRUE(menu && menu->property("opened").toBool());
    // The menu is closed so that it can't catch the click on the label field that follows.
    QMetaObject::invokeMethod(menu, "close");
    settle();

    // With the cursor in the label field, Ctrl+V belongs to the text. The calls are cleared after
    // the click, so an empty record means that no paste reached the port editor.
    clickIn("key3", "labelEditor");
    clearCalls();
    press(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(calls(), QStringList());
    EXPECT_EQ(warnings, QStringList());
}

// The talk block's quick search shows while its edit is open in the focused
// editor, not while the inspector shows its key; Control and Shift held in it
// reach the keypanel editor.
TEST_F(DeviceViewOnEntities, QuickSearchShowsInTheFocusedEditorAndReportsControlAndShift) {
    arrange(FormFactorType::KEY_PANEL_16, 1, 16);
    // The view is written out here because it needs an editor object with the two flags to report
    // to. The short quickSearchDelay keeps the wait for the popup small.
    ASSERT_TRUE(show("QtObject { id: editorState; objectName: \"editorState\"; property bool controlPressed: false; "
                     "property bool shiftPressed: false }\n"
                     "DeviceView { objectName: \"view\"; viewModel: testViewModel; widgetId: 7; "
                     "showHideBar: testShowHideBar; keypanelEditor: editorState; quickSearchDelay: 1 }"));
    QObject* const editorState = find(root.get(), "editorState");
    ASSERT_TRUE(editorState);
    const auto assignment = keyOfPage(0, 3)->talkAssignments()->getSourceList().first().objectCast<KeyAssignment>();
    QObject* const key3 = find(root.get(), "key3");
    // Reads the property anew at each use, since the key has a quick search object at some times
    // and none at others; a stored pointer could outlive it.
    const auto popupOf = [key3] { return key3->property("quickSearch").value<QObject*>(); };
    // An open edit alone isn't enough: widget 7 doesn't have the focus yet, so there must be no
    // popup. It appears once the focus is given below.
    assignment->setIsEditOpen(true);
    settle();
    EXPECT_FALSE(popupOf());
    visualState->setActiveFocusWidgetId(7);
    settle();
    QObject* popup = popupOf();
    ASSERT_TRUE(popup);
    // The popup exists before it has finished opening, so the test waits for "opened" before it
    // sends keys to it.
    ASSERT_TRUE(QTest::qWaitFor([popup] { return popup->property("opened").toBool(); }));
    for (const auto& [key, flag] :
         {std::pair{Qt::Key_Control, "controlPressed"}, std::pair{Qt::Key_Shift, "shiftPressed"}}) {
        SCOPED_TRACE(flag);
        // Press and release are sent apart, so the flag can be checked while the key is held and
        // again after it is let go.
        QTest::sendKeyEvent(QTest::Press, window, key, QString(), {});
        EXPECT_TRUE(editorState->property(flag).toBool());
        QTest::sendKeyEvent(QTest::Release, window, key, QString(), {});
        EXPECT_FALSE(editorState->property(flag).toBool());
    }
    // The inspector on this key takes the edit from the view's block.
    clearCalls();
    panelMode->setInspectorKey(keyOfPage(0, 3));
    panelMode->setIsInspectorOpen(true);
    settle();
    EXPECT_FALSE(popupOf());
    // The view ends the edit of its block with "false". The filter leaves out other calls that the
    // opening of the inspector may cause.
    EXPECT_EQ(calls().filter("openQuickEdit"), QStringList{"openQuickEdit(" + assignment->id().toString() + ",false)"});
    EXPECT_EQ(warnings, QStringList());
}

// A key reached by the keyboard is scrolled into view, in steps of the
// content's width.
TEST_F(DeviceViewOnEntities, KeyReachedByTheKeyboardIsScrolledIntoView) {
    arrange(FormFactorType::KEY_PANEL_16, 1, 16);
    // The area is 500 pixels wide and its content as wide as the view wants to be, so the row of
    // 16 keys doesn't fit and has to scroll. The viewport property tells the view which area to
    // move.
    ASSERT_TRUE(show("Flickable { id: area; objectName: \"area\"; width: 500; height: 400; "
                     "contentWidth: view.implicitWidth; contentHeight: view.implicitHeight\n"
                     "DeviceView { id: view; objectName: \"view\"; viewport: area; viewModel: testViewModel; "
                     "widgetId: 7; showHideBar: testShowHideBar } }"));
    QObject* const area = find(root.get(), "area");
    ASSERT_TRUE(area);
    // Compares the horizontal edges alone. Mapping into the area takes its scroll position into
    // account, so 0 and the area's width are the limits of what can be seen.
    const auto inView = [this, area](const char* keyName) {
        auto* key = qobject_cast<QQuickItem*>(find(root.get(), keyName));
        auto* viewport = qobject_cast<QQuickItem*>(area);
        const QRectF shown = key->mapRectToItem(viewport, QRectF(0, 0, key->width(), key->height()));
        return shown.left() >= 0 && shown.right() <= viewport->width();
    };
    qobject_cast<QQuickItem*>(find(root.get(), "key0"))->forceActiveFocus();
    // The starting condition: if key 9 were in view from the start, the scrolling below would
    // prove nothing.
    EXPECT_FALSE(inView("key9"));
    for (int step = 0; step < 9; ++step) press(Qt::Key_Right);
    EXPECT_EQ(focusedKey(), "key9");
    const double scrolled = area->property("contentX").toDouble();
    EXPECT_GT(scrolled, 0);
    EXPECT_TRUE(inView("key9"));
    // The way back has to scroll as well: the position falls below the one reached before, and key
    // 0 is fully in view again.
    for (int step = 0; step < 9; ++step) press(Qt::Key_Left);
    EXPECT_LT(area->property("contentX").toDouble(), scrolled);
    EXPECT_TRUE(inView("key0"));
    EXPECT_EQ(warnings, QStringList());
}

// The panel type changes while the view is shown, so the overlay has to be exchanged live. Types
// 193 and 197 share an overlay, told apart by isExpansion, and 217 has none.
TEST_F(DeviceViewOnEntities, PreviewOverlayFollowsTheKeypanelFamily) {
    arrange(FormFactorType::KEY_PANEL_16, 1, 16);
    ASSERT_TRUE(showDeviceView());
    struct Case {
        int code;
        const char* overlay;
    };
    for (const Case& c :
         {Case{201, "KeyPreviewModel201"}, Case{193, "KeyPreviewModel193"}, Case{197, "KeyPreviewModel193"},
          Case{209, "KeyPreviewModel209"}, Case{225, "KeyPreviewModel225"}, Case{217, ""}}) {
        SCOPED_TRACE(c.code);
        setPanelType(c.code);
        settle();
        // Reads the loader directly instead of using previewOverlay(), which would return the
        // loader itself for the type without an overlay.
        auto* item = find(root.get(), "previewOverlay")->property("item").value<QObject*>();
        // Qt appends a suffix starting with an underscore to the class name of a QML type. The
        // part before the first underscore is the name to compare.
        EXPECT_EQ(item ? QString(item->metaObject()->className()).section('_', 0, 0) : QString(), c.overlay);
        EXPECT_EQ(item && item->property("isExpansion").toBool(), c.code == 197);
    }
    EXPECT_EQ(warnings, QStringList());
}

// 32 keys: the first 16 in the bottom row, on the drawing too; 16 keys: one
// row at the top.
TEST_F(DeviceViewOnEntities, Model201PreviewPutsTheFirstKeysInTheBottomRow) {
    arrange(FormFactorType::KEY_PANEL_32, 2, 16);
    ASSERT_TRUE(showDeviceView());
    // The layout is checked at both sizes. From key 7 to key 8 it is the key width plus 1 plus the
    // wide gap: 12 + 1 + 28 = 41 on the drawing and 44 + 1 + 68 = 113 in the large preview. A
    // larger y lies further down, so key 0 must have a larger y than key 16.
    for (const bool small : {false, true}) {
        SCOPED_TRACE(small);
        const auto keys = previewKeys(small);
        ASSERT_EQ(keys.size(), 32);
        EXPECT_GT(keys[0]->y(), keys[16]->y());
        EXPECT_EQ(keys[0]->x(), keys[16]->x());
        EXPECT_LT(keys[0]->x(), keys[15]->x());
        // The wide gap before the ninth key.
        EXPECT_EQ(keys[8]->x() - keys[7]->x(), small ? 12 + 1 + 28 : 44 + 1 + 68);
    }
    EXPECT_EQ(previewKeys(true)[0]->width(), 12);
    // The view is destroyed before the models are cleared, and the 16-key arrangement then starts
    // from empty models instead of adding to the 32 keys.
    root.reset();
    device->clear();
    arrange(FormFactorType::KEY_PANEL_16, 1, 16);
    ASSERT_TRUE(showDeviceView());
    const auto keys = previewKeys();
    ASSERT_EQ(keys.size(), 16);
    // The first and the last key at the same height show that the 16 keys form a single row.
    EXPECT_EQ(keys[0]->y(), keys[15]->y());
    EXPECT_EQ(find(previewOverlay(), "previewKeys")->property("y").toDouble(), 57);
}

TEST_F(DeviceViewOnEntities, SmallPreviewKeysAreSquareWithWiderBars) {
    // The type is set before the view is shown, so this overlay is the first one it loads.
    setPanelType(193);
    arrange(FormFactorType::KEY_PANEL_16, 1, 16);
    ASSERT_TRUE(showDeviceView());
    const auto small = previewKeys(true);
    ASSERT_EQ(small.size(), 16);
    // An entry of the list is the loader that holds a key; the drawn key with its bars is the
    // loader's item.
    QObject* preview = small[0]->property("item").value<QObject*>();
    ASSERT_TRUE(preview);
    // The bar takes a fifth of the 12-pixel key, 2.4 pixels, against 15 percent of the 45-pixel
    // key, 6.75 pixels, in the large preview. A radius of 0 means square corners.
    EXPECT_EQ(find(preview, "talkBar")->property("height").toDouble(), 12 * 0.2);
    EXPECT_EQ(find(preview, "talkBar")->property("radius").toDouble(), 0);
    QObject* large = previewKeys()[0]->property("item").value<QObject*>();
    EXPECT_EQ(find(large, "talkBar")->property("height").toDouble(), 45 * 0.15);
}

TEST_F(DeviceViewOnEntities, ExpansionWithoutKeysStillShowsItsDrawingFarRight) {
    setPanelType(197);
    // Zero rows give a keypanel without keys. The overlay and its drawing must not depend on there
    // being a key to show.
    arrange(FormFactorType::KEY_PANEL_16, 0, 16);
    ASSERT_TRUE(showDeviceView());
    QObject* overlay = previewOverlay();
    ASSERT_TRUE(overlay);
    EXPECT_EQ(find(overlay, "deviceDrawing")->property("x").toDouble(), 830);
    EXPECT_EQ(warnings, QStringList());
}

TEST_F(DeviceViewOnEntities, Model225PreviewRunsRightToLeft) {
    setPanelType(225);
    arrange(FormFactorType::DESKTOP_PANEL, 1, 8);
    ASSERT_TRUE(showDeviceView());
    const auto keys = previewKeys();
    ASSERT_EQ(keys.size(), 8);
    // Key 0 lies to the right of key 7, the reverse of the order checked for type 201.
    EXPECT_GT(keys[0]->x(), keys[7]->x());
}

// Conference mode: a talking key 2 lights its lower triangle only.
TEST_F(DeviceViewOnEntities, BeltPackConferenceKeysLightTheirTriangles) {
    setPanelType(272);
    arrange(FormFactorType::BELTPACK_2x2, 2, 2);
    // The key is talking before the view is shown, so the colour has to be right from the first
    // reading and not just after a change.
    keyOfPage(1, 0)->keyActivity()->setTalkActive(true); // the beltpack's key 2
    ASSERT_TRUE(showBeltPack());
    const auto keys = previewKeys();
    ASSERT_EQ(keys.size(), 4);
    QObject* key2 = keys[2]->property("item").value<QObject*>();
    QObject* key0 = keys[0]->property("item").value<QObject*>();
    ASSERT_TRUE(key2 && key0);
    // Key 2 has its bottom colour lit and its top colour black. Key 0 isn't talking and stays
    // black at the top. The two also differ in leftTop, so their triangles are cut along different
    // diagonals.
    EXPECT_EQ(key2->property("bottomColor").value<QColor>(), QColor("#c55e00"));
    EXPECT_EQ(key2->property("topColor").value<QColor>(), QColor("#000000"));
    EXPECT_EQ(key0->property("topColor").value<QColor>(), QColor("#000000"));
    EXPECT_FALSE(key2->property("leftTop").toBool());
    EXPECT_TRUE(key0->property("leftTop").toBool());
    EXPECT_EQ(warnings, QStringList());
}

// The inspector opens 3 px left of and 69 px above the selected key until
// the user moves it; closing it tells the editor and gives the key the focus.
TEST_F(DeviceViewOnEntities, KeyInspectorSitsByTheSelectedKeyUntilMoved) {
    arrange(FormFactorType::KEY_PANEL_16, 1, 16);
    ASSERT_TRUE(showDeviceView());
    auto* view = qobject_cast<QQuickItem*>(find(root.get(), "view"));
    auto* key3 = qobject_cast<QQuickItem*>(find(root.get(), "key3"));
    ASSERT_TRUE(view && key3);
    // Selection and inspector key are separate in the models, so the test sets both to the same
    // key, as the position depends on the selected one.
    keyOfPage(0, 3)->setIsSelected(true);
    panelMode->setInspectorKey(keyOfPage(0, 3));
    panelMode->setIsInspectorOpen(true);
    settle();
    QObject* inspector = find(root.get(), "inspectorLoader")->property("item").value<QObject*>();
    ASSERT_TRUE(inspector);
    // Either property will do, because a popup that is still in its opening transition is visible
    // but not yet opened.
    EXPECT_TRUE(inspector->property("opened").toBool() || inspector->property("visible").toBool());
    // The key's corner is mapped into the view, so that it can be compared with the inspector's x
    // and y.
    const QPointF at = key3->mapToItem(view, {0, 0});
    EXPECT_EQ(inspector->property("x").toDouble(), at.x() - 3);
    EXPECT_EQ(inspector->property("y").toDouble(), at.y() - 69);
    EXPECT_EQ(inspector->property("currentIndex").toInt(), 3);

    // Moved by the user: another key leaves it where it is.
    inspector->setProperty("moved", true);
    inspector->setProperty("x", 20.0);
    keyOfPage(0, 3)->setIsSelected(false);
    keyOfPage(0, 5)->setIsSelected(true);
    panelMode->setInspectorKey(keyOfPage(0, 5));
    settle();
    EXPECT_EQ(inspector->property("x").toDouble(), 20.0);
    EXPECT_EQ(inspector->property("currentIndex").toInt(), 5);

    clearCalls();
    // Closing the popup itself is the user's way. The call names key 5, the key shown last, and
    // the focus goes there and not to key 3, where the inspector was opened.
    QMetaObject::invokeMethod(inspector, "close");
    settle();
    EXPECT_EQ(calls(), QStringList({"openKeyInspector(7,false," + keyOfPage(0, 5)->id().toString() + ",)"}));
    EXPECT_EQ(focusedKey(), "key5");

    // Closed by the editor: nothing more is sent.
    clearCalls();
    // Here the model closes the inspector. Reporting this back would tell the editor what it has
    // just done, so the record stays empty, and the loader must have let go of its item.
    panelMode->setIsInspectorOpen(false);
    settle();
    EXPECT_EQ(calls(), QStringList());
    EXPECT_FALSE(find(root.get(), "inspectorLoader")->property("item").value<QObject*>());
    EXPECT_EQ(warnings, QStringList());
}

TEST_F(DeviceViewOnEntities, BeltPackInspectorNamesItsKeyByLetter) {
    arrange(FormFactorType::BELTPACK_2x2, 2, 2);
    ASSERT_TRUE(showBeltPack());
    panelMode->setInspectorKey(keyOfPage(1, 0)); // the beltpack's key 2
    panelMode->setIsInspectorOpen(true);
    settle();
    QObject* inspector = find(root.get(), "inspectorLoader")->property("item").value<QObject*>();
    ASSERT_TRUE(inspector);
    EXPECT_EQ(inspector->property("currentIndex").toInt(), 2);
    QVariant title;
    // A QML function without declared types returns a QVariant, so the result has to be received
    // as one before it is turned into text.
    QMetaObject::invokeMethod(inspector, "keyNumberText", Q_RETURN_ARG(QVariant, title));
    // The letters start with A for key 0, so key 2 is C.
    EXPECT_EQ(title.toString(), "C");
    clearCalls();
    QMetaObject::invokeMethod(inspector, "close");
    settle();
    EXPECT_EQ(calls(), QStringList({"openKeyInspector(7,false," + keyOfPage(1, 0)->id().toString() + ",)"}));
    EXPECT_EQ(focusedKey(), "key2");
    EXPECT_EQ(warnings, QStringList());
}

// A rubber band dragged by the mouse from above key 2 to the talk block of
// key 4: a plain band starts from no selection and takes the keys it
// reaches; with Ctrl it adds them, and the keys selected before stay, also
// one it does not reach. Key 2 becomes the anchor of Shift moves.
TEST_F(DeviceViewOnEntities, RubberBandSelectsTheKeysItReaches) {
    // The band reaches keys 2, 3 and 4 in both cases. With Ctrl, key 3 is already selected and
    // isn't reported again, and no clear is sent, so key 6 outside the band keeps its selection.
    const struct {
        Qt::KeyboardModifiers modifiers;
        std::vector<int> selectedBefore;
        QStringList calls;
    } cases[] = {
        {Qt::NoModifier,
         {},
         {"clearSelectedKeyBlocks(7)", "addMultiSelectedKeyBlock(7,2)", "addMultiSelectedKeyBlock(7,3)",
          "addMultiSelectedKeyBlock(7,4)"}},
        {Qt::ControlModifier, {3, 6}, {"addMultiSelectedKeyBlock(7,2)", "addMultiSelectedKeyBlock(7,4)"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.modifiers == Qt::NoModifier ? "plain" : "with Ctrl");
        // The view of the previous case is gone before the models are arranged again for this one.
        root.reset();
        settle();
        arrange(FormFactorType::KEY_PANEL_16, 1, 16);
        for (const int key : c.selectedBefore) keyOfPage(0, key)->setIsSelected(true);
        ASSERT_TRUE(showDeviceView());
        auto* view = qobject_cast<QQuickItem*>(find(root.get(), "view"));
        auto* band = qobject_cast<QQuickItem*>(find(root.get(), "keyPanelRubberband"));
        auto* rows = qobject_cast<QQuickItem*>(find(root.get(), "rows"));
        auto* from = qobject_cast<QQuickItem*>(find(find(root.get(), "key2"), "talkBlock"));
        auto* to = qobject_cast<QQuickItem*>(find(find(root.get(), "key4"), "talkBlock"));
        ASSERT_TRUE(view && band && rows && from && to);
        // The press lands 4 pixels above the rows, level with the middle of key 2. It must not hit
        // a key, as it would then be a click on that key and not the start of a band.
        const QPoint start =
            QPoint(qRound(from->mapToScene({from->width() / 2, 0}).x()), qRound(rows->mapToScene({0, -4}).y()));
        const QPoint end = to->mapToScene({to->width() / 2, to->height() / 2 + 2}).toPoint();
        clearCalls();
        QTest::mousePress(window, Qt::LeftButton, c.modifiers, start);
        // The way is divided into four moves, and the last one is exactly the end point. A single
        // jump would give the view no positions in between to follow.
        for (int step = 1; step <= 4; ++step) QTest::mouseMove(window, start + (end - start) * step / 4);
        EXPECT_TRUE(band->property("active").toBool());
        QTest::mouseRelease(window, Qt::LeftButton, c.modifiers, end);
        settle();
        // Each key is reported once, however many moves reach it.
        QStringList calls = this->calls();
        // Keeps the first of equal calls in their order, so the comparison is about which keys are
        // reported and in what sequence.
        calls.removeDuplicates();
        EXPECT_EQ(calls, c.calls);
        EXPECT_FALSE(band->property("active").toBool());
        EXPECT_FALSE(band->property("isDebounced").toBool()) << "clicks wait a moment after the release";
        // The key nearest the start of the drag is now the anchor, so a later Shift move counts
        // from key 2.
        EXPECT_EQ(view->property("arrowSelectionStatingPos").toInt(), 2);
    }
    EXPECT_EQ(warnings, QStringList());
}

// The mobile app's preview column follows the editor background's right
// edge, but never comes nearer than the view's own width.
TEST_F(DeviceViewOnEntities, MobilePreviewKeepsToTheEditorsRightEdge) {
    arrange(FormFactorType::KINTREL_MOBILE_APP, 3, 3);
    panelMode->setScreenCount(1);
    // The background is given as an item of its own, so the test can resize it apart from the
    // view.
    ASSERT_TRUE(show("Item { id: background; objectName: \"background\"; width: 1200; height: 600 }\n"
                     "DeviceView { objectName: \"view\"; viewModel: testViewModel; widgetId: 7; "
                     "showHideBar: testShowHideBar; mainBackground: background }"));
    auto* preview = find(root.get(), "previewArea");
    auto* background = find(root.get(), "background");
    ASSERT_TRUE(preview && background);
    // The column starts 257 pixels left of the background's edge: 1200 - 257 = 943.
    EXPECT_EQ(preview->property("x").toDouble(), 1200 - 257);
    EXPECT_EQ(preview->property("height").toDouble(), 600);
    background->setProperty("width", 300);
    settle();
    // A background of 300 would put the column at 43, over the keys. The view's own width of 719
    // is the lower limit, which gives 719 - 257 = 462.
    EXPECT_EQ(preview->property("x").toDouble(), 719 - 257);
    EXPECT_EQ(warnings, QStringList());
}

// Each family's preview draws its keys on the device's face once, the
// device drawing with the keys in small whole inside the preview area, under
// the keypanel's own model name.
TEST_F(DeviceViewOnEntities, PreviewKeysLieOnTheDeviceAndNothingIsCut) {
    // An empty name is a case too: the keypanel then has no model name of its own, and the title
    // has to come from elsewhere.
    struct Case {
        int code;
        FormFactorType::Type formFactor;
        int rows, columns;
        const char* name;
    };
    const Case cases[] = {
        {193, FormFactorType::KEY_PANEL_16, 1, 16, "Model 193/16"},
        {201, FormFactorType::KEY_PANEL_16, 1, 16, ""},
        {201, FormFactorType::KEY_PANEL_32, 2, 16, "Model 201/4"},
        {213, FormFactorType::DESKTOP_PANEL, 2, 8, "Model 213/8"},
        {209, FormFactorType::DESKTOP_PANEL, 1, 8, ""},
        {225, FormFactorType::DESKTOP_PANEL, 1, 4, "Model 225"},
        {268, FormFactorType::BELTPACK_2x2, 2, 2, "Model 268"},
        {277, FormFactorType::BELTPACK_2x2, 2, 2, "Model 277"},
    };
    // Puts an item's rectangle into scene coordinates, so that items with different parents can be
    // compared.
    const auto box = [](const QQuickItem* item) { return item->mapRectToScene(item->boundingRect()); };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        // The order matters: first the view goes, then the models are emptied, and after that the
        // type and the name are set, so the new view finds them when it is created.
        root.reset();
        settle();
        device->clear();
        setPanelType(c.code);
        keyPanel(0)->effectiveKeyPanel()->setTypeAsString(c.name);
        arrange(c.formFactor, c.rows, c.columns);
        ASSERT_TRUE(c.formFactor == FormFactorType::BELTPACK_2x2 ? showBeltPack() : showDeviceView());
        auto* outline = qobject_cast<QQuickItem*>(find(root.get(), "deviceOutline"));
        ASSERT_TRUE(outline && outline->isVisible());
        // The face is the outline without its border on the four sides. A key that overlaps the
        // rim fails the check even though it is still inside the outline.
        const QRectF face =
            box(outline).adjusted(outline->property("border").value<QObject*>()->property("left").toReal(),
                                  outline->property("border").value<QObject*>()->property("top").toReal(),
                                  -outline->property("border").value<QObject*>()->property("right").toReal(),
                                  -outline->property("border").value<QObject*>()->property("bottom").toReal());
        const auto keys = previewKeys();
        // The count shows that no key is missing or drawn twice, for example 2 * 8 = 16 for type
        // 213.
        ASSERT_EQ(keys.size(), c.rows * c.columns);
        for (const QQuickItem* key : keys)
            EXPECT_TRUE(face.contains(box(key))) << "key " << key->property("index").toInt();
        auto* area = qobject_cast<QQuickItem*>(outline->parentItem());
        // The drawing of the device must fit whole into the item that holds it; the smaller device
        // drawing is held to the same area below.
        EXPECT_TRUE(box(area).contains(box(outline)));
        auto* drawing = qobject_cast<QQuickItem*>(find(previewOverlay(), "deviceDrawing"));
        ASSERT_TRUE(drawing);
        EXPECT_TRUE(box(area).contains(box(drawing)));
        for (const QQuickItem* key : previewKeys(true)) EXPECT_TRUE(box(drawing).contains(box(key)));
        const QString title = find(root.get(), "previewTitle")->property("text").toString();
        // With a name the title has to match exactly. Without one, its beginning and end are
        // checked, as the name in the middle isn't set by the test.
        if (*c.name)
            EXPECT_EQ(title, QString(c.name) + " DISPLAY PREVIEW");
        else
            EXPECT_TRUE(title.endsWith(" DISPLAY PREVIEW") && title.startsWith("Model")) << title.toStdString();
    }
    EXPECT_EQ(warnings, QStringList());
}

// The mobile app's keys read their own assignment or label, none a stand-in
// text, inside the phone's frame.
TEST_F(DeviceViewOnEntities, MobilePreviewKeysReadTheirOwnTextsInsideThePhone) {
    setPanelType(293);
    arrange(FormFactorType::KINTREL_MOBILE_APP, 3, 3);
    panelMode->setScreenCount(1);
    // One key gets a label and the other eight don't, so both sources of the text are covered in
    // one view.
    keyOfPage(0, 4)->setLabel("LBL4");
    intercom->fullPort()->setKeyLabelsEnabled(true);
    ASSERT_TRUE(showDeviceView());
    auto* outline = qobject_cast<QQuickItem*>(find(root.get(), "deviceOutline"));
    ASSERT_TRUE(outline && outline->isVisible());
    const QRectF phone = outline->mapRectToScene(outline->boundingRect());
    QStringList texts;
    // A std::function lets the lambda call itself for the children. It goes depth first in the
    // order of the child items, so the texts come out in the order in which the keys are laid out.
    std::function<void(QQuickItem*)> collect = [&](QQuickItem* item) {
        // A prefix is compared because Qt adds a suffix to the class name of a QML type.
        if (QString(item->metaObject()->className()).startsWith("MobileAppPreviewKey")) {
            texts << item->property("talkAssignmentText").toString();
            EXPECT_TRUE(phone.contains(item->mapRectToScene(item->boundingRect())));
        }
        for (QQuickItem* child : item->childItems()) collect(child);
    };
    // The search starts at the window's content item, so a preview key outside the phone's own
    // items is found as well and fails the frame check or the comparison of the texts.
    collect(window->contentItem());
    QStringList expected;
    for (int k = 0; k < 9; ++k) {
        const auto key = keyOfPage(0, k);
        const auto* talk = key->talkAssignments();
        const auto first =
            talk->getSourceList().isEmpty() ? nullptr : talk->getSourceList().first().objectCast<KeyAssignment>();
        // The label wins over the assignment: key 4 has to read LBL4. A key with neither gives an
        // empty text, which the preview must show as empty too.
        expected << (key->label().isEmpty() ? (first ? first->keyAssignmentResource()->alpha_4() : QString())
                                            : key->label());
    }
    // Comparing the whole lists checks the text, the order and the number of keys at once.
    EXPECT_EQ(texts, expected);
    EXPECT_EQ(warnings, QStringList());
}

} // namespace
} // namespace tavro_desktopclient::testing
