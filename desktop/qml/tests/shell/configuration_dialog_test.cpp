// The intercom configuration dialog and its test dialog over a real
// configuration model, driven by keys and clicks against a recording
// stand-in for the configuration actions.
#include "desktop/models/application_state.h"
#include "desktop/models/intercom_configuration_model.h"
#include "desktop/models/intercom_frame_model.h"
#include "desktop/models/matrix_resource.h"
#include "desktop/qml/tests/shell/dialog_fixture.h"

#include <QQmlContext>
#include <QTest>
#include <QUrl>

namespace tavro_desktopclient::testing {
namespace {

// Runs the configuration, apply warning and test result dialogs against a model that the tests
// edit directly, and checks both what the controls show and which action calls they make. Nothing
// answers the recorded calls: a click or an entry leaves the model as it was until the test sets
// the new value itself, which stands for the gateway's answer. SetUp puts the recorder and the
// model in place before a dialog is created, as its QML looks them up by name. After a change the
// tests call settle() before they read a property or the focus, and they clear the recorded calls
// before the step whose calls they compare.
class ConfigurationDialogTest : public DialogFixture {
protected:
    // The base class runs first, since the lines after it already use its engine, context and
    // active intercom.
    void SetUp() override {
        DialogFixture::SetUp();
        engine.rootContext()->setContextProperty("intercomConfigurationActions",
                                                 QVariant::fromValue(recorder("intercomConfigurationActions")));
        configuration = context.createAndAttachWithAlias<IntercomConfigurationModel>("intercomConfigurationModel");
        // Two tests lean on these starting numbers: 16 is the count the GPI field goes back to
        // after a refused entry, and the 40 ports are the limit that the tramsel tooltip names and
        // that parts a refused 41 from an accepted 40.
        configuration->setGpiOutputCount(16);
        activeIntercom->setIntercomStatus(IntercomStatusState::CONNECTED);
        activeIntercom->setPortCount(40);
    }
    // Creates the dialog and then calls its open() as a separate step. The result is null when
    // creation failed, so callers assert on it before use.
    QObject* openDialog() {
        QObject* dialog = open("IntercomConfigurationDialog { objectName: \"dialog\" }");
        if (dialog) QMetaObject::invokeMethod(dialog, "open");
        settle();
        return dialog;
    }
    // Looks through the item tree of the dialog's content first and through the dialog object
    // second, so a name found in both gives the one in the content. Null means that neither has
    // it.
    static QObject* item(QObject* dialog, const char* name) {
        if (QObject* found = find(dialog->property("contentItem").value<QQuickItem*>(), name)) return found;
        return find(dialog, name);
    }
    // Types into a field and leaves it with Return.
    void enter(QObject* field, const char* text) {
        // Selecting everything first makes the typed text replace the old count: "20" over "16"
        // gives 20 and not a mix of both. The focus has to come before it, as type() sends its
        // keys to whatever has the focus.
        QMetaObject::invokeMethod(field, "forceActiveFocus");
        QMetaObject::invokeMethod(field, "selectAll");
        settle();
        type(text);
        key(Qt::Key_Return);
    }
    // Shared with the context, so a test can go on changing the model while the dialog shows it.
    QSharedPointer<IntercomConfigurationModel> configuration;
};

// Goes through the refused and accepted entries first and then through three ways to end the
// dialog: Cancel, a confirmed Apply and the loss of the intercom. Each way is compared with its
// complete list of calls, so an extra clear after Apply would fail as much as a missing one after
// Cancel.
TEST_F(ConfigurationDialogTest, FieldsSendOnlyAcceptableValuesAndEveryWayOutButApplyClears) {
    QObject* dialog = openDialog();
    ASSERT_TRUE(dialog);
    QObject* gpi = item(dialog, "count_changeGPIOutputCount");
    QObject* tramsels = item(dialog, "count_changeTramsel5032Count");
    ASSERT_TRUE(gpi && tramsels);
    clearCalls();
    // 20 is not a multiple of 16, so the field turns invalid and sends nothing; the comparison of
    // calls further down still covers this entry.
    enter(gpi, "20");
    EXPECT_TRUE(gpi->property("invalid").toBool());
    // An invalid GPI entry shows its tooltip without the mouse; others wait for it.
    QObject* gpiTip = find(gpi, "tip");
    ASSERT_TRUE(gpiTip);
    EXPECT_TRUE(gpiTip->property("visible").toBool());
    // Just the end of the headline is compared, which leaves the lines before the last bullet free
    // to change.
    EXPECT_TRUE(gpiTip->property("headline").toString().endsWith(u"\n  \u2022  Must be a multiple of 16"));
    QObject* tramselTip = find(tramsels, "tip");
    EXPECT_FALSE(tramselTip->property("visible").toBool());
    EXPECT_EQ(tramselTip->property("headline").toString(), "Value: up to 40 (Tramsels and Tovins combined)");
    // Moving the focus to another field is what ends the edit: the refused 20 gives way to the
    // model's 16.
    QMetaObject::invokeMethod(tramsels, "forceActiveFocus");
    settle();
    EXPECT_EQ(gpi->property("text").toString(), "16") << "leaving an invalid entry shows the model's count";
    // A changed model count shows that the field is not stuck on the text it was just given back.
    configuration->setGpiOutputCount(48);
    settle();
    EXPECT_EQ(gpi->property("text").toString(), "48") << "and follows the model again";
    // Three entries make two calls: 32 is 2 times 16 and goes out, 41 is one above the 40 ports
    // and is held back, and 40, the limit itself, goes out.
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
    // The click brings up the warning without applying. The signal for a confirmed warning is then
    // emitted directly, so the warning's own buttons play no part here; they have their own test
    // below.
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
    // The status leaves CONNECTED while the dialog is open, and the clearing call has to come from
    // that alone, without a key or a click.
    activeIntercom->setIntercomStatus(IntercomStatusState::UNKNOWN);
    settle();
    EXPECT_EQ(calls(), QStringList{"clearConfigurationChanges()"});
}

// Tab runs Test, Apply (when enabled), Cancel, the other tab's button and
// through the shown tab in reading order; each tab's last entry goes back to
// Test, Shift+Tab goes the other way. Each tab starts on its first entry.
// Space presses.
TEST_F(ConfigurationDialogTest, TabCyclesEachTabAndEachTabStartsOnItsFirstEntry) {
    QObject* dialog = openDialog();
    ASSERT_TRUE(dialog);
    // Puts the focus on a starting control, presses the key the given number of times and lists
    // what has the focus after each press. The starting control itself is not in the list, so one
    // step from the last entry gives just "testButton".
    const auto travel = [&](QObject* from, int steps, int key = Qt::Key_Tab) {
        QMetaObject::invokeMethod(from, "forceActiveFocus");
        QStringList reached;
        for (int i = 0; i < steps; ++i) {
            // Qt reports Shift+Tab as its own key, Backtab, with the Shift modifier still set, so
            // both are sent together.
            QTest::keyClick(window, static_cast<Qt::Key>(key),
                            key == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
            settle();
            reached << focused();
        }
        return reached;
    };
    EXPECT_EQ(focused(), "count_changePartyLineCount") << "the party line count starts";
    EXPECT_TRUE(frameShown()) << "marked as it opens";
    // Apply is left out of this round because the configuration has not been marked valid yet, and
    // tab0 because it belongs to the tab being shown. After the first field comes the next one in
    // reading order.
    EXPECT_EQ(travel(item(dialog, "testButton"), 5),
              (QStringList{"cancelButton", "tab1", "changeSizeButton", "count_changePartyLineCount",
                           "count_changeIFBCount"}));
    EXPECT_TRUE(frameShown()) << "framed while travelling by keyboard";
    // The gateway's answer to the edit before leaves the focus where it is.
    configuration->setPartyLineCount(5);
    // The count and its changed flag arrive while the IFB field has the focus. The party line
    // field has to show 5 without its update pulling the focus back to it.
    configuration->setIsPartyLineCount_changed(true);
    settle();
    EXPECT_EQ(focused(), "count_changeIFBCount");
    EXPECT_EQ(item(dialog, "count_changePartyLineCount")->property("text").toString(), "5");
    EXPECT_EQ(travel(item(dialog, "count_changeTramsel5032Count"), 1), QStringList{"testButton"});
    // The same stops as in the round above, backwards from the first entry.
    EXPECT_EQ(travel(item(dialog, "count_changePartyLineCount"), 3, Qt::Key_Backtab),
              (QStringList{"changeSizeButton", "tab1", "cancelButton"}));
    EXPECT_EQ(travel(item(dialog, "tab0"), 1), QStringList{"tab1"}) << "from the shown tab's own button";

    click(item(dialog, "tab1"));
    EXPECT_EQ(focused(), "keysPerPortBox") << "the keys per port start the options";
    EXPECT_FALSE(frameShown()) << "a click ends keyboard travel";
    configuration->setIsValidConfiguration(true);
    settle();
    EXPECT_EQ(travel(item(dialog, "option_setRemoteGainsPerPanel"), 1), QStringList{"switch_setUseInputAlphas"});
    // Down walks the check boxes past the hidden party line tallies and stops at the last.
    QStringList walked;
    // The focus is on switch_setUseInputAlphas from the step before. Seven boxes lie below it, so
    // the eighth press finds nothing further and the last name comes twice; a list that wrapped
    // around would show another name there.
    for (int i = 0; i < 8; ++i) {
        key(Qt::Key_Down);
        walked << focused();
    }
    EXPECT_EQ(walked, (QStringList{"switch_setEnableUnicodeAlphas", "switch_setTalliesForTrunkAssignments",
                                   "switch_setTalliesForOffHookTifAssignments", "switch_setTalliesForSnoopTallies",
                                   "switch_setAutoListenFunctionsAllTalkLevels",
                                   "switch_setForceAutonomousModeWhenNoAudioLinksUp",
                                   "switch_setAlwaysStackCallersInCallWaitingWindow",
                                   "switch_setAlwaysStackCallersInCallWaitingWindow"}));
    EXPECT_TRUE(frameShown());
    // The model turns the box that has the focus. It has to change its state in place, since a box
    // made anew for the change would lose the focus.
    configuration->setAlwaysStackCallersInCallWaitingWindow(true);
    settle();
    EXPECT_EQ(focused(), "switch_setAlwaysStackCallersInCallWaitingWindow");
    EXPECT_TRUE(item(dialog, "switch_setAlwaysStackCallersInCallWaitingWindow")->property("checked").toBool());
    // The valid flag set above makes Apply a stop now, so the way from the last option runs
    // through it before Test. With the options shown, the other tab's button is tab0, where the
    // first round had tab1.
    EXPECT_EQ(travel(item(dialog, "switch_setAlwaysStackCallersInCallWaitingWindow"), 6),
              (QStringList{"applyButton", "testButton", "cancelButton", "tab0", "keysPerPortBox", "setupPagesBox"}));
    EXPECT_EQ(travel(item(dialog, "keysPerPortBox"), 1, Qt::Key_Backtab), QStringList{"tab0"});

    // The open list marks the current entry with its dot.
    configuration->setKeysPerPort(96);
    QObject* popup = item(dialog, "keysPerPortBox")->property("popup").value<QObject*>();
    ASSERT_TRUE(popup);
    QMetaObject::invokeMethod(popup, "open");
    settle();
    QQuickItem* entries = popup->property("contentItem").value<QQuickItem*>();
    // The list makes its rows once the popup's opening has laid it out.
    ASSERT_TRUE(QTest::qWaitFor([entries] { return find(entries, "option2") != nullptr; }));
    // 96 keys per port is the second entry of the list. The entries on both sides are checked as
    // well, so a dot shown on all rows would fail.
    for (const int entry : {0, 1, 2}) {
        QObject* delegate = find(entries, ("option" + QByteArray::number(entry)).constData());
        ASSERT_TRUE(delegate) << entry;
        EXPECT_EQ(find(delegate, "currentDot")->property("visible").toBool(), entry == 1) << entry;
    }
    QMetaObject::invokeMethod(popup, "close");

    QMetaObject::invokeMethod(item(dialog, "cancelButton"), "forceActiveFocus");
    clearCalls();
    key(Qt::Key_Space);
    EXPECT_EQ(calls(), QStringList{"clearConfigurationChanges()"});

    // The setup page tooltip's range follows the keys per port.
    configuration->setKeysPerPort(96);
    settle();
    EXPECT_EQ(find(item(dialog, "setupPagesBox"), "tip")->property("headline").toString(), "Value: 6 to 15");
}

// An option box shows the configuration's state only: a click or Space asks
// for the other one, and the box turns when the gateway's answer does, so a
// refused change leaves it as it was.
// Each tab button marks the pending changes of its own tab.
TEST_F(ConfigurationDialogTest, EachTabMarksThePendingChangesOfItsOwnTab) {
    QObject* dialog = openDialog();
    ASSERT_TRUE(dialog);
    // isVisible() is also false when a parent is hidden, so a mark counts as long as it can be
    // seen with its tab button. A mark that is not found reads as not shown.
    const auto marked = [&](const char* tab) {
        auto* mark = qobject_cast<QQuickItem*>(find(item(dialog, tab), "tabChanged"));
        return mark && mark->isVisible();
    };
    EXPECT_FALSE(marked("tab0") || marked("tab1"));
    // The two flags are independent: changed options mark tab1, and a changed configuration marks
    // tab0. They are swapped afterwards, to show that one mark goes as the other comes.
    configuration->setHasOptionsChanged(true);
    settle();
    EXPECT_FALSE(marked("tab0"));
    EXPECT_TRUE(marked("tab1"));
    configuration->setHasConfigurationChanged(true);
    configuration->setHasOptionsChanged(false);
    settle();
    EXPECT_TRUE(marked("tab0"));
    EXPECT_FALSE(marked("tab1"));
}

// Follows one box through both directions. With the model at false a click asks for true and the
// box stays unchecked; once the model holds true the box is checked, and Space asks for false
// while it stays checked.
TEST_F(ConfigurationDialogTest, AnOptionBoxAsksForTheOtherStateAndShowsOnlyTheModels) {
    QObject* dialog = openDialog();
    ASSERT_TRUE(dialog);
    click(item(dialog, "tab1"));
    QObject* snoop = item(dialog, "switch_setTalliesForSnoopTallies");
    ASSERT_TRUE(snoop);
    clearCalls();
    click(snoop);
    EXPECT_EQ(calls(), QStringList{"setTalliesForSnoopTallies(true)"});
    EXPECT_FALSE(snoop->property("checked").toBool()) << "refused, or not answered yet";
    // The box reads this model property, while its request goes out under another name,
    // setTalliesForSnoopTallies, so setting the property is a step apart from the request.
    configuration->setGenerateSnoopTallies(true);
    settle();
    EXPECT_TRUE(snoop->property("checked").toBool()) << "taken";
    clearCalls();
    QMetaObject::invokeMethod(snoop, "forceActiveFocus");
    key(Qt::Key_Space);
    EXPECT_EQ(calls(), QStringList{"setTalliesForSnoopTallies(false)"});
    EXPECT_TRUE(snoop->property("checked").toBool());
    // A highest IFB priority the list does not offer reads as reported.
    EXPECT_EQ(item(dialog, "ifbPriorityBox")->property("displayText").toString(), "0");
}

// Escape in a field puts its old text back, keeps the focus there and sends
// nothing; the next Escape closes the dialog, as it would from anywhere else.
TEST_F(ConfigurationDialogTest, EscapeInAFieldPutsTheOldTextBackAndTheNextClosesTheDialog) {
    // Set before the dialog opens, so 12 is the old text that Escape has to bring back.
    configuration->setIfbCount(12);
    QObject* dialog = openDialog();
    ASSERT_TRUE(dialog);
    QObject* ifbs = item(dialog, "count_changeIFBCount");
    QMetaObject::invokeMethod(ifbs, "forceActiveFocus");
    settle();
    clearCalls();
    // No Return follows, so the edit is still open when Escape arrives and 40 must not be sent.
    type("40");
    key(Qt::Key_Escape);
    EXPECT_EQ(ifbs->property("text").toString(), "12");
    EXPECT_TRUE(ifbs->property("activeFocus").toBool());
    EXPECT_TRUE(dialog->property("visible").toBool()) << "Escape in a field only undoes its edit";
    EXPECT_TRUE(calls().isEmpty()) << calls().join(' ').toStdString();
    configuration->setIfbCount(20);
    settle();
    EXPECT_EQ(ifbs->property("text").toString(), "20") << "the field follows the model again";
    // The field holds no edit now, so the same key gets through to the dialog. The calls were last
    // cleared before the typing, so the single clearing call also shows that neither the first
    // Escape nor the new count sent anything.
    key(Qt::Key_Escape);
    EXPECT_FALSE(dialog->property("visible").toBool()) << "nothing to undo: Escape closes the dialog";
    EXPECT_EQ(calls(), QStringList{"clearConfigurationChanges()"});
}

// The frame list shows each frame's picture by its type, marks a frame
// without an address and sets cloud frames apart; the memory box colours
// each share; the settings box shows only on an intercom of several frames.
TEST_F(ConfigurationDialogTest, FramesMemoryAndSettingsShowWhatTheModelsHold) {
    // The order of the rows matters, as later checks pick them by number: row 1 is the one without
    // an address. KINTREL_HYBRID comes twice because its picture depends on the cloud flag too.
    // CADWIN gets the general picture, whereas UNKNOWN gets none and its picture item is hidden.
    const struct {
        IntercomDeviceType::Type type;
        bool cloud;
        const char* address;
        const char* picture;
    } frames[] = {
        {IntercomDeviceType::CADWIN, false, "10.0.0.1", "Unknown-s.png"},
        {IntercomDeviceType::BRASK, false, "", "BRASK-s.png"},
        {IntercomDeviceType::TARNEL, false, "10.0.0.3", "TARNEL-s.png"},
        {IntercomDeviceType::KINTREL, false, "10.0.0.4", "DUNBRAE-Engine-s.png"},
        {IntercomDeviceType::KINTREL_HYBRID, false, "10.0.0.5", "BRASK-s.png"},
        {IntercomDeviceType::KINTREL_HYBRID, true, "10.0.0.6", "DUNBRAE-Engine-s.png"},
        {IntercomDeviceType::UNKNOWN, false, "10.0.0.7", ""},
    };
    int index = 0;
    for (const auto& row : frames) {
        const auto frame = context.createAndAttach<IntercomFrameModel>();
        frame->setFrameIndex(index);
        frame->setIntercomType(row.type);
        frame->setIsCloud(row.cloud);
        frame->setConnectionString(row.address);
        // Each frame takes 32 ports counted from 1: row 2 starts at 2 * 32 + 1 = 65 and ends at 2
        // * 32 + 32 = 96, the "65 - 96" expected below.
        frame->setStartingPortIndex(index * 32 + 1);
        frame->setEndingPortIndex(index * 32 + 32);
        appState->intercomFrameModels()->add(frame);
        ++index;
    }
    appState->intercomFrameModels()->flushUpdate();
    configuration->setRamUsage(81);
    configuration->setRamAvailable(100);
    // With 0 available the share cannot be worked out by division; the box has to show 0% for it.
    configuration->setFlashUsage(1);
    configuration->setFlashAvailable(0);
    configuration->setHasTestAudio(true);
    // This count is set apart from the seven frames in the list. The settings box goes by the
    // count, so it stays hidden here in spite of the rows.
    activeIntercom->setFrameCount(1);
    QObject* dialog = openDialog();
    ASSERT_TRUE(dialog);
    QObject* list = item(dialog, "frameList");
    ASSERT_TRUE(list);
    // Joins a name and a row number to the object name of one row's part, such as "framePicture"
    // and 2 to "framePicture2".
    const auto rowItem = [&](const char* name, int row) {
        return find(list, (name + QByteArray::number(row)).constData());
    };
    // The loop above left index at the number of frames, so this visits each row of the table.
    for (int row = 0; row < index; ++row) {
        SCOPED_TRACE(row);
        QObject* picture = rowItem("framePicture", row);
        ASSERT_TRUE(picture);
        EXPECT_EQ(picture->property("source").toUrl().fileName(), frames[row].picture);
        EXPECT_EQ(picture->property("visible").toBool(), *frames[row].picture != '\0');
        EXPECT_EQ(rowItem("cloudSeparator", row)->property("visible").toBool(), frames[row].cloud);
    }
    EXPECT_EQ(rowItem("frameAddress", 1)->property("text").toString(), "No IP/DNS");
    // Row 1 has no address and row 0 has one. The check asks for two different colours and leaves
    // open which they are.
    EXPECT_NE(rowItem("frameNumber", 1)->property("color"), rowItem("frameNumber", 0)->property("color"));
    EXPECT_EQ(rowItem("framePorts", 2)->property("text").toString(), "65 - 96");

    QObject* memory = item(dialog, "memoryBox");
    QObject* ram = find(memory, "ramPercent");
    QObject* flash = find(memory, "flashPercent");
    EXPECT_EQ(ram->property("text").toString(), "81%");
    EXPECT_EQ(flash->property("text").toString(), "0%") << "nothing available";
    EXPECT_NE(ram->property("color"), flash->property("color"));
    EXPECT_EQ(find(memory, "tip")->property("contentText").toString(),
              "Total Flash and RAM usage. Smaller resource numbers will increase the overall intercom response.");

    QObject* settingsBox = item(dialog, "settingsBox");
    EXPECT_FALSE(settingsBox->property("visible").toBool());
    activeIntercom->setFrameCount(2);
    settle();
    EXPECT_TRUE(settingsBox->property("visible").toBool());
    // Test audio was switched on before opening and ring wiring was left alone, so the two marks
    // stand for on and off and have to differ in colour.
    EXPECT_NE(find(settingsBox, "testAudioMark")->property("color"),
              find(settingsBox, "ringWiringMark")->property("color"));
}

// The heading names matrix 0 (not the first matrix listed) in the length the
// user prefers, and follows a change of that preference.
TEST_F(ConfigurationDialogTest, HeadingNamesTheIntercomInThePreferredLength) {
    // Matrix 2 is added first, so a heading that took the first one listed would read "FAR".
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
    // Changed while the dialog is open: the heading has to move from the four character name to
    // the eight character one without being opened again.
    settings->setPreferredAlphaLength(AlphaFormat::ALPHA_8);
    settle();
    EXPECT_EQ(heading->property("text").toString(), "Intercom ICOM0001");
}

// The apply warning opens on Cancel, marked; Tab and Shift+Tab switch between
// its buttons and Return presses the focused one.
TEST_F(ConfigurationDialogTest, ApplyWarningStartsOnCancelAndReturnPressesTheFocusedButton) {
    // The signal is wired to a recorded call, so a confirmed warning shows up as "applied()" in
    // calls().
    QObject* dialog = open("ApplySettingsDialog { objectName: \"dialog\"; onApplySettings: appActions.applied() }");
    ASSERT_TRUE(dialog);
    ASSERT_EQ(focused(), "cancelButton");
    EXPECT_TRUE(frameShown());
    key(Qt::Key_Tab);
    EXPECT_EQ(focused(), "changeButton");
    key(Qt::Key_Tab);
    EXPECT_EQ(focused(), "cancelButton");
    // From Cancel, the first of the two buttons, going backwards has to wrap around to the other
    // one.
    QTest::keyClick(window, Qt::Key_Backtab, Qt::ShiftModifier);
    settle();
    EXPECT_EQ(focused(), "changeButton");
    clearCalls();
    key(Qt::Key_Return);
    EXPECT_EQ(calls(), QStringList{"applied()"});
    // The calls are not cleared before this, so the one entry expected at the end shows that
    // Return on Cancel did not emit the signal again.
    key(Qt::Key_Tab);
    key(Qt::Key_Return);
    EXPECT_FALSE(dialog->property("visible").toBool()) << "Return on Cancel closes";
    EXPECT_EQ(calls(), QStringList{"applied()"});
}

// Changes the result while the dialog stays open, so text and mark have to follow the model. The
// failures share one opening sentence and one mark and differ in the reason; success has its own
// text and mark.
TEST_F(ConfigurationDialogTest, TestDialogNamesTheResultAndItsMemory) {
    QObject* dialog = open("IntercomResizingResultsDialog { objectName: \"dialog\"; visible: true }");
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->property("title").toString(), "INTERCOM RESIZING TEST RESULTS");
    const QString failed = "Test failed! The intercom may not be resized. ";
    const struct {
        ConfigurationChangeResult::Type result;
        QString text;
        const char* mark;
    } results[] = {
        {ConfigurationChangeResult::UNKNOWN, failed + "The configuration failed for an unrecognized reason.",
         "redErrorXCircle.png"},
        {ConfigurationChangeResult::INSUFFICIENT_RAM, failed + "The configuration requires more RAM than is available.",
         "redErrorXCircle.png"},
        {ConfigurationChangeResult::INSUFFICIENT_FLASH,
         failed + "The configuration requires more flash memory than is available.", "redErrorXCircle.png"},
        {ConfigurationChangeResult::INVALID_PARAMETER, failed + "The configuration has one or more invalid parameters.",
         "redErrorXCircle.png"},
        {ConfigurationChangeResult::SUCCESS, "The Intercom may be resized.", "greenCheckmark.png"},
    };
    configuration->setRamUsage(1536000);
    configuration->setRamAvailable(0);
    for (const auto& row : results) {
        configuration->setTestResult(row.result);
        settle();
        EXPECT_EQ(text(dialog, "resultText"), row.text);
        EXPECT_EQ(find(dialog, "resultMark")->property("source").toUrl().fileName(), row.mark);
    }
    // The calls are not cleared in this test, so one made while the dialog opened counts too. How
    // often it was made, and what else was called, is left open.
    EXPECT_TRUE(calls().contains("checkIfValid()"));
}

} // namespace
} // namespace tavro_desktopclient::testing
