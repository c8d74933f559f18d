/*
 * Turns the events of a desktop's session into API messages and passes them, with the session's
 * connection, to the send function this object holds. Subscribe binds a handler to each event; a
 * handler leaves early when the event has nothing to show, otherwise it fills a message, logs a
 * line and sends. The two connection state handlers share the status last noted in the session,
 * which lets a repeated state be held back. Bound handlers run on the thread that raised the
 * event, and AtBoundary stops their exceptions there.
 */
#include "gateway/service/outgoing_updates.h"

#include <Poco/Logger.h>

#include <exception>
#include <sstream>
#include <string>

#include "api/configuration_messages.h"
#include "api/file_messages.h"
#include "api/firmware_messages.h"
#include "api/key_messages.h"
#include "api/keypanel_messages.h"
#include "api/list_messages.h"
#include "api/party_line_messages.h"
#include "api/port_messages.h"
#include "api/query_messages.h"
#include "api/resource_messages.h"
#include "api/session_messages.h"
#include "gateway/clients/intercom_client.h"
#include "gateway/comm/endpoint.h"
#include "gateway/model/color_configuration.h"
#include "gateway/model/message_conversions.h"
#include "gateway/model/resource_conversions.h"
#include "gateway/service/gateway_core.h"
#include "gateway/service/log_texts.h"
#include "gateway/sessions/assignment_group_handler.h"
#include "gateway/sessions/color_handler.h"
#include "gateway/sessions/configuration_handler.h"
#include "gateway/sessions/ifb_handler.h"
#include "gateway/sessions/ifb_special_list_handler.h"
#include "gateway/sessions/matrix_list_handler.h"
#include "gateway/sessions/party_line_handler.h"
#include "gateway/sessions/special_list_handler.h"
#include "protocol/model/enumerations.h"

