#pragma once
// Setup files: opening one into file mode, saving the configuration in use
// as one, merging one into it, cancelling, and the file-mode flags the file
// dialogs read. The bytes go to and come from the gateway; this program
// never reads a setup file's contents.
//
// Threads: the main thread only, inside the dispatcher's call.

#include "desktop/handlers/handles_actions.h"

namespace tavro_desktopclient {

class FileIOActionHandler : public HandlesActions<FileIOActionTypes> {
public:
    explicit FileIOActionHandler(HandlerDependencies dependencies) : HandlesActions(dependencies) {}

    void process(const SetIsInFileModeAction& action) const override;
    void process(const OpenFileAction& action) const override;
    void process(const SaveFileAction& action) const override;
    void process(const CancelSaveFileAction& action) const override;
    void process(const MergeFileAction& action) const override;
    void process(const CancelMergeFileAction& action) const override;
    void process(const SetFilePathAction& action) const override;
    void process(const SetSavingFileValueAction& action) const override;
    void process(const SetOpeningFileValueAction& action) const override;
    void process(const SetMergingFileValueAction& action) const override;
    void process(const SetShowMergeFileDialogAction& action) const override;
};

} // namespace tavro_desktopclient
