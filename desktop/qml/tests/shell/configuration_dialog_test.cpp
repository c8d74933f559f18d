// The intercom configuration dialog and its test dialog over a real
// configuration model, driven by keys and clicks against a recording
// stand-in for the configuration actions.
#include "desktop/models/intercom_configuration_model.h"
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