namespace ArdoVizedo {

namespace {

using ConnectionState = OutgoingUpdates::ConnectionState;
using AuthorizationState = OutgoingUpdates::AuthorizationState;

// The API's connection states (the "status" of the two state messages).
enum ApiState : int {
    // These numbers go into the messages as they are and also pick the log's words through
    // ConnectionStateName, so they must stay equal to the API's. No state here uses 5.
    kUnableToConnect = 1,
    kInsecureAuthNeeded = 2,
    kSecureAuthNeeded = 3,
    kConnected = 4,
    kStandby = 6,
    kNoSessions = 7,
    kCapabilityConflict = 8,
};

Poco::Logger& Log() { return Poco::Logger::get(PocoLogger::kGatewayLogger); }

// Runs a handler where its event was raised: nothing may escape into the
// thread that raised it.
template <class Work>
void AtBoundary(const char* handler, Work&& work) noexcept {
    // The function is noexcept, so an exception that got past these handlers would end the
    // process. One that is not a std::exception is dropped without a log line, as it has no text
    // to show.
    try {
        work();
    } catch (const std::exception& error) {
        // Building the line or writing it can throw as well, for instance when memory runs out, so
        // the report has a guard of its own.
        try {
            Log().error(std::string("ArdoVizedo::") + handler + ": " + error.what());
        } catch (...) {
        }
    } catch (...) {
    }
}

// Needs a stream output operator for the type; the connection and authorization states are logged
// through it.
template <class Value>
std::string Text(const Value& value) {
    std::ostringstream out;
    out << value;
    return out.str();
}

std::string Dotted(std::uint32_t address) { return ArdoComm::Endpoint::v4(address).addressText(); }

// Splits a connected intercom by the login it still asks for. Every other authorization, Unknown
// and Working included, counts as connected, so a caller that must not report those two has to
// sort them out first, as OnIntercomStatusChanged does.
int ConnectedState(AuthorizationState authorization) {
    switch (authorization) {
    case AuthorizationState::NeedInsecureAuth: return kInsecureAuthNeeded;
    case AuthorizationState::NeedSecureAuth: return kSecureAuthNeeded;
    default: return kConnected;
    }
}

// The API state of a connection state that has a message of its own; none
// for the states that are not reported.
std::optional<int> ReportedState(ConnectionState connection, AuthorizationState authorization) {
    // CapabilityConflict also ends in the default: OnSetIntercomResult handles it before calling
    // here, and as a status change it sends nothing.
    switch (connection) {
    case ConnectionState::Connected: return ConnectedState(authorization);
    case ConnectionState::Disconnected: return kUnableToConnect;
    case ConnectionState::DeviceInStandbyMode: return kStandby;
    case ConnectionState::NoSessionsAvailable: return kNoSessions;
    default: return std::nullopt;
    }
}

// The session's flags that a connected status carries; read, never
// cleared: only a new client clears them.
struct ReportedFlags {
    bool structureChanged = false;
    bool capabilitiesChanged = false;
    bool pendingChangesDropped = false;
};

ReportedFlags StatusFlags(const QuenbyClient& session, ConnectionState connection) {
    // Without a connection all flags read false, so a flag raised during an outage does not make
    // the same outage look like a new state.
    if (connection != ConnectionState::Connected) return {};
    return {session.IsStructureChanged(), session.IsCapabilitiesChanged(), session.IsPendingChangesDropped()};
}

// A status and its flags as one value, to tell a repeat from a change.
int ReportedStatusKey(int status, const ReportedFlags& flags) {
    // The three low bits hold the flags and the status sits above them. Connected (4) without
    // flags gives 32; with a changed structure and dropped changes it gives 32 + 4 + 1 = 37. A
    // fourth flag needs a wider shift, or it would run into the status.
    return status << 3 | (flags.structureChanged ? 4 : 0) | (flags.capabilitiesChanged ? 2 : 0) |
           (flags.pendingChangesDropped ? 1 : 0);
}

// What the desktop learns of the intercom it is now connected to. Fields
// from the configuration keep their defaults while the session has none.
void FillIntercomInfo(const QuenbyClient& session, QuenbyMessages::Data::IntercomInfo& info) {
    const IntercomClient* live = session.GetLiveClient();
    // The live client can be missing here; the address is then formed from 0 and the rest is still
    // filled in.
    info.SetIpAddress(Dotted(live != nullptr ? live->GetAddress() : 0));
    Model::IntercomConfiguration* configuration = session.GetClientConfig();
    // Everything below comes from the configuration, so without one the desktop gets the address
    // alone.
    if (configuration == nullptr) return;
    std::string name = configuration->intercomName();
    // An intercom may have no name in its configuration; the client then supplies a substitute, if
    // the session has a client.
    if (name.empty() && session.GetClient()) name = session.GetClient()->NameWhenUnnamed();
    info.SetIntercomName(name);
    info.SetIntercomDescription(configuration->intercomDescription());
    info.SetDeviceType(configuration->deviceType());
    info.SetPartnerIp(Dotted(configuration->partnerIpAddress()));
    info.SetPortCount(configuration->portCount());
    // The structure data may be absent while the configuration exists. The counts and the alpha
    // settings then keep their defaults, but the capabilities below are still reported.
    if (const auto structure = configuration->buildReconfigureData()) {
        info.SetFrameCount(structure->frameTable.frameCount.value());
        if (const auto counts = ConfigurationHandler::ToResourceCounts(*structure)) info.SetResourceCounts(*counts);
        info.SetKeyCountPerPage(structure->keysPerPort.value());
        info.SetTalkLayerCount(structure->talkLevelCount.value());
        info.SetIsUnicodeSupported(structure->enableUnicodeAlphas.value());
        info.SetInputAlphasEnabled(structure->useInputAlphas.value());
    }
    {
        // `capabilities` is a reference into the configuration, so it is read only while the guard
        // is held. The inner block releases the lock before the two further calls on the
        // configuration.
        const auto guard = configuration->lock();
        const auto& capabilities = configuration->capabilities();
        info.SetUses32CharacterUnicodeDescriptions(capabilities.supportsEnhancedDescriptions());
        info.SetUsesSecondaryDescriptions(capabilities.usesSecondaryDescriptions());
        info.SetIsAutotableSupported(capabilities.supportsAutoTable());
        info.SetIsLeaveListenActiveSupported(capabilities.supportsLeaveListenActive());
        info.SetIsPPLKeyAssignmentSupported(capabilities.supportsPplKeyAssignment());
        info.SetIsPPLIKeyAssignmentSupported(capabilities.supportsPpliKeyAssignment());
        info.SetIsCallKeyAssignmentSupported(capabilities.supportsCallKeyAssignment());
        info.SetIsStageAnnounceSupported(capabilities.supportsStageAnnounce());
    }
    info.SetIsTrunkingActive(configuration->isTrunkingActive());
    info.SetIsIntercomNameChangeSupported(configuration->isIntercomNameChangeSupported());
}

std::string Joined(const std::vector<std::string>& texts) {
    std::string joined;
    for (const auto& text : texts) {
        if (!joined.empty()) joined += ", ";
        joined += text;
    }
    return joined;
}

} // namespace

void OutgoingUpdates::Send(const QuenbyClient& session, QuenbyMessages::TavroMessage& message) const {
    // The connection is asked of the session at each send and not stored here, so one set of
    // senders can serve any session.
    send_(session.GetConnection(), message);
}

void OutgoingUpdates::LogAndSend(const QuenbyClient& session, QuenbyMessages::TavroMessage& message,
                                 const std::string& line) const {
    // The line is written first, so the log shows the attempt even when sending throws.
    Log().information(line);
    Send(session, message);
}

// ---- session state ------------------------------------------------------------------------------

void OutgoingUpdates::OnSetIntercomResult(QuenbyClient& session, ConnectionState connection,
                                          AuthorizationState authorization) const {
    // A result is sent even when it equals the status last reported. It is noted all the same, so
    // that a status change which follows with the same state and flags is not sent as a second
    // message.
    QuenbyMessages::SetIntercomResponse response;
    std::string state;
    if (connection == ConnectionState::CapabilityConflict) {
        const IntercomClient* live = session.GetLiveClient();
        // The conflicts to list are held by the live client; without it there is nothing to tell,
        // and neither a note nor a message is made.
        if (live == nullptr) return;
        const auto conflicts = live->GetCapabilityConflicts();
        response.SetStatus(kCapabilityConflict);
        response.GetData().SetCapabilityConflicts(conflicts);
        // A conflict carries no flags, so its key is 8 << 3 = 64, which no other status can
        // produce.
        session.NoteReportedStatus(ReportedStatusKey(response.GetStatus(), {}));
        state = std::string(ConnectionStateName(kCapabilityConflict)) + ", List={ " + Joined(conflicts) + " }";
    } else {
        const auto status = ReportedState(connection, authorization);
        // Leaves before the note is made: a state that is not reported must not replace the one
        // the desktop knows.
        if (!status) return;
        response.SetStatus(*status);
        // Tested on the connection and not on the status, so the intercom's data is also sent when
        // the status asks for a login (2 or 3).
        if (connection == ConnectionState::Connected) FillIntercomInfo(session, response.GetData());
        session.NoteReportedStatus(ReportedStatusKey(*status, StatusFlags(session, connection)));
        // The standby line names the intercom's own state, not the API's.
        state = connection == ConnectionState::DeviceInStandbyMode ? Text(connection) : ConnectionStateName(*status);
    }
    Log().information("  Sending SetIntercomResponse {State=" + state + "}");
    Send(session, response);
}

void OutgoingUpdates::OnIntercomStatusChanged(QuenbyClient& session, ConnectionState connection,
                                              AuthorizationState authorization) const {
    // The login is still undecided in these two cases. ReportedState would turn them into
    // "connected", so the desktop would hear of a connection before it is known whether a login is
    // needed.
    if (connection == ConnectionState::Connected &&
        (authorization == AuthorizationState::Unknown || authorization == AuthorizationState::Working)) {
        return;
    }
    const auto status = ReportedState(connection, authorization);
    if (!status) return;
    const ReportedFlags flags = StatusFlags(session, connection);
    // One message per change: the reset cycles of one outage report the
    // same state again and again.
    if (!session.NoteReportedStatus(ReportedStatusKey(*status, flags))) return;
    QuenbyMessages::IntercomStatusChanged message;
    message.SetStatus(*status);
    std::string line = std::string("  Sending IntercomStatusChanged {State=") + ConnectionStateName(*status);
    // Uses the flags read for the key, not a second reading of the session, so the message says
    // just what was noted even if a flag changes meanwhile.
    message.SetConfigStructureChanged(flags.structureChanged);
    message.SetCapabilitiesChanged(flags.capabilitiesChanged);
    message.SetPendingChangesPresent(flags.pendingChangesDropped);
    if (message.GetConfigStructureChanged()) line += " StructureChanged";
    if (message.GetCapabilitiesChanged()) line += " CapabilitiesChanged";
    if (message.GetPendingChangesPresent()) line += " PendingChangedDropped";
    Log().information(line + "}");
    Send(session, message);
}

void OutgoingUpdates::OnLoginResult(QuenbyClient& session, AuthorizationState authorization) const {
    Log().information("  Sending LoginResponse {Result=" + Text(authorization) + "}");
    int status = 0;
    // Login results have numbers of their own, not those of ApiState: an insecure login is 4 here
    // but 2 there, while a secure one is 3 in both. An authorization without a number sends no
    // response.
    switch (authorization) {
    case AuthorizationState::Complete: status = 1; break;
    case AuthorizationState::InvalidAuth: status = 2; break;
    case AuthorizationState::NeedSecureAuth: status = 3; break;
    case AuthorizationState::NeedInsecureAuth: status = 4; break;
    default: return;
    }
    QuenbyMessages::LoginResponse response;
    response.SetLoginStatus(status);
    Send(session, response);
}

void OutgoingUpdates::OnSecureAuthentication(QuenbyClient& session,
                                             const ArdoComm::SecureAuthenticationModel& record) const {
    const IntercomClient* live = session.GetLiveClient();
    // The tokens are sent together with the address of the intercom they belong to, which only the
    // live client knows.
    if (live == nullptr) return;
    QuenbyMessages::SetUsernameAuthorizationResponse response;
    response.SetIntercomIP(Dotted(live->GetAddress()));
    response.SetToken(record.loginToken().bytes());
    response.SetClientLoginToken(record.clientLoginToken().bytes());
    response.SetUsername(record.userName);
    // Names the message alone: the tokens and the user name are left out, and adding them would
    // put login data into the log file.
    Log().information("  Sending SetUsernameAuthorizationResponse");
    Send(session, response);
}

// ---- file results ---------------------------------------------------------------------------------

void OutgoingUpdates::OnOpenFileResult(const QuenbyClient& session, std::int32_t requestId,
                                       QuenbyMessages::OpenFileResult result) const {
    QuenbyMessages::OpenFileResponse response;
    // The request's number goes back unchanged, as in the two handlers that follow, so that the
    // answer can be matched to its request.
    response.SetRequestID(requestId);
    response.SetTransferRequestResult(static_cast<int>(result));
    Log().information(std::string("Sending OpenFileResponse {State=") + OpenFileResultName(static_cast<int>(result)) +
                      "}");
    Send(session, response);
}

void OutgoingUpdates::OnSaveFileResult(const QuenbyClient& session, std::int32_t requestId,
                                       QuenbyMessages::SaveFileResult result) const {
    QuenbyMessages::SaveFileResponse response;
    response.SetRequestID(requestId);
    // The message carries the bare number; the word for it appears in the log alone.
    response.SetResult(static_cast<int>(result));
    Log().information(std::string("Sending SaveFileResponse {State=") + SaveFileResultName(static_cast<int>(result)) +
                      "}");
    Send(session, response);
}

void OutgoingUpdates::OnMergeFileResult(const QuenbyClient& session, std::int32_t requestId,
                                        QuenbyMessages::MergeResult result) const {
    // The log calls this message MergeFileResponse, which is the name to search for there.
    QuenbyMessages::MergeConfigurationFileResponse response;
    response.SetRequestID(requestId);
    response.SetResult(static_cast<int>(result));
    Log().information(std::string("Sending MergeFileResponse {State=") + MergeFileResultName(static_cast<int>(result)) +
                      "}");
    Send(session, response);
}

// ---- configuration updates --------------------------------------------------------------------------

void OutgoingUpdates::OnPortChanged(QuenbyClient& session, const Model::PortChangedEventParameters* parameters) const {
    // `parameters` is only borrowed for the call: the record sent is built from it here and no
    // pointer to it is kept.
    if (parameters == nullptr) return;
    const Tessel::Model::PortModel& port = parameters->port;
    const std::string index = std::to_string(port.portIndex());
    auto record = Model::toPortData(port);
    // An event sends one of the two messages, never both. If the online state or the firmware
    // version is set, the record goes out as a firmware update, which the log calls
    // PortStatusUpdate, even when other fields are set too. Both forms carry the same record.
    if (port.online.isSet() || port.firmwareVersion.isSet()) {
        QuenbyMessages::KeyPanelFirmwareUpdate update;
        update.SetPort(*record);
        Log().information("Sending PortStatusUpdate {PortIndex=" + index + "}");
        Send(session, update);
    } else {
        QuenbyMessages::PortUpdate update(*record);
        Log().information("Sending PortUpdate {PortIndex=" + index + "}");
        Send(session, update);
    }
}

void OutgoingUpdates::OnKeypanelChanged(QuenbyClient& session, QuenbyMessages::KeyPanelUpdate* update) const {
    // The event brings the finished message, so there is nothing to convert and it is sent as it
    // stands.
    if (update == nullptr) return;
    const auto& keypanel = update->GetKeyPanel();
    Log().information("Sending KeypanelUpdate {PortIndex=" + std::to_string(keypanel.GetPortIndex()) +
                      ", KeypanelIndex=" + std::to_string(keypanel.GetKeyPanelIndex()) + "}");
    Send(session, *update);
}

void OutgoingUpdates::OnKeyChanged(QuenbyClient& session, Model::KeyChangedEventParameters* parameters) const {
    if (parameters == nullptr) return;
    QuenbyMessages::KeyUpdate update;
    // Port, page and key index together name the key. The first two are fields of the message,
    // while the key index goes into the key's own record.
    update.SetPortIndex(parameters->portIndex);
    update.SetPageIndex(parameters->pageIndex);
    update.SetKey(Model::toKeyData(parameters->keyIndex, parameters->key));
    Log().information("Sending KeyUpdate {PortIndex=" + std::to_string(parameters->portIndex) +
                      ", PageIndex=" + std::to_string(parameters->pageIndex) +
                      ", KeyIndex=" + std::to_string(parameters->keyIndex) + "}");
    Send(session, update);
}

void OutgoingUpdates::OnResourceChanged(QuenbyClient& session,
                                        Model::ResourceChangedEventParameters* parameters) const {
    if (parameters == nullptr) return;
    const Tessel::Model::FunctionModel& function = parameters->function;
    constexpr auto kMatrixName = static_cast<std::uint8_t>(QuenbyMessages::ResourceType::MATRIX_NAME);
    // For a matrix name the function's index is itself the matrix number. The event's matrixIndex
    // is not used, which is why its range check comes only after this branch.
    if (function.functionType() == kMatrixName) {
        QuenbyMessages::MatrixResourceUpdate update;
        update.SetMatrix(
            MatrixListHandler::MakeMatrixInfo(static_cast<std::uint8_t>(function.functionIndex()), function));
        Log().information("Sending MatrixResourceUpdate {MatrixIndex=" + std::to_string(function.functionIndex()) +
                          "}");
        Send(session, update);
        return;
    }
    // A matrix index the model gives is 0..255; anything else names no matrix.
    if (parameters->matrixIndex < 0 || parameters->matrixIndex > 255) return;
    const auto matrix = static_cast<std::uint8_t>(parameters->matrixIndex);
    QuenbyMessages::ResourceUpdate update;
    update.SetResourceUpdate(Model::FunctionModelToResource(function, matrix));
    std::string line = "Sending ResourceUpdate {MatrixIndex=" + std::to_string(parameters->matrixIndex) +
                       ", ResourceType=" + Tessel::Model::functionTypeText(function.functionType()) +
                       ", ResourceIndex=" + std::to_string(function.functionIndex()) + "}";
    // Marks in the log a function that is nullified, which would otherwise look like an ordinary
    // update there.
    if (function.isNullified()) line += " IsPlaceholder";
    Log().information(line);
    Send(session, update);
}

// The list updates carry the whole record the event names; an event without
// one has nothing to show.

void OutgoingUpdates::OnPartyLineChanged(QuenbyClient& session, std::uint16_t index,
                                         Tessel::Model::PartyLineModel* model) const {
    if (model == nullptr) return;
    // The index is passed beside the model, here and in the other list handlers, and the log line
    // repeats the same index.
    QuenbyMessages::PartyLineUpdate update(toPartyLineData(index, *model));
    LogAndSend(session, update, "Sending PartyLineUpdate {Index=" + std::to_string(index) + "}");
}

void OutgoingUpdates::OnIFBChanged(QuenbyClient& session, Model::IFBChangedEventParameters* parameters) const {
    // The index is optional in this event, and without it the update could not say which IFB it is
    // about.
    if (parameters == nullptr || !parameters->ifbIndex) return;
    const std::uint16_t index = *parameters->ifbIndex;
    const auto& difference = parameters->difference;
    // Unlike the other lists, a missing record does not end the handler: toIFBData gets null in
    // its place along with the output gain, and the update is still sent.
    QuenbyMessages::IFBUpdate update(toIFBData(index, difference ? &*difference : nullptr, parameters->outputGain));
    LogAndSend(session, update, "Sending IFBUpdate {Index=" + std::to_string(index) + "}");
}

void OutgoingUpdates::OnSpecialListChanged(QuenbyClient& session, std::uint16_t index,
                                           Tessel::Model::SpecialListModel* model) const {
    if (model == nullptr) return;
    QuenbyMessages::SpecialListUpdate update(toSpecialMemberData(index, *model));
    LogAndSend(session, update, "Sending SpecialListUpdate {Index=" + std::to_string(index) + "}");
}

void OutgoingUpdates::OnIFBSpecialListChanged(QuenbyClient& session, std::uint16_t index,
                                              Tessel::Model::IFBSpecialListModel* model) const {
    if (model == nullptr) return;
    QuenbyMessages::IFBSpecialListUpdate update(toIFBSpecialMemberData(index, *model));
    LogAndSend(session, update, "Sending IFBSpecialListUpdate {Index=" + std::to_string(index) + "}");
}

void OutgoingUpdates::OnAssignmentGroupChanged(QuenbyClient& session, std::uint16_t index,
                                               Tessel::Model::AssignmentGroupModel* model) const {
    if (model == nullptr) return;
    QuenbyMessages::AssignmentGroupUpdate update(toAssignmentGroupData(index, *model));
    LogAndSend(session, update, "Sending AssignmentGroupUpdate (Index=" + std::to_string(index) + ")");
}

void OutgoingUpdates::OnColorsChanged(QuenbyClient& session, const Model::IntercomColorModel& colors) const {
    QuenbyMessages::ColorUpdate update;
    // GetIntercomColors and GetSystemColors give access to the message's own data, so the
    // assignment fills the update in place. The colors arrive by reference, hence no null test as
    // in the handlers above.
    update.GetIntercomColors().GetSystemColors() = toSystemColorsData(colors);
    LogAndSend(session, update, "Sending ColorUpdate ");
}

void OutgoingUpdates::OnErrorResponse(QuenbyClient& session, const QuenbyMessages::MessageResponse& response) const {
    Log().information(std::string("Sending ErrorResponse {Status=") +
                      QuenbyMessages::ResponseStatusName(response.GetStatus()) + ", Text='" +
                      response.GetErrorMessage() + "'}");
    // Send takes a message it may change, while the event's response is const and may be seen by
    // other subscribers, so a copy is sent.
    QuenbyMessages::MessageResponse copy = response;
    Send(session, copy);
}

// ---- binding ------------------------------------------------------------------------------------------

EventTokenList OutgoingUpdates::Subscribe(QuenbyClient& session) const {
    EventTokenList tokens;
    // The bindings share a copy of the senders, so they outlive this object.
    // Each catches at the boundary of the thread that raises its event.
    const auto self = std::make_shared<const OutgoingUpdates>(*this);
    // Wraps a handler of any signature. The stored lambda must capture by value, since `bind` and
    // its arguments are gone when an event fires; the inner one may use references because
    // AtBoundary runs it at once. `name` is kept as a bare pointer and so has to outlive the
    // subscription, as a string literal does.
    auto bind = [&](auto& event, const char* name, auto handler) {
        tokens.push_back(event.Subscribe(
            [self, name, handler](auto&&... args) { AtBoundary(name, [&] { ((*self).*handler)(args...); }); }));
    };
    // A new handler sends nothing until it has a line here. The text is what AtBoundary logs on an
    // error; nothing ties it to the function beside it, so rename both together.
    bind(session.GetConnectResultEvent(), "OnSetIntercomResult", &OutgoingUpdates::OnSetIntercomResult);
    bind(session.GetSessionStateEvent(), "OnIntercomStatusChanged", &OutgoingUpdates::OnIntercomStatusChanged);
    bind(session.GetSecureAuthenticationEvent(), "OnSecureAuthentication", &OutgoingUpdates::OnSecureAuthentication);
    bind(session.GetLoginResultEvent(), "OnLoginResult", &OutgoingUpdates::OnLoginResult);
    bind(session.GetOpenFileResultEvent(), "OnOpenFileResult", &OutgoingUpdates::OnOpenFileResult);
    bind(session.GetSaveFileResultEvent(), "OnSaveFileResult", &OutgoingUpdates::OnSaveFileResult);
    bind(session.GetMergeFileResultEvent(), "OnMergeFileResult", &OutgoingUpdates::OnMergeFileResult);
    bind(session.GetPortChangedEvent(), "OnPortChanged", &OutgoingUpdates::OnPortChanged);
    bind(session.GetKeyPanelUpdateEvent(), "OnKeypanelChanged", &OutgoingUpdates::OnKeypanelChanged);
    bind(session.GetKeyChangedEvent(), "OnKeyChanged", &OutgoingUpdates::OnKeyChanged);
    bind(session.GetResourceChangedEvent(), "OnResourceChanged", &OutgoingUpdates::OnResourceChanged);
    bind(session.GetPartyLineChangedEvent(), "OnPartyLineChanged", &OutgoingUpdates::OnPartyLineChanged);
    bind(session.GetIFBChangedEvent(), "OnIFBChanged", &OutgoingUpdates::OnIFBChanged);
    bind(session.GetSpecialListChangedEvent(), "OnSpecialListChanged", &OutgoingUpdates::OnSpecialListChanged);
    bind(session.GetIFBSpecialListChangedEvent(), "OnIFBSpecialListChanged", &OutgoingUpdates::OnIFBSpecialListChanged);
    bind(session.GetAssignmentGroupChangedEvent(), "OnAssignmentGroupChanged",
         &OutgoingUpdates::OnAssignmentGroupChanged);
    bind(session.GetColorChangedEvent(), "OnColorsChanged", &OutgoingUpdates::OnColorsChanged);
    bind(session.GetErrorResponseEvent(), "OnErrorResponse", &OutgoingUpdates::OnErrorResponse);
    return tokens;
}

// Connects the senders to the core. The connection parameter is unused because Send asks the
// session for its connection each time.
void SubscribeOutgoingUpdates(GatewayCore& core, const ConnectionHandle&, QuenbyClient& session,
                              EventTokenList& tokens) {
    // The core is captured by reference, and the bindings keep a copy of this function after
    // `updates` is gone, so the core must outlive every subscription made here.
    const OutgoingUpdates updates([&core](const ConnectionHandle& connection, QuenbyMessages::TavroMessage& message) {
        core.SendMessage(connection, message);
    });
    // Appends to the caller's list, so tokens already in it stay. They are moved, which leaves the
    // caller's list as the one place that holds them.
    for (auto& token : updates.Subscribe(session)) tokens.push_back(std::move(token));
}

} // namespace ArdoVizedo
