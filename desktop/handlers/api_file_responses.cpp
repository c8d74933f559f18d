// The file responses: the exported name workbook, an opened setup file
// (file mode), a saved setup file and the status of a merge. The files the
// gateway's bytes go to are written only while the operation that asked
// for them is pending, and a failed write is reported as a failure.

#include "api/file_messages.h"
#include "desktop/handlers/api_file_action_handler.h"
#include "desktop/handlers/file_results.h"
#include "desktop/handlers/setup_file_bytes.h"
#include "desktop/handlers/singletons.h"
#include "desktop/models/alpha_format.h"
#include "desktop/models/application_model.h"
#include "desktop/models/file_mode_model.h"
#include "desktop/models/file_open_result.h"
#include "desktop/models/intercom_connection_state.h"
#include "desktop/models/intercom_device.h"
#include "desktop/models/intercom_status_state.h"
#include "desktop/models/name_editor_view_model.h"
#include "desktop/models/visual_state_model.h"

#include <QCoreApplication>
#include <QDebug>

namespace tavro_desktopclient {
namespace {

// A save answer rewrites the file while a save is under way: a save command,
// or an apply in file mode, which saves back to the file in use.
bool saveIsPending(const FileModeModel& fileMode) {
    // Without a path there is nowhere to write, so nothing is pending. With one, either a running
    // save or file mode is enough; a late answer in a live session with savingFile already false
    // is turned away.
    return !fileMode.fileModeFilePath().isEmpty() && (fileMode.savingFile() || fileMode.isInFileMode());
}

// Gives the log text for a save that failed. Results 1 and 2 are dealt with by the caller before
// it asks; an unknown result gives null, and then nothing is logged.
const char* saveFailureText(int result) {
    switch (result) {
    case 0: return "Save file unspecified for file ";
    case 3: return "Save file missing configuration source for file ";
    case 4: return "Save file operation canceled for file ";
    case 5: return "Save file timeout reached for file ";
    case 6: return "Save file unspecified failure for file ";
    default: return nullptr;
    }
}

// What one merge result leads to: the log prefix, null for an unknown result, and which of the two
// warning dialogs opens. With both flags false no dialog opens.
struct MergeOutcome {
    const char* log;
    bool incompatible;
    bool capacityWarning;
};

// Results 1 and 2 are progress reports that the caller returns on earlier, so they have no case
// here. Result 4 opens the capacity warning, 9 is a cancel and is only logged, and 3 is the one
// that goes on to apply values.
MergeOutcome mergeOutcome(int result) {
    switch (result) {
    case 0: return {"Merge file unspecified failure for file ", true, false};
    case 3: return {"File Merge Complete --> ", false, false};
    case 4: return {"Merge file resource count mismatch for file ", false, true};
    case 5: return {"Merge file missing merge source for file ", true, false};
    case 6: return {"Merge file transfer failure for file ", true, false};
    case 7: return {"Merge file file open failure for file ", true, false};
    case 8: return {"Merge file incompatible capabilities failure for file ", true, false};
    case 9: return {"Merge file operation canceled for file ", false, false};
    default: return {nullptr, false, false};
    }
}

} // namespace

// Writes the returned workbook to the path chosen for the export and stores the outcome. The
// pending flag guards the file: it is cleared once the answer is used, so a second answer cannot
// overwrite it.
void ApiFileActionHandler::process(const QuenbyApiClient::ExportExcelResposeAction& action) const {
    auto* editor = singleton<NameEditorViewModel>(entityContext());
    if (!editor) return;
    // A workbook nobody waits for (a late answer, a second one) goes nowhere.
    if (!editor->isExportedFileOperationPending()) {
        qWarning() << "Workbook export answer without a pending export: nothing written";
        return;
    }
    // Stays false for any result other than 1 as well as for a failed write, so both end as a
    // failed export.
    bool written = false;
    if (action.message->GetResult() == 1) {
        written = writeWholeFile(editor->exportedNamesFilePath(), action.message->GetFileContents());
        if (!written) qWarning() << "Unable to write the exported workbook to" << editor->exportedNamesFilePath();
    }
    // The outcome is stored before the pending flag drops, so whoever reacts to the end of the
    // operation finds the right result.
    editor->setExportedFileResult(written);
    editor->setIsExportedFileOperationPending(false);
    // The progress dialog has a minimum time on screen. If that has not run out yet, the dialogs
    // are left alone here and the outcome waits in the editor model.
    if (editor->isExportedMinTimerExpired()) {
        auto* vs = singleton<VisualStateModel>(entityContext());
        vs->setIsExportingToFileDialogVisible(false);
        vs->setIsExportResultDialogVisible(true);
    }
}

// The common ending for each failed open result: the progress window closes, the result is shown
// and file mode is left. The code passed in decides what the user is told.
void ApiFileActionHandler::HandleFileOpenFailure(FileOpenResult::Type code) const {
    auto* vs = singleton<VisualStateModel>(entityContext());
    auto* fileMode = singleton<FileModeModel>(entityContext());
    vs->setIsIntercomConnectingWindowVisible(false);
    showOpenResult(*fileMode, *vs, code);
    fileMode->setIsInFileMode(false);
}

// An open is answered in steps: result 1 reports the transfer, 2 brings the intercom's data, and
// the rest are failures. Result 2 then does for a file what a successful connect does for a live
// intercom.
void ApiFileActionHandler::process(const QuenbyApiClient::OpenFileResponseAction& action) const {
    auto* fileMode = singleton<FileModeModel>(entityContext());
    auto* vs = singleton<VisualStateModel>(entityContext());
    fileMode->setOpeningFile(false);
    const QString path = fileMode->fileModeFilePath();
    // In file mode unless the open failed: a failure leaves it without
    // switching every view to file mode and back.
    const int result = action.message->GetTransferRequestResult();
    if (result == 1 || result == 2) fileMode->setIsInFileMode(true);
    switch (result) {
    // The bytes have arrived but the setup is not ready, so the window stays up until result 2 or
    // a failure closes it.
    case 1:
        qDebug() << "File Open Transfer Complete -->" << fileMode->importedFileString();
        vs->setIsIntercomConnectingWindowVisible(true);
        return;
    case 2: break;
    case 3:
        qDebug().noquote() << "Transfer failure of " + path;
        HandleFileOpenFailure(FileOpenResult::TRANSFER_FAILURE);
        return;
    case 4:
        qDebug().noquote() << "File open failure " + path;
        HandleFileOpenFailure(FileOpenResult::FILE_OPEN_FAILURE);
        return;
    case 5:
        qDebug().noquote() << "Capability conflict in file " + path;
        HandleFileOpenFailure(FileOpenResult::CAPABILITY_CONFLICT);
        return;
    // A cancelled open has no result code of its own on screen: it is shown as FILE_OPEN_FAILURE,
    // and only the log tells the two apart.
    case 6:
        qDebug().noquote() << "Open file operation canceled for file " + path;
        HandleFileOpenFailure(FileOpenResult::FILE_OPEN_FAILURE);
        return;
    default:
        qDebug().noquote() << "Unspecified error opening file " + path;
        HandleFileOpenFailure(FileOpenResult::UNSPECIFIED);
        return;
    }
    qDebug().noquote() << "File Open Complete --> " + fileMode->importedFileString();
    // Comes before the lines below, which read Unicode support and secondary descriptions from the
    // device it fills.
    UpdateActiveIntercomDevice(action.message->GetData());
    auto* device = singleton<IntercomDevice>(entityContext());
    device->setIntercomStatus(IntercomStatusState::CONNECTED);
    auto* app = singleton<ApplicationModel>(entityContext());
    // An opened file counts as a connection, so that the gate lets through the answers to the
    // requests made below. File mode is what tells it from a live intercom.
    app->setIntercomConnectionStatus(IntercomConnectionState::CONNECTED);
    if (app->applicationAlphaLength() == AlphaFormat::ALPHA_8U && !device->isUnicodeSupported())
        app->setApplicationAlphaLength(AlphaFormat::ALPHA_8);
    app->setShowSecondaryDescriptions(device->usesSecondaryDescriptions());
    if (apiClient()) {
        apiClient()->RequestMatrixList();
        apiClient()->RequestColors();
    }
    vs->setIsIntercomConnectingWindowVisible(false);
    showOpenResult(*fileMode, *vs, FileOpenResult::FILE_OPEN_COMPLETE);
}

// Result 1 is a progress report, 2 carries the bytes to write, and the others are failures. Apart
// from progress, each outcome ends the pending save and then settles whether a waiting close may
// go on.
void ApiFileActionHandler::process(const QuenbyApiClient::SaveFileResponseAction& action) const {
    auto* fileMode = singleton<FileModeModel>(entityContext());
    auto* app = singleton<ApplicationModel>(entityContext());
    const QString path = fileMode->fileModeFilePath();
    const int result = action.message->GetResult();
    // Returns before the progress dialog is closed and the save is ended, because the answer with
    // the data is still to come.
    if (result == 1) {
        qDebug().noquote() << "Save File Status Update:  Loading configuration from file " + path;
        return;
    }
    singleton<VisualStateModel>(entityContext())->setIsSaveFileProgressDialogVisible(false);
    // Becomes true only after the whole file has been written; the closing step below depends on
    // it.
    bool saved = false;
    if (result == 2) {
        // Checked before writing, as a late answer would otherwise replace the contents of
        // whatever file the path now names.
        if (!saveIsPending(*fileMode)) {
            qWarning() << "Save file answer without a pending save: nothing written";
        } else if (!writeWholeFile(path, action.message->GetData())) {
            qWarning().noquote() << "Save file write failure for file " + path;
            fileMode->setSavingFile(false);
        } else {
            saved = true;
            qDebug().noquote() << "File Save Complete --> " + path;
            // Raised only for the length of this call and lowered again on the last line, so it
            // works as a signal to those watching it and not as a lasting state.
            fileMode->setIsFileSaveCompleted(true);
            fileMode->setSavingFile(false);
            // The file was saved from a live session, so the user is offered the change to file
            // mode. In file mode there is nothing to switch.
            if (app->intercomConnectionStatus() == IntercomConnectionState::CONNECTED && !fileMode->isInFileMode())
                singleton<VisualStateModel>(entityContext())->setIsSwitchToFileModeDialogVisible(true);
            if (fileMode->isInFileMode() && fileMode->mergingFile()) fileMode->setShowMergeFileDialog(true);
            // A save closing the program needs no word: the program is gone.
            if (fileMode->isInFileMode() && !app->isClosing())
                showFileResult(*fileMode, *singleton<VisualStateModel>(entityContext()),
                               QCoreApplication::translate("FileResults", "Save File"), savedFileText(path));
        }
    } else if (const char* text = saveFailureText(result)) {
        qDebug().noquote() << text + path;
    }
    // Whatever the outcome, this save is over: a save still marked pending
    // would make the next apply save by itself, or the next open ask to save.
    fileMode->setSavingFile(false);
    if (app->isClosing()) {
        // Closing waits for the save; a save that failed keeps the program
        // open so that the changes are not lost.
        if (saved) {
            QCoreApplication::quit();
            return;
        }
        qWarning() << "Not closing: the setup file was not saved";
        // The close request is withdrawn, otherwise a later successful save would quit the program
        // unasked.
        app->setIsClosing(false);
    }
    fileMode->setIsFileSaveCompleted(false);
}

// Results 1 and 2 only report progress and leave the progress dialog open. Any other result closes
// it, and mergeOutcome chooses the log text and warning; only 3 changes data.
void ApiFileActionHandler::process(const QuenbyApiClient::MergeFileResponseAction& action) const {
    const QString path = singleton<FileModeModel>(entityContext())->mergeSoureFilePath();
    const int result = action.message->GetResult();
    if (result == 1) {
        qDebug() << "File Merge Transfer Complete -->" << path;
        return;
    }
    if (result == 2) {
        qDebug().noquote() << "Merge File Status Update:  Loading configuration from file " + path;
        return;
    }
    auto* vs = singleton<VisualStateModel>(entityContext());
    vs->setIsMergeFileProgressDialogVisible(false);
    const MergeOutcome outcome = mergeOutcome(result);
    if (outcome.log) qDebug().noquote() << outcome.log + path;
    if (outcome.incompatible) vs->setIsFileIncompatibilityErrorDialogVisible(true);
    if (outcome.capacityWarning) vs->setIsFileMergeResourceCapacityWarningDialogVisible(true);
    if (result != 3) return;
    // The merged values are taken over as pending edits before the summary is shown, so the user
    // reads of changes that are already in the models.
    HandleMergeFileChanges(*action.message);
    // The summary is given this handler's index check, so it can judge each resource record by the
    // handler's own rule for valid indexes.
    showFileResult(*singleton<FileModeModel>(entityContext()), *vs,
                   QCoreApplication::translate("FileResults", "Merge File"),
                   mergedFileText(*action.message, [this](const QuenbyMessages::Data::Resource& record) {
                       return IsResourceIndexValid(record);
                   }));
}

} // namespace tavro_desktopclient
