// The keypanel editor's key list over plain data shaped like a setup page's
// keys, with the port editor's actions recording every call.
#include "desktop/qml/tests/shell/dialog_fixture.h"

#include "testing/qt-test-main/log_capture.h"

#include <QQmlExpression>
#include <QSignalSpy>
#include <QTest>

#include <utility>

namespace tavro_desktopclient::testing {
namespace {

// Loads the key list over two keys made of plain script objects, then drives it with clicks, keys,
// rubber bands and drags. The view answers a gesture by calling port editor actions, which the
// fixture records as text such as "openQuickEdit(t3,true)" and the tests compare. The recorded
// actions don't write back to the key data, so a test that needs a selected block or an open edit
// sets that state itself. Blocks are found by name, as in talkBlock<key>_<level>, and 7 is the
// editor's id in the calls.
class KeyListView : public DialogFixture {
protected:
    // Key 0 talks to "PL2" on level 0 and has the null assignment on levels
    // 1 and 2; key 1 listens to nothing, talks to "P5" on levels 0 and 1.
    QObject* show(int assignedKeyPanel = 1) {
        // The QML names testKeys and testShowHideBar, so both must be in the context before it
        // loads.
        defineKeys();
        return open(QByteArray("KPLiveData { objectName: \"dialog\"; keyModel: testKeys; showHideBar: testShowHideBar; "
                               "currentWidgetId: 7; keyLabelsEnabled: true; finalAlphaLength: 0; "
                               "assignedKeyPanelIndex: ") +
                    QByteArray::number(assignedKeyPanel) + " }");
    }
    void defineKeys() {
        // The script evaluates to a function, and calling it builds new key objects. Changes a
        // test makes to them are gone after the next defineKeys(). Role 6 with index 1 is the null
        // assignment, role 6 with index 8 the empty listen. Key 1 leaves out the latch and
        // restriction fields, which therefore read as undefined.
        QJSValue make = engine.evaluate(R"js(
(function() {
    function resource(alpha, role, index) {
        return { alpha_4: alpha, alpha_6: alpha, role: role, keyAssignmentIndex: index, backgroundColor: "#203040",
                 textColor: "#ffffff", matrixResource: { matrixIndex: 0 } }
    }
    var none = resource("", 6, 1)
    return [
        { keyIndex: 0, label: "LONGLABEL", isListenLatchDisabled: false, isTalkKeyRestricted: true,
          keyActivity: { listenActive: true, talkActive: false }, gainModel: { gainValue: 6 },
          isTalkLatchDisabled_changed: true, isListenKeyRestricted_selected: true,
          listenAssignments: [{ id: "l0", assignmentChanged: true, keyAssignmentResource: resource("PL2", 1, 2) }],
          talkAssignments: [{ id: "t0", keyAssignmentResource: resource("PL2", 1, 2) },
                            { id: "t1", keyAssignmentResource: none }, { id: "t2", keyAssignmentResource: none }] },
        { keyIndex: 1, label: "", keyActivity: { listenActive: false, talkActive: true }, gainModel: { gainValue: 27 },
          listenAssignments: [{ id: "l1", keyAssignmentResource: resource("", 6, 8) }],
          talkAssignments: [{ id: "t3", keyAssignmentResource: resource("P5", 0, 5) },
                            { id: "t4", keyAssignmentResource: resource("P5", 0, 5) }] }
    ]
}))js");
        engine.rootContext()->setContextProperty("testKeys", QVariant::fromValue(make.call()));
        // The parentheses make the script engine read the braces as an object rather than as a
        // block of statements. listenKeysShown is left out here; the test of the hidden bars sets
        // it to false.
        engine.rootContext()->setContextProperty(
            "testShowHideBar", QVariant::fromValue(engine.evaluate("({ talkLayersShown: true, labelsShown: true })")));
    }
    // Clicks the middle of the item. Scene coordinates are needed because the event goes to the
    // window, not to the item.
    void clickWith(QObject* item, Qt::KeyboardModifiers modifiers, Qt::MouseButton button = Qt::LeftButton) {
        auto* quickItem = qobject_cast<QQuickItem*>(item);
        ASSERT_TRUE(quickItem);
        const QPointF centre = quickItem->mapToScene(QPointF(quickItem->width() / 2, quickItem->height() / 2));
        QTest::mouseClick(window, button, modifiers, centre.toPoint());
        settle();
    }
    // An item's `visible` property takes its parents into account, so a block in a hidden parent
    // counts as hidden, and so does a name that isn't found.
    bool visible(QObject* view, const char* name) {
        QObject* item = find(view, name);
        return item && item->property("visible").toBool();
    }
};

TEST_F(KeyListView, ShowsBlocksNumbersGainsAndOnlyTheTalkLevelsThatMatter) {
    QObject* view = show();
    ASSERT_TRUE(view);
    EXPECT_EQ(find(view, "listenBlock0_0")->property("keyText").toString(), "PL2");
    EXPECT_FALSE(find(view, "listenBlock1_0")->property("assigned").toBool()); // the empty listen
    EXPECT_TRUE(find(view, "listenBlock0_0")->property("changed").toBool());
    EXPECT_EQ(text(view, "keyNumber0"), "17"); // a page of keypanel 1
    // The gain value is a step, not decibels: 6 reads as "+0.0 dB" and 27 as "Mute".
    EXPECT_EQ(find(view, "gain0")->property("toolTipText").toString(), "+0.0 dB");
    EXPECT_EQ(find(view, "gain1")->property("toolTipText").toString(), "Mute");
    // Level 1 of key 0 is empty below an assigned level: shown; level 2 is
    // empty below an empty one: hidden. Key 1's level 1 is assigned.
    EXPECT_TRUE(visible(view, "talkBlock0_1"));
    EXPECT_FALSE(visible(view, "talkBlock0_2"));
    EXPECT_TRUE(visible(view, "talkBlock1_1"));
    // The label shows at most the alpha length's characters.
    EXPECT_EQ(text(view, "label0"), "LONG");
}

TEST_F(KeyListView, OptionsLabelsAndDeleteGoThroughThePortEditorsActions) {
    QObject* view = show();
    ASSERT_TRUE(view);
    // Drops whatever loading the view recorded, so that the lists below hold the clicks alone.
    clearCalls();
    click(find(view, "listenLatch0"));
    click(find(view, "talkRestrict0"));
    // The first argument is the new value, the opposite of the key's present one: the listen latch
    // goes from false to true, the talk restriction from true to false. The last tells the side,
    // true for talk.
    EXPECT_EQ(calls(), (QStringList{"changeLatchDisable(true,7,0,false)", "changeKeyRestrict(false,7,0,true)"}));
    clearCalls();
    QMetaObject::invokeMethod(find(view, "talkBlock1_0"), "forceActiveFocus");
    key(Qt::Key_Return);
    // The block still has the focus after Return, because the quick edit was just recorded and not
    // opened. The edit names the assignment by its id, t3; the clearing names its place: editor 7,
    // key 1, level 0, talk.
    key(Qt::Key_Delete);
    EXPECT_EQ(calls(), (QStringList{"openQuickEdit(t3,true)", "clearKeyAssignment(7,1,0,true)"}));
    clearCalls();
    QMetaObject::invokeMethod(find(view, "listenBlock0_0"), "forceActiveFocus");
    key(Qt::Key_Return);
    key(Qt::Key_Delete);
    EXPECT_EQ(calls(), (QStringList{"openQuickEdit(l0,true)", "clearKeyAssignment(7,0,0,false)"}));
    // An activity light asks before it switches the key on the panel.
    for (const char* side : {"listen", "talk"}) {
        clearCalls();
        click(find(view, QByteArray(side).append("Activity0").constData()));
        QObject* popup = find(view, QByteArray(side).append("StatePopup0").constData());
        ASSERT_TRUE(popup && popup->property("opened").toBool()) << side;
        // An open popup's content hangs in the window's overlay and not below the view, so the
        // search starts from the content item.
        QObject* item =
            find(popup->property("contentItem").value<QQuickItem*>(), QByteArray(side).append("StateItem").constData());
        ASSERT_TRUE(item) << side;
        EXPECT_EQ(item->property("text").toString(),
                  QString(side) == "listen" ? "Turn Listen Key off" : "Turn Talk Key on");
        click(item);
        // The calls were cleared before the light was clicked, so this exact list also shows that
        // the light alone switched nothing.
        EXPECT_EQ(calls(), QStringList{QString(side) == "listen" ? "turnKeyOnOff(7,0,false,false)"
                                                                 : "turnKeyOnOff(7,0,true,true)"});
    }
    // A label edit that changes the text is sent; key 1 shows its talk alpha.
    QObject* label = find(view, "label1");
    // Key 1 has an empty label and falls back to the alpha of its talk assignment.
    EXPECT_EQ(label->property("text").toString(), "P5");
    clearCalls();
    // The first edit ends with the text already shown and must send nothing. Just the second,
    // "NEW", leads to a call.
    QMetaObject::invokeMethod(label, "editingFinished", Q_ARG(QString, "P5"));
    QMetaObject::invokeMethod(label, "editingFinished", Q_ARG(QString, "NEW"));
    EXPECT_EQ(calls(), QStringList{"modifyLabel(7,1,NEW)"});
}

// The blocks' gestures become the selection actions of the view rules; the
// anchor follows them.
TEST_F(KeyListView, ClicksAndShiftArrowsSelectThroughTheSelectionActions) {
    // Made before the view loads, so that messages from loading are captured as well.
    LogCapture log;
    QObject* view = show();
    ASSERT_TRUE(view);
    struct Case {
        const char* name;
        const char* block;
        Qt::KeyboardModifiers modifiers;
        bool selected; // the block's shown selection before the click
        QStringList calls;
        int anchor;
    };
    // A plain click moves the anchor to the clicked key, and so does a Ctrl click that adds one.
    // Removing a key with Ctrl or selecting a range with Shift leaves the anchor alone, and
    // clicking a selected block clears it to -1.
    const std::vector<Case> cases = {
        {"plain click",
         "talkBlock1_0",
         Qt::NoModifier,
         false,
         {"clearSelectedKeyBlocks(7)", "addSelectedKeyBlock(7,t3,1)", "openQuickEdit(t3,true)"},
         1},
        {"plain click on a listen block",
         "listenBlock0_0",
         Qt::NoModifier,
         false,
         {"clearSelectedKeyBlocks(7)", "addSelectedKeyBlock(7,l0,0)", "openQuickEdit(l0,true)"},
         0},
        {"Ctrl click", "talkBlock0_0", Qt::ControlModifier, false, {"addMultiSelectedKeyBlock(7,0)"}, 0},
        {"Ctrl click on a selected block",
         "talkBlock0_0",
         Qt::ControlModifier,
         true,
         {"removeMultiSelectedKeyBlock(7,0)"},
         5},
        {"click on a selected block", "talkBlock1_0", Qt::NoModifier, true, {"clearSelectedKeyBlocks(7)"}, -1},
        {"Shift click", "talkBlock1_0", Qt::ShiftModifier, false, {"selectRangeKeyBlocks(7,1)"}, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The selection is set by hand because the recorded actions of the row before changed
        // nothing in the data.
        find(view, c.block)->setProperty("selected", c.selected);
        // 5 is no key of this list, so an anchor that is still 5 afterwards was left alone and not
        // set to the clicked key.
        view->setProperty("arrowSelectionStatingPos", 5);
        clearCalls();
        clickWith(find(view, c.block), c.modifiers);
        EXPECT_EQ(calls(), c.calls);
        EXPECT_EQ(view->property("arrowSelectionStatingPos").toInt(), c.anchor);
    }
    // Shift+Right grows away from the anchor and shrinks back towards it.
    QMetaObject::invokeMethod(find(view, "talkBlock0_0"), "forceActiveFocus");
    // The focus is on key 0. With the anchor there too, both arrows lead away from it and extend
    // the selection. With the anchor on key 1, Right leads back towards it and takes key 0 out,
    // while Left leads further away. Both calls name key 0, so the focus doesn't move in between.
    for (int anchor : {0, 1}) {
        view->setProperty("arrowSelectionStatingPos", anchor);
        clearCalls();
        QTest::keyClick(window, Qt::Key_Right, Qt::ShiftModifier);
        QTest::keyClick(window, Qt::Key_Left, Qt::ShiftModifier);
        EXPECT_EQ(calls(), anchor == 0 ? (QStringList{"selectRightKeyBlock(7,0)", "selectLeftKeyBlock(7,0)"})
                                       : (QStringList{"removeMultiSelectedKeyBlock(7,0)", "selectLeftKeyBlock(7,0)"}));
    }
    clearCalls();
    QMetaObject::invokeMethod(view, "selectAll");
    // Selecting everything clears the old selection first, so the order of the two calls matters.
    EXPECT_EQ(calls(), (QStringList{"clearSelectedKeyBlocks(7)", "selectAllKeyBlocks(7)"}));
    // A line naming the view's own QML file would be a warning or error raised during the gestures
    // above.
    for (const QString& line : log.lines()) EXPECT_FALSE(line.contains("KPLiveData.qml")) << line.toStdString();
}

TEST_F(KeyListView, ArrowsMoveBetweenBlocksAndTabLeavesTheGrid) {
    QObject* view = show();
    ASSERT_TRUE(view);
    QMetaObject::invokeMethod(find(view, "talkBlock0_0"), "forceActiveFocus");
    // The steps run on from one another, each starting where the last ended. Left on the first key
    // and Right on the last stay put. Up from talk level 0 reaches the listen block, and Left from
    // level 1 keeps the level. The final Down stays on level 1 because key 0's level 2 is hidden.
    struct Step {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        const char* focused;
    };
    // Key 0 shows talk levels 0 and 1, key 1 levels 0 and 1.
    for (const Step& step :
         {Step{Qt::Key_Left, Qt::NoModifier, "talkBlock0_0"}, Step{Qt::Key_Right, Qt::NoModifier, "talkBlock1_0"},
          Step{Qt::Key_Right, Qt::NoModifier, "talkBlock1_0"}, Step{Qt::Key_Up, Qt::NoModifier, "listenBlock1_0"},
          Step{Qt::Key_Down, Qt::NoModifier, "talkBlock1_0"}, Step{Qt::Key_Down, Qt::NoModifier, "talkBlock1_1"},
          Step{Qt::Key_Left, Qt::NoModifier, "talkBlock0_1"}, Step{Qt::Key_Down, Qt::NoModifier, "talkBlock0_1"}}) {
        QTest::keyClick(window, step.key, step.modifiers);
        settle();
        QQuickItem* focused = window->activeFocusItem();
        ASSERT_TRUE(focused);
        EXPECT_EQ(focused->objectName(), step.focused);
    }
    // The blocks are one Tab stop, the block last focused: Tab and Shift+Tab
    // never step to another block.
    for (const auto& [key, modifiers] : {std::pair{Qt::Key_Tab, Qt::KeyboardModifiers{}},
                                         std::pair{Qt::Key_Backtab, Qt::KeyboardModifiers{Qt::ShiftModifier}}}) {
        // The focus is put back before each of the two keys, since the first may have moved it out
        // of the blocks.
        QMetaObject::invokeMethod(find(view, "talkBlock0_1"), "forceActiveFocus");
        QTest::keyClick(window, key, modifiers);
        settle();
        QQuickItem* focused = window->activeFocusItem();
        // Blocks carry a navColumn property and other items give an invalid, null value for it.
        // The focus may thus vanish, stay on the same block or go to something that isn't a block.
        EXPECT_TRUE(!focused || focused->objectName() == "talkBlock0_1" || focused->property("navColumn").isNull())
            << focused->objectName().toStdString();
    }
    for (const char* name : {"listenBlock0_0", "talkBlock0_0", "talkBlock1_0", "talkBlock0_1", "talkBlock1_1"}) {
        auto* block = qobject_cast<QQuickItem*>(find(view, name));
        ASSERT_TRUE(block) << name;
        // The tab stop travels with the focus: talkBlock0_1 had it last, so it alone accepts Tab,
        // and the others are reached with the arrows.
        EXPECT_EQ(block->activeFocusOnTab(), QByteArray(name) == "talkBlock0_1") << name;
    }
}

TEST_F(KeyListView, RubberBandTakesTheColumnsItReachesAndDropsThoseItLeaves) {
    QObject* view = show();
    ASSERT_TRUE(view);
    // Returns the calls of one rectangle alone. The argument is wrapped in a QVariant because that
    // is the type an untyped parameter of a QML function has.
    const auto sweep = [&](QRectF area) {
        clearCalls();
        QMetaObject::invokeMethod(view, "selectKeysInRect", Q_ARG(QVariant, area));
        return calls();
    };
    // Column 0 is 76 wide, column 1 starts at 78.
    EXPECT_EQ(sweep(QRectF(5, 0, 30, 400)), QStringList{"addMultiSelectedKeyBlock(7,0)"});
    EXPECT_EQ(view->property("arrowSelectionStatingPos").toInt(), 0);
    // From 5 to 105 the band passes 78 and so reaches column 1. Key 0 is added again, since the
    // earlier call didn't mark it as selected in the data.
    EXPECT_EQ(sweep(QRectF(5, 0, 100, 400)),
              (QStringList{"addMultiSelectedKeyBlock(7,0)", "addMultiSelectedKeyBlock(7,1)"}));
    // A selected column the band no longer reaches drops out; a selected
    // column it reaches is left alone.
    find(view, "listenBlock0_0")->setProperty("selected", true);
    find(view, "listenBlock1_0")->setProperty("selected", true);
    // Column 0 is reached and already selected, so it causes no call. Column 1 is selected but out
    // of reach, so it is removed.
    EXPECT_EQ(sweep(QRectF(5, 0, 30, 400)), QStringList{"removeMultiSelectedKeyBlock(7,1)"});
    // A band far outside reaches no column, so key 0 drops out as well.
    EXPECT_TRUE(sweep(QRectF(2000, 2000, 5, 5)).contains("removeMultiSelectedKeyBlock(7,0)"));
}

TEST_F(KeyListView, RubberBandHoldsClicksUntilItSettles) {
    QObject* view = show();
    ASSERT_TRUE(view);
    // A rubber band that isn't active but hasn't settled yet still swallows clicks; otherwise the
    // release that ends a sweep could count as a click on a block.
    QJSValue band = engine.evaluate("({ active: false, isDebounced: false })");
    view->setProperty("liveDataRubberband", QVariant::fromValue(band));
    clearCalls();
    clickWith(find(view, "talkBlock1_0"), Qt::NoModifier);
    EXPECT_TRUE(calls().isEmpty());
    band.setProperty("isDebounced", true);
    // A plain script object sends no change signals, so the view is handed the band again after
    // the change.
    view->setProperty("liveDataRubberband", QVariant::fromValue(band));
    clickWith(find(view, "talkBlock1_0"), Qt::NoModifier);
    // The call at position 1 follows the clearing of the old selection. value() gives an empty
    // string when the list is too short, so a missing call fails the comparison instead of reading
    // past the end.
    EXPECT_EQ(calls().value(1), "addSelectedKeyBlock(7,t3,1)");
}

TEST_F(KeyListView, ContextMenuSelectsTheBlockAndClearsOnlyWhatHoldsSomething) {
    QObject* view = show();
    ASSERT_TRUE(view);
    // One menu serves the blocks of the whole list; what it offers depends on the block clicked
    // last.
    QObject* menu = find(view, "blockMenu");
    ASSERT_TRUE(menu);
    struct Case {
        const char* block;
        bool clearable;
        const char* cleared;
    };
    // Nothing can be cleared from the null assignment on talkBlock0_1 or from the empty listen on
    // listenBlock1_0, though their roles are set. For the other two blocks the last argument tells
    // talk from listen.
    for (const Case& c :
         {Case{"talkBlock0_0", true, "clearKeyAssignment(7,0,0,true)"}, Case{"talkBlock0_1", false, nullptr},
          Case{"listenBlock1_0", false, nullptr}, Case{"listenBlock0_0", true, "clearKeyAssignment(7,0,0,false)"}}) {
        SCOPED_TRACE(c.block);
        clearCalls();
        clickWith(find(view, c.block), Qt::NoModifier, Qt::RightButton);
        ASSERT_TRUE(menu->property("opened").toBool());
        // The right click selects like a plain click: the old selection goes first, then the block
        // is added.
        EXPECT_EQ(calls().value(0), "clearSelectedKeyBlocks(7)");
        EXPECT_TRUE(calls().value(1).startsWith("addSelectedKeyBlock(7,"));
        QObject* clear = find(menu->property("contentItem").value<QQuickItem*>(), "clearItem");
        // A menu entry may be a child object of the menu without being found among its content
        // items, so the second search goes by object ownership.
        if (!clear) clear = menu->findChild<QObject*>("clearItem");
        ASSERT_TRUE(clear);
        EXPECT_EQ(clear->property("enabled").toBool(), c.clearable);
        if (c.cleared) {
            clearCalls();
            // Calling the signal by name emits it, which runs the entry's handler without a mouse
            // click. Rows that can't be cleared skip this.
            QMetaObject::invokeMethod(clear, "triggered");
            EXPECT_EQ(calls(), QStringList{c.cleared});
        }
        // Closed before the next row, so that its right click meets the block and not an open
        // menu.
        QMetaObject::invokeMethod(menu, "close");
        settle();
    }
}

// Each entry of a block's menu shows the key that does the same.
TEST_F(KeyListView, ContextMenuEntriesShowTheirShortcuts) {
    QObject* view = show();
    ASSERT_TRUE(view);
    QObject* menu = find(view, "blockMenu");
    ASSERT_TRUE(menu);
    // This block holds port P5, the kind of resource for which the last entry checked below is
    // visible.
    clickWith(find(view, "talkBlock1_0"), Qt::NoModifier, Qt::RightButton);
    ASSERT_TRUE(menu->property("opened").toBool());
    for (const auto& [entry, shortcut] :
         {std::pair{"quickAssignItem", "Enter"}, std::pair{"advancedEditItem", "Alt+Enter"},
          std::pair{"copyItem", "Ctrl+C"}, std::pair{"pasteItem", "Ctrl+V"}, std::pair{"clearItem", "Del"},
          std::pair{"goToItem", "Ctrl+G"}, std::pair{"openInNewEditorItem", "Ctrl+Shift+G"}}) {
        QObject* item = menu->findChild<QObject*>(entry);
        ASSERT_TRUE(item) << entry;
        // Just the text shown beside an entry is compared here; the keys themselves aren't
        // pressed.
        EXPECT_EQ(item->property("shortcutText").toString(), shortcut) << entry;
    }
    EXPECT_TRUE(menu->findChild<QObject*>("openInNewEditorItem")->property("visible").toBool()) << "a port's block";
    QMetaObject::invokeMethod(menu, "close");
    settle();
}

TEST_F(KeyListView, GoToOpensTheResourcesEditorOrPort) {
    QObject* view = show();
    ASSERT_TRUE(view);
    QObject* menu = find(view, "blockMenu");
    ASSERT_TRUE(menu);
    // Looks an entry up at the time of use, because the menu is reopened for a different block in
    // between.
    const auto entry = [menu](const char* name) { return menu->findChild<QObject*>(name); };
    struct Case {
        const char* block;
        const char* item;
        QStringList calls;
    };
    // A list opens in its editor, which takes the focus; a port in this one.
    for (const Case& c : {Case{"talkBlock0_0", "goToItem", {"viewPartyLine(2,2)", "setPLFocus()"}},
                          Case{"talkBlock1_0", "goToItem", {"portRequest(5,7)"}}}) {
        SCOPED_TRACE(c.block);
        clickWith(find(view, c.block), Qt::NoModifier, Qt::RightButton);
        QObject* item = entry(c.item);
        ASSERT_TRUE(item);
        EXPECT_TRUE(item->property("enabled").toBool());
        // The right click has already recorded its selection calls, so they are dropped before the
        // entry runs.
        clearCalls();
        QMetaObject::invokeMethod(item, "triggered");
        EXPECT_EQ(calls(), c.calls);
        QMetaObject::invokeMethod(menu, "close");
        settle();
    }
    // A port opens in a new editor; a party line offers no such entry.
    QSignalSpy opened(view, SIGNAL(createNewKeypanel(int)));
    clickWith(find(view, "talkBlock1_0"), Qt::NoModifier, Qt::RightButton);
    QMetaObject::invokeMethod(entry("openInNewEditorItem"), "triggered");
    ASSERT_EQ(opened.size(), 1);
    // The argument is the keyAssignmentIndex of the block's resource, 5 for P5.
    EXPECT_EQ(opened.front().front().toInt(), 5);
    QMetaObject::invokeMethod(menu, "close");
    settle();
    clickWith(find(view, "talkBlock0_0"), Qt::NoModifier, Qt::RightButton);
    EXPECT_FALSE(entry("openInNewEditorItem")->property("visible").toBool());
}

TEST_F(KeyListView, HiddenListenKeysAndLayersLeaveBarsThatShowThemAgain) {
    QObject* view = show();
    ASSERT_TRUE(view);
    // This replaces the bar from defineKeys(), with both the listen keys and the higher talk
    // layers switched off.
    QJSValue bar = engine.evaluate("({ listenKeysShown: false, talkLayersShown: false, labelsShown: true })");
    view->setProperty("showHideBar", QVariant::fromValue(bar));
    settle();
    EXPECT_TRUE(visible(view, "hiddenListen0"));  // listens to PL2
    EXPECT_FALSE(visible(view, "hiddenListen1")); // the empty listen
    // The bar for the layers appears on key 0 even though its levels 1 and 2 hold the null
    // assignment.
    EXPECT_TRUE(visible(view, "hiddenLayers0"));
    // This level holds P5 and would otherwise show; the switch for the layers wins over the
    // assignment.
    EXPECT_FALSE(visible(view, "talkBlock1_1"));
}

// Each option button's picture follows its state and side; the change and
// selection marks follow the key's companions.
TEST_F(KeyListView, OptionButtonsShowTheirStateChangeAndSelection) {
    QObject* view = show();
    ASSERT_TRUE(view);
    struct Case {
        const char* button;
        const char* image;
        const char* source;
        const char* mark;
        bool changed;
        bool selected;
    };
    // The marks come from companion fields beside the option, named like it with _changed or
    // _selected added. Key 0 has one of each: the talk latch is changed and the listen restriction
    // selected. The talk restriction is on, hence the closed lock, but has neither companion.
    for (const Case& c :
         {Case{"listenLatch0", "latchImage", "latchDisabledDefault.png", "latchChanged", false, false},
          Case{"talkLatch0", "latchImage", "latchDisabledDefault.png", "latchChanged", true, false},
          Case{"listenRestrict0", "restrictImage", "greyOpenLock.png", "restrictChanged", false, true},
          Case{"talkRestrict0", "restrictImage", "greenClosedLock.png", "restrictChanged", false, false}}) {
        SCOPED_TRACE(c.button);
        QObject* button = find(view, c.button);
        ASSERT_TRUE(button);
        // The full address depends on where the QML is loaded from, so just the file name at its
        // end is compared.
        EXPECT_TRUE(find(button, c.image)->property("source").toUrl().toString().endsWith(c.source));
        // The search starts at the button because the same mark name occurs in more than one of
        // them.
        EXPECT_EQ(find(button, c.mark)->property("visible").toBool(), c.changed);
        EXPECT_EQ(button->property("selected").toBool(), c.selected);
    }
    // Latch disabled on a side takes that side's picture.
    QJSValue keys = engine.rootContext()->contextProperty("testKeys").value<QJSValue>();
    keys.property(1).setProperty("isListenLatchDisabled", true);
    keys.property(1).setProperty("isTalkLatchDisabled", true);
    // Setting the model again is what lets the view see the change, as the plain objects don't
    // announce it.
    view->setProperty("keyModel", QVariant::fromValue(keys));
    settle();
    EXPECT_TRUE(find(find(view, "listenLatch1"), "latchImage")
                    ->property("source")
                    .toUrl()
                    .toString()
                    .endsWith("listenLatchDisabledOn.png"));
    EXPECT_TRUE(find(find(view, "talkLatch1"), "latchImage")
                    ->property("source")
                    .toUrl()
                    .toString()
                    .endsWith("talkLatchDisabledOn.png"));
    EXPECT_EQ(find(view, "talkLatch1")->property("toolTipText").toString(), "Latching is disabled CTRL+D");
    EXPECT_EQ(find(view, "talkRestrict0")->property("toolTipText").toString(),
              "Keypanel user changes restricted CTRL+R");
}

// The block menu's last entry switches the block's side of the key on the
// panel, by the key's activity now.
TEST_F(KeyListView, BlockMenuSwitchesTheKeysSideOnThePanel) {
    QObject* view = show();
    ASSERT_TRUE(view);
    QObject* menu = find(view, "blockMenu");
    ASSERT_TRUE(menu);
    struct Case {
        const char* block;
        const char* text;
        const char* call;
    };
    // The arguments are the editor, the key, the side (true for talk) and the new state. The new
    // state is the opposite of the activity: key 0 listens, so listen goes off; it doesn't talk,
    // so talk goes on. talkBlock0_1 holds the null assignment and works all the same, because the
    // level isn't part of the call.
    for (const Case& c : {Case{"listenBlock0_0", "Turn Listen Key off", "turnKeyOnOff(7,0,false,false)"},
                          Case{"talkBlock0_1", "Turn Talk Key on", "turnKeyOnOff(7,0,true,true)"},
                          Case{"talkBlock1_0", "Turn Talk Key off", "turnKeyOnOff(7,1,true,false)"}}) {
        SCOPED_TRACE(c.block);
        clickWith(find(view, c.block), Qt::NoModifier, Qt::RightButton);
        QObject* item = menu->findChild<QObject*>("keyStateItem");
        ASSERT_TRUE(item);
        EXPECT_EQ(item->property("text").toString(), c.text);
        // Drops the selection calls of the right click, so that the switch stands alone.
        clearCalls();
        QMetaObject::invokeMethod(item, "triggered");
        EXPECT_EQ(calls(), QStringList{c.call});
        QMetaObject::invokeMethod(menu, "close");
        settle();
    }
}

// A block reached by the keyboard comes into view and opens its quick
// assignment; with Shift held (Shift+Tab) it only takes the focus.
TEST_F(KeyListView, BlockReachedByTheKeyboardScrollsIntoViewAndOpensItsQuickAssignmentOnReturn) {
    // The list sits inside a Flickable here, so show() with its bare list can't be used.
    defineKeys();
    // At 100 wide the Flickable can't hold both columns, as the second starts at 78 and is 76
    // wide. It isn't interactive, so the list has to scroll by moving the two bars it is given.
    QObject* view =
        open("Flickable { width: 100; height: 60; clip: true; interactive: false\n"
             "  contentWidth: list.implicitWidth; contentHeight: list.implicitHeight\n"
             "  ScrollBar.horizontal: ScrollBar { id: hBar; objectName: \"hBar\" }\n"
             "  ScrollBar.vertical: ScrollBar { id: vBar; objectName: \"vBar\" }\n"
             "  KPLiveData { id: list; objectName: \"dialog\"; keyModel: testKeys; showHideBar: testShowHideBar;\n"
             "    currentWidgetId: 7; verticalScrollBar: vBar; horizontalScrollBar: hBar } }");
    ASSERT_TRUE(view);
    // The bars belong to the Flickable around the list, so they are looked up from the root and
    // not from the view.
    QObject* horizontal = find(root.get(), "hBar");
    QObject* vertical = find(root.get(), "vBar");
    ASSERT_TRUE(horizontal && vertical);
    // The visible part of the list, from the bars.
    const auto shows = [&](const char* name) {
        auto* block = qobject_cast<QQuickItem*>(find(view, name));
        auto* list = qobject_cast<QQuickItem*>(view);
        const QPointF at = block->mapToItem(list, QPointF(0, 0));
        // A scroll bar's position and size are fractions of the content. Multiplied by the list's
        // full size they give the visible rectangle in the list's own coordinates, the ones the
        // block was mapped to.
        const qreal x = horizontal->property("position").toReal() * list->implicitWidth();
        const qreal y = vertical->property("position").toReal() * list->implicitHeight();
        const qreal w = horizontal->property("size").toReal() * list->implicitWidth();
        const qreal h = vertical->property("size").toReal() * list->implicitHeight();
        // The block must lie inside completely, with half a pixel of play for rounding.
        return at.x() >= x - 0.5 && at.x() + block->width() <= x + w + 0.5 && at.y() >= y - 0.5 &&
               at.y() + block->height() <= y + h + 0.5;
    };
    QMetaObject::invokeMethod(find(view, "listenBlock0_0"), "forceActiveFocus");
    settle();
    // The target has to start out of sight, or the check after the moves would prove nothing.
    ASSERT_FALSE(shows("talkBlock1_0"));
    clearCalls();
    // Right leads from the listen block of key 0 to that of key 1, and Down from there to its talk
    // level 0.
    key(Qt::Key_Right);
    key(Qt::Key_Down);
    EXPECT_EQ(window->activeFocusItem()->objectName(), "talkBlock1_0");
    EXPECT_TRUE(shows("talkBlock1_0"));
    // Moving the focus and scrolling send no action; the quick assignment waits for Return.
    EXPECT_TRUE(calls().isEmpty());
    key(Qt::Key_Return);
    EXPECT_EQ(calls(), QStringList{"openQuickEdit(t3,true)"});
}

// A click beside the name selects the block and opens nothing.
TEST_F(KeyListView, ClickBesideTheNameOnlySelects) {
    QObject* view = show();
    ASSERT_TRUE(view);
    auto* block = qobject_cast<QQuickItem*>(find(view, "talkBlock1_0"));
    ASSERT_TRUE(block);
    clearCalls();
    // The point 3 pixels in from the block's top left corner misses the name, which a click in the
    // middle would hit.
    QTest::mouseClick(window, Qt::LeftButton, {}, block->mapToScene({3, 3}).toPoint());
    settle();
    // These are the first two calls of a plain click on the name, without the openQuickEdit that
    // follows there.
    EXPECT_EQ(calls(), QStringList({"clearSelectedKeyBlocks(7)", "addSelectedKeyBlock(7,t3,1)"}));
}

// A key whose quick edit is open shows its search only while its editor has
// the focus.
TEST_F(KeyListView, QuickSearchShowsOnlyWhileTheEditorHasTheFocus) {
    QObject* view = show();
    ASSERT_TRUE(view);
    QJSValue keys = engine.rootContext()->contextProperty("testKeys").value<QJSValue>();
    // property() on a script object gives a reference, so this reaches the assignment t3 inside
    // the shared array.
    keys.property(1).property("talkAssignments").property(0).setProperty("isEditOpen", true);
    engine.rootContext()->setContextProperty("testKeys", QVariant::fromValue(keys));
    view->setProperty("keyModel", QVariant::fromValue(keys));
    settle();
    // The edit is open, but the focus isn't on editor 7 yet, so no search may exist.
    EXPECT_FALSE(view->property("quickSearch").value<QObject*>());
    visualState->setActiveFocusWidgetId(7);
    settle();
    QObject* popup = view->property("quickSearch").value<QObject*>();
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->property("parentItem").value<QObject*>(), find(view, "talkBlock1_0"));
    // The assignment's edit is still marked as open; moving the focus to another widget id is
    // enough to take the search away.
    visualState->setActiveFocusWidgetId(3);
    settle();
    EXPECT_FALSE(view->property("quickSearch").value<QObject*>());
}

// A drag board standing in for the program's, holding `keys` as the key
// list a drag carries ("" for one assignment).
QJSValue dragBoardHolding(QQmlEngine& engine, const char* keys) {
    // The setters and clear() do nothing, so whatever a starting drag writes to the board,
    // getKeyPanelKeys() still returns the list given here.
    return engine.evaluate(QStringLiteral(R"js(({
    keys: "%1",
    clear: function() {}, setKeyAssignmentResource: function() {}, setKeyAssignmentResources: function() {},
    getKeyPanelKeys: function() { return this.keys }
}))js")
                               .arg(keys));
}

