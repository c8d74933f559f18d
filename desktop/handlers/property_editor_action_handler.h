#pragma once
// The property editor: which resource or assignment group the panel shows,
// how a local one is requested from the gateway and released again, the
// scroll, latch and tally toggles, the port options, and the names and
// descriptions edited through the alpha change popup. It sends every change
// at once and changes nothing the gateway's answer will set.
//
// Threads: the main thread only, inside the dispatcher's call; it keeps no
// state between calls.

#include "desktop/handlers/handles_actions.h"

#include <QString>

namespace tavro_desktopclient {

class AssignmentGroupResource;
class KeyAssignmentResource;
class PropertyEditorViewModel;

class PropertyEditorActionHandler : public HandlesActions<PropertyEditorActionTypes> {
public:
    explicit PropertyEditorActionHandler(HandlerDependencies dependencies) : HandlesActions(dependencies) {}

    void process(const SetKeyAssignmentResourceSelectedObjectAction& action) const override;
    void process(const ClearKeyAssignmentResourceSelectedObjectAction& action) const override;
    void process(const ToggleLocalKeypanelsAction& action) const override;
    void process(const ToggleDefaultLatchStateAction& action) const override;
    void process(const ToggleRemoteClientsAction& action) const override;
    void process(const ToggleRemoteKeyPanelsAction& action) const override;
    void process(const ToggleTramselAction& action) const override;
    void process(const ToggleMembersOnlyAction& action) const override;
    void process(const SetLocalTallyAction& action) const override;
    void process(const SetRemoteTallyAction& action) const override;
    void process(const ChangeAlphaAction& action) const override;
    void process(const ChangeInputAlphaAction& action) const override;
    void process(const ChangeTrunkAlphaAction& action) const override;
    void process(const ChangeDescriptionAction& action) const override;
    void process(const ChangeDefaultToDeviceViewAction& action) const override;
    void process(const ChangeDoNotInterruptAction& action) const override;
    void process(const ChangeKeypanelPrivacyAction& action) const override;
    void process(const ChangeKeypanelMirroringAction& action) const override;
    void process(const ChangeKeyLabelsEnabledAction& action) const override;
    void process(const ChangeRemoteAssignmentGainsEnabledAction& action) const override;
    void process(const ChangeForceToneAction& action) const override;
    void process(const ChangePriorityCallVolumeEnabledAction& action) const override;
    void process(const ChangePriorityCallVolumeGainAction& action) const override;
    void process(const ChangePortIsTIFAction& action) const override;
    void process(const ChangeTIFDialOutRestrictAction& action) const override;
    void process(const OnCloseAction& action) const override;
    void process(const OnOpenAction& action) const override;
    void process(const FillAlphaViewModelAction& action) const override;
    void process(const ApplyAlphaChangesAction& action) const override;
    void process(const RevertAlphaChangesAction& action) const override;

    // A keypanel editor shows the port of that number.
    bool isPortInUse(int portIndex) const;
    // Lets go of a port nobody shows and with nothing pending: the port, its
    // setup pages and keypanels leave the entity context.
    void deletePortObject(int portIndex) const;
    void setAssignmentGroupResourceSelectedObject(const AssignmentGroupResource* group) const;
    void clearPropertyEditorViewModel() const;
    // The number an unsubscribe request carries for a resource kind; 255,
    // with a warning, for a kind the gateway does not follow.
    int unsubscribeType(int role) const;

    // The popup's longer forms that still hold `previous` take `text`.
    void handleWaterfall(const QString& text, const QString& previous, int length) const;
    void handleInputWaterfall(const QString& text, const QString& previous, int length, bool unicode) const;
    void handleTrunkWaterfall(const QString& text, const QString& previous, int length, bool unicode) const;
    void fillAlphaViewModelFromAssignmentGroup(const AssignmentGroupResource& group) const;

private:
    PropertyEditorViewModel* viewModel() const;
    // Drops the gateway's subscription to a local port, party line, IFB or
    // IFB special list that the panel showed.
    void releaseSubscription(const KeyAssignmentResource& shown) const;
    void unsubscribe(const KeyAssignmentResource& resource) const;
    void requestForPanel(const KeyAssignmentResource& resource) const;
    void showListTallies(PropertyEditorViewModel& viewModel, const KeyAssignmentResource& resource) const;
    void sendPortOption(int portIndex, bool on, void (QuenbyApiClient::*sender)(int, bool)) const;
    bool inputAlphasApply(const KeyAssignmentResource& resource) const;
    bool trunkedAlphasApply() const;
    void applyWaterfalls(int kind, const QString& text, const QString& previous, int length, bool unicode) const;
    void changeForm(int kind, const QString& alpha, int length, bool unicode, const char* actionName) const;
};

} // namespace tavro_desktopclient
