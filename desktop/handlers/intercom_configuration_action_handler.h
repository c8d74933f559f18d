/*
 * Gives each configuration command its own process() override. The setting commands read the
 * configuration model and send requests, while the frame commands work on the frame size view
 * model and send nothing. LoadLiveFramesAction fills the list that ResizeFrameCountAction and
 * ChangePortIndexAction then reshape. The overrides are const because what they change lives in
 * the entity context or at the gateway, not in the handler.
 */
#pragma once
// The intercom configuration editor's commands: every count and option
// change goes to the gateway as a one-value request and marks the
// configuration untested; the size wizard edits a working copy of the frame
// list in the frame size view model. It keeps no state between actions.
//
// Threads: the main thread only, inside the dispatcher's call.

#include "desktop/handlers/handles_actions.h"

namespace tavro_desktopclient {

// Forward declarations are enough, as only pointers and references to these types appear below.
class IntercomConfigurationModel;
class IntercomFrameModel;
class IntercomFrameModelProxyListModel;
class IntercomFrameViewModel;

class IntercomConfigurationActionHandler : public HandlesActions<IntercomConfigurationActionTypes> {
public:
    explicit IntercomConfigurationActionHandler(HandlerDependencies dependencies) : HandlesActions(dependencies) {}

    // For the cloud types the count leaves out the closing cloud frame: 2 gives three frames.
    void process(const ResizeFrameCountAction& action) const override;
    void process(const ChangeIntercomTypeAction& action) const override;
    void process(const LoadLiveFramesAction& action) const override;
    void process(const ChangePartyLineCountAction& action) const override;
    void process(const ChangeIFBCountAction& action) const override;
    void process(const ChangeIFBSpecialListCountAction& action) const override;
    void process(const ChangeSpecialListCountAction& action) const override;
    void process(const ChangeGPIOutputCountAction& action) const override;
    void process(const ChangeISOCountAction& action) const override;
    void process(const ChangeAssignmentGroupCountAction& action) const override;
    void process(const ChangeUPLResourceCountAction& action) const override;
    void process(const ChangeUPLStatementCountAction& action) const override;
    void process(const ChangeAutoDialCountAction& action) const override;
    void process(const ChangeGPIInputCountAction& action) const override;
    void process(const ChangeInterpanelDimCountAction& action) const override;
    void process(const ChangeTramsel5032CountAction& action) const override;
    // Can raise the setup pages per port in the same request.
    void process(const SetKeysPerPortAction& action) const override;
    void process(const SetSetupPagesPerPortAction& action) const override;
    void process(const SetTalkLevelsAction& action) const override;
    void process(const SetMaximumIfbPriorityAction& action) const override;
    // This and the next three treat a panel count and its per-panel count as a pair: setting
    // either to 0 clears both.
    void process(const SetPanelsWithKeyLabelsAction& action) const override;
    void process(const SetKeyLabelsPerPanelAction& action) const override;
    void process(const SetPanelsWithRemoteGainsAction& action) const override;
    void process(const SetRemoteGainsPerPanelAction& action) const override;
    void process(const SetUseInputAlphasAction& action) const override;
    void process(const SetEnableUnicodeAlphasAction& action) const override;
    void process(const SetTalliesForTrunkAssignmentsAction& action) const override;
    void process(const SetTalliesForOffHookTifAssignmentsAction& action) const override;
    void process(const SetTalliesForIndefiniteforPartyLinesAction& action) const override;
    void process(const SetTalliesForSnoopTalliesAction& action) const override;
    void process(const SetAutoListenFunctionsAllTalkLevelsAction& action) const override;
    void process(const SetForceAutonomousModeWhenNoAudioLinksUpAction& action) const override;
    void process(const SetAlwaysStackCallersInCallWaitingWindowAction& action) const override;
    void process(const ClearConfigurationChangesAction& action) const override;
    // Asks the gateway only while the test result is unknown; a success is turned into the valid
    // flag on the spot.
    void process(const CheckIfValidAction& action) const override;
    void process(const ApplyConfigurationChangesAction& action) const override;
    // The action's frame index is a row of the edited list, counted from 0, and not a port number.
    void process(const ChangePortIndexAction& action) const override;

private:
    // This lookup and the next are tested for null by their callers before use.
    IntercomConfigurationModel* model() const;
    IntercomFrameViewModel* frameSizeViewModel() const;
    // The configuration is no longer the tested one; true when the model exists.
    bool markUntested() const;
    // 0 when no intercom device is present.
    int activePortCount() const;
    // Takes the last frame out of the list and the entity context; the list must not be empty.
    void removeLast(IntercomFrameModelProxyListModel& edited) const;
};

} // namespace tavro_desktopclient