// What the block's drag attached property holds, read in the block's scope.
QVariant dragValue(QObject* block, const char* expression) {
    // Drag is an attached property, which property() on the block can't read by name. An
    // expression evaluated with the block as its scope can.
    QQmlExpression read(qmlContext(block), block, QString("Drag.") + expression);
    return read.evaluate();
}

// The drag's picture: the block itself with the pointer where it was
// pressed, or for several whole keys the multiple-drag picture with their
// count, held at its middle.
TEST_F(KeyListView, ADragShowsTheBlockOrHowManyKeysGoUnderThePointer) {
    // For one assignment the hot spot equals the point pressed, (12, 10). For two keys it is (32,
    // 20) wherever the press was, the middle of the multiple-drag picture. A count of 0 means that
    // no number is checked.
    const struct {
        const char* name;
        const char* keys;
        QPointF hotSpot;
        int count;
    } cases[] = {
        {"one assignment", "", {12, 10}, 0},
        {"two whole keys", "{k0},{k1}", {32, 20}, 2},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        QObject* view = show();
        ASSERT_TRUE(view);
        view->setProperty("sharedDragBoard", QVariant::fromValue(dragBoardHolding(engine, row.keys)));
        auto* block = qobject_cast<QQuickItem*>(find(view, "talkBlock1_0"));
        ASSERT_TRUE(block);
        const QPoint pressed = block->mapToScene(QPointF(12, 10)).toPoint();
        QTest::mousePress(window, Qt::LeftButton, {}, pressed);
        // Four moves of 8 pixels, 32 in total, because a drag starts once the pointer has gone
        // further than the drag threshold from where it was pressed.
        for (int step = 1; step <= 4; ++step) QTest::mouseMove(window, pressed + QPoint(8 * step, 0));
        // The picture may arrive some time after the drag starts, so this waits for it up to two
        // seconds. The result is asserted after the release, so a failure doesn't leave the button
        // pressed.
        const bool pictured = QTest::qWaitFor([&] { return !dragValue(block, "imageSource").toUrl().isEmpty(); }, 2000);
        QTest::mouseRelease(window, Qt::LeftButton, {}, pressed + QPoint(32, 0));
        settle();
        ASSERT_TRUE(pictured) << "the drag never took its picture";
        EXPECT_EQ(dragValue(block, "hotSpot").toPointF(), row.hotSpot);
        if (row.count > 0) {
            EXPECT_EQ(text(view, "multipleDragCount"), QString::number(row.count));
        }
    }
}

