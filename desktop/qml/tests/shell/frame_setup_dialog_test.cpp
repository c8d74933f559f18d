// The frame setup dialog and its test dialog over real frame entities,
// driven against a recording stand-in for the frame setup actions.
#include "desktop/models/intercom_frame_model.h"
#include "desktop/models/intercom_frame_setup_view_model.h"
#include "desktop/models/redundant_frame_model.h"
#include "desktop/models/redundant_frame_warning.h"
#include "desktop/qml/tests/shell/dialog_fixture.h"

#include <QColor>
#include <QQmlContext>
#include <QUrl>

namespace tavro_desktopclient::testing {
namespace {

class FrameSetupDialogTest : public DialogFixture {
protected:
    void SetUp() override {
        DialogFixture::SetUp();
        engine.rootContext()->setContextProperty("intercomFrameSetupActions",
                                                 QVariant::fromValue(recorder("intercomFrameSetupActions")));
        frameSetup = context.createAndAttachWithAlias<IntercomFrameSetupViewModel>("intercomFrameSetupVm");
        frameSetup->setRedundancyModeEnabled(true);
        frameSetup->setRedundancyMode(IntercomRedundancy::INTELLIGENT);
        for (int i = 0; i < 3; ++i) {
            const auto core = context.createAndAttach<IntercomFrameModel>();
            core->setFrameIndex(i);
            core->setConnectionString(QStringLiteral("10.0.0.%1").arg(i + 1));
            core->setIsCloud(i == 2);
            frameSetup->intercomFrameModels()->add(core);
        }
        const auto standby = context.createAndAttach<RedundantFrameModel>();
        standby->setGuardInt(5);
        frameSetup->redundantFrameModels()->add(standby);
        frameSetup->intercomFrameModels()->flushUpdate();
        frameSetup->redundantFrameModels()->flushUpdate();
    }
    static QObject* item(QObject* dialog, const char* name) {
        if (QObject* found = find(dialog->property("contentItem").value<QQuickItem*>(), name)) return found;
        return find(dialog, name);
    }
    QSharedPointer<IntercomFrameSetupViewModel> frameSetup;
};

TEST_F(FrameSetupDialogTest, MovesSwapsAndGuardsOfferOnlyWhatExistsAndClosingClears) {
    activeIntercom->setIntercomType(IntercomDeviceType::KINTREL_HYBRID);
    QObject* dialog = open("FrameSetupDialog { objectName: \"dialog\" }");
    ASSERT_TRUE(dialog);
    EXPECT_EQ(item(dialog, "coreSwap")->property("count").toInt(), 1);      // the one redundant frame
    EXPECT_EQ(item(dialog, "redundantSwap")->property("count").toInt(), 2); // core frames, not the cloud frame
    EXPECT_EQ(item(dialog, "redundantGuard0")->property("text").toString(), "1, 3");
    // The cloud frame has its own picture and a lock instead of moves.
    EXPECT_EQ(item(dialog, "corePicture2")->property("source").toUrl().fileName(), "DUNBRAE-Engine-s.png");
    EXPECT_EQ(item(dialog, "corePicture0")->property("source").toUrl().fileName(), "BRASK-s.png");
    EXPECT_TRUE(item(dialog, "coreLock2")->property("visible").toBool());
    EXPECT_FALSE(item(dialog, "coreLock0")->property("visible").toBool());
    EXPECT_FALSE(item(dialog, "coreUp")->property("enabled").toBool());
    EXPECT_TRUE(item(dialog, "coreDown")->property("enabled").toBool());
    clearCalls();
    click(item(dialog, "coreDown"));
    EXPECT_FALSE(item(dialog, "coreDown")->property("enabled").toBool()); // the frame before the cloud frame
    click(item(dialog, "redundantGuard0"));
    QObject* guards = find(dialog, "guardEditor");
    ASSERT_TRUE(guards && guards->property("opened").toBool());
    QObject* third = find(guards->property("contentItem").value<QQuickItem*>(), "guardBox2");
    ASSERT_TRUE(third);
    // Guards "1, 3": the first and third rows are checked, the second is not.
    EXPECT_TRUE(third->property("checked").toBool());
    EXPECT_FALSE(find(guards->property("contentItem").value<QQuickItem*>(), "guardBox1")->property("checked").toBool());
    click(third);
    EXPECT_TRUE(third->property("changed").toBool());
    QMetaObject::invokeMethod(guards, "close");
    settle();
    QMetaObject::invokeMethod(item(dialog, "redundantSwap"), "activated", Q_ARG(int, 1));
    click(item(dialog, "closeButton"));
    EXPECT_EQ(calls(), (QStringList{"reorderFrames(0,1,false)", "changeGuard(3,0)", "swapFrames(0,1)",
                                    "clearFrameMappingChanges()", "showFrameSetupWindow(false)"}));

    // Redundancy off: one column, no swap selectors.
    dialog = open("FrameSetupDialog { objectName: \"dialog\" }");
    QMetaObject::invokeMethod(item(dialog, "redundancyBox"), "activated", Q_ARG(int, 0));
    settle();
    EXPECT_FALSE(item(dialog, "coreSwap")->property("visible").toBool());
    EXPECT_FALSE(item(dialog, "redundantSwap")->property("visible").toBool());
}

// The mapping the dialog asked for as it opened comes after it: the dialog
// shows the redundancy that came, at the size it has whenever it opens so.
TEST_F(FrameSetupDialogTest, TheMappingComingAfterTheOpeningSetsItsColumnsAndSize) {
    frameSetup->setRedundancyMode(IntercomRedundancy::OFF);
    QObject* dialog = open("FrameSetupDialog { objectName: \"dialog\" }");
    ASSERT_TRUE(dialog);
    const int oneColumn = dialog->property("width").toInt();
    frameSetup->setRedundancyMode(IntercomRedundancy::INTELLIGENT);
    settle();
    EXPECT_EQ(item(dialog, "redundancyBox")->property("currentIndex").toInt(), 2);
    EXPECT_TRUE(item(dialog, "redundantList")->property("visible").toBool());
    const int twoColumns = dialog->property("width").toInt();
    EXPECT_GT(twoColumns, oneColumn);
    dialog = open("FrameSetupDialog { objectName: \"dialog\" }");
    EXPECT_EQ(dialog->property("width").toInt(), twoColumns) << "opened again once the mapping is known";
}

// The swap selector on its own: a core frame's entries name the redundant
// frames and swap (entry, selected); a redundant frame's name the core frames
// and swap (selected, entry).
TEST_F(FrameSetupDialogTest, SwapSelectorOnItsOwnPutsTheSelectedFrameOnItsSideOfTheSwap) {
    const auto second = context.createAndAttach<RedundantFrameModel>();
    second->setFrameIndex(1);
    frameSetup->redundantFrameModels()->add(second);
    frameSetup->redundantFrameModels()->flushUpdate();
    struct Case {
        const char* qml;
        int entries;
        const char* shown;
        const char* call;
    };
    for (const Case& swap :
         {Case{"SwapFrame { objectName: \"dialog\"; selectedIndex: 2 }", 2, "Swap Frame 3", "swapFrames(1,2)"},
          Case{"SwapFrame { objectName: \"dialog\"; selectedIndex: 0; redundantVal: true }", 3, "Swap Frame A",
               "swapFrames(0,1)"}}) {
        QObject* selector = open(swap.qml);
        ASSERT_TRUE(selector) << swap.qml;
        EXPECT_EQ(selector->property("count").toInt(), swap.entries) << swap.qml;
        EXPECT_EQ(selector->property("displayText").toString(), swap.shown);
        clearCalls();
        QMetaObject::invokeMethod(selector, "activated", Q_ARG(int, 1));
        EXPECT_EQ(calls(), QStringList{swap.call});
    }
}

// The picture button emits its click for the mouse and for Return or Enter.
TEST_F(FrameSetupDialogTest, IconButtonClicksByMouseAndKey) {
    QObject* button = open("IconActionButton { objectName: \"dialog\"; text: \"Show\"; "
                           "imageSource: \"redAttentionHollowTriangle.png\"; onClicked: appActions.clicked() }");
    ASSERT_TRUE(button);
    clearCalls();
    click(button);
    key(Qt::Key_Return);
    key(Qt::Key_Enter);
    EXPECT_EQ(calls(), (QStringList{"clicked()", "clicked()", "clicked()"}));
}

// The current row carries arrows for the moves it may make: none on the
// cloud frame, none onto it, none past either end. An editable address
// answers the mouse and shows its edit mark.
TEST_F(FrameSetupDialogTest, CurrentRowArrowsMoveItsFrameAndEditableAddressesAnswerTheMouse) {
    activeIntercom->setIntercomType(IntercomDeviceType::KINTREL_HYBRID);
    QObject* dialog = open("FrameSetupDialog { objectName: \"dialog\" }");
    ASSERT_TRUE(dialog);
    const auto arrows = [&] {
        QStringList shown;
        for (const char* list : {"core", "redundant"})
            for (int row = 0; row < 3; ++row)
                for (const char* arrow : {"UpArrow", "DownArrow"}) {
                    const QByteArray name = QByteArray(list) + arrow + QByteArray::number(row);
                    if (QObject* found = item(dialog, name.constData()); found && found->property("visible").toBool())
                        shown << name;
                }
        return shown;
    };
    EXPECT_EQ(arrows(), QStringList{"coreDownArrow0"}) << "the one redundant frame cannot move";
    clearCalls();
    click(item(dialog, "coreDownArrow0"));
    EXPECT_EQ(calls(), QStringList{"reorderFrames(0,1,false)"});
    EXPECT_EQ(item(dialog, "coreList")->property("selected").toInt(), 1);
    EXPECT_EQ(arrows(), QStringList{"coreUpArrow1"}) << "the frame before the cloud frame stays before it";
    dialog->setProperty("selectedCore", 2);
    settle();
    EXPECT_TRUE(arrows().isEmpty()) << "the cloud frame shows its lock instead";

    QObject* address = item(dialog, "coreAddress0");
    const QColor field("#131518"); // the style's one field colour
    EXPECT_EQ(address->property("backgroundColor").value<QColor>(), field);
    auto* cell = qobject_cast<QQuickItem*>(address);
    QTest::mouseMove(window, cell->mapToScene(QPointF(cell->width() / 2, cell->height() / 2)).toPoint());
    settle();
    EXPECT_NE(address->property("backgroundColor").value<QColor>(), field);
    EXPECT_TRUE(item(dialog, "coreEditMark0")->property("visible").toBool());
    EXPECT_FALSE(item(dialog, "coreEditMark2")->property("visible").toBool()) << "the cloud frame's address";
}

// Tab travels the dialog's controls in a fixed cycle, the footer's buttons
// as they are drawn, skipping hidden and disabled ones and the checked
// failover choice; the focus frame shows only while travelling by keyboard.
TEST_F(FrameSetupDialogTest, TabTravelsTheControlsInOrderAndKeysActOnTheFocusedOne) {
    frameSetup->setIsBehindNatEnabled(true);
    frameSetup->setIsValidConfiguration(true);
    QObject* dialog = open("FrameSetupDialog { objectName: \"dialog\" }");
    ASSERT_TRUE(dialog);
    EXPECT_EQ(focused(), "testButton");
    QStringList travelled;
    for (int i = 0; i < 11; ++i) {
        key(Qt::Key_Tab);
        travelled << focused();
    }
    // Up on the first frame, the redundant moves of the one redundant frame
    // and the hidden warnings button are passed over.
    EXPECT_EQ(travelled,
              (QStringList{"closeButton", "redundancyBox", "autoFailover", "coreList", "coreDown", "coreSwap",
                           "redundantList", "redundantSwap", "natBox", "applyButton", "testButton"}));
    EXPECT_TRUE(frameShown());
    for (const char* back : {"applyButton", "natBox"}) {
        QTest::keyClick(window, Qt::Key_Backtab, Qt::ShiftModifier);
        settle();
        EXPECT_EQ(focused(), back);
    }

    clearCalls();
    for (int i = 0; i < 5; ++i) QTest::keyClick(window, Qt::Key_Backtab, Qt::ShiftModifier);
    settle();
    ASSERT_EQ(focused(), "coreList");
    QObject* coreList = item(dialog, "coreList");
    key(Qt::Key_Down); // the current row follows the arrow keys
    EXPECT_EQ(coreList->property("selected").toInt(), 1);
    key(Qt::Key_Up);
    EXPECT_EQ(coreList->property("selected").toInt(), 0);
    key(Qt::Key_Tab);
    ASSERT_EQ(focused(), "coreDown");
    key(Qt::Key_Space);
    EXPECT_EQ(calls(), QStringList{"reorderFrames(0,1,false)"});
    EXPECT_EQ(coreList->property("selected").toInt(), 1);
    clearCalls();
    key(Qt::Key_Return); // onto the last position, which disables Down
    EXPECT_EQ(calls(), QStringList{"reorderFrames(1,2,false)"});
    ASSERT_EQ(focused(), "coreSwap") << "the focus goes on to the next control";
    clearCalls();
    key(Qt::Key_Down); // a closed selector picks nothing
    EXPECT_TRUE(calls().isEmpty());
    key(Qt::Key_Space);
    EXPECT_TRUE(item(dialog, "coreSwap")->property("comboBoxOpen").toBool());
    key(Qt::Key_Escape);

    click(item(dialog, "natBox"));
    EXPECT_FALSE(frameShown()) << "a click ends keyboard travel";
}

// Addresses are edited in the address field: one equal to the intercom's own
// or not an address is not sent; the cloud frame's address is not editable.
TEST_F(FrameSetupDialogTest, AddressesAreEditedInTheAddressFieldWhichSendsOnlyValidOnes) {
    activeIntercom->setIntercomType(IntercomDeviceType::KINTREL_HYBRID);
    activeIntercom->setConnectionString("10.0.0.9");
    QObject* dialog = open("FrameSetupDialog { objectName: \"dialog\" }");
    ASSERT_TRUE(dialog);
    EXPECT_FALSE(item(dialog, "coreAddress2")->property("enabled").toBool());
    clearCalls();
    click(item(dialog, "coreAddress1"));
    QObject* editor = find(dialog, "addressEditor");
    ASSERT_TRUE(editor && editor->property("opened").toBool());
    QObject* field = editor->property("contentItem").value<QObject*>();
    ASSERT_TRUE(field && field->objectName() == "ipAddressField");
    EXPECT_EQ(field->property("text").toString(), "10.0.0.2");
    for (const char* typed : {"10.0.0.9", "10.0.0", "10.0.5.5"}) {
        field->setProperty("text", typed);
        QMetaObject::invokeMethod(editor, "send");
    }
    EXPECT_EQ(calls(), QStringList{"changeConnectionString(10.0.5.5,1,false)"});
}

TEST_F(FrameSetupDialogTest, WarningsOpenInTheirOwnDialog) {
    QObject* dialog = open("FrameSetupDialog { objectName: \"dialog\" }");
    ASSERT_TRUE(dialog);
    EXPECT_FALSE(item(dialog, "showWarningsButton")->property("visible").toBool());
    const auto warning = context.createAndAttach<RedundantFrameWarning>();
    warning->setRedundantFrameIndex(0);
    warning->setRedundantWarning(RedundantFrameWarningCode::FRAME_NOT_GUARDING_CORE_FRAMES);
    frameSetup->redundantFrameWarnings()->add(warning);
    settle();
    ASSERT_TRUE(item(dialog, "showWarningsButton")->property("visible").toBool());
    click(item(dialog, "showWarningsButton"));
    QObject* warnings = find(dialog, "warningsDialog");
    ASSERT_TRUE(warnings && warnings->property("opened").toBool());
    EXPECT_EQ(find(warnings->property("contentItem").value<QQuickItem*>(), "warningText")->property("text").toString(),
              "Redundant Frame A is not guarding any Core frames.");
    click(find(warnings, "okButton"));
    EXPECT_FALSE(warnings->property("visible").toBool());
}

TEST_F(FrameSetupDialogTest, TestDialogWaitsForTheAnswerThenShowsIt) {
    frameSetup->setTestResult(FrameMappingChangeResult::UNKNOWN);
    QObject* dialog = open("FrameSetupTestDialog { objectName: \"dialog\"; visible: true }");
    ASSERT_TRUE(dialog);
    QMetaObject::invokeMethod(dialog, "opened");
    EXPECT_TRUE(calls().contains("checkTestResult()"));
    EXPECT_TRUE(text(dialog, "resultText").contains("waiting"));
    frameSetup->setTestResult(FrameMappingChangeResult::PREVIEW_FAILURE_CORE_FRAME_NOT_GUARDED);
    settle();
    EXPECT_EQ(text(dialog, "resultText"),
              "Test failed!\nThe Frame Mapping is not valid because a core frame is not guarded.");
    frameSetup->setTestResult(FrameMappingChangeResult::SUCCESS);
    settle();
    EXPECT_EQ(text(dialog, "resultText"), "The Frame Mapping is valid.");
}

} // namespace
} // namespace tavro_desktopclient::testing
