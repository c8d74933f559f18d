// The gateway link and the intercom session as the API client reports them,
// and the user's connect, login and disconnect.

#include "api/change_messages.h"
#include "api/session_messages.h"
#include "desktop/handlers/application_action_handler.h"
#include "desktop/handlers/singletons.h"
#include "desktop/models/application_model.h"
#include "desktop/models/application_settings.h"
#include "desktop/models/application_state.h"
#include "desktop/models/assignment_group_editor_view_model.h"
#include "desktop/models/assignment_group_model.h"
#include "desktop/models/assignment_group_resource.h"
#include "desktop/models/channel2_w_list.h"
#include "desktop/models/channel_list.h"
#include "desktop/models/channel_model.h"
#include "desktop/models/channel_model2_w.h"
#include "desktop/models/edit_name_change_view_model.h"
#include "desktop/models/file_mode_model.h"
#include "desktop/models/gain_model.h"
#include "desktop/models/hardware_key_panel.h"
#include "desktop/models/ifb_editor_view_model.h"
#include "desktop/models/ifb_model.h"
#include "desktop/models/ifb_special_list_editor_view_model.h"
#include "desktop/models/ifb_special_list_model.h"
#include "desktop/models/input_alpha_resource.h"
#include "desktop/models/intercom_configuration_model.h"
#include "desktop/models/intercom_device.h"
#include "desktop/models/intercom_frame_model.h"
#include "desktop/models/intercom_frame_setup_view_model.h"
#include "desktop/models/intercom_manager_item_view_model.h"
#include "desktop/models/key_activity.h"
#include "desktop/models/key_assignment.h"
#include "desktop/models/key_assignment_resource.h"
#include "desktop/models/key_assignment_resource_copy_selection.h"
#include "desktop/models/key_panel.h"
#include "desktop/models/key_panel_device.h"
#include "desktop/models/key_panel_firmware.h"
#include "desktop/models/key_panel_key.h"
#include "desktop/models/key_panel_key_copy_selection.h"
#include "desktop/models/key_panel_row.h"
#include "desktop/models/matrix_resource.h"
#include "desktop/models/merge_file_change_model.h"
#include "desktop/models/merge_key_assignment_change_model.h"
#include "desktop/models/merge_key_panel_key_change_model.h"
#include "desktop/models/merge_port_change_model.h"
#include "desktop/models/merge_port_keypanel_change_model.h"
#include "desktop/models/merge_port_setup_change_model.h"
#include "desktop/models/merge_setup_page_change_model.h"
#include "desktop/models/name_editor_view_model.h"
#include "desktop/models/name_model.h"
#include "desktop/models/outside_text.h"
#include "desktop/models/page_search_view_model.h"
#include "desktop/models/panel_device.h"
#include "desktop/models/panel_mode_view_model.h"
#include "desktop/models/party_line_editor_view_model.h"
#include "desktop/models/party_line_member.h"
#include "desktop/models/party_line_model.h"
#include "desktop/models/port.h"
#include "desktop/models/port_allocation_table_port.h"
#include "desktop/models/port_editor_view_model.h"
#include "desktop/models/property_editor_view_model.h"
#include "desktop/models/redundant_frame_model.h"
#include "desktop/models/redundant_frame_warning.h"
#include "desktop/models/resource_change_result_entry.h"
#include "desktop/models/resource_list_member.h"
#include "desktop/models/setup_page.h"
#include "desktop/models/special_list_editor_view_model.h"
#include "desktop/models/special_list_model.h"
#include "desktop/models/tally_states.h"
#include "desktop/models/user_model.h"
#include "desktop/models/visual_state_model.h"

#include <QCoreApplication>
#include <QDebug>
#include <QRegularExpression>
#include <QStringList>

#include <algorithm>
#include <iterator>

