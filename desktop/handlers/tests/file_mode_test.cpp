// Setup files through the file actions and the file responses: real files
// in a temporary folder, real requests at the stand-in gateway, the
// gateway's answers parsed from their JSON text.

#include "api/file_messages.h"
#include "api/link_limits.h"
#include "desktop/handlers/file_io_action_handler.h"
#include "desktop/handlers/setup_file_bytes.h"
#include "desktop/handlers/tests/handler_fixture.h"
#include "desktop/models/name_editor_view_model.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>

namespace tavro_desktopclient::testing {
namespace {

using Client = QuenbyApiClient;
namespace QM = QuenbyMessages;

// Adds the file handler to the dispatcher that already carries the fixture's handlers, so a call
// on fileActions_ and a gateway answer both end in the one entity context the checks read. Each
// test gets a temporary folder of its own, which is removed with its files when the test ends.
class FileModeTest : public HandlerFixture {
protected:
    // The base constructor has built the context, client and dispatcher by now and has already
    // dispatched the initialize action, so this handler is registered after it. The dispatcher
    // gets a plain pointer; fileIO_ keeps the ownership.
    FileModeTest() {
        HandlerDependencies dependencies;
        dependencies.entityContext = &context_;
        dependencies.apiClient = client_.get();
        fileIO_ = std::make_unique<FileIOActionHandler>(dependencies);
        dispatcher_.registerActionHandler(fileIO_.get());
    }

    QString path(const QString& name) const { return folder_.filePath(name); }
    // The file closes when this function returns, which flushes the bytes, so the caller can hand
    // the returned full path straight to an action.
    QString writeFile(const QString& name, const QByteArray& bytes) const {
        QFile file(path(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path(name);
    }
    // The marker tells a file that could not be opened from an empty one, so a byte comparison
    // fails with a readable value.
    static QByteArray readFile(const QString& file) {
        QFile in(file);
        return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray("<missing>");
    }
    // The file bytes of the last request of a type, as the gateway reads them.
    template <class TRequest>
    std::shared_ptr<const TRequest> sent(int messageType) {
        // request() runs the event loop until a match is there and returns the last one. Its JSON
        // is written out again and run through the message parser, so the checks see decoded
        // bytes. The result is null when no request came or the parsed message is of another
        // class; test it before use.
        const Json::Value value = request(messageType);
        if (value.isNull()) return nullptr;
        const QM::ParsedMessage parsed = QM::ParseQuenbyMessage(Json::FastWriter().write(value));
        return std::dynamic_pointer_cast<const TRequest>(parsed.message);
    }
    // An absence has no event to wait for, so the loop runs for 50 ms to let a request under way
    // arrive. The scan covers all texts since the test began, so an earlier request of that type
    // counts too.
    bool sentAny(int messageType) const {
        QTest::qWait(50);
        for (const std::string& text : peer_.Texts())
            if (ParseJson(text)["messageType"].asInt() == messageType) return true;
        return false;
    }

    FileModeModel* fileMode() const { return entity<FileModeModel>(); }
    VisualStateModel* vs() const { return entity<VisualStateModel>(); }

    QTemporaryDir folder_;
    std::unique_ptr<FileIOActionHandler> fileIO_;
    FileIOActions fileActions_{&dispatcher_};
};

// The last separator of either kind decides, so a path mixing both still works. The colon of a
// drive ends the folder part as well, and a path that ends in a separator has an empty name.
TEST(FileNameOfPath, TakesTheLastComponentWithEitherSeparator) {
    const std::vector<std::pair<QString, QString>> cases = {
        {"C:\\setups\\plant.kwb", "plant.kwb"}, {"/home/u/setups/plant.kwb", "plant.kwb"},
        {"C:/setups\\plant.kwb", "plant.kwb"},  {"plant.kwb", "plant.kwb"},
        {"C:plant.kwb", "plant.kwb"},           {"/home/u/setups/", ""},
    };
    for (const auto& [path, name] : cases) EXPECT_EQ(fileNameOfPath(path), name) << path.toStdString();
}

TEST_F(FileModeTest, OpenSendsTheFullPathAndEveryByteOfTheFile) {
    linkToGateway();
    // The explicit length carries the bytes past the embedded zero, where a plain C string would
    // stop after KWB. Three letters, 0, 1, 0xff, a space and "setup" make 12; the 13th is the
    // literal's own terminator, so the data ends in a zero byte too.
    const QByteArray bytes("KWB\0\x01\xff setup", 13);
    // The name holds a two-byte and a three-byte UTF-8 sequence, so a conversion through a local
    // 8-bit encoding would show up in the path sent.
    const QString file = writeFile(QString::fromUtf8("Anlage \xc3\xbc\xe6\x97\xa5.kwb"), bytes);
    fileActions_.openFile(file);
    const auto open = sent<QM::OpenFileRequest>(103);
    ASSERT_TRUE(open);
    EXPECT_EQ(QString::fromStdString(open->GetFileName()), file);
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(open->GetData().data()), qsizetype(open->GetData().size())),
              bytes);
    // The model keeps both forms: the last component as the name to show, and the full path.
    EXPECT_EQ(fileMode()->importedFileString(), QString::fromUtf8("Anlage \xc3\xbc\xe6\x97\xa5.kwb"));
    EXPECT_EQ(fileMode()->fileModeFilePath(), file);

