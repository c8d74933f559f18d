// The keypanel editor's key list over plain data shaped like a setup page's
// keys, with the port editor's actions recording every call.
#include "desktop/qml/tests/shell/dialog_fixture.h"

#include <QTest>

namespace tavro_desktopclient::testing {
namespace {

class KeyListView : public DialogFixture {
protected:
    // Key 0 talks to "PL2" on level 0 and has the null assignment on levels
    // 1 and 2; key 1 listens to nothing, talks to "P5" on levels 0 and 1.
    QObject* show(int assignedKeyPanel = 1) {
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
        engine.rootContext()->setContextProperty(
            "testShowHideBar", QVariant::fromValue(engine.evaluate("({ talkLayersShown: true, labelsShown: true })")));
        return open(QByteArray("KPLiveData { objectName: \"dialog\"; keyModel: testKeys; showHideBar: testShowHideBar; "
                               "currentWidgetId: 7; keyLabelsEnabled: true; finalAlphaLength: 0; "
                               "assignedKeyPanelIndex: ") +
                    QByteArray::number(assignedKeyPanel) + " }");
    }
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
    clearCalls();
    click(find(view, "listenLatch0"));
    click(find(view, "talkRestrict0"));
    EXPECT_EQ(calls(), (QStringList{"changeLatchDisable(true,7,0,false)", "changeKeyRestrict(false,7,0,true)"}));
    clearCalls();
    QMetaObject::invokeMethod(find(view, "talkBlock1_0"), "forceActiveFocus");
    key(Qt::Key_Return);
    key(Qt::Key_Delete);
    EXPECT_EQ(calls(), (QStringList{"openQuickEdit(t3,true)", "clearKeyAssignment(7,1,0,true)"}));
    // An activity light asks before it switches the key on the panel.
    for (const char* side : {"listen", "talk"}) {
        clearCalls();
        click(find(view, QByteArray(side).append("Activity0").constData()));
        QObject* popup = find(view, QByteArray(side).append("StatePopup0").constData());
        ASSERT_TRUE(popup && popup->property("opened").toBool()) << side;
        QObject* item =
            find(popup->property("contentItem").value<QQuickItem*>(), QByteArray(side).append("StateItem").constData());
        ASSERT_TRUE(item) << side;
        EXPECT_EQ(item->property("text").toString(),
                  QString(side) == "listen" ? "Turn Listen Key off" : "Turn Talk Key on");
        click(item);
        EXPECT_EQ(calls(), QStringList{QString(side) == "listen" ? "turnKeyOnOff(7,0,false,false)"
                                                                 : "turnKeyOnOff(7,0,true,true)"});
    }
    // A label edit that changes the text is sent; key 1 shows its talk alpha.
    QObject* label = find(view, "label1");
    EXPECT_EQ(label->property("text").toString(), "P5");
    clearCalls();
    QMetaObject::invokeMethod(label, "editingFinished", Q_ARG(QString, "P5"));
    QMetaObject::invokeMethod(label, "editingFinished", Q_ARG(QString, "NEW"));
    EXPECT_EQ(calls(), QStringList{"modifyLabel(7,1,NEW)"});
}

} // namespace
} // namespace tavro_desktopclient::testing
