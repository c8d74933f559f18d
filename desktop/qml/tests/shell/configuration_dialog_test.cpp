// The intercom configuration dialog and its test dialog over a real
// configuration model, driven by keys and clicks against a recording
// stand-in for the configuration actions.
#include "desktop/models/application_state.h"
#include "desktop/models/intercom_configuration_model.h"
#include "desktop/models/matrix_resource.h"
#include "desktop/qml/tests/shell/dialog_fixture.h"

#include <QQmlContext>

namespace tavro_desktopclient::testing {
namespace {

class ConfigurationDialogTest : public DialogFixture {
protected:
    void SetUp() override {
        DialogFixture::SetUp();
        engine.rootContext()->setContextProperty("intercomConfigurationActions",
                                                 QVariant::fromValue(recorder("intercomConfigurationActions")));
        configuration = context.createAndAttachWithAlias<IntercomConfigurationModel>("intercomConfigurationModel");
        configuration->setGpiOutputCount(16);
        activeIntercom->setIntercomStatus(IntercomStatusState::CONNECTED);
        activeIntercom->setPortCount(40);
    }
    QObject* openDialog() {
        QObject* dialog = open("IntercomConfigurationDialog { objectName: \"dialog\" }");
        if (dialog) QMetaObject::invokeMethod(dialog, "open");
        settle();
        return dialog;
    }
    static QObject* item(QObject* dialog, const char* name) {
        if (QObject* found = find(dialog->property("contentItem").value<QQuickItem*>(), name)) return found;
        return find(dialog, name);
    }
    // Types into a field and leaves it with Return.
    void enter(QObject* field, const char* text) {
        QMetaObject::invokeMethod(field, "forceActiveFocus");
        QMetaObject::invokeMethod(field, "selectAll");
        settle();
        type(text);
        key(Qt::Key_Return);
    }
    QSharedPointer<IntercomConfigurationModel> configuration;
};

TEST_F(ConfigurationDialogTest, FieldsSendOnlyAcceptableValuesAndEveryWayOutButApplyClears) {
    QObject* dialog = openDialog();
    ASSERT_TRUE(dialog);
    QObject* gpi = item(dialog, "count_changeGPIOutputCount");
    QObject* tramsels = item(dialog, "count_changeTramsel5032Count");
    ASSERT_TRUE(gpi && tramsels);
    clearCalls();
    enter(gpi, "20");
    EXPECT_TRUE(gpi->property("invalid").toBool());
    // An invalid GPI entry shows its tooltip without the mouse; others wait for it.
    QObject* gpiTip = find(gpi, "tip");
    ASSERT_TRUE(gpiTip);
    EXPECT_TRUE(gpiTip->property("visible").toBool());
    EXPECT_TRUE(gpiTip->property("headline").toString().endsWith(u"\n  \u2022  Must be a multiple of 16"));
    QObject* tramselTip = find(tramsels, "tip");
    EXPECT_FALSE(tramselTip->property("visible").toBool());
    EXPECT_EQ(tramselTip->property("headline").toString(), "Value: up to 40 (Tramsels and Tovins combined)");
    enter(gpi, "32");
    enter(tramsels, "41");
    enter(tramsels, "40");
    EXPECT_EQ(calls(), (QStringList{"changeGPIOutputCount(32)", "changeTramsel5032Count(40)"}));

    clearCalls();
    click(item(dialog, "cancelButton"));
    EXPECT_EQ(calls(), QStringList{"clearConfigurationChanges()"});
    EXPECT_FALSE(dialog->property("visible").toBool());

    // Apply, confirmed, applies and does not clear.
    configuration->setIsValidConfiguration(true);
    QMetaObject::invokeMethod(dialog, "open");
    settle();
    clearCalls();
    click(item(dialog, "applyButton"));
    QObject* warning = find(dialog, "applyDialog");
    ASSERT_TRUE(warning);
    QMetaObject::invokeMethod(warning, "applySettings");
    settle();
    EXPECT_EQ(calls(), QStringList{"applyConfigurationChanges()"});
    EXPECT_FALSE(dialog->property("visible").toBool());

    // Losing the intercom clears.
    QMetaObject::invokeMethod(dialog, "open");
    settle();
    clearCalls();
    activeIntercom->setIntercomStatus(IntercomStatusState::UNKNOWN);
    settle();
    EXPECT_EQ(calls(), QStringList{"clearConfigurationChanges()"});
}

// The heading names matrix 0 (not the first matrix listed) in the length the
// user prefers, and follows a change of that preference.
// Tab runs Test, Apply (when enabled), Cancel, the other tab's button and
// into the shown tab; the last option goes back to Test. Space presses.
TEST_F(ConfigurationDialogTest, TabFollowsTheToolbarAndTabCycleAndSpacePresses) {
    QObject* dialog = openDialog();
    ASSERT_TRUE(dialog);
    const auto focused = [this] {
        QQuickItem* item = window->activeFocusItem();
        while (item && item->objectName().isEmpty()) item = item->parentItem();
        return item ? item->objectName() : QString();
    };
    const auto travel = [&](QObject* from, int steps) {
        QMetaObject::invokeMethod(from, "forceActiveFocus");
        QStringList reached;
        for (int i = 0; i < steps; ++i) {
            key(Qt::Key_Tab);
            reached << focused();
        }
        return reached;
    };
    EXPECT_EQ(travel(item(dialog, "testButton"), 3),
              (QStringList{"cancelButton", "tab1", "count_changePartyLineCount"}));
    EXPECT_EQ(travel(item(dialog, "testButton"), 1), QStringList{"cancelButton"});
    EXPECT_TRUE(find(window->activeFocusItem(), "focusFrame")->property("visible").toBool());

    click(item(dialog, "tab1"));
    configuration->setIsValidConfiguration(true);
    settle();
    EXPECT_FALSE(find(window->activeFocusItem(), "focusFrame")->property("visible").toBool())
        << "a click ends keyboard travel";
    EXPECT_EQ(travel(item(dialog, "switch_setAlwaysStackCallersInCallWaitingWindow"), 5),
              (QStringList{"testButton", "applyButton", "cancelButton", "tab0", "keysPerPortBox"}));
    EXPECT_EQ(travel(item(dialog, "tab1"), 1), QStringList{"tab0"}) << "from the shown tab's own button";

    QMetaObject::invokeMethod(item(dialog, "cancelButton"), "forceActiveFocus");
    clearCalls();
    key(Qt::Key_Space);
    EXPECT_EQ(calls(), QStringList{"clearConfigurationChanges()"});

    // The setup page tooltip's range follows the keys per port.
    configuration->setKeysPerPort(96);
    settle();
    EXPECT_EQ(find(item(dialog, "setupPagesBox"), "tip")->property("headline").toString(), "Value: 6 to 15");
}

TEST_F(ConfigurationDialogTest, HeadingNamesTheIntercomInThePreferredLength) {
    for (const int index : {2, 0}) {
        const auto matrix = context.createAndAttach<MatrixResource>();
        matrix->setMatrixIndex(index);
        matrix->setAlpha_4(index == 0 ? "ICOM" : "FAR");
        matrix->setAlpha_8(index == 0 ? "ICOM0001" : "FARAWAY1");
        appState->matrixResources()->add(matrix);
    }
    QObject* dialog = openDialog();
    ASSERT_TRUE(dialog);
    QObject* heading = item(dialog, "intercomHeading");
    ASSERT_TRUE(heading);
    EXPECT_EQ(heading->property("text").toString(), "Intercom ICOM");
    settings->setPreferredAlphaLength(AlphaFormat::ALPHA_8);
    settle();
    EXPECT_EQ(heading->property("text").toString(), "Intercom ICOM0001");
}

TEST_F(ConfigurationDialogTest, TestDialogNamesTheResultAndItsMemory) {
    QObject* dialog = open("IntercomResizingResultsDialog { objectName: \"dialog\"; visible: true }");
    ASSERT_TRUE(dialog);
    EXPECT_TRUE(text(dialog, "resultText").contains("unrecognized reason"));
    configuration->setRamUsage(1536000);
    configuration->setRamAvailable(0);
    configuration->setTestResult(ConfigurationChangeResult::SUCCESS);
    settle();
    EXPECT_EQ(text(dialog, "resultText"), "Test successful! The intercom can be resized.");
    EXPECT_TRUE(calls().contains("checkIfValid()"));
}

} // namespace
} // namespace tavro_desktopclient::testing