// While a drag is over a block, the blocks it would land on are framed: the
// one block for an assignment, every block of the keys from there on for
// whole keys.
TEST_F(KeyListView, ADragOverABlockFramesWhereItWouldLand) {
    // Two keys dropped from key 0 on cover both keys, even when the pointer is over a talk level
    // in the middle of the column. From key 1 on there is no further key, so just its own blocks
    // are framed.
    const struct {
        const char* name;
        const char* keys;
        const char* over;
        QStringList framed;
    } cases[] = {
        {"an assignment on a talk level", "", "talkBlock1_0", {"talkBlock1_0"}},
        {"an assignment on a listen key", "", "listenBlock0_0", {"listenBlock0_0"}},
        {"two keys from the first key",
         "{k0},{k1}",
         "talkBlock0_1",
         {"listenBlock0_0", "listenBlock1_0", "talkBlock0_0", "talkBlock0_1", "talkBlock1_0", "talkBlock1_1"}},
        {"two keys from the last key",
         "{k0},{k1}",
         "listenBlock1_0",
         {"listenBlock1_0", "talkBlock1_0", "talkBlock1_1"}},
    };
    // Collects the names in the fixed order of this list, so the expected lists must use the same
    // order. talkBlock0_2 is included although no row expects it: a hidden level must not be
    // framed.
    const auto framed = [this](QObject* view) {
        QStringList shown;
        for (const char* block : {"listenBlock0_0", "listenBlock1_0", "talkBlock0_0", "talkBlock0_1", "talkBlock0_2",
                                  "talkBlock1_0", "talkBlock1_1"}) {
            auto* mark = qobject_cast<QQuickItem*>(find(view, QByteArray("dropMark_") + block));
            if (mark && mark->isVisible()) shown << block;
        }
        return shown;
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        QObject* view = show();
        ASSERT_TRUE(view);
        view->setProperty("sharedDragBoard", QVariant::fromValue(dragBoardHolding(engine, row.keys)));
        QQmlComponent component(&engine);
        component.setData("import QtQuick\nItem { width: 2; height: 2 }", QUrl());
        // The pointer owns the item. setParentItem() below places it in the window's scene but
        // doesn't hand over ownership.
        std::unique_ptr<QQuickItem> dragged(qobject_cast<QQuickItem*>(component.create()));
        ASSERT_TRUE(dragged);
        dragged->setParentItem(window->contentItem());
        auto* target = qobject_cast<QQuickItem*>(find(view, row.over));
        ASSERT_TRUE(target);
        // The item is placed over the target before the drag begins, so the block is entered as
        // soon as it becomes active.
        dragged->setPosition(target->mapToScene(QPointF(target->width() / 2, target->height() / 2)));
        // Switching the attached Drag on by script starts a drag within the scene without a mouse,
        // so the test controls the position itself.
        QQmlExpression(qmlContext(view), dragged.get(), "Drag.active = true").evaluate();
        settle();
        EXPECT_EQ(framed(view), row.framed);
        // Moving the item while its drag is active makes the block it was over see the drag leave.
        dragged->setPosition(QPointF(790, 590));
        settle();
        EXPECT_EQ(framed(view), QStringList{}) << "the drag left the keys";
        // The drag ends before the item is destroyed at the end of the row, and cancelling it
        // drops nothing on the list.
        QQmlExpression(qmlContext(view), dragged.get(), "Drag.cancel()").evaluate();
    }
}

} // namespace
} // namespace tavro_desktopclient::testing
