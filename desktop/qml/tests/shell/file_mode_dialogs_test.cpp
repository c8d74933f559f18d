// The file mode dialogs, driven by clicks and keys against recording
// stand-ins for the action objects and the main window.
#include "desktop/app/tests/qt_printers.h"
#include "desktop/qml/tests/shell/dialog_fixture.h"

#include <QSignalSpy>
#include <QTest>

namespace tavro_desktopclient::testing {
namespace {

// Adds shorthands to the dialog fixture for dialogs whose parts may sit in the content item or
// directly under the dialog object.
class FileModeDialogs : public DialogFixture {
protected:
    // Hides the base version, which takes the whole QML text. A test that has to set further
    // properties calls DialogFixture::open by name.
    QObject* open(const char* type) { return DialogFixture::open(QByteArray(type) + " { objectName: \"dialog\" }"); }
    // The content item is searched first, so a name that occurs in both places resolves to the
    // part shown in the content. The dialog itself is the second choice, for parts kept outside
    // the content.
    static QObject* item(QObject* dialog, const char* name) {
        if (QObject* found = find(dialog->property("contentItem").value<QQuickItem*>(), name)) return found;
        return find(dialog, name);
    }
    // Replaces the base lookup with the two-step one above. A missing part gives "<no name>" in
    // place of an empty string, so a failed comparison says what was not found.
    QString text(QObject* dialog, const char* name) {
        QObject* found = item(dialog, name);
        return found ? found->property("text").toString() : QStringLiteral("<no %1>").arg(name);
    }
    // The assertion ends this helper and not the calling test; the test goes on with its failure
    // already recorded.
    void clickItem(QObject* dialog, const char* name) {
        QObject* found = item(dialog, name);
        ASSERT_TRUE(found) << name;
        click(found);
    }
};

// Opens the dialog twice, once for each choice. Staying online must do nothing but close the
// dialog.
TEST_F(FileModeDialogs, SwitchToFileModeReopensTheSavedFileByItsEarlierPath) {
    fileMode->setFileModeFilePath("/setups/plant.kwb");
    QObject* dialog = open("SwitchToFileModeDialog");
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->property("title").toString(), "SAVE INTERCOM AS FILE");
    clearCalls();
    clickItem(dialog, "okButton"); // "Stay Online" is preselected
    EXPECT_EQ(calls(), QStringList{"showSwitchToFileModeDialog(false)"});

