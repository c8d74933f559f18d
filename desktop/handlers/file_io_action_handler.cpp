/*
 * Carries out the file actions: the flag actions write straight to the one FileModeModel, while
 * open, save, merge and cancel also go to the gateway client. Opening and merging read the whole
 * file here first and hand its bytes to the client, so a file that fails to read causes no
 * request. Saving sends a request without a path and leaves the path in the model. Where there is
 * no client, the requests are skipped but the model changes stay.
 */
#include "desktop/handlers/file_io_action_handler.h"

#include "api/link_limits.h"
#include "desktop/handlers/file_results.h"
#include "desktop/handlers/setup_file_bytes.h"
#include "desktop/handlers/singletons.h"
#include "desktop/models/file_mode_model.h"
#include "desktop/models/file_open_result.h"
#include "desktop/models/visual_state_model.h"

#include <QDebug>

namespace tavro_desktopclient {
namespace {

// The gateway takes files up to its "maximumFileSize"; a larger one would
// be refused after a long transfer, so it is refused before it is read.
constexpr std::size_t kMaxFileBytes = QuenbyMessages::kDefaultMaximumFileSize;

// The handlers below use the result without a check, so the model must exist in the context before
// the first file action arrives.
FileModeModel* fileModeOf(const dravikclient::EntityContext* context) { return singleton<FileModeModel>(context); }

} // namespace

void FileIOActionHandler::process(const SetIsInFileModeAction& action) const {
    fileModeOf(entityContext())->setIsInFileMode(action.value);
}

void FileIOActionHandler::process(const SetSavingFileValueAction& action) const {
    fileModeOf(entityContext())->setSavingFile(action.value);
}

void FileIOActionHandler::process(const SetOpeningFileValueAction& action) const {
    fileModeOf(entityContext())->setOpeningFile(action.value);
}

void FileIOActionHandler::process(const SetMergingFileValueAction& action) const {
    fileModeOf(entityContext())->setMergingFile(action.value);
}

void FileIOActionHandler::process(const SetShowMergeFileDialogAction& action) const {
    fileModeOf(entityContext())->setShowMergeFileDialog(action.value);
}

// The model changes only once the outcome of the read is known. A file that cannot be opened
// leaves the earlier name and path as they were, a too large one replaces the name alone, and a
// file that was read replaces both.
void FileIOActionHandler::process(const OpenFileAction& action) const {
    FileModeModel* fileMode = fileModeOf(entityContext());
    qDebug() << "Attempting to open KWB file:" << action.path;
    const FileReadResult file = readWholeFile(action.path, kMaxFileBytes);
    if (file.status == FileReadStatus::CannotOpen) {
        qWarning() << "Error opening KWB file:" << action.path;
        return;
    }
    if (file.status == FileReadStatus::TooLarge) {
        qWarning() << "Not opening KWB file:" << action.path << "of" << file.size
                   << "bytes: the gateway takes files of at most" << kMaxFileBytes << "bytes";
        // Only the name is set, so that it belongs to the refused file when the result dialog
        // appears; the stored path still names the file before it.
        fileMode->setImportedFileString(fileNameOfPath(action.path));
        showOpenResult(*fileMode, *singleton<VisualStateModel>(entityContext()), FileOpenResult::FILE_OPEN_FAILURE);
        return;
    }
    qDebug() << "Opening KWB file:" << action.path;
    // Name and path are in place before the request goes out, so whatever handles the answer finds
    // the new file in the model.
    fileMode->setImportedFileString(fileNameOfPath(action.path));
    fileMode->setFileModeFilePath(action.path);
    if (apiClient()) apiClient()->RequestOpenFile(action.path.toStdString(), file.bytes);
}

// The request carries no path: the one stored here is the only record this handler leaves of where
// the file is to go.
void FileIOActionHandler::process(const SaveFileAction& action) const {
    FileModeModel* fileMode = fileModeOf(entityContext());
    fileMode->setImportedFileString(fileNameOfPath(action.path));
    fileMode->setFileModeFilePath(action.path);
    qDebug() << "Saving file to:" << action.path;
    if (apiClient()) apiClient()->RequestSaveFile();
}

// The path is read for the log only. The client's cancel call names no operation, and cancelling a
// merge makes the same call.
void FileIOActionHandler::process(const CancelSaveFileAction& /*action*/) const {
    qDebug() << "Requst to cancel saving file to:" << fileModeOf(entityContext())->fileModeFilePath();
    if (apiClient()) apiClient()->CancelFileOperation();
}

void FileIOActionHandler::process(const MergeFileAction& action) const {
    qDebug() << "Merging KWB file:" << action.path;
    // Stored before the read, so the model names this source even when the read fails.
    fileModeOf(entityContext())->setMergeSoureFilePath(action.path);
    const FileReadResult file = readWholeFile(action.path, kMaxFileBytes);
    if (file.status != FileReadStatus::Read) {
        // The progress dialog the merge command opened would wait forever.
        if (file.status == FileReadStatus::TooLarge)
            qWarning() << "Not merging KWB file:" << action.path << "of" << file.size
                       << "bytes: the gateway takes files of at most" << kMaxFileBytes << "bytes";
        else
            qWarning() << "Error opening KWB file:" << action.path;
        // Both failures end in the same dialog; only the log tells a too large file from an
        // unreadable one. The progress dialog is hidden before the error dialog is shown.
        auto* vs = singleton<VisualStateModel>(entityContext());
        vs->setIsMergeFileProgressDialogVisible(false);
        vs->setIsFileIncompatibilityErrorDialogVisible(true);
        return;
    }
    if (apiClient()) apiClient()->RequestMergeFile(action.path.toStdString(), file.bytes, action.forceMerge);
}

void FileIOActionHandler::process(const CancelMergeFileAction& /*action*/) const {
    qDebug() << "Requst to cancel merging file to:" << fileModeOf(entityContext())->mergeSoureFilePath();
    if (apiClient()) apiClient()->CancelFileOperation();
}

// The path is stored in every case, but the displayed name follows it only in file mode or while a
// file is being opened. At other times the name keeps its earlier value.
void FileIOActionHandler::process(const SetFilePathAction& action) const {
    FileModeModel* fileMode = fileModeOf(entityContext());
    fileMode->setFileModeFilePath(action.path);
    if (fileMode->isInFileMode() || fileMode->openingFile())
        fileMode->setImportedFileString(fileNameOfPath(action.path));
}

} // namespace tavro_desktopclient
