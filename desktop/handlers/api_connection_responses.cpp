// The gate and the responses of the connection phase: message, endpoint
// information, adapters, the intercom list, connect, login, the secure
// login's authorization and the intercom's own name.

#include "api/message_types.h"
#include "api/query_messages.h"
#include "api/session_messages.h"
#include "desktop/handlers/api_connection_action_handler.h"
#include "desktop/handlers/entity_matching.h"
#include "desktop/handlers/singletons.h"
#include "desktop/models/alpha_format.h"
#include "desktop/models/application_model.h"
#include "desktop/models/application_settings.h"
#include "desktop/models/application_state.h"
#include "desktop/models/file_mode_model.h"
#include "desktop/models/intercom_connection_error_type.h"
#include "desktop/models/intercom_connection_history_entry.h"
#include "desktop/models/intercom_connection_state.h"
#include "desktop/models/intercom_device.h"
#include "desktop/models/intercom_status_state.h"
#include "desktop/models/matrix_resource.h"
#include "desktop/models/outside_text.h"
#include "desktop/models/user_model.h"
#include "desktop/models/visual_state_model.h"

#include <QDateTime>
#include <QDebug>

#include <array>

namespace tavro_desktopclient {
namespace {

// Every narrow string from a gateway message passes through here on its way into a Qt model.
// QString::fromStdString reads the bytes as UTF-8, so names outside ASCII survive.
QString text(const std::string& value) { return QString::fromStdString(value); }

// Reads the connection state of the application model, which is separate from the intercom status
// kept on the device. The two are set by separate calls, so a handler that changes one must see to
// the other.
bool isConnected(const ApplicationModel& app) {
    return app.intercomConnectionStatus() == IntercomConnectionState::CONNECTED;
}

// The connect answer's status as the log names it; 6 keeps the gateway's spelling.
QString connectStatusName(int status) {
    // The position in this table is the status number, so entries must keep their order and a new
    // status goes at the end. Status 4 gives "Connected" and 9 gives "NoRoom".
    static const std::array<const char*, 10> names = {
        "Unknown",     "UnableToConnect", "InsecureAuthNeeded", "SecureAuthNeeded",   "Connected",
        "Unsupported", "Standy",          "NoSessions",         "CapabilityConflict", "NoRoom"};
    // The range is tested while the value is still signed: -1 turned into std::size_t would be a
    // huge index. Both -1 and 10 come out as "Unspecified".
    if (status < 0 || status >= static_cast<int>(names.size())) return QStringLiteral("Unspecified");
    return QString::fromLatin1(names[static_cast<std::size_t>(status)]);
}

// The active intercom's own name, the matrix 0 resource; a name answer that
// comes before the matrix list has nowhere to go and is skipped.
MatrixResource* intercomNameResource(const dravikclient::EntityContext* context, const char* response) {
    // Looks the resource up on each call instead of keeping a pointer, so a rebuilt matrix list is
    // picked up. Callers must test the result for null; the response text passed in only tells the
    // log which answer was skipped.
    MatrixResource* const name = context->find<MatrixResource>(matchesMatrix(0));
    if (!name) qWarning() << response << "without the intercom's matrix 0 resource: ignoring";
    return name;
}

using MatrixAlphaSetter = void (MatrixResource::*)(const QString&);
using MatrixFlagSetter = void (MatrixResource::*)(bool);
// The setters stand in the order of the alpha numbers 1 to 4, and the flag table below must keep
// the same order. A swap in just one of them would mark one alpha as pending while changing the
// text of another.
constexpr std::array<MatrixAlphaSetter, 4> kMatrixAlphas = {&MatrixResource::setAlpha_4, &MatrixResource::setAlpha_6,
                                                            &MatrixResource::setAlpha_8, &MatrixResource::setAlpha_8U};
// Runs parallel to kMatrixAlphas: both are read with the same index, so an added alpha needs an
// entry in each.
constexpr std::array<MatrixFlagSetter, 4> kMatrixAlphaFlags = {
    &MatrixResource::setAlpha_4_changed, &MatrixResource::setAlpha_6_changed, &MatrixResource::setAlpha_8_changed,
    &MatrixResource::setAlpha_8U_changed};

// Each alpha the set holds, in the order 4, 6, 8, 8U; with a flag value the
// alpha's pending flag takes it after the text.
void applyMatrixAlphas(MatrixResource& matrix, const QuenbyMessages::AlphaSet& alphas,
                       std::optional<bool> pending = std::nullopt) {
    // The table index starts at 0 and the alpha number at 1. With form 2, GetAlpha(3) is read and
    // its text goes to setAlpha_8, with setAlpha_8_changed as the matching flag.
    for (std::size_t form = 0; form < kMatrixAlphas.size(); ++form) {
        const QuenbyMessages::AlphaEntry& entry = alphas.GetAlpha(static_cast<int>(form) + 1);
        // An absent text means the answer does not speak of this alpha, so the matrix keeps the
        // one it has. A text that is present but empty is still applied and clears the alpha.
        if (!entry.text) continue;
        (matrix.*kMatrixAlphas[form])(QString::fromStdString(*entry.text));
        // Tests whether a flag was passed, not its value: with no value the flag stays as it was,
        // while a passed false would clear it.
        if (pending) (matrix.*kMatrixAlphaFlags[form])(*pending);
    }
}

// Serves both a newly created entry and one already known, so a repeated search refreshes the
// device in place. It also writes the connection string, which AvailableIntercom compares with the
// address the entry is indexed under.
void setDeviceFromDetected(IntercomDevice& device, const QuenbyMessages::Data::DetectedDevice& detected) {
    device.setAvailableSessions(detected.GetAvailableSessions());
    device.setDescription(text(detected.GetDescription()));
    device.setDeviceName(text(detected.GetName()));
    device.setFrameCount(detected.GetFrameCount());
    device.setFrameId(detected.GetFrameId());
    // A search result tells only whether the intercom is supported, so a supported one gets
    // UNKNOWN here and no connected state is derived from it.
    device.setIntercomStatus(detected.GetSupported() ? IntercomStatusState::UNKNOWN : IntercomStatusState::UNSUPPORTED);
    // The number is cast without a range check, so the enumeration has to keep the numbering that
    // the message uses.
    device.setIntercomType(static_cast<IntercomDeviceType::Type>(detected.GetDeviceType()));
    device.setConnectionString(text(detected.GetIpAddress()));
    device.setIpPartner(text(detected.GetIpPartner()));
    device.setIsActive(detected.GetIsActive());
    device.setMaxSessions(detected.GetMaxSessions());
}

} // namespace

// Decides from the connection state whether a response may be handled at all. Rules other than
// Always need a connected application, two of them also accept certain disconnecting states, and
// one further asks for a connected device. A handler calls this before it touches any model and
// returns when the answer is false.
bool ApiResponseHandler::admits(GateRule rule, const char* closedText) const {
    if (rule == GateRule::Always) return true;
    const auto* app = singleton<ApplicationModel>(entityContext());
    const IntercomConnectionState::Type state = app->intercomConnectionStatus();
    const bool connected = state == IntercomConnectionState::CONNECTED;
    const bool disconnecting = state == IntercomConnectionState::DISCONNECTING;
    // Starts from the strictest reading, connected only, and the next two tests widen it for their
    // own rule. While DISCONNECTING, ConnectedOrDisconnecting is open,
    // ConnectedOrFileDisconnecting is open just in file mode, and the remaining rules are closed.
    bool open = connected;
    if (rule == GateRule::ConnectedOrDisconnecting) open = connected || disconnecting;
    if (rule == GateRule::ConnectedOrFileDisconnecting)
        open = connected || (disconnecting && singleton<FileModeModel>(entityContext())->isInFileMode());
    if (!open) {
        // A null closedText means a silent refusal. Otherwise the throttle is asked under that
        // text as its key, and a count of 0 means that no line is due now, so a burst of refused
        // answers does not fill the log.
        if (closedText)
            if (const std::uint64_t count = floodLog_.due(closedText))
                qInfo().noquote() << closedText << QString::fromStdString(ThrottledLog::countNote(count));
        return false;
    }
    // Reached only when the application is connected; this rule then also wants the device itself
    // to be CONNECTED. A refusal at this point is returned without a log line, even when
    // closedText is given.
    if (rule == GateRule::ConnectedWithIntercomConnected)
        return singleton<IntercomDevice>(entityContext())->intercomStatus() == IntercomStatusState::CONNECTED;
    return true;
}

// Acts on status 5 alone, and only while connected; other messages end as a log line. The
// visibility of the connecting window tells the two cases apart: open means the connection is
// still loading, closed means a later read failed.
void ApiConnectionActionHandler::process(const QuenbyApiClient::MessageResponseAction& action) const {
    auto* app = singleton<ApplicationModel>(entityContext());
    auto* vs = singleton<VisualStateModel>(entityContext());
    qDebug() << "Received Message Response Action " << loggedOutsideText(action.message->GetErrorMessage());
    // 5: the intercom's data did not come in time. Only while the
    // connection is being made (its catalogue not in yet) has the connection
    // failed; once it is made, a read that fails is answered as that read's
    // failure and shown where it was asked, and the session goes on.
    if (action.message->GetStatus() != 5 || !isConnected(*app)) return;
    if (!vs->isIntercomConnectingWindowVisible()) {
        qWarning() << "The intercom did not send data in time; the session goes on";
        return;
    }
    // The connecting window gives way to the timeout window. The connection state is not touched
    // here, so the application still counts as CONNECTED while the timeout is shown.
    vs->setIsIntercomConnectingWindowVisible(false);
    vs->setIsTimeoutWindowVisible(true);
}

// The log gets the version texts through loggedOutsideText and the model gets its text through
// shownPartOfOutsideText, because they come from outside the program. Text from the gateway should
// not reach the log or the screen without one of these.
void ApiConnectionActionHandler::process(const QuenbyApiClient::EndpointInformationResponseAction& action) const {
    auto* app = singleton<ApplicationModel>(entityContext());
    qDebug() << "Received Endpoint Information response";
    qDebug() << "Connected QuenbyAPI version is " << loggedOutsideText(action.message->GetQuenbyAPIVersion());
    qDebug() << "Connected Vizedo version is " << loggedOutsideText(action.message->GetApplicationVersion());
    app->setVizedoVersionString(shownPartOfOutsideText(action.message->GetApplicationVersion()));
}

void ApiConnectionActionHandler::process(const QuenbyApiClient::NetworkAdpaterListResponseAction& /*action*/) const {
    qDebug() << "Received Network Adapter List Response Action";
}

// Each detected intercom updates the device already held for its address, or becomes a new entry
// if there is room. Entries missing from the answer are not removed, so the list grows over
// several answers until it is cleared elsewhere.
void ApiConnectionActionHandler::process(const QuenbyApiClient::IntercomListResponseAction& action) const {
    auto* state = singleton<ApplicationState>(entityContext());
    if (const std::uint64_t count = floodLog_.due("Intercom List Response"))
        qDebug().noquote() << "Received Intercom List Response Action"
                           << QString::fromStdString(ThrottledLog::countNote(count));
    // A readable list has arrived, so a notice that an earlier one was dropped no longer holds. A
    // notice about another message type stays.
    ForgetDroppedAnswer(QuenbyMessages::ToInt(QuenbyMessages::MessageType::IntercomQueryResponse));
    auto* active = singleton<IntercomDevice>(entityContext());
    for (const QuenbyMessages::Data::DetectedDevice& detected : action.message->GetDetectedDevices()) {
        const QString address = text(detected.GetIpAddress());
        // The active intercom is tried first, because it is a device of its own and need not be in
        // the address index. Without this test, an intercom the user is working with could be
        // added to the list a second time.
        IntercomDevice* known = active && active->connectionString() == address ? active : nullptr;
        if (!known) known = AvailableIntercom(address).data();
        if (known) {
            setDeviceFromDetected(*known, detected);
            continue;
        }
        // Entries of intercoms the closed window removed go now and then.
        if (availableByAddress_.size() > 2 * kAvailableIntercomCap) ForgetRemovedIntercoms();
        // The size is taken anew for each entry, since the loop itself adds to the list.
        const auto listed = static_cast<std::int64_t>(state->availableIntercoms()->getSourceList().size());
        // A full list skips this entry but goes on with the loop: later entries may belong to
        // known intercoms, which are still refreshed. A break here would leave those stale.
        if (!indexBounds_.belowCap("Intercom List entry", listed, kAvailableIntercomCap)) continue;
        const QSharedPointer<IntercomDevice> device = entityContext()->createAndAttach<IntercomDevice>();
        setDeviceFromDetected(*device, detected);
        qDebug() << "Detected " << loggedOutsideText(device->deviceName()) << " @ "
                 << loggedOutsideText(device->connectionString());
        // The index keeps the id and not a pointer, so a device that is removed later simply fails
        // the lookup by id. The address is the key that the next answer will search with.
        availableByAddress_.insert(address, device->id());
        state->availableIntercoms()->add(device);
    }
}

// Finds a listed device by address without walking the list. The index can lag behind the devices,
// so a hit counts only if the id still resolves and the device still has that address; a stale
// entry is erased on the way and null returned, after which the caller may create a new one.
QSharedPointer<IntercomDevice> ApiConnectionActionHandler::AvailableIntercom(const QString& address) const {
    const auto entry = availableByAddress_.constFind(address);
    if (entry == availableByAddress_.cend()) return nullptr;
    QSharedPointer<IntercomDevice> device = entityContext()->byId<IntercomDevice>(*entry);
    if (device && device->connectionString() == address) return device;
    availableByAddress_.erase(entry); // removed when the list closed, or readdressed
    return nullptr;
}

// Sweeps the whole index with the same test that AvailableIntercom makes for one address. That
// method drops a stale entry only when its address is asked for again, so addresses that never
// come back would otherwise pile up.
void ApiConnectionActionHandler::ForgetRemovedIntercoms() const {
    for (auto entry = availableByAddress_.begin(); entry != availableByAddress_.end();) {
        const QSharedPointer<IntercomDevice> device = entityContext()->byId<IntercomDevice>(*entry);
        // erase returns the iterator after the removed entry, and a kept entry is stepped over
        // with std::next. The loop header therefore has no increment; adding one would skip
        // entries.
        entry =
            device && device->connectionString() == entry.key() ? std::next(entry) : availableByAddress_.erase(entry);
    }
}

// Turns the connect status into the device status, the application state and the windows that go
// with them. Statuses 2 and 3 lead on to the login, 4 completes the connection, and 1 and 5 to 9
// end it with an error; the login path then finishes in the login response below.
void ApiConnectionActionHandler::process(const QuenbyApiClient::IntercomConnectResponseAction& action) const {
    ForgetDroppedAnswer(-1); // a new intercom: what was said of the last one goes
    const int status = action.message->GetStatus();
    qDebug() << "Received Intercom Connect Response Action with response" << connectStatusName(status);
    auto* vs = singleton<VisualStateModel>(entityContext());
    auto* app = singleton<ApplicationModel>(entityContext());
    auto* active = singleton<IntercomDevice>(entityContext());
    // The common ending of a failed connect: connecting window closed, state DISCONNECTED, and the
    // error stored before the failure window opens, so that the window finds its reason in place.
    const auto fail = [&](IntercomStatusState::Type intercomStatus, IntercomConnectionErrorType::Type error) {
        active->setIntercomStatus(intercomStatus);
        vs->setIsIntercomConnectingWindowVisible(false);
        app->setIntercomConnectionStatus(IntercomConnectionState::DISCONNECTED);
        app->setIntercomConnectionError(error);
        vs->setIsIntercomConnectFailureWindowVisible(true);
    };
    switch (status) {
    case 0:
        active->setIntercomStatus(IntercomStatusState::UNKNOWN);
        vs->setIsIntercomConnectingWindowVisible(false);
        app->setIntercomConnectionStatus(IntercomConnectionState::UNKNOWN);
        break;
    case 1:
        app->setIntercomConnectionStatus(IntercomConnectionState::DISCONNECTED);
        fail(IntercomStatusState::UNABLE_TO_CONNECT, IntercomConnectionErrorType::NO_RESPONSE);
        break;
    case 2:
    // The intercom is there but wants a login, so the state is CONNECTING and not CONNECTED, and
    // handlers gated on a connection stay closed. Nothing is recorded in the history yet; that
    // waits for a successful login.
    case 3:
        vs->setIsIntercomConnectingWindowVisible(false);
        app->setIntercomConnectionStatus(IntercomConnectionState::CONNECTING);
        // Fills in the device and gives it status 2 or 3, so the device shows which kind of login
        // is wanted by the time the login window opens.
        UpdateConnectedIntercom(*action.message);
        vs->setIsIntercomLoginWindowVisible(true);
        break;
    case 4:
        // The connecting window is not closed here: being connected is only the first half, and
        // the intercom's data is still to come. The timeout handling above relies on that window
        // being open during this time.
        app->setIntercomConnectionStatus(IntercomConnectionState::CONNECTED);
        // A live connection and file mode exclude each other, so file mode is left before the
        // device is filled with the data of the live intercom.
        singleton<FileModeModel>(entityContext())->setIsInFileMode(false);
        UpdateConnectedIntercom(*action.message);
        // Must follow UpdateConnectedIntercom, since a new history entry copies the name, type,
        // port count and partner address from the device that call has just filled.
        RecordConnectionInHistory();
        if (apiClient()) {
            apiClient()->RequestMatrixList();
            apiClient()->RequestColors();
        }
        break;
    case 5: fail(IntercomStatusState::UNSUPPORTED, IntercomConnectionErrorType::UNSUPPORTED); break;
    case 6: fail(IntercomStatusState::STANDBY, IntercomConnectionErrorType::STANDBY); break;
    case 7: fail(IntercomStatusState::NO_SESSIONS, IntercomConnectionErrorType::NO_AVAILABLE_SESSION); break;
    // Handled apart from the other failures because it opens the capability conflict window in
    // place of the general failure window.
    case 8:
        app->setIntercomConnectionStatus(IntercomConnectionState::DISCONNECTED);
        active->setIntercomStatus(IntercomStatusState::UNABLE_TO_CONNECT);
        app->setIntercomConnectionError(IntercomConnectionErrorType::NO_RESPONSE);
        vs->setIsIntercomConnectingWindowVisible(false);
        vs->setIsIntercomCapabilityConflictWindowVisible(true);
        break;
    // The gateway had no room for the session; the intercom was not asked.
    case 9: fail(IntercomStatusState::UNKNOWN, IntercomConnectionErrorType::NO_ROOM); break;
    // An unknown status changes nothing: windows and states stay as they were, and only the log
    // line above shows that it came, as "Unspecified".
    default: break;
    }
}

// Finishes what connect statuses 2 and 3 began. Only status 1 moves the connection on; 2 shows the
// error in the login window, and the others are merely logged.
void ApiConnectionActionHandler::process(const QuenbyApiClient::IntercomLoginResponseAction& action) const {
    auto* vs = singleton<VisualStateModel>(entityContext());
    auto* app = singleton<ApplicationModel>(entityContext());
    const int status = action.message->GetLoginStatus();
    qDebug() << "Received Login Response of " << status;
    // The password has done its work once the frame answers, whatever it says.
    singleton<UserModel>(entityContext())->setPassword(QString());
    switch (status) {
    case 1:
        // A second success must not run the steps below again: they would reopen the connecting
        // window and request the matrix list once more in a running session.
        if (isConnected(*app)) {
            qDebug() << "Already connected, ignoring Login Response";
            return;
        }
        qDebug() << "Login was successful";
        vs->setIsIntercomAuthenticationErrorVisible(false);
        vs->setIsIntercomLoginWindowVisible(false);
        app->setIntercomConnectionStatus(IntercomConnectionState::CONNECTED);
        singleton<FileModeModel>(entityContext())->setIsInFileMode(false);
        // Opened again because the connect response closed it to make way for the login window. It
        // now covers the loading of the intercom's data, as it does after connect status 4.
        vs->setIsIntercomConnectingWindowVisible(true);
        // The connect answer left the device at status 2 or 3, so it is raised to CONNECTED here.
        // Handlers under the rule ConnectedWithIntercomConnected would stay closed without it.
        singleton<IntercomDevice>(entityContext())->setIntercomStatus(IntercomStatusState::CONNECTED);
        RecordConnectionInHistory();
        if (apiClient()) apiClient()->RequestMatrixList();
        break;
    case 2:
        qDebug() << "Login failed with authentication failure";
        // The login window is not closed, so the user can try again; the password was cleared
        // above and has to be typed anew.
        vs->setIsIntercomAuthenticationErrorVisible(true);
        break;
    case 3: qDebug() << "Login failed with secure auth needed"; break;
    case 4: qDebug() << "Login failed with insecure auth needed"; break;
    case 5: qDebug() << "Login failed with intercom not set"; break;
    default: qDebug() << "Login failed with unknown failure"; break;
    }
}

// The middle step of a secure login: the gateway returns tokens for the user name, and they go
// back together with the password in the login request. Its outcome then arrives as a login
// response.
void ApiConnectionActionHandler::process(const QuenbyApiClient::UsernameAuthorizationResponseAction& action) const {
    auto* user = singleton<UserModel>(entityContext());
    const QuenbyMessages::SetUsernameAuthorizationResponse& response = *action.message;
    // The password is read from the model here, so clearing it has to come after the request. It
    // is cleared even when there is no client and nothing was sent.
    if (apiClient())
        apiClient()->RequestSecureLogin(response.GetIntercomIP(), response.GetUsername(),
                                        user->password().toStdString(), response.GetToken(),
                                        response.GetClientLoginToken());
    // The secure login carries only what was computed from it.
    user->setPassword(QString());
}

// Applies the names as they stand on the intercom. No flag value is passed, so alphas marked as
// pending keep their mark.
void ApiConnectionActionHandler::process(const QuenbyApiClient::IntercomNameResponseAction& action) const {
    if (!admits<QuenbyApiClient::IntercomNameResponseAction>()) return;
    qDebug() << "Received Intercom Names Response Action";
    if (MatrixResource* name = intercomNameResource(entityContext(), "Intercom name response"))
        applyMatrixAlphas(*name, action.message->GetAlphas());
}

// Differs from the plain name response in passing true: the alphas in the answer are set and also
// marked as changed. Alphas missing from the answer keep both text and flag.
void ApiConnectionActionHandler::process(const QuenbyApiClient::IntercomNameChangeResponseAction& action) const {
    if (MatrixResource* name = intercomNameResource(entityContext(), "Intercom name change response"))
        applyMatrixAlphas(*name, action.message->GetAlphas(), true);
}

// Used for connect statuses 2, 3 and 4. The device is filled first, since the display settings
// further down are derived from its capabilities.
void ApiConnectionActionHandler::UpdateConnectedIntercom(const QuenbyMessages::SetIntercomResponse& response) const {
    auto* device = singleton<IntercomDevice>(entityContext());
    if (!device) return;
    UpdateActiveIntercomDevice(response.GetData());
    // The connect statuses 2 to 4 share their numbers with the intercom statuses.
    device->setIntercomStatus(static_cast<IntercomStatusState::Type>(response.GetStatus()));
    auto* app = singleton<ApplicationModel>(entityContext());
    // An intercom without Unicode support has no 8U alphas to show, so a chosen ALPHA_8U falls
    // back to ALPHA_8. Other lengths are kept, and a later Unicode intercom does not switch the
    // choice back.
    if (app->applicationAlphaLength() == AlphaFormat::ALPHA_8U && !device->isUnicodeSupported())
        app->setApplicationAlphaLength(AlphaFormat::ALPHA_8);
    app->setShowSecondaryDescriptions(device->usesSecondaryDescriptions());
}

// Copies the intercom's description into the one active device. It is shared by the live
// connection and by an opened setup file, so it sets neither the intercom status nor the
// connection string; those are left to the caller.
void ApiResponseHandler::UpdateActiveIntercomDevice(const QuenbyMessages::Data::IntercomInfo& info) const {
    auto* device = singleton<IntercomDevice>(entityContext());
    if (!device) return;
    device->setDeviceName(text(info.GetIntercomName()));
    device->setDescription(text(info.GetIntercomDescription()));
    device->setIpPartner(text(info.GetPartnerIp()));
    device->setIsUnicodeSupported(info.GetIsUnicodeSupported());
    device->setUses32CharacterUnicodeDescriptions(info.GetUses32CharacterUnicodeDescriptions());
    device->setUsesSecondaryDescriptions(info.GetUsesSecondaryDescriptions());
    device->setIsAutoTableSupported(info.GetIsAutotableSupported());
    device->setIsLeaveListenActiveSupported(info.GetIsLeaveListenActiveSupported());
    device->setIsPPLKeyAssignmentSupported(info.GetIsPPLKeyAssignmentSupported());
    device->setIsCallKeyAssignmentSupported(info.GetIsCallKeyAssignmentSupported());
    device->setIsStageAnnounceSupported(info.GetIsStageAnnounceSupported());
    device->setIsTrunkingActive(info.GetIsTrunkingActive());
    device->setFrameCount(info.GetFrameCount());
    device->setPortCount(info.GetPortCount());
    device->setIsInputAlphaEnabled(info.GetInputAlphasEnabled());
    device->setKeyCountPerPage(info.GetKeyCountPerPage());
    device->setTalkLevelCount(info.GetTalkLayerCount());
    // Each count is optional in the message. A missing one becomes 0, so a count left from the
    // previously connected intercom cannot survive into this one.
    const QuenbyMessages::Data::ResourceCounts counts = info.GetResourceCounts();
    device->setPartyLineCount(counts.GetPartyLineCount().value_or(0));
    device->setIfbCount(counts.GetIfbCount().value_or(0));
    device->setIfbSpecialListCount(counts.GetIfbSpecialListCount().value_or(0));
    device->setSpecialListCount(counts.GetSpecialListCount().value_or(0));
    device->setGpiOutputCount(counts.GetGpiOutputCount().value_or(0));
    device->setIsoCount(counts.GetIsoCount().value_or(0));
    device->setAssignmentGroupCount(counts.GetAssignmentGroupCount().value_or(0));
    device->setUplResourceCount(counts.GetUplResourceCount().value_or(0));
    device->setUplStatementCount(counts.GetUplStatementCount().value_or(0));
    device->setAutoDialCount(counts.GetAutoDialCount().value_or(0));
    device->setGpiInputCount(counts.GetGpiInputCount().value_or(0));
    device->setInterpanelDimCount(counts.GetInterpanelDimCount().value_or(0));
    device->setTramsel5032Count(counts.GetTramsel5032Count().value_or(0));
    device->setIsIntercomNameChangeSupported(info.GetIsIntercomNameChangeSupported());
    // The IP address is kept apart from the connection string, which this method leaves alone.
    // History and the intercom list go by the connection string.
    device->setIpAddress(text(info.GetIpAddress()));
    device->setIntercomType(static_cast<IntercomDeviceType::Type>(info.GetDeviceType()));
}

// Connect and login answers find the entry by the same rule, so one intercom
// keeps one entry however its address was typed.
void ApiConnectionActionHandler::RecordConnectionInHistory() const {
    const auto* active = singleton<IntercomDevice>(entityContext());
    auto* settings = singleton<ApplicationSettings>(entityContext());
    // Seconds since the epoch in an unsigned 32-bit field, which reaches 4294967295, about twice
    // as far as a signed one.
    const quint32 now = static_cast<quint32>(QDateTime::currentSecsSinceEpoch());
    // Matches on connection string and type together. A known intercom gets a new time and nothing
    // else, so its stored name, port count and partner stay those of the first connection.
    if (auto* entry = entityContext()->find<IntercomConnectionHistoryEntry>(
            matchesHistoryEntry(active->connectionString(), active->intercomType()))) {
        entry->setLastConnectionTimestamp(now);
        return;
    }
    const auto entry = entityContext()->createAndAttach<IntercomConnectionHistoryEntry>();
    entry->setLastConnectionTimestamp(now);
    entry->setIntercomName(active->deviceName());
    entry->setConnectionString(active->connectionString());
    entry->setIntercomType(active->intercomType());
    entry->setIntercomPortCount(active->portCount());
    entry->setPartnerConnectionString(active->ipPartner());
    // Creating the entry attaches it to the entity context; this puts it into the settings'
    // history list as well. It is added last, so whoever watches the list sees a filled entry.
    settings->intercomConnectionHistoryEntrys()->add(entry);
}

} // namespace tavro_desktopclient