    dialog = open("SwitchToFileModeDialog");
    clickItem(dialog, "switchToFileMode");
    clearCalls();
    clickItem(dialog, "okButton");
    // The order is part of the check: the connection ends before the saved file is opened by the
    // path set at the start, and the dialog closes last.
    EXPECT_EQ(calls(), (QStringList{"intercomDisconnect()", "openFile(/setups/plant.kwb)",
                                    "showSwitchToFileModeDialog(false)"}));
}

TEST_F(FileModeDialogs, OpenResultNamesTheFileAndOnlyASuccessHidesItself) {
    fileMode->setImportedFileString("plant.kwb");
    // The third value is the end of the sentence. A capability conflict gives "Error opening file
    // plant.kwb due to capability conflict.", while the other two failures end at the file name
    // with a full stop.
    const std::vector<std::tuple<FileOpenResult::Type, const char*, const char*>> cases = {
        {FileOpenResult::CAPABILITY_CONFLICT, "LOADING ERROR", " due to capability conflict."},
        {FileOpenResult::FILE_OPEN_FAILURE, "LOADING ERROR", "."},
        {FileOpenResult::UNSPECIFIED, "LOADING ERROR", "."},
    };
    for (const auto& [result, title, reason] : cases) {
        // Set before the dialog is opened, so each pass checks a new dialog that starts with this
        // result.
        fileMode->setFileOpenResult(result);
        QObject* dialog = open("FileModeResultDialog");
        ASSERT_TRUE(dialog);
        EXPECT_EQ(dialog->property("title").toString(), title);
        // The three parts are joined with nothing between them, so their own spaces must make the
        // sentence come out right.
        EXPECT_EQ(text(dialog, "message") + text(dialog, "fileName") + text(dialog, "reason"),
                  QString("Error opening file plant.kwb") + reason);
        // A failure stays on screen until the user closes it, so the timer must be idle.
        EXPECT_FALSE(item(dialog, "closeTimer")->property("running").toBool());
        clearCalls();
        clickItem(dialog, "closeButton");
        EXPECT_EQ(calls(), QStringList{"showFileModeResultDialog(false)"});
    }
    fileMode->setFileOpenResult(FileOpenResult::FILE_OPEN_COMPLETE);
    QObject* dialog = open("FileModeResultDialog");
    EXPECT_EQ(dialog->property("title").toString(), "Load File");
    EXPECT_EQ(text(dialog, "message"), "File successfully loaded.");
    QObject* timer = item(dialog, "closeTimer");
    EXPECT_TRUE(timer->property("running").toBool());
    EXPECT_EQ(timer->property("interval").toInt(), 2000);
    clearCalls();
    // Emits the timer's signal in place of waiting out the 2000 ms; the running state and the
    // interval were checked just before.
    QMetaObject::invokeMethod(timer, "triggered");
    EXPECT_EQ(calls(), QStringList{"showFileModeResultDialog(false)"});
}

// A save's or a merge's text stays until closed: a path or a count is read,
// not glanced at.
TEST_F(FileModeDialogs, SaveAndMergeResultsSayTheirTextUntilClosed) {
    fileMode->setFileOpenResult(FileOpenResult::CAPABILITY_CONFLICT); // an earlier open's, not shown
    const std::vector<std::pair<const char*, const char*>> cases = {
        {"Save File", "File saved to /setups/a-folder-with-a-rather-long-name/and-a-file-with-one-too.kwb."},
        {"Merge File", "Merge completed.  Changes now pending: 2 ports and 1 party line."},
        {"Merge File", "Merge completed.  Nothing changed."},
    };
    // With a result text set, the title and summary come from it, and the open result's own
    // wording must not show through.
    for (const auto& [title, said] : cases) {
        fileMode->setFileResultTitle(title);
        fileMode->setFileResultText(said);
        QObject* dialog = open("FileModeResultDialog");
        ASSERT_TRUE(dialog);
        EXPECT_EQ(dialog->property("title").toString(), title);
        EXPECT_EQ(text(dialog, "summary"), said);
        // These are the parts that make up the open result's sentence; one left visible would mix
        // the two messages.
        for (const char* hidden : {"message", "fileName", "reason"})
            EXPECT_FALSE(item(dialog, hidden)->property("visible").toBool()) << hidden;
        EXPECT_FALSE(item(dialog, "closeTimer")->property("running").toBool());
        clearCalls();
        clickItem(dialog, "closeButton");
        EXPECT_EQ(calls(), QStringList{"showFileModeResultDialog(false)"});
    }
}

// Covers two dialogs: the warning, which lets the merge go on, and the error, which can just be
// dismissed.
TEST_F(FileModeDialogs, MergeWarningProceedsAndTheErrorNamesTheFile) {
    QObject* dialog = open("FileMergeResourceCapacityWarningDialog");
    ASSERT_TRUE(dialog);
    EXPECT_EQ(text(dialog, "message"), "The intercom resource configuration in the file does not match the current "
                                       "interom size.  Some file data may not be loaded.");
    // Proceeding is announced by a signal for the host, while closing goes through the recorded
    // action object, so the two are checked separately.
    QSignalSpy proceeded(dialog, SIGNAL(proceed()));
    clearCalls();
    clickItem(dialog, "proceedButton");
    EXPECT_EQ(proceeded.count(), 1);
    EXPECT_EQ(calls(), QStringList{"showFileMergeResourceCapacityWarningDialog(false)"});

    // The path is a property of the dialog and has to be in its QML text, so the base open is
    // used.
    dialog = DialogFixture::open(
        "FileIncompatibilityErrorDialog { objectName: \"dialog\"; filePath: \"/setups/other.kwb\" }");
    EXPECT_EQ(dialog->property("title").toString(), "FILE ERROR");
    EXPECT_EQ(text(dialog, "filePath"), "/setups/other.kwb");
    clearCalls();
    key(Qt::Key_Escape);
    EXPECT_EQ(calls(), QStringList{"showFileIncompatibilityErrorDialog(false)"});
}

// The dialog interrupts a command, and discarding must resume that very command. The three flags
// and the connection string tell it which one.
TEST_F(FileModeDialogs, UnsavedChangesDialogFollowsTheInterruptedCommand) {
    struct Case {
        const char* name;
        bool closing, merging, opening;
        const char* connection;
        QStringList onDiscard;
    };
    // In each row the changes are cleared first. The closing row sets all three flags and still
    // expects clearChanges alone, so closing wins over merging and opening. The connect row
    // disconnects before it connects to the new address. The last row has no command to resume and
    // ends by showing the available intercoms.
    const Case cases[] = {
        {"merge",
         false,
         true,
         false,
         "",
         {"clearChanges()", "showFileModeConnectToIntercomDialog(false)", "mergeFile()"}},
        {"connect",
         false,
         false,
         false,
         "studio.local",
         {"clearChanges()", "showFileModeConnectToIntercomDialog(false)", "intercomDisconnect()",
          "intercomConnect(studio.local)", "updateConnectionString(studio.local,true)"}},
        {"open",
         false,
         false,
         true,
         "",
         {"clearChanges()", "showFileModeConnectToIntercomDialog(false)", "openFile()"}},
        {"closing quits", true, true, true, "", {"clearChanges()"}},
        {"nothing else",
         false,
         false,
         false,
         "",
         {"clearChanges()", "intercomDisconnect()", "showAvailableIntercomWindow(true)",
          "showFileModeConnectToIntercomDialog(false)"}},
    };
    fileMode->setFileModeFilePath("/setups/plant.kwb");
    // The models live on through the loop, so each pass sets all three flags, or a true from the
    // row before would choose the wrong branch.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        appModel->setIsClosing(c.closing);
        fileMode->setMergingFile(c.merging);
        fileMode->setOpeningFile(c.opening);
        // The connection string is pasted between quotes in the QML text, so a value in the table
        // must not hold a quote or a backslash.
        QObject* dialog = DialogFixture::open(QByteArray("FileModeConnectToIntercomDialog { objectName: \"dialog\"; "
                                                         "newConnectionString: \"") +
                                              c.connection + "\" }");
        ASSERT_TRUE(dialog);
        EXPECT_EQ(text(dialog, "filePath"), "/setups/plant.kwb");
        clearCalls();
        clickItem(dialog, "discardButton");
        EXPECT_EQ(calls(), c.onDiscard);
    }