namespace tavro_desktopclient {
namespace {

// Leading zeros go from each dotted part ("010.001.000.005" is 10.1.0.5);
// a text that is then no dotted IPv4 address (a DNS name) is used as typed.
// Only four parts are joined: five would run two parts together
// ("1.2.3.4.5" read as 1.2.3.45, another intercom).
QString intercomAddress(const QString& typed) {
    // split keeps empty parts, so "10..0.5" also gives four. The empty part survives the loop
    // below and then fails the pattern, and the text is returned as typed.
    const QStringList parts = typed.split(QLatin1Char('.'));
    if (parts.size() != 4) return typed;
    QString normalised;
    for (qsizetype i = 0; i < parts.size(); ++i) {
        // A copy, because the list is const and zeros are cut from the part. The loop leaves the
        // last character, so "000" becomes "0" and never an empty part.
        QString part = parts[i];
        while (part.size() > 1 && part.startsWith(QLatin1Char('0'))) part.remove(0, 1);
        normalised += part;
        if (i < 3) normalised += QLatin1Char('.');
    }
    static const QRegularExpression dotted(
        QStringLiteral("^((25[0-5]|2[0-4][0-9]|[01]?[0-9][0-9]?)\\.){3}(25[0-5]|2[0-4][0-9]|[01]?[0-9][0-9]?)$"));
    // Without a match the typed text goes back with its zeros: "010.lab.example.net" has four
    // parts and was shortened to "10.lab.example.net" above, but as a name it has to stay as it
    // was.
    return dotted.match(normalised).hasMatch() ? normalised : typed;
}

// Text for the log only; decisions are made on the number itself. The position in the table is the
// status number, so 1 gives "UnableToConnect" and 4 "Connected", the two values the status handler
// compares with. New names go at the end.
QString intercomStatusName(int status) {
    static const char* const names[] = {
        "Unknown",     "UnableToConnect", "InsecureAuthNeeded", "SecureAuthNeeded",   "Connected",
        "Unsupported", "Standy",          "NoSessions",         "CapabilityConflict", "NoRoom"};
    // The number comes from a message, so it is checked before it is used as an index. The table
    // has ten names: 9 is the last valid one, and -1 or 10 gives "Unspecified".
    if (status < 0 || status >= static_cast<int>(std::size(names))) return QStringLiteral("Unspecified");
    return QString::fromLatin1(names[status]);
}

// What a connected intercom leaves in the entity context, apart from the
// singletons: every kind detached on disconnection.
template <class... Kinds>
void detachEvery(dravikclient::EntityContext* context) {
    (context->detachAll<Kinds>(), ...);
}

// The successful answer to an apply-all: the only change response that may
// end a closing or a disconnection that waited for pending changes.
bool isApplyAll(const QuenbyMessages::ChangeResponse& response) {
    // Looks at the type alone, so a refused apply-all passes as well. The change response handler
    // needs that to tell a refusal from an answer to some other change.
    constexpr int kApplyAllChanges = 0;
    return response.GetType() == kApplyAllChanges;
}

// The intercom went away while connected and the gateway reconnects it: the
// session and its pending changes are kept meanwhile.
bool isLost(const IntercomDevice& active) {
    // Both conditions fail after disconnectFromIntercom, which sets the status to UNKNOWN and
    // empties the address, so an intercom left on purpose does not count as lost.
    return active.intercomStatus() == IntercomStatusState::UNABLE_TO_CONNECT && !active.connectionString().isEmpty();
}

// Needs type 0 and status 1 together. Type 0 with status 2 is an apply-all that did not go
// through, and status 1 with another type is a different change that did.
bool isAppliedAll(const QuenbyMessages::ChangeResponse& response) {
    constexpr int kApplied = 1;
    return isApplyAll(response) && response.GetStatus() == kApplied;
}

} // namespace

// Only starts the attempt. How it ends arrives later, as an intercom status change or as the loss
// of the gateway link.
void ApplicationActionHandler::process(const IntercomConnectAction& action) const {
    qDebug() << "Connecting to Intercom";
    auto* vs = singleton<VisualStateModel>(entityContext());
    auto* app = singleton<ApplicationModel>(entityContext());
    const QString address = intercomAddress(action.connectionString);
    // A connection asked for ends the offer to reconnect after a lost gateway.
    forgetWhatTheGatewayTook(*app);
    vs->setIsIntercomConnectingWindowVisible(true);
    // Set before the request goes out, because an answer of "unable to connect" counts as a failed
    // attempt only while the status is CONNECTING.
    app->setIntercomConnectionStatus(IntercomConnectionState::CONNECTING);
    // The status handler ignores every report while the device has no address, so it has to be
    // stored before an answer can arrive. The login request later sends this same normalised text.
    singleton<IntercomDevice>(entityContext())->setConnectionString(address);
    if (apiClient()) apiClient()->ConnectIntercom(address.toStdString());
}

// Announces a disconnection or takes the announcement back, depending on the current status.
// Nothing is torn down here; that happens in disconnectFromIntercom.
void ApplicationActionHandler::process(const IntercomDisconnectingAction& /*action*/) const {
    auto* app = singleton<ApplicationModel>(entityContext());
    const IntercomConnectionState::Type state = app->intercomConnectionStatus();
    // CONNECTING passes this test as well as CONNECTED, so an attempt still under way can be
    // marked for disconnection too.
    if (state != IntercomConnectionState::DISCONNECTED && state != IntercomConnectionState::DISCONNECTING) {
        qDebug() << "Setting Active Intercom status to Disconnecting";
        app->setIntercomConnectionStatus(IntercomConnectionState::DISCONNECTING);
    } else if (state == IntercomConnectionState::DISCONNECTED && isLost(*singleton<IntercomDevice>(entityContext()))) {
        // Staying with a lost intercom (its pending changes kept): it is still
        // being reconnected, and its return is told as a reconnection.
        qDebug() << "Cancelling Disconnection, the intercom is still being reconnected";
    } else {
        // A call while DISCONNECTING ends up here: the user stays, and with CONNECTED back a later
        // successful apply-all no longer ends the session.
        qDebug() << "Cancelling Disconnection, Setting Active Intercom status to Connected";
        app->setIntercomConnectionStatus(IntercomConnectionState::CONNECTED);
    }
}

// No status check and no wait for pending changes: the session goes at once.
void ApplicationActionHandler::process(const IntercomDisconnectAction& /*action*/) const { disconnectFromIntercom(); }

// Decides whether an answer from the gateway completes something that was waiting for the pending
// changes. A refused apply-all calls off a closing, a successful one quits or disconnects, and
// every other answer leaves things as they are.
void ApplicationActionHandler::process(const QuenbyApiClient::ChangeResponseAction& action) const {
    // In file mode no change response may quit the program or end a session from here.
    if (singleton<FileModeModel>(entityContext())->isInFileMode()) return;
    if (!action.message) return;
    auto* app = singleton<ApplicationModel>(entityContext());
    if (isApplyAll(*action.message) && !isAppliedAll(*action.message) && app->isClosing()) {
        // The changes are still pending: the closing ends here, so that the
        // next close warns about them again instead of quitting without them.
        qWarning() << "Applying all changes was refused while closing; the program stays open";
        app->setIsClosing(false);
        // Takes back a disconnection announced along with the closing. Left at DISCONNECTING, the
        // next successful apply-all would end the session although the user is working on.
        if (app->intercomConnectionStatus() == IntercomConnectionState::DISCONNECTING)
            app->setIntercomConnectionStatus(IntercomConnectionState::CONNECTED);
        return;
    }
    // Answers to single changes stop here. Without this line, the first small change applied while
    // DISCONNECTING would end the session with others still pending.
    if (!isAppliedAll(*action.message)) return;
    // Closing is checked before disconnecting, so when both are waiting the program just quits.
    // quit() only asks the event loop to end and then returns, hence the return that follows.
    if (app->isClosing()) {
        QCoreApplication::quit();
        return;
    }
    if (app->intercomConnectionStatus() == IntercomConnectionState::DISCONNECTING) disconnectFromIntercom();
}

// Answers the login the intercom asked for, in one of two ways depending on its status. In both,
// the name and password are kept in UserModel until disconnectFromIntercom empties it.
void ApplicationActionHandler::process(const IntercomLoginAction& action) const {
    qDebug() << "Sign in for selected intercoms";
    auto* active = singleton<IntercomDevice>(entityContext());
    auto* user = singleton<UserModel>(entityContext());
    if (!active) return;
    switch (active->intercomStatus()) {
    // One request completes this login: it carries the address, the name and the password
    // together.
    case IntercomStatusState::INSECURE_AUTH_NEEDED:
        if (apiClient())
            apiClient()->RequestLogin(active->connectionString().toStdString(), action.username.toStdString(),
                                      action.password.toStdString());
        user->setUsername(action.username);
        user->setPassword(action.password);
        break;
    case IntercomStatusState::SECURE_AUTH_NEEDED:
        // Kept until the gateway's authorization answer: the secure login is computed from it.
        user->setUsername(action.username);
        user->setPassword(action.password);
        // Only the name goes out in this step. The password has to be in UserModel already, as the
        // answer to this request is what the rest of the login waits for.
        if (apiClient()) apiClient()->RequestUsernameAuthorization(action.username.toStdString());
        break;
    // No login was asked for in the remaining statuses, so nothing is sent and the stored name and
    // password stay as they were.
    default: break;
    }
}

// The three values form one record and are cleared together. The empty address is the one that
// counts: with it, the failure dialog is hidden when the gateway returns.
void ApplicationActionHandler::forgetWhatTheGatewayTook(ApplicationModel& app) {
    app.setLostWithGatewayIntercom(QString());
    app.setLostWithGatewayIntercomName(QString());
    app.setLostWithGatewayChangeCount(0);
}

// Closed once the gateway is back, the dialog takes its offer to reconnect
// with it; closed while the gateway is away, it comes back with the gateway.
void ApplicationActionHandler::process(const ShowVizedoConnectionFailureWindowAction& action) const {
    singleton<VisualStateModel>(entityContext())->setIsVizedoConnectionFailureWindowVisible(action.isVisible);
    auto* app = singleton<ApplicationModel>(entityContext());
    // Opening the dialog never clears the record, and neither does closing it while the gateway is
    // away, so the address is still there to be offered on return.
    if (!action.isVisible && app->vizedoConnectionStatus() == VizedoConnectionState::CONNECTED)
        forgetWhatTheGatewayTook(*app);
}

// Shared by an intercom that answers "unable to connect" and a gateway lost in mid-attempt. The
// address stays on the device, so the caller can still log it afterwards.
void ApplicationActionHandler::failConnectionAttempt() const {
    auto* vs = singleton<VisualStateModel>(entityContext());
    auto* app = singleton<ApplicationModel>(entityContext());
    singleton<IntercomDevice>(entityContext())->setIntercomStatus(IntercomStatusState::UNABLE_TO_CONNECT);
    vs->setIsIntercomConnectingWindowVisible(false);
    // Leaving CONNECTING makes this happen once: a repeated "unable to connect" then matches no
    // branch of the status handler and opens no second failure window.
    app->setIntercomConnectionStatus(IntercomConnectionState::DISCONNECTED);
    app->setIntercomConnectionError(IntercomConnectionErrorType::NO_RESPONSE);
    vs->setIsIntercomConnectFailureWindowVisible(true);
}

// Handles the link to the gateway, not the one to an intercom. Coming up, it settles the failure
// dialog and asks for endpoint information; going down, it ends whatever depended on the gateway,
// which differs by intercom status.
void ApplicationActionHandler::process(const QuenbyApiClient::VizedoConnectionStatusChangedAction& action) const {
    qDebug() << "Vizedo Connected changed to " << action.isConnected;
    auto* app = singleton<ApplicationModel>(entityContext());
    auto* vs = singleton<VisualStateModel>(entityContext());
    app->setVizedoConnectionStatus(action.isConnected ? VizedoConnectionState::CONNECTED
                                                      : VizedoConnectionState::DISCONNECTED);
    if (action.isConnected) {
        // Back after taking an intercom's session: the dialog stays, says the
        // gateway is back and offers to connect to that intercom again.
        vs->setIsVizedoConnectionFailureWindowVisible(!app->lostWithGatewayIntercom().isEmpty());
        app->setVizedoConnectionProblem(QString()); // a refusal explained before is over
        // Sent on every report of a working link, the first one as well as each return.
        if (apiClient()) apiClient()->RequestEndpointInformation();
        return;
    }
    // Shown whether or not an intercom was connected. The hideAllDialogs call further down is told
    // to spare it.
    vs->setIsVizedoConnectionFailureWindowVisible(true);
    app->setVizedoVersionString(QStringLiteral("n/a"));
    // No answer comes now for a file operation that was under way: none may
    // stay pending, or a later apply or open would act on it by itself.
    auto* fileMode = singleton<FileModeModel>(entityContext());
    fileMode->setSavingFile(false);
    fileMode->setOpeningFile(false);
    fileMode->setMergingFile(false);
    fileMode->setShowMergeFileDialog(false);
    vs->setIsSaveFileProgressDialogVisible(false);
    vs->setIsMergeFileProgressDialogVisible(false);
    if (auto* names = singleton<NameEditorViewModel>(entityContext())) names->setIsExportedFileOperationPending(false);
    switch (app->intercomConnectionStatus()) {
    case IntercomConnectionState::CONNECTED: {
        // The pending changes lived in the gateway's session: they went with it.
        const auto* active = singleton<IntercomDevice>(entityContext());
        // Address, name and count are copied before disconnectFromIntercom is called, because it
        // empties all three. Copied later, the record would be blank and the dialog would have no
        // intercom to offer.
        app->setLostWithGatewayIntercom(active->connectionString());
        app->setLostWithGatewayIntercomName(active->deviceName());
        // A negative count is recorded as zero: -1 becomes 0, while 3 stays 3.
        app->setLostWithGatewayChangeCount(std::max(0, app->pendingChangesCount()));
        qWarning().noquote() << "Gateway link lost with the intercom" << loggedOutsideText(active->deviceName())
                             << "connected:" << app->lostWithGatewayChangeCount()
                             << "pending changes went with its session";
        app->setIntercomConnectionStatus(IntercomConnectionState::DISCONNECTED);
        // The application model holds a connection string of its own, besides the device's.
        // disconnectFromIntercom clears only the device's, so this one and its DNS flag are reset
        // here.
        app->setConnectionString(QString());
        app->setIsDNS(false);
        disconnectFromIntercom();
        // With false this would take down the failure dialog that was opened a few steps earlier
        // in the same call.
        hideAllDialogs(true);
        break;
    }
    case IntercomConnectionState::CONNECTING:
        // The gateway that was to answer is gone: the attempt has failed.
        if (!singleton<IntercomDevice>(entityContext())->connectionString().isEmpty()) {
            qWarning() << "Gateway link lost while connecting to"
                       << singleton<IntercomDevice>(entityContext())->connectionString();
            failConnectionAttempt();
            // A login window left open would ask for a name and password that no gateway is there
            // to receive.
            vs->setIsIntercomLoginWindowVisible(false);
        }
        break;
    default: break;
    }
}

// Acts on the pair of reported status and current connection state. Three pairs matter: a failed
// attempt, a lost session and a return after a loss. Any other pair is only logged.
void ApplicationActionHandler::process(const QuenbyApiClient::IntercomConnectionStatusChangedAction& action) const {
    const QuenbyMessages::IntercomStatusChanged& message = *action.message;
    const int status = message.GetStatus();
    qDebug() << "Intercom connection status changed to " << intercomStatusName(status);
    auto* active = singleton<IntercomDevice>(entityContext());
    auto* app = singleton<ApplicationModel>(entityContext());
    auto* vs = singleton<VisualStateModel>(entityContext());
    // An empty address means no intercom is in use. A late "connected" that arrives after a
    // disconnection stops here; otherwise it would be taken for a reconnection and open that
    // window.
    if (active->connectionString().isEmpty()) return;
    // Read once, before the branches change it. A lost session sets DISCONNECTED, and the
    // remaining tests have to see the value from before the report.
    const IntercomConnectionState::Type state = app->intercomConnectionStatus();
    if (status == 1 && state == IntercomConnectionState::CONNECTING) {
        failConnectionAttempt();
        qWarning() << "Unable to connect to intercom" << loggedOutsideText(active->deviceName()) << "at"
                   << loggedOutsideText(active->connectionString());
    } else if (status == 1 && state == IntercomConnectionState::CONNECTED) {
        // The session is lost but not given up: the device keeps its address and
        // disconnectFromIntercom is not called, so the entities stay. This status together with
        // the address is what isLost looks for.
        active->setIntercomStatus(IntercomStatusState::UNABLE_TO_CONNECT);
        // Comes before the lost-connection window is opened, so that clearing the dialogs cannot
        // take that one down as well.
        hideAllDialogs(false);
        app->setIntercomConnectionStatus(IntercomConnectionState::DISCONNECTED);
        app->setIntercomConnectionError(IntercomConnectionErrorType::NO_RESPONSE);
        vs->setIsIntercomConnectionLostWindowVisible(true);
        qWarning() << "Lost connection to intercom" << loggedOutsideText(active->deviceName()) << "at"
                   << loggedOutsideText(active->connectionString());
    } else if (status == 4 && state == IntercomConnectionState::DISCONNECTED) {
        // The intercom is back but no longer as it was, so the old session is not resumed: the
        // connection state stays DISCONNECTED and the user is told. Either flag is enough. If only
        // the structure changed, the device gets false for capabilities and true for structure.
        if (message.GetCapabilitiesChanged() || message.GetConfigStructureChanged()) {
            vs->setIsIntercomConnectionLostWindowVisible(false);
            active->setHasCapabilitiesChanged(message.GetCapabilitiesChanged());
            active->setHasConfigStructureChanged(message.GetConfigStructureChanged());
            vs->setIsConfigurationChangedWindowVisible(true);
            return;
        }
        // Back unchanged: device and application are both set to connected again, and the entities
        // kept during the loss go on being used.
        active->setIntercomStatus(IntercomStatusState::CONNECTED);
        vs->setIsIntercomConnectionLostWindowVisible(false);
        app->setIntercomConnectionStatus(IntercomConnectionState::CONNECTED);
        vs->setIsIntercomReconnectedWindowVisible(true);
        qWarning() << "Reconnected to intercom" << loggedOutsideText(active->deviceName()) << "at"
                   << loggedOutsideText(active->connectionString());
    }
}

// Reached from the user's disconnect, from an applied apply-all while disconnecting, and from the
// loss of the gateway. It works from the outside in: status and gateway first, then the device's
// values, the lists, the editors and the counts, and the entities themselves last. Keep that
// order, as views and editors would otherwise still hold entities already detached.
void ApplicationActionHandler::disconnectFromIntercom() const {
    dravikclient::EntityContext* const context = entityContext();
    qDebug() << "Disconnecting from Active Intercom";
    auto* app = singleton<ApplicationModel>(context);
    // The gateway-loss path has already set this status, and the test avoids setting it a second
    // time.
    if (app->intercomConnectionStatus() != IntercomConnectionState::DISCONNECTED)
        app->setIntercomConnectionStatus(IntercomConnectionState::DISCONNECTED);
    if (apiClient()) apiClient()->DisconnectIntercom();

    auto* active = singleton<IntercomDevice>(context);
    active->setDeviceName(QString());
    active->setDescription(QString());
    // The empty address is what makes the status handler ignore reports from the intercom just
    // left.
    active->setConnectionString(QString());
    active->setIpPartner(QStringLiteral("0.0.0.0"));
    active->setIntercomType(IntercomDeviceType::UNKNOWN);
    active->setIntercomStatus(IntercomStatusState::UNKNOWN);
    // Every size and count of the intercom, so no later range check passes on the old one.
    for (void (IntercomDevice::*count)(int) :
         {&IntercomDevice::setFrameCount, &IntercomDevice::setPortCount, &IntercomDevice::setKeyCountPerPage,
          &IntercomDevice::setTalkLevelCount, &IntercomDevice::setPartyLineCount, &IntercomDevice::setIfbCount,
          &IntercomDevice::setSpecialListCount, &IntercomDevice::setIfbSpecialListCount,
          &IntercomDevice::setGpiInputCount, &IntercomDevice::setGpiOutputCount, &IntercomDevice::setIsoCount,
          &IntercomDevice::setAssignmentGroupCount, &IntercomDevice::setUplResourceCount,
          &IntercomDevice::setUplStatementCount, &IntercomDevice::setAutoDialCount,
          &IntercomDevice::setInterpanelDimCount, &IntercomDevice::setTramsel5032Count})
        (active->*count)(0);

    // Back to the user's own setting, as the length in use may have come from the intercom that is
    // being left.
    app->setApplicationAlphaLength(singleton<ApplicationSettings>(context)->preferredAlphaLength());
    app->setShowSecondaryDescriptions(true);
    auto* user = singleton<UserModel>(context);
    user->setUsername(QString());
    user->setPassword(QString());

    // The lists first, so no view shows an entity while it goes.
    auto* state = singleton<ApplicationState>(context);
    state->portEditorKeyAssignmentSelectionModels()->clear();
    state->imKeyAssignmentSelectionModels()->clear();
    state->keyPanelKeyCopySelections()->clear();
    state->keyPanelFirmwares()->clear();
    state->intercomManagerItemViewModels()->clear();
    state->inputAlphaResources()->clear();
    state->matrixResources()->clear();
    state->agrpResources()->clear();
    state->nameModels()->clear();
    state->intercomFrameModels()->clear();
    state->redundantFrameModels()->clear();
    state->redundantFrameWarnings()->clear();

    // The editors show fresh, unregistered entities.
    if (auto* properties = context->find<PropertyEditorViewModel>([](PropertyEditorViewModel*) { return true; })) {
        // The target type is set to none before the targets are replaced, so the fresh port and
        // resource are not presented as something selected.
        properties->setTargetObjectType(PropertyEditorViewModelTargetObjectType::NONE);
        properties->setPort(Port::create());
        properties->setResource(KeyAssignmentResource::create());
        properties->setInputAlpha(InputAlphaResource::create());
    }
    for (PortEditorViewModel* editor :
         context->findAll<PortEditorViewModel>([](PortEditorViewModel*) { return true; })) {
        // These two are attached to the context, unlike the create() objects elsewhere in this
        // method. They are detached again at the end, where every Port and SetupPage goes.
        editor->setActivePort(context->createAndAttach<Port>());
        editor->setActiveSetupPage(context->createAndAttach<SetupPage>());
        editor->setDisplayMode(PortEditorDisplayMode::KEYPANEL_MODE);
        // Minus one stands for no selection here and for the key panel below, since 0 would be the
        // first entry.
        editor->setActiveSetupPageIndex(-1);
        editor->setActiveKeyPanelIndex(-1);
        editor->setFailedReadPort(0);
        editor->pageSearchViewModels()->clear();
    }
    // Every open panel view lets go of its panels, rows and keys here, before those kinds are
    // detached below.
    for (PanelModeViewModel* panel : context->findAll<PanelModeViewModel>([](PanelModeViewModel*) { return true; })) {
        panel->keyPanels()->clear();
        panel->keyPanelRows()->clear();
        panel->allKeyPanelKeys()->clear();
    }
    // Each list editor gets an empty model of its own kind in place of the one shown, so it never
    // points at nothing. These models are not attached, and the detaching below does not concern
    // them.
    auto* specialLists = singleton<SpecialListEditorViewModel>(context);
    specialLists->setNullAssignmentResource(KeyAssignmentResource::create());
    specialLists->setActiveSL(SpecialListModel::create());
    auto* ifbSpecialLists = singleton<IFBSpecialListEditorViewModel>(context);
    ifbSpecialLists->setNullAssignmentResource(KeyAssignmentResource::create());
    ifbSpecialLists->setActiveIfbSl(IFBSpecialListModel::create());
    singleton<IFBEditorViewModel>(context)->setActiveIfb(IfbModel::create());
    auto* groups = singleton<AssignmentGroupEditorViewModel>(context);
    groups->setNullAssignmentResource(KeyAssignmentResource::create());
    groups->setActiveAGRP(AssignmentGroupModel::create());
    auto* names = singleton<NameEditorViewModel>(context);
    names->reset();
    names->setEditNameVm(EditNameChangeViewModel::create());
    auto* partyLines = singleton<PartyLineEditorViewModel>(context);
    partyLines->setActivePL(PartyLineModel::create());
    partyLines->setPermanentTalkersCount(0);
    partyLines->setPermanentListenersCount(0);
    // Cleared after the counts are set, so both flags end up false even if setting a count marks
    // it as changed.
    partyLines->setPermanentTalkersCount_changed(false);
    partyLines->setPermanentListenersCount_changed(false);

    // Every pending-change count of the application, in total and by kind of name. A count added
    // to the model belongs in this list too, or the old number would still show with the next
    // intercom.
    for (void (ApplicationModel::*count)(int) :
         {&ApplicationModel::setPendingChangesCount, &ApplicationModel::setResourcePendingChangesCount,
          &ApplicationModel::setPpNamePendingChangeCount, &ApplicationModel::setPlNamePendingChangeCount,
          &ApplicationModel::setIfbNamePendingChangeCount, &ApplicationModel::setIfbslNamePendingChangeCount,
          &ApplicationModel::setSlNamePendingChangeCount, &ApplicationModel::setRyNamePendingChangeCount,
          &ApplicationModel::setIsoNamePendingChangeCount, &ApplicationModel::setUrNamePendingChangeCount,
          &ApplicationModel::setAgrpNamePendingChangeCount})
        (app->*count)(0);
    app->setFirmwareReadFailed(false);
    app->setPortAllocationReadFailed(false);
    // A lost intercom left is no longer being reconnected.
    singleton<VisualStateModel>(context)->setIsIntercomConnectionLostWindowVisible(false);

    auto* configuration = singleton<IntercomConfigurationModel>(context);
    configuration->reset();
    // Set after reset(), so the result is UNKNOWN whatever reset() leaves behind.
    configuration->setTestResult(ConfigurationChangeResult::UNKNOWN);
    auto* frameSetup = singleton<IntercomFrameSetupViewModel>(context);
    frameSetup->reset();
    // The view model has its own three frame lists, separate from those of the same names in
    // ApplicationState cleared earlier. Both sets have to be emptied.
    frameSetup->intercomFrameModels()->clear();
    frameSetup->redundantFrameModels()->clear();
    frameSetup->redundantFrameWarnings()->clear();

    auto* fileMode = singleton<FileModeModel>(context);
    // Also lets change responses through again, as their handler returns at once while file mode
    // is on.
    fileMode->setIsInFileMode(false);
    fileMode->setImportedFileString(QString());
    fileMode->setFileModeFilePath(QString());
    fileMode->setMergeSoureFilePath(QString());
    fileMode->setIsFileSaveCompleted(false);
    auto* merge = singleton<MergeFileChangeModel>(context);
    merge->mergePortChangeModels()->clear();
    merge->mergePortSetupChangeModels()->clear();
    merge->reset();

    // Last on purpose: by now no list or editor cleared above shows these entities. The kinds are
    // detached in the order written. A new kind of entity that belongs to an intercom has to be
    // added here, or it stays in the context for the next one. Singletons must stay out, as the
    // handlers look them up there.
    detachEvery<KeyPanelFirmware, PageSearchViewModel, HardwareKeyPanel, KeyPanelRow, KeyPanelDevice, KeyActivity,
                GainModel, KeyAssignment, KeyPanelKeyCopySelection, IntercomManagerItemViewModel, InputAlphaResource,
                MatrixResource, SpecialListModel, IFBSpecialListModel, IfbModel, AssignmentGroupModel,
                AssignmentGroupResource, NameModel, TallyStates, PartyLineModel, PartyLineMember, ResourceListMember,
                ResourceChangeResultEntry, Port, SetupPage, KeyPanel, KeyPanelKey, PanelDevice,
                KeyAssignmentResourceCopySelection, IntercomFrameModel, RedundantFrameModel, RedundantFrameWarning,
                PortAllocationTablePort, ChannelModel, ChannelModel2W, ChannelList, Channel2WList, MergePortChangeModel,
                MergePortKeypanelChangeModel, MergePortSetupChangeModel, MergeSetupPageChangeModel,
                MergeKeyPanelKeyChangeModel, MergeKeyAssignmentChangeModel, KeyAssignmentResource>(context);
}

// The gateway-loss path passes true, because its own failure dialog has to stay. A lost intercom
// passes false, so that dialog goes with the others.
void ApplicationActionHandler::hideAllDialogs(bool keepVizedoConnectionFailureDialog) const {
    auto* vs = singleton<VisualStateModel>(entityContext());
    if (!keepVizedoConnectionFailureDialog) vs->setIsVizedoConnectionFailureWindowVisible(false);
// Turns each setter name of the shared list into a member pointer followed by a comma; the comma
// after the last is allowed in a braced list. A dialog to be closed on connection loss is added to
// that list, not here, and its setter has to take a single bool.
#define ARDO_HIDDEN_FLAG(setter) &VisualStateModel::setter,
    for (void (VisualStateModel::*flag)(bool) : {ARDO_FLAGS_HIDDEN_ON_CONNECTION_LOSS(ARDO_HIDDEN_FLAG)})
        (vs->*flag)(false);
#undef ARDO_HIDDEN_FLAG
}

} // namespace tavro_desktopclient