    // An empty file is sent with empty data.
    fileActions_.openFile(writeFile("empty.kwb", QByteArray()));
    // The first 103 is already in, so a single sent() could return at once with the old file.
    // Polling goes on until the last 103 names the second one.
    ASSERT_TRUE(QTest::qWaitFor([&] {
        const auto again = sent<QM::OpenFileRequest>(103);
        return again && again->GetFileName() == path("empty.kwb").toStdString() && again->GetData().empty();
    }));
}

TEST_F(FileModeTest, OpenRefusesMissingAndOversizedFilesBeforeReadingThem) {
    linkToGateway();
    LogCapture log;
    // The spy stands ahead of both refusals: a refused open must leave the path of the current
    // file as it was.
    QSignalSpy pathChanges(fileMode(), &FileModeModel::fileModeFilePathChanged);
    fileActions_.openFile(path("missing.kwb"));
    EXPECT_TRUE(log.contains("Error opening KWB file:"));
    EXPECT_EQ(pathChanges.count(), 0);
    EXPECT_EQ(fileMode()->importedFileString(), QString());

    // Sparse: the size is checked, the bytes are never read.
    QFile big(path("big.kwb"));
    ASSERT_TRUE(big.open(QIODevice::WriteOnly));
    ASSERT_TRUE(big.resize(qint64(QM::kDefaultMaximumFileSize) + 1));
    big.close();
    fileActions_.openFile(path("big.kwb"));
    // An oversized file is reported through the result dialog, with the failure the gateway's own
    // refusal to open gives.
    EXPECT_EQ(fileMode()->fileOpenResult(), FileOpenResult::FILE_OPEN_FAILURE);
    EXPECT_TRUE(vs()->isFileModeResultDialogVisible());
    EXPECT_EQ(pathChanges.count(), 0);
    // One look at the end covers both files, since neither may have led to an open request.
    EXPECT_FALSE(sentAny(103));
}

TEST_F(FileModeTest, MergeSendsTheFileAndAnUnreadableOneClosesTheProgressWithAnError) {
    linkToGateway();
    const QString file = writeFile("other.kwb", "MERGE");
    fileActions_.mergeFile(file, true);
    const auto merge = sent<QM::MergeConfigurationFileRequest>(110);
    ASSERT_TRUE(merge);
    EXPECT_TRUE(merge->GetForceMerge());
    EXPECT_EQ(merge->GetData().size(), 5u);
    EXPECT_EQ(fileMode()->mergeSoureFilePath(), file);

    LogCapture log;
    // Raised by hand so that the check below can see the failed merge take it down.
    vs()->setIsMergeFileProgressDialogVisible(true);
    fileActions_.mergeFile(path("gone.kwb"), false);
    EXPECT_TRUE(log.contains("Error opening KWB file:"));
    EXPECT_FALSE(vs()->isMergeFileProgressDialogVisible());
    EXPECT_TRUE(vs()->isFileIncompatibilityErrorDialogVisible());
    // Unlike an open, a merge records its source path even when the file cannot be read.
    EXPECT_EQ(fileMode()->mergeSoureFilePath(), path("gone.kwb"));
}

TEST_F(FileModeTest, SaveCancelAndFlagsReachTheGatewayAndTheModel) {
    linkToGateway();
    LogCapture log;
    // Saving only asks the gateway for the data here; the file itself is written when the answer
    // comes, as the save answer test below shows.
    fileActions_.saveFile("C:\\setups\\plant.kwb");
    EXPECT_FALSE(request(108).isNull());
    EXPECT_EQ(fileMode()->importedFileString(), "plant.kwb");
    fileActions_.cancelSaveFile();
    EXPECT_FALSE(request(112).isNull());
    // Qt's debug stream quotes a string and escapes its backslashes, so the log holds two for each
    // one in the path, and this literal needs four.
    EXPECT_TRUE(log.contains("Requst to cancel saving file to: \"C:\\\\setups\\\\plant.kwb\""));

    // Setting a path outside file mode leaves the shown name alone.
    fileActions_.setFilePath("/setups/next.kwb");
    EXPECT_EQ(fileMode()->fileModeFilePath(), "/setups/next.kwb");
    EXPECT_EQ(fileMode()->importedFileString(), "plant.kwb");
    // The opening flag is what lets the next path change the shown name; the test has not touched
    // isInFileMode by then.
    fileActions_.setOpeningFileValue(true);
    fileActions_.setFilePath("/setups/third.kwb");
    EXPECT_EQ(fileMode()->importedFileString(), "third.kwb");

    QSignalSpy saving(fileMode(), &FileModeModel::savingFileChanged);
    fileActions_.setSavingFileValue(true);
    // Setting the same value again must not signal, so the spy counts one change for two calls.
    fileActions_.setSavingFileValue(true);
    EXPECT_EQ(saving.count(), 1);
    fileActions_.setIsInFileMode(true);
    fileActions_.setMergingFileValue(true);
    fileActions_.setShowMergeFileDialog(true);
    EXPECT_TRUE(fileMode()->isInFileMode() && fileMode()->mergingFile() && fileMode()->showMergeFileDialog());
}

// One row of the save answer table. The first flags and the folder are the state before the
// answer, result is the number the gateway sends, and the last three are what must follow.
struct SaveCase {
    const char* name;
    bool saving;
    bool inFileMode;
    bool goodFolder;
    int result;
    bool written;
    bool switchDialog;
    bool told; // the result dialog says where the file went
};

// In these rows a file is written when the result is 2, the folder exists, and a save is pending
// or file mode is on. After a write, file mode decides what is shown: outside it the offer to
// switch to file mode, inside it the text saying where the file went. So "file mode apply" writes
// with no save pending, and "nothing pending" leaves the disk alone.
TEST_F(FileModeTest, SaveAnswerWritesOnlyAPendingSaveAndOnlyWhenTheWriteWorks) {
    const std::vector<SaveCase> cases = {
        {"live save", true, false, true, 2, true, true, false},
        {"file mode apply", false, true, true, 2, true, false, true},
        {"file mode save", true, true, true, 2, true, false, true},
        {"nothing pending", false, false, true, 2, false, false, false},
        {"folder missing", true, false, false, 2, false, false, false},
        {"file mode, folder missing", true, true, false, 2, false, false, false},
        {"gateway failure", true, false, true, 7, false, false, false},
        {"cancelled", true, false, true, 4, false, false, false},
    };
    for (const SaveCase& c : cases) {
        SCOPED_TRACE(c.name);
        const QString file = c.goodFolder ? path(QString::fromUtf8("s\xc3\xa4ve.kwb")) : path("no/such/folder/x.kwb");
        // The rows with a good folder share one name, so a file left by the row before would pass
        // for one written now.
        QFile::remove(file);
        setState(IntercomConnectionState::CONNECTED);
        // The entities live through the whole loop, so each row sets every flag it later checks or
        // depends on.
        fileMode()->setFileModeFilePath(file);
        fileMode()->setSavingFile(c.saving);
        fileMode()->setIsInFileMode(c.inFileMode);
        vs()->setIsSaveFileProgressDialogVisible(true);
        vs()->setIsSwitchToFileModeDialogVisible(false);
        vs()->setIsFileModeResultDialogVisible(false);
        fileMode()->setFileResultText({});
        // Created after the row's setup, so it counts only what the answer causes.
        QSignalSpy completed(fileMode(), &FileModeModel::isFileSaveCompletedChanged);
        answer<Client::SaveFileResponseAction>(R"({"messageType": 109, "result": )" + std::to_string(c.result) +
                                               R"(, "data": "S1dCAAE="})");
        EXPECT_FALSE(vs()->isSaveFileProgressDialogVisible());
        EXPECT_EQ(QFile::exists(file), c.written);
        if (c.written) {
            // The length is given because the content has a zero byte inside; five bytes must come
            // back, not three.
            EXPECT_EQ(readFile(file), QByteArray("KWB\0\x01", 5));
        }
        // The flag goes to true and straight back to false, which makes two signals for a written
        // file and none otherwise. It must end false, or the next save could not signal its
        // completion.
        EXPECT_EQ(completed.count(), c.written ? 2 : 0); // the completion pulse
        EXPECT_FALSE(fileMode()->isFileSaveCompleted());
        EXPECT_EQ(vs()->isSwitchToFileModeDialogVisible(), c.switchDialog);
        EXPECT_FALSE(fileMode()->savingFile()); // over, whatever the outcome
        EXPECT_EQ(vs()->isFileModeResultDialogVisible(), c.told);
        EXPECT_EQ(fileMode()->fileResultText(), c.told ? "File saved to " + file + "." : QString());
        if (c.told) {
            EXPECT_EQ(fileMode()->fileResultTitle(), "Save File");
        }
    }
}

// Every flag is raised first, so no check can pass on a default value. The lost connection is
// dispatched directly, without a link, and must also end the pending export of the name editor.
TEST_F(FileModeTest, LosingTheGatewayEndsEveryFileOperationUnderWay) {
    fileMode()->setSavingFile(true);
    fileMode()->setOpeningFile(true);
    fileMode()->setMergingFile(true);
    fileMode()->setShowMergeFileDialog(true);
    vs()->setIsSaveFileProgressDialogVisible(true);
    vs()->setIsMergeFileProgressDialogVisible(true);
    entity<NameEditorViewModel>()->setIsExportedFileOperationPending(true);
    dispatcher_.dispatch(Client::VizedoConnectionStatusChangedAction{false});
    EXPECT_FALSE(fileMode()->savingFile());
    EXPECT_FALSE(fileMode()->openingFile());
    EXPECT_FALSE(fileMode()->mergingFile());
    EXPECT_FALSE(fileMode()->showMergeFileDialog());
    EXPECT_FALSE(vs()->isSaveFileProgressDialogVisible());
    EXPECT_FALSE(vs()->isMergeFileProgressDialogVisible());
    EXPECT_FALSE(entity<NameEditorViewModel>()->isExportedFileOperationPending());
}

TEST_F(FileModeTest, AFailedSaveWhileClosingKeepsTheProgramOpen) {
    LogCapture log;
    entity<ApplicationModel>()->setIsClosing(true);
    fileMode()->setSavingFile(true);
    fileMode()->setFileModeFilePath(path("no/such/folder/x.kwb"));
    // Result 2 is the gateway's success; the failure comes from the local write into a folder that
    // does not exist. It must call off the closing.
    answer<Client::SaveFileResponseAction>(R"({"messageType": 109, "result": 2, "data": "AA=="})");
    EXPECT_TRUE(log.contains("Save file write failure for file"));
    EXPECT_FALSE(entity<ApplicationModel>()->isClosing());

    // A progress report changes nothing.
    vs()->setIsSaveFileProgressDialogVisible(true);
    // Result 1 carries no data and leaves the progress dialog up, whereas the final results in the
    // table above close it.
    answer<Client::SaveFileResponseAction>(R"({"messageType": 109, "result": 1})");
    EXPECT_TRUE(vs()->isSaveFileProgressDialogVisible());
    EXPECT_TRUE(log.contains("Save File Status Update:  Loading configuration from file "));
}

TEST_F(FileModeTest, OpenAnswerEntersFileModeOrReportsItsFailure) {
    // The success stands last because it turns file mode on and nothing in the loop turns it off:
    // the failures before it need the flag false, and the spy needs a real change to count.
    // Results 4 and 6 give the same outcome and differ only in the logged text.
    const std::vector<std::tuple<int, FileOpenResult::Type, bool, const char*>> cases = {
        {3, FileOpenResult::TRANSFER_FAILURE, false, "Transfer failure of "},
        {4, FileOpenResult::FILE_OPEN_FAILURE, false, "File open failure "},
        {5, FileOpenResult::CAPABILITY_CONFLICT, false, "Capability conflict in file "},
        {6, FileOpenResult::FILE_OPEN_FAILURE, false, "Open file operation canceled for file "},
        {7, FileOpenResult::UNSPECIFIED, false, "Unspecified error opening file "},
        {2, FileOpenResult::FILE_OPEN_COMPLETE, true, "File Open Complete --> "},
    };
    linkToGateway();
    fileMode()->setFileModeFilePath("/setups/plant.kwb");
    for (const auto& [value, result, fileModeAfter, text] : cases) {
        SCOPED_TRACE(value);
        LogCapture log;
        fileMode()->setOpeningFile(true);
        vs()->setIsFileModeResultDialogVisible(false);
        // A failed open never switches the views to file mode and back.
        QSignalSpy switched(fileMode(), &FileModeModel::isInFileModeChanged);
        // The same data goes with each result, so only the result number can make the rows differ.
        answer<Client::OpenFileResponseAction>(R"({"messageType": 104, "transferRequestResult": )" +
                                               std::to_string(value) +
                                               R"(, "data": {"intercomName": "Plant", "portCount": 24}})");
        EXPECT_EQ(fileMode()->fileOpenResult(), result);
        EXPECT_EQ(fileMode()->isInFileMode(), fileModeAfter);
        EXPECT_EQ(switched.size(), fileModeAfter ? 1 : 0);
        EXPECT_FALSE(fileMode()->openingFile());
        EXPECT_TRUE(vs()->isFileModeResultDialogVisible());
        EXPECT_TRUE(fileMode()->fileResultText().isEmpty()); // an earlier save's or merge's text is gone
        EXPECT_TRUE(log.contains(text));
        // Leaves an old text behind for the next row's answer to clear.
        fileMode()->setFileResultText("File saved to /setups/plant.kwb.");
    }
    // The test sets neither the name nor the connected state itself; the successful row, the last
    // one, leaves the opened file looking like a connected intercom.
    EXPECT_EQ(entity<IntercomDevice>()->deviceName(), "Plant");
    EXPECT_EQ(entity<ApplicationModel>()->intercomConnectionStatus(), IntercomConnectionState::CONNECTED);
    EXPECT_FALSE(request(38).isNull()); // the matrix list, as for a live intercom
}

TEST_F(FileModeTest, MergeStatusClosesTheProgressAndShowsItsDialog) {
    struct Case {
        int result;
        bool progressClosed, incompatible, capacity;
    };
    // 6 is the gateway's refusal of a file above its own "maximumFileSize",
    // a bound the desktop cannot learn: its dialog is what the user sees.
    const std::vector<Case> cases = {{1, false, false, false}, {2, false, false, false}, {0, true, true, false},
                                     {4, true, false, true},   {5, true, true, false},   {6, true, true, false},
                                     {8, true, true, false},   {9, true, false, false},  {10, true, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.result);
        vs()->setIsMergeFileProgressDialogVisible(true);
        vs()->setIsFileIncompatibilityErrorDialogVisible(false);
        vs()->setIsFileMergeResourceCapacityWarningDialogVisible(false);
        answer<Client::MergeFileResponseAction>(R"({"messageType": 111, "result": )" + std::to_string(c.result) + "}");
        EXPECT_EQ(!vs()->isMergeFileProgressDialogVisible(), c.progressClosed);
        EXPECT_EQ(vs()->isFileIncompatibilityErrorDialogVisible(), c.incompatible);
        EXPECT_EQ(vs()->isFileMergeResourceCapacityWarningDialogVisible(), c.capacity);
    }
}

// Here result 1 is the success, not 2 as for a save. Empty contents still count as a written
// workbook, so the file must exist with nothing in it.
TEST_F(FileModeTest, ExportAnswerWritesTheWorkbookOnlyForAPendingExport) {
    struct Case {
        const char* name;
        bool pending;
        int result;
        const char* contents;
        bool goodFolder;
        bool written;
    };
    const std::vector<Case> cases = {
        {"written", true, 1, "UEsDBA==", true, true},          {"empty contents", true, 1, "", true, true},
        {"gateway failure", true, 0, "UEsDBA==", true, false}, {"nothing pending", false, 1, "UEsDBA==", true, false},
        {"folder missing", true, 1, "UEsDBA==", false, false},
    };
    auto* editor = entity<NameEditorViewModel>();
    ASSERT_NE(editor, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString file = c.goodFolder ? path("names.xlsx") : path("no/folder/names.xlsx");
        QFile::remove(file);
        editor->setExportedNamesFilePath(file);
        editor->setIsExportedFileOperationPending(c.pending);
        // Starts as the opposite of the expected value, so the check below passes only if the
        // handler stored the outcome.
        editor->setExportedFileResult(!c.written);
        // Marked expired by hand, so no row waits for a real timer.
        editor->setIsExportedMinTimerExpired(true);
        vs()->setIsExportResultDialogVisible(false);
        answer<Client::ExportExcelResposeAction>(R"({"messageType": 19, "result": )" + std::to_string(c.result) +
                                                 R"(, "fileName": "elsewhere.xlsx", "fileContents": ")" + c.contents +
                                                 "\"}");
        EXPECT_EQ(QFile::exists(file), c.written);
        // The answer carries a file name of its own; the workbook must go to the path held by the
        // editor instead.
        EXPECT_FALSE(QFile::exists(path("elsewhere.xlsx")));
        // With no export pending only the disk is checked. The others must end the operation and
        // show the result dialog, failures included.
        if (!c.pending) continue;
        EXPECT_EQ(editor->exportedFileResult(), c.written);
        EXPECT_FALSE(editor->isExportedFileOperationPending());
        EXPECT_TRUE(vs()->isExportResultDialogVisible());
    }
}

} // namespace
} // namespace tavro_desktopclient::testing