    // Cancel while disconnecting stays in file mode and clears both marks.
    appModel->setIsClosing(false);
    appModel->setIntercomConnectionStatus(IntercomConnectionState::DISCONNECTING);
    // The opening flag gives the dialog its "OPENING FILE" title, and Escape must then take the
    // mark back.
    fileMode->setOpeningFile(true);
    QObject* dialog = open("FileModeConnectToIntercomDialog");
    EXPECT_EQ(dialog->property("title").toString(), "OPENING FILE");
    clearCalls();
    key(Qt::Key_Escape);
    EXPECT_EQ(calls(),
              (QStringList{"showFileModeConnectToIntercomDialog(false)", "isApplicationClosing(false)",
                           "intercomDisconnecting()", "setOpeningFileValue(false)", "setMergingFileValue(false)"}));
    clearCalls();
    // The recorders do not really hide the dialog, so the same one still takes a click after
    // Escape.
    clickItem(dialog, "saveButton");
    // Saving previews the changes before it writes the file, and the dialog closes last.
    EXPECT_EQ(calls(), (QStringList{"previewChanges()", "intercomDisconnecting()", "saveFile()",
                                    "showFileModeConnectToIntercomDialog(false)"}));
}

// The same button is clicked while not connected and while connected, and just the second click
// may ask for a disconnect.
TEST_F(FileModeDialogs, LoadWarningDisconnectsOnlyWhileConnected) {
    QObject* dialog = open("LoadDisconnectWarningDialog");
    ASSERT_TRUE(dialog);
    // The sentence as it reads: its start, the name when there is one, the full stop.
    const auto sentence = [&] {
        QObject* name = find(dialog, "deviceName");
        // The name counts only while it is visible. Without one the start must already read "from
        // the intercom"; with one it must stop at "from " so that "Main Hall" can follow.
        return text(dialog, "sentenceStart") + (name->property("visible").toBool() ? text(dialog, "deviceName") : "") +
               ".";
    };
    EXPECT_EQ(sentence(), "Loading a file will disconnect you from the intercom.");
    // Changed while the dialog is open, so the sentence has to follow through its bindings.
    activeIntercom->setDeviceName("Main Hall");
    settle();
    EXPECT_EQ(sentence(), "Loading a file will disconnect you from Main Hall.");
    clearCalls();
    clickItem(dialog, "disconnectButton");
    EXPECT_EQ(calls(), QStringList());
    appModel->setIntercomConnectionStatus(IntercomConnectionState::CONNECTED);
    settle();
    clickItem(dialog, "disconnectButton");
    // The calls were last cleared before the first click, so one entry here covers both clicks.
    EXPECT_EQ(calls(), QStringList{"intercomDisconnect()"});
    // Its chooser opens; called off there, or at the dialog itself, the open
    // leaves no mark of itself.
    auto* chooser = qobject_cast<QWindow*>(item(dialog, "openFileChooser"));
    ASSERT_TRUE(chooser);
    // The chooser is a window of its own and shows after the click has returned, so the test waits
    // for it, for a second at most.
    ASSERT_TRUE(QTest::qWaitFor([&] { return chooser->isVisible(); }, 1000));
    EXPECT_EQ(chooser->title(), "Open Setup File - ARDO PELL Intercom Management Suite");
    clearCalls();
    // Calls the chooser's reject directly, since the fixture's clicks and keys go to the dialog's
    // window and not to this one.
    QMetaObject::invokeMethod(chooser, "reject");
    settle();
    EXPECT_EQ(calls(), (QStringList{"setOpeningFileValue(false)", "showLoadFileDisconnectDialog(false)"}));
    // A new dialog for the second way out: its Cancel button must make the same two calls as
    // calling off the chooser.
    dialog = open("LoadDisconnectWarningDialog");
    clearCalls();
    clickItem(dialog, "cancelButton");
    EXPECT_EQ(calls(), (QStringList{"setOpeningFileValue(false)", "showLoadFileDisconnectDialog(false)"}));
}

