#pragma once
// The application-wide actions: start-up (the singletons and their start
// values), settings in and out, shutdown, the gateway link and the intercom
// session, connecting, logging in and disconnecting, and the window flags.
//
// Threads: the main thread only, inside the dispatcher's call.

#include "desktop/handlers/handles_actions.h"
#include "desktop/handlers/window_flag_actions.h"

namespace tavro_desktopclient {

class ApplicationModel;

class ApplicationActionHandler : public HandlesActions<ApplicationActionTypes> {
public:
    explicit ApplicationActionHandler(HandlerDependencies dependencies) : HandlesActions(dependencies) {}

    void process(const Application_Hook_InitalizeAction& action) const override;
    void process(const Application_Hook_ShutdownAction& action) const override;
    void process(const IsApplicationClosingAction& action) const override;
    void process(const ApplicationSettingsService::ApplicationSettingsChangedAction& action) const override;
    void process(const ApplicationSettingsService::VizedoConnectionStringInvalidAction& action) const override;
    void process(const QuenbyApiClient::VizedoConnectionStatusChangedAction& action) const override;
    void process(const QuenbyApiClient::IntercomConnectionStatusChangedAction& action) const override;
    void process(const IntercomConnectAction& action) const override;
    void process(const IntercomDisconnectingAction& action) const override;
    void process(const QuenbyApiClient::ChangeResponseAction& action) const override;
    void process(const IntercomDisconnectAction& action) const override;
    void process(const IntercomLoginAction& action) const override;
    void process(const SaveApplicationSettingsAction& action) const override;
    void process(const UpdateConnectionStringAction& action) const override;
    void process(const ClearConnectionStringAction& action) const override;
    void process(const RemoveIntercomConnectionHistoryEntryAction& action) const override;
    void process(const ClearAllIntercomConnectionHistoryAction& action) const override;
    void process(const StartupLayoutChangedAction& action) const override;
    void process(const DefaultFileLocationChangedAction& action) const override;
    void process(const SetWorkspacesNameErrorAction& action) const override;
    void process(const SetKeypanelActiveFocusAction& action) const override;
    void process(const SetCurrentWidgetFocusAction& action) const override;
    void process(const PreviewChangesAction& action) const override;
    void process(const ApplyAllChangesAction& action) const override;
    void process(const ClearChangesAction& action) const override;
    void process(const ClearPortChangesAction& action) const override;
    void process(const ClearIfbChangesAction& action) const override;
    void process(const ClearPartyLineChangesAction& action) const override;
    void process(const ClearIFBSpecialListChangesAction& action) const override;
    void process(const ClearSpecialListChangesAction& action) const override;
    void process(const ClearAssignmentGroupChangesAction& action) const override;
    void process(const RequestIntercomConfigurationAction& action) const override;
    void process(const RequestPortAllocationTableAction& action) const override;
    void process(const RequestIntercomSizeChangeAction& action) const override;
    void process(const CreateNewKeyPanelAction& action) const override;
    void process(const RequestFrameMappingAction& action) const override;
    void process(const RequestKeypanelFirmwareAction& action) const override;
    void process(const RequestIntercomNameAction& action) const override;
    void process(const ChangeIntercomNamesAction& action) const override;
    void process(const IntercomNameAlpha4ChangedAction& action) const override;
    void process(const IntercomNameAlpha6ChangedAction& action) const override;
    void process(const IntercomNameAlpha8ChangedAction& action) const override;
    void process(const IntercomNameAlpha8UChangedAction& action) const override;
    void process(const ClearIntercomNameChangesAction& action) const override;
    void process(const ShowAvailableIntercomWindowAction& action) const override;
    void process(const ShowVizedoConnectionFailureWindowAction& action) const override;
    void process(const HelpPageUnavailableAction& action) const override;
    void process(const ShowIntercomLoginWindowAction& action) const override;

#define ARDO_DECLARE_WINDOW_FLAG(Action, setter, rule) void process(const Action& action) const override;
    ARDO_WINDOW_FLAG_ACTIONS(ARDO_DECLARE_WINDOW_FLAG)
#undef ARDO_DECLARE_WINDOW_FLAG

private:
    // The gateway clears the changes of the resource list an editor shows;
    // its change response then resets the indicators and counts.
    template <class TEditor, class TModel>
    void clearShownList(TModel* (TEditor::*shown)() const,
                        void (QuenbyApiClient::*clear)(const std::vector<int>&)) const;
    // One intercom name change: the form typed (0 to 3 for 4, 6, 8, 8U) and
    // each longer form that still reads as the typed one did.
    void changeIntercomName(int form, const QString& text) const;
    void createSingletons() const;
    // Everything of the connected intercom: entities detached, lists
    // emptied, sizes and counts back to their start values.
    void disconnectFromIntercom() const;
    void hideAllDialogs(bool keepVizedoConnectionFailureDialog) const;
    // A connection attempt that ended without a session.
    void failConnectionAttempt() const;
    static void forgetWhatTheGatewayTook(ApplicationModel& app);
};

} // namespace tavro_desktopclient
