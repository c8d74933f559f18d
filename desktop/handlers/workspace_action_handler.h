#pragma once
// Named window layouts: saving, loading and deleting them through the
// workspace layout service, and keeping the workspace menu's entries (which
// layout is loaded, which exist, when each was last used, whether the loaded
// one was rearranged) in step with the files.
//
// Threads: the main thread only, inside the dispatcher's call.

#include "desktop/handlers/handles_actions.h"

namespace tavro_desktopclient {

class WorkspaceActionHandler : public HandlesActions<WorkspaceActionTypes> {
public:
    explicit WorkspaceActionHandler(HandlerDependencies dependencies) : HandlesActions(dependencies) {}

    void process(const SaveLayoutAction& action) const override;
    void process(const LoadLayoutAction& action) const override;
    void process(const DeleteLayoutAction& action) const override;
    void process(const WorkspaceLayoutService::WorkspaceSettingsChangedAction& action) const override;
    void process(const VerifyAutoSavedLayoutExistsAction& action) const override;
    void process(const SetWorkspaceChangedAction& action) const override;
};

} // namespace tavro_desktopclient