// The caller supplies the title, the first line and the path, while the request for patience is
// the dialog's own text.
TEST_F(FileModeDialogs, ProgressShowsItsTextsAndCancelReportsIt) {
    QObject* dialog = DialogFixture::open(
        "RetrieveIntercomProgressDialog { objectName: \"dialog\"; title: \"SAVE FILE\"; contentText: \"Saving "
        "Intercom configuration to\"; filePath: \"/setups/plant.kwb\" }");
    ASSERT_TRUE(dialog);
    EXPECT_EQ(text(dialog, "filePath"), "/setups/plant.kwb");
    EXPECT_EQ(text(dialog, "patience"), "Data is being retrieved from the intercom.\nThis may take up to several "
                                        "minutes, please be patient.");
    // Cancel is reported by a signal, leaving it to the host to stop the work, so a spy counts it
    // and no recorded call is expected.
    QSignalSpy canceled(dialog, SIGNAL(canceled()));
    clickItem(dialog, "cancelButton");
    EXPECT_EQ(canceled.count(), 1);
}

TEST_F(FileModeDialogs, FileNamePopupOpensTheFolderThatHoldsTheFile) {
    // The file name is cut at the last separator, the rest becomes a file URL, and a space turns
    // into %20. In the second path backslashes become slashes and the drive letter stays. A bare
    // file name has no folder and must give an empty text.
    const std::vector<std::pair<QString, QString>> cases = {
        {"/home/u/Intercom Files/plant.kwb", "file:///home/u/Intercom%20Files"},
        {"C:\\setups\\plant.kwb", "file:///C:/setups"},
        {"plant.kwb", ""},
    };
    for (const auto& [path, folder] : cases) {
        fileMode->setFileModeFilePath(path);
        // The popup's openUrl is replaced by a function that appends to `seen`, so no file manager
        // starts. concat makes a new array each time, and assigning it updates the property.
        create("ApplicationWindow { width: 400; height: 300; visible: true\n"
               "  property var seen: []\n"
               "  FileNamePopup { objectName: \"popup\"; openUrl: url => seen = seen.concat([url]) } }");
        QObject* popup = find(root.get(), "popup");
        ASSERT_TRUE(popup);
        EXPECT_EQ(popup->property("folderUrl").toString(), folder) << path.toStdString();
        // Called directly, so the window needs no wait for exposure and no click.
        QMetaObject::invokeMethod(popup, "showFolder");
        const QJSValue opened = root->property("seen").value<QJSValue>();
        // With no folder, showFolder must not call openUrl at all; with one it must do so exactly
        // once.
        EXPECT_EQ(opened.property("length").toInt(), folder.isEmpty() ? 0 : 1);
        if (!folder.isEmpty()) {
            EXPECT_EQ(opened.property(0).toString(), folder);
        }
    }
}

} // namespace
} // namespace tavro_desktopclient::testing
