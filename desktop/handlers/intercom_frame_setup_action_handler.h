#pragma once
// The frame setup window's commands: each edit of the frame mapping goes to
// the gateway as one change request and makes the mapping untested; the
// gateway's answer brings the new values. It keeps no state between actions.
//
// Threads: the main thread only, inside the dispatcher's call.

#include "desktop/handlers/handles_actions.h"

namespace tavro_desktopclient {

class IntercomFrameSetupViewModel;

class IntercomFrameSetupActionHandler : public HandlesActions<IntercomFrameSetupActionTypes> {
public:
    explicit IntercomFrameSetupActionHandler(HandlerDependencies dependencies) : HandlesActions(dependencies) {}

    void process(const ChangeConnectionStringAction& action) const override;
    void process(const ReorderFramesAction& action) const override;
    void process(const SwapFramesAction& action) const override;
    void process(const ChangeRedundancyModeAction& action) const override;
    void process(const ChangeFailOverModeAction& action) const override;
    void process(const ChangeGuardAction& action) const override;
    void process(const ChangeIsBehindNatAction& action) const override;
    void process(const ClearFrameMappingChangesAction& action) const override;
    void process(const ApplyFrameMappingChangesAction& action) const override;
    void process(const CheckTestResultAction& action) const override;

private:
    // Row 0 of the application state's frame setup list; null before it exists.
    IntercomFrameSetupViewModel* viewModel() const;
    void markUntested() const;
};

} // namespace tavro_desktopclient
