// The request senders. Each takes its own reference to the current
// transport under the lock and builds and sends after releasing it; with no
// transport (no connection thread) nothing is built, logged or kept.
#include "desktop/api/quenby_api_client.h"

#include "desktop/api/awaited_answers.h"

#include "api/change_messages.h"
#include "api/configuration_messages.h"
#include "api/file_messages.h"
#include "api/frame_messages.h"
#include "api/key_messages.h"
#include "api/keypanel_messages.h"
#include "api/link_limits.h"
#include "api/list_messages.h"
#include "api/message_types.h"
#include "api/party_line_messages.h"
#include "api/port_messages.h"
#include "api/query_messages.h"
#include "api/resource_messages.h"
#include "api/session_messages.h"
#include "api/tavro_message.h"
#include "desktop/api/awaited_answers.h"
#include "desktop/api/websocket_client.h"

#include <QDebug>

namespace tavro_desktopclient {

namespace QM = QuenbyMessages;
namespace QD = QuenbyMessages::Data;

namespace {

// Resource types the senders name (ResourceType values).
enum ResourceTypeCode : int {
    // The enum is unscoped with an int base, so a value converts by itself where ChangeOf or
    // makeResourceChange takes an int, and compares directly with a caller's int. The numbers are
    // written into the requests, so renumbering an entry changes what the gateway is asked to do.
    PointToPoint = 0,
    PartyLine = 1,
    Ifb = 2,
    SpecialList = 3,
    // RequestInputAlphaChange fills in this type itself; its callers give only an index.
    InputName = 10,
    AssignmentGroup = 13,
    IfbSpecialList = 14,
    // Marks that there is no resource: Unsubscribe returns on it without sending.
    NoResourceType = 255,
};

// The common shape: a log line when given, then the message built and sent.
template <class Build>
void SendBuilt(const std::shared_ptr<WebsocketClient>& client, const char* logLine, Build&& build) {
    // Checked before the log line and before build, so a missing transport leaves no trace of a
    // request that never went out. build runs at most once and before this function returns, which
    // is why the senders can let their lambdas capture arguments and locals by reference.
    if (!client) return;
    if (logLine) qDebug() << logLine;
    // auto keeps the concrete class that build returns, so the request reaches Send with its own
    // fields and not just those of TavroMessage.
    auto message = build();
    client->Send(message);
}

// The type code is the whole content of the message, so a new request without arguments needs only
// a row in ARDO_BARE_SENDERS. A null logLine sends without logging.
void SendBare(const std::shared_ptr<WebsocketClient>& client, QM::MessageType type, const char* logLine) {
    SendBuilt(client, logLine, [type] { return QM::TavroMessage(QM::ToInt(type)); });
}

// A request whose answer is kept (AwaitedAnswers): awaited before it is
// sent, so that its answer never comes first. `key` names what the answer
// will be about, as keptAnswerKey reads it from the answer.
template <class Build>
void SendAwaited(const std::shared_ptr<WebsocketClient>& client, AwaitedAnswers& answers, QM::MessageType answer,
                 AnswerKey key, Build&& build) {
    // Without a transport nothing may be awaited either: the entry would stand for a request that
    // was never sent.
    if (!client) return;
    // The type is filled in here, so callers put -1 or nothing in that field and can't name an
    // answer type that differs from the one they pass. RequestPort(12, 7), for example, hands over
    // {-1, 7, 12, 0}, and what is awaited is PortResponse with 7, 12 and 0.
    key.messageType = QM::ToInt(answer);
    // IsRepeatedAnswer later asks the same object whether to keep the answer, and does so on the
    // event-loop thread, while this call runs on the sender's thread. An answer it does not accept
    // there is dropped as repeated, so the key must match what keptAnswerKey reads from the answer
    // field by field.
    answers.Await(key);
    auto message = build();
    client->Send(message);
}

// Connection, list and file requests that carry only their type
// (MessageType), with their log line. The frame mapping check is a change
// request without a mapping.
#define ARDO_BARE_SENDERS(X)                                                                                           \
    X(RequestEndpointInformation, RequestEndpointInformation, "Requesting Quenby endpoint information")                \
    X(StartIntercomQuery, IntercomQueryStart, "Starting query of available intercoms")                                 \
    X(StopIntercomQuery, IntercomQueryStop, "Stopping query of available Intercoms")                                   \
    X(DisconnectIntercom, DisconnectIntercom, "Sending Intercom disconnect")                                           \
    X(RequestKeyAssignmentResourceList, ResourceListRequest, "Sending Key Assignment Resource List Request")           \
    X(RequestColors, ColorsRequest, "Sending Colors Request")                                                          \
    X(RequestIntercomConfiguration, ConfigurationRequest, nullptr)                                                     \
    X(RequestIntercomName, IntercomNameRequest, nullptr)                                                               \
    X(RequestPortAllocationTable, PortAllocationRequest, nullptr)                                                      \
    X(RequestFrameMapping, FrameMappingRequest, nullptr)                                                               \
    X(RequestKeypanelFirmware, KeyPanelFirmwareRequest, nullptr)                                                       \
    X(RequestFrameMappingCheck, FrameMappingChangeRequest, nullptr)                                                    \
    X(RequestPreviewChanges, PreviewChanges, nullptr)                                                                  \
    X(RequestExportExcel, ExportExcelRequest, nullptr)                                                                 \
    X(CancelFileOperation, CancelOperation, nullptr)

// Requests for one list record by index, and for the default record, with
// the type of their answer.
#define ARDO_RECORD_SENDERS(X)                                                                                         \
    X(RequestPartyLine, RequestPartyLineDefault, PartyLineRequest, PartyLineResponse)                                  \
    X(RequestIfb, RequestIfbDefault, IFBRequest, IFBResponse)                                                          \
    X(RequestIfbSpecialList, RequestIfbSpecialListDefault, IFBSpecialListRequest, IFBSLResponse)                       \
    X(RequestSpecialList, RequestSpecialListDefault, SpecialListRequest, SLResponse)

// On/off settings of a port: sender, setter of the port record.
#define ARDO_PORT_FLAG_SENDERS(X)                                                                                      \
    X(RequestForceToneChange, SetToneEnabled)                                                                          \
    X(RequestKeypanelPrivacyChange, SetKeyPanelPrivacy)                                                                \
    X(RequestPortIsTIFChange, SetPortIsTif)                                                                            \
    X(RequestTIFDialOutRestrictChange, SetTifDialOutRestrict)                                                          \
    X(RequestKeyLabelsEnabledChange, SetKeyLabels)                                                                     \
    X(RequestDoNotInterruptChange, SetDoNotInterrupt)                                                                  \
    X(RequestPriorityCallVolumeEnabledChange, SetPriorityCallVolume)                                                   \
    X(RequestKeypanelMirroringChange, SetKeyPanelMirroring)                                                            \
    X(RequestRemoteAssignmentGainsEnabledChange, SetRemoteAssignmentGains)

// On/off settings of a resource record.
#define ARDO_RESOURCE_FLAG_SENDERS(X)                                                                                  \
    X(RequestLocalKeypanelsChange, SetScrollLocal)                                                                     \
    X(RequestDefaultLatchStateChange, SetLatch)                                                                        \
    X(RequestRemoteClientsChange, SetScrollTesselEdit)                                                                 \
    X(RequestRemoteKeyPanelsChange, SetScrollTrunk)                                                                    \
    X(RequestTramselChange, SetScrollTramselTovin)

// IFB settings: sender, setter, and the value a clear sender writes.
#define ARDO_IFB_PORT_SENDERS(X)                                                                                       \
    X(RequestIfbProgramInChange, RequestIfbProgramInClear, SetInputPort)                                               \
    X(RequestIfbOutChange, RequestIfbOutClear, SetOutputPort)                                                          \
    X(RequestIfbListenSourceChange, RequestIfbListenSourceClear, SetListenPort)

// Resource counts of the intercom configuration.
#define ARDO_COUNT_SENDERS(X)                                                                                          \
    X(RequestPartyLineCountChange, SetPartyLineCount)                                                                  \
    X(RequestIFBCountChange, SetIfbCount)                                                                              \
    X(RequestSpecialListCountChange, SetSpecialListCount)                                                              \
    X(RequestIFBSpecialListCountChange, SetIfbSpecialListCount)                                                        \
    X(RequestGPIOutputCountChange, SetGpiOutputCount)                                                                  \
    X(RequestGPIInputCountChange, SetGpiInputCount)                                                                    \
    X(RequestISOCountChange, SetIsoCount)                                                                              \
    X(RequestAssignmentGroupCountChange, SetAssignmentGroupCount)                                                      \
    X(RequestUPLResourceCountChange, SetUplResourceCount)                                                              \
    X(RequestUPLStatementCountChange, SetUplStatementCount)                                                            \
    X(RequestAutoDialCountChange, SetAutoDialCount)                                                                    \
    X(RequestInterpanelDimCountChange, SetInterpanelDimCount)                                                          \
    X(RequestTramsel5032CountChange, SetTramsel5032Count)

// Options of the intercom configuration set from one argument.
#define ARDO_OPTION_SENDERS(X)                                                                                         \
    X(RequestSetupPagesPerPortChange, int, SetSetupPagesPerPort)                                                       \
    X(RequestTalkLevelsChange, int, SetTalkLevels)                                                                     \
    X(RequestMaximumIfbPriorityChange, int, SetMaximumIfbPriority)                                                     \
    X(RequestPanelsWithKeyLabelsChange, int, SetPanelsWithKeyLabels)                                                   \
    X(RequestKeyLabelsPerPanelChange, int, SetKeyLabelsPerPanel)                                                       \
    X(RequestPanelsWithRemoteGainsChange, int, SetPanelsWithGains)                                                     \
    X(RequestRemoteGainsPerPanelChange, int, SetRemoteVolumesPerPort)                                                  \
    X(RequestUseInputAlphasChange, bool, SetUseInputAlphas)                                                            \
    X(RequestEnableUnicodeAlphasChange, bool, SetEnableUnicodeAlphas)                                                  \
    X(RequestTalliesForTrunkAssignmentsChange, bool, SetGenerateTalliesForInUseTrunkAssignments)                       \
    X(RequestTalliesForOffHookTifAssignmentsChange, bool, SetGenerateTalliesForOffHookTIFAssignments)                  \
    X(RequestTalliesForSnoopTalliesChange, bool, SetGenerateSnoopTallies)                                              \
    X(RequestAutoListenFunctionsAllTalkLevelsChange, bool, SetAutoListenFunctionsPickUpAllTalkLevels)                  \
    X(RequestForceAutonomousModeWhenNoAudioLinksUpChange, bool, SetForceAutonomousModeWhenNoAudioLinksUp)              \
    X(RequestAlwaysStackCallersInCallWaitingWindowChange, bool, SetAlwaysStackCallersInCallWaitingWindow)

// Senders of a frame mapping as given, by message class.
#define ARDO_FRAME_MAPPING_SENDERS(X)                                                                                  \
    X(RequestPortAllocationChange, PortAllocationChangeRequest)                                                        \
    X(RequestCloudConnectionTypeChange, PortAllocationChangeRequest)                                                   \
    X(RequestConnectionTypeChange, PortAllocationChangeRequest)                                                        \
    X(RequestReserveChange, PortAllocationChangeRequest)                                                               \
    X(RequestFrameReorder, FrameMappingChangeRequest)

// Apply and clear of one whole scope (QuenbyAPI::ChangeType values).
#define ARDO_SCOPE_CHANGE_SENDERS(X)                                                                                   \
    X(ApplyAllChanges, 0)                                                                                              \
    X(ClearAllChanges, 1)                                                                                              \
    X(ApplyNameChanges, 4)                                                                                             \
    X(ApplyConfigurationChanges, 8)                                                                                    \
    X(ClearConfigurationChanges, 9)                                                                                    \
    X(ApplyIntercomNameChanges, 10)                                                                                    \
    X(ClearIntercomNameChanges, 11)                                                                                    \
    X(ApplyPortAllocationChanges, 12)                                                                                  \
    X(ClearPortAllocationChanges, 13)                                                                                  \
    X(ApplyFrameMappingChanges, 14)                                                                                    \
    X(ClearFrameMappingChanges, 15)

// Clear of one kind's resources.
#define ARDO_KIND_CLEAR_SENDERS(X)                                                                                     \
    X(ClearPortChanges, PointToPoint)                                                                                  \
    X(ClearPartyLineChanges, PartyLine)                                                                                \
    X(ClearIfbChanges, Ifb)                                                                                            \
    X(ClearSpecialListChanges, SpecialList)                                                                            \
    X(ClearAssignmentGroupChanges, AssignmentGroup)                                                                    \
    X(ClearIfbSpecialListChanges, IfbSpecialList)

// These five and the numbers in ARDO_SCOPE_CHANGE_SENDERS form one set of change types, 0 to 15,
// each used once. The five here go out with a list of resources, the others with the number alone.
constexpr int kResourceSpecificApply = 2;
constexpr int kResourceSpecificClear = 3;
constexpr int kClearNames = 5;
constexpr int kPortOutputGainApply = 6;
constexpr int kPortOutputGainClear = 7;
// The level RequestIfbClearAll writes for the dim, where the ports of the same record are cleared
// with -1. It shares its number with NoResourceType but has nothing to do with it.
constexpr int kIfbDimCleared = 255;

// Each index becomes one resource entry with 0 in its first field, in the order given and with
// duplicates kept. ChangeOf(3, 1, {4, 7}) yields change type 3 with the entries (0, 1, 4) and (0,
// 1, 7). An empty vector yields a request that names no resource, the same shape as the
// whole-scope senders produce.
QM::ChangeRequest ChangeOf(int changeType, int resourceType, const std::vector<int>& indexes) {
    QM::ChangeRequest request(changeType);
    for (const int index : indexes) request.GetResource().emplace_back(0, resourceType, index);
    return request;
}

// The request takes a list, so the one resource is wrapped in it. Senders that change a single
// property use this; RequestResourceChange fills the list itself for several at once.
QM::ResourceChangeRequest ResourceChangeOf(const QD::Resource& resource) {
    QM::ResourceChangeRequest request;
    request.SetResource({resource});
    return request;
}

// Senders start from a fresh IntercomConfigurationData and set only what they change, so what a
// request changes is decided before this call. Given one with nothing set, the result is the
// request RequestConfigurationCheck sends.
QM::ConfigurationChangeRequest ConfigurationOf(const QD::IntercomConfigurationData& configuration) {
    return QM::ConfigurationChangeRequest(configuration);
}

// The port carries its own index and just the settings its sender has set, so one message class
// serves flags, gains, view modes and key panel pages alike.
QM::PortChangeRequest PortChangeOf(const QD::Port& port) {
    QM::PortChangeRequest request;
    request.SetPort(port);
    return request;
}

// The alpha set of one name: which text a length names; nothing for a
// length that names none (logged with the sender's name).
std::optional<QM::AlphaSet> AlphaSetOf(const QString& text, int alphaLength, bool unicode, const char* sender) {
    // alphaLength only selects the field. The text is neither measured nor cut to that length
    // here, so a caller has to keep it within the limit itself.
    QM::AlphaSet alphas;
    const std::string utf8 = text.toStdString();
    switch (alphaLength) {
    case 4: alphas.SetAlpha4(utf8); break;
    case 6: alphas.SetAlpha6(utf8); break;
    // unicode matters for length 8 alone: with 4 or 6 it is ignored and the text goes to the one
    // field of that length. In each case the bytes stored are the UTF-8 form of the text.
    case 8: unicode ? alphas.SetAlpha8U(utf8) : alphas.SetAlpha8(utf8); break;
    default:
        qDebug().noquote() << QStringLiteral("Invalid Alpha Length parameter for %1").arg(QLatin1String(sender));
        return std::nullopt;
    }
    return alphas;
}

// Setup files and workbooks the gateway would refuse are not sent.
bool FileFits(const std::vector<std::uint8_t>& contents, const std::string& fileName) {
    // The limit is inclusive: a file of exactly kDefaultMaximumFileSize bytes is sent, one byte
    // more is not. An empty file passes too.
    if (contents.size() <= QM::kDefaultMaximumFileSize) return true;
    // The senders that call this return nothing, so this line is what shows that a file was held
    // back. It therefore gives the name, the actual size and the limit.
    qDebug() << "Not sending" << QString::fromStdString(fileName) << "of" << contents.size()
             << "bytes: the gateway takes files of at most" << QM::kDefaultMaximumFileSize << "bytes";
    return false;
}

} // namespace

// For messages a caller has built itself. The local shared_ptr keeps the transport alive through
// the send even if the connection thread drops its own reference meanwhile. Nothing is entered in
// awaitedAnswers_ here, so a request whose answer is matched against it belongs in SendAwaited.
void QuenbyApiClient::Send(QM::TavroMessage& message) {
    if (const std::shared_ptr<WebsocketClient> client = CurrentClient()) client->Send(message);
}

// The name ARDO_DEFINE is reused for each table of senders and undefined after it, so every
// expansion must sit between its own define and undef. The members still have to be declared in
// the header under the names in the rows.
#define ARDO_DEFINE(name, type, logLine)                                                                               \
    void QuenbyApiClient::name() { SendBare(CurrentClient(), QM::MessageType::type, logLine); }
// The row for RequestColors, for instance, becomes a member that calls SendBare with
// MessageType::ColorsRequest and the line "Sending Colors Request". Rows with nullptr send without
// logging.
ARDO_BARE_SENDERS(ARDO_DEFINE)
#undef ARDO_DEFINE

void QuenbyApiClient::RequestMatrixList() {
    const auto client = CurrentClient();
    // SendAwaited makes the same check, but it does not log. Without this one the line below would
    // report a request that is not sent.
    if (!client) return;
    qDebug() << "Sending Matrix List Request";
    // The list is about no single record, so the key keeps its defaults and the type of the answer
    // alone identifies it.
    SendAwaited(client, *awaitedAnswers_, QM::MessageType::MatrixListResponse, {},
                [] { return QM::TavroMessage(QM::ToInt(QM::MessageType::MatrixListRequest)); });
}

void QuenbyApiClient::ConnectIntercom(const std::string& intercomAddress) {
    const auto client = CurrentClient();
    if (!client) return;
    qDebug() << "Sending Intercom connect to " << QString::fromStdString(intercomAddress);
    // The address is not part of the key. Two connects in a row, even to different intercoms,
    // await the same key and differ only in what their messages carry.
    SendAwaited(client, *awaitedAnswers_, QM::MessageType::SetIntercomResponse, {}, [&] {
        QM::SetIntercomRequest request;
        request.SetIntercomIP(intercomAddress);
        return request;
    });
}

// Carries the name alone, with no password or intercom address; those travel with the login
// senders. It goes straight to Send and awaits nothing.
void QuenbyApiClient::RequestUsernameAuthorization(const std::string& username) {
    const auto client = CurrentClient();
    if (!client) return;
    qDebug() << "Sending Username Authorization for user " << QString::fromStdString(username);
    QM::SetUsernameAuthorizationRequest request;
    request.SetUsername(username);
    client->Send(request);
}

void QuenbyApiClient::RequestLogin(const std::string& intercomAddress, const std::string& username,
                                   const std::string& password) {
    const auto client = CurrentClient();
    if (!client) return;
    qDebug() << "Sending Log In attempt for user " << QString::fromStdString(username);
    QM::LoginRequest request(false);
    request.SetIntercomIP(intercomAddress);
    request.SetUsername(username);
    request.SetPassword(password, QM::kInsecureLoginScrambleKey);
    client->Send(request);
}

void QuenbyApiClient::RequestSecureLogin(const std::string& intercomAddress, const std::string& username,
                                         const std::string& password, const std::string& token,
                                         const std::string& clientLoginToken) {
    const auto client = CurrentClient();
    if (!client) return;
    qDebug() << "Sending Log In attempt for user " << QString::fromStdString(username);
    // The flag separates the two login forms, which share this message class: true here, false in
    // RequestLogin. It has to agree with the password setter used further down.
    QM::LoginRequest request(true);
    request.SetIntercomIP(intercomAddress);
    request.SetUsername(username);
    // All four arguments are strings, so a swapped pair would still compile. The password comes
    // last here, although it stands before both tokens in this sender's own parameters.
    request.SetSecurePassword(username, token, clientLoginToken, password);
    client->Send(request);
}

void QuenbyApiClient::SaveChangesToIntercom() {
    if (CurrentClient()) qDebug() << "Save Changes to Intercom";
}

void QuenbyApiClient::RequestPort(int portIndex, int requestId) {
    // The key holds, in order, the answer's type, the request id, the index of the record and a
    // second index, which is 0 for records that need none. The id in the key and the one set on
    // the message must be equal, since the key is rebuilt from what the gateway answers.
    SendAwaited(CurrentClient(), *awaitedAnswers_, QM::MessageType::PortResponse, {-1, requestId, portIndex, 0}, [&] {
        QM::PortRequest request(portIndex);
        request.SetRequestId(requestId);
        return request;
    });
}

void QuenbyApiClient::RequestKeyPanel(int portIndex, int keyPanelIndex, int requestId) {
    // The second index tells the key panels of one port apart. RequestKeyPanel(12, 2, 7) awaits
    // KeyPanelResponse with 7, 12 and 2, so the answer for panel 1 of the same port does not match
    // it.
    const AnswerKey key{-1, requestId, portIndex, keyPanelIndex};
    SendAwaited(CurrentClient(), *awaitedAnswers_, QM::MessageType::KeyPanelResponse, key, [&] {
        QM::KeyPanelRequest request(portIndex, keyPanelIndex);
        request.SetRequestId(requestId);
        return request;
    });
}

void QuenbyApiClient::RequestSetupPage(int portIndex, int pageIndex, int requestId) {
    // Here the page takes the place of the second index. Page 2 and key panel 2 of one port may
    // share a request id without being confused, because the types of their answers differ.
    const AnswerKey key{-1, requestId, portIndex, pageIndex};
    SendAwaited(CurrentClient(), *awaitedAnswers_, QM::MessageType::SetupPageResponse, key, [&] {
        QM::SetupPageRequest request(portIndex, pageIndex);
        request.SetRequestId(requestId);
        return request;
    });
}

// Each row defines two members. The one by index awaits its answer under the request id and index;
// the one for the default record has neither, so it sends a default-constructed request and awaits
// nothing. Answer is pasted as a MessageType value and Class as a message class, so both must
// exist under exactly those names.
#define ARDO_DEFINE(byIndex, byDefault, Class, Answer)                                                                 \
    void QuenbyApiClient::byIndex(int index, int requestId) {                                                          \
        SendAwaited(CurrentClient(), *awaitedAnswers_, QM::MessageType::Answer, {-1, requestId, index, 0}, [&] {       \
            QM::Class request(index);                                                                                  \
            request.SetRequestId(requestId);                                                                           \
            return request;                                                                                            \
        });                                                                                                            \
    }                                                                                                                  \
    void QuenbyApiClient::byDefault() {                                                                                \
        SendBuilt(CurrentClient(), nullptr, [] { return QM::Class(); });                                               \
    }
// RequestIfb(3, 8), for example, awaits IFBResponse with 8, 3 and 0 and then sends an IFBRequest
// for index 3 with id 8, while RequestIfbDefault() sends an IFBRequest built without an index.
ARDO_RECORD_SENDERS(ARDO_DEFINE)
#undef ARDO_DEFINE

void QuenbyApiClient::RequestAssignmentGroup(int index, int requestId) {
    // Same steps as the indexed members of ARDO_RECORD_SENDERS. It stands alone because assignment
    // groups have no sender for a default record, which a row there would define as well.
    const AnswerKey key{-1, requestId, index, 0};
    SendAwaited(CurrentClient(), *awaitedAnswers_, QM::MessageType::AssignmentGroupResponse, key, [&] {
        QM::AssignmentGroupRequest request(index);
        request.SetRequestId(requestId);
        return request;
    });
}

void QuenbyApiClient::Unsubscribe(int index, int type) {
    // A caller may pass the type of a view that shows no resource; there is then nothing to
    // unsubscribe from, whatever the index says.
    if (type == NoResourceType) return;
    SendBuilt(CurrentClient(), nullptr, [&] { return QM::UnsubscribeRequest(index, type); });
}

// Keys and ports.

void QuenbyApiClient::SendKeyChanges(WebsocketClient& client, const std::vector<QD::KeyChange>& keyChanges) {
    // Takes the transport as a reference, so callers must hold their own shared_ptr to it for the
    // whole call, as the three lines before each call do.
    QM::KeyChangeRequest request(keyChanges);
    // A second request is built from the same changes and kept for ForceLastKeyChange; it replaces
    // the previous one, so only the latest can be forced. The pointer has no lock: the members
    // that touch it must be called on one thread. Callers have checked for a transport by now, so
    // a change made without one does not displace the last one handed to Send.
    lastKeyChangeRequest_ = std::make_unique<QM::KeyChangeRequest>(keyChanges);
    client.Send(request);
}

void QuenbyApiClient::RequestKeyLabelChange(const std::string& label, int portIndex, int pageIndex, int keyIndex) {
    // Builds its request directly instead of through SendKeyChanges, so a label change never
    // becomes the request that ForceLastKeyChange sends again.
    SendBuilt(CurrentClient(), nullptr, [&] {
        QD::Key key(keyIndex);
        key.SetLabel(label);
        return QM::KeyChangeRequest({QD::KeyChange(portIndex, pageIndex, key)});
    });
}

void QuenbyApiClient::RequestKeyAssignmentChange(const QD::KeyAssignment& assignment, int portIndex, int pageIndex,
                                                 int keyIndex, bool receiveSide) {
    const auto client = CurrentClient();
    if (!client) return;
    QD::Key key(keyIndex);
    // The assignment becomes the sole entry of one list, and the other list is left unset on the
    // key. receiveSide true fills the Rx list, false the Tx list.
    receiveSide ? key.SetRxAssignments({assignment}) : key.SetTxAssignments({assignment});
    SendKeyChanges(*client, {QD::KeyChange(portIndex, pageIndex, key)});
}

// The form that sends; the single change below ends up here. All changes travel in one request, so
// forcing it later repeats the whole set and not one key of it.
void QuenbyApiClient::RequestKeyChange(const std::vector<QD::KeyChange>& keyChanges) {
    const auto client = CurrentClient();
    if (!client) return;
    qDebug() << "RequestKeyChange::";
    SendKeyChanges(*client, keyChanges);
}

void QuenbyApiClient::RequestKeyChange(const QD::KeyChange& keyChange) {
    // Naming the vector type selects the overload above. With bare braces around keyChange the
    // call could match this same overload again and never end.
    RequestKeyChange(std::vector<QD::KeyChange>{keyChange});
}

void QuenbyApiClient::ForceLastKeyChange() {
    const auto client = CurrentClient();
    // Before the first key change there is nothing to force, so the call does nothing.
    if (!client || !lastKeyChangeRequest_) return;
    // The flag is set on the stored request and stays there: a second call sends the same forced
    // request again. The next key change replaces it with a fresh, unforced one.
    lastKeyChangeRequest_->SetForce(true);
    client->Send(*lastKeyChangeRequest_);
}

void QuenbyApiClient::RequestKeyActivityChange(int portIndex, int keyPanelIndex, int keyIndex, int direction,
                                               bool active) {
    // The values go into the message in this order as given. Four of the five are ints, so a
    // swapped pair would not be caught by the compiler.
    SendBuilt(CurrentClient(), nullptr,
              [&] { return QM::KeyActivityChangeRequest(portIndex, keyPanelIndex, keyIndex, direction, active); });
}

// The port flag senders and the gain and view mode senders all end here. Each fills a Port with
// its index and one setting, so a request touches just that setting.
void QuenbyApiClient::RequestPortChange(const QD::Port& port) {
    SendBuilt(CurrentClient(), nullptr, [&] { return PortChangeOf(port); });
}

// The flag goes through makeChangedValue instead of being passed as a bare bool, so switching a
// setting off is as explicit in the message as switching it on.
#define ARDO_DEFINE(name, setter)                                                                                      \
    void QuenbyApiClient::name(int portIndex, bool on) {                                                               \
        QD::Port port(portIndex);                                                                                      \
        port.setter(makeChangedValue(on));                                                                             \
        RequestPortChange(port);                                                                                       \
    }
// RequestPortIsTIFChange(4, false), for example, builds Port(4), calls SetPortIsTif with
// EnabledFlag(true, false) and passes it to RequestPortChange.
ARDO_PORT_FLAG_SENDERS(ARDO_DEFINE)
#undef ARDO_DEFINE

void QuenbyApiClient::RequestSetupPageRestrictChange(bool restrict, int portIndex) {
    // Written out instead of being a row of the table above because its parameters come the other
    // way round: the flag first, then the port. Since bool and int convert into each other, a call
    // with the two swapped compiles.
    QD::Port port(portIndex);
    port.SetSetupPageRestrict(makeChangedValue(restrict));
    RequestPortChange(port);
}

void QuenbyApiClient::RequestDefaultToDeviceViewChange(int portIndex, int viewMode) {
    QD::Port port(portIndex);
    // A mode and not a switch, so the number is set directly, without makeChangedValue.
    port.SetDefaultViewMode(viewMode);
    RequestPortChange(port);
}

void QuenbyApiClient::RequestPriorityCallVolumeGainChange(int portIndex, int gain) {
    QD::Port port(portIndex);
    // Only the gain is set. The on/off setting that goes with it has its own sender,
    // RequestPriorityCallVolumeEnabledChange, and is not implied by a gain of any value.
    port.SetPriorityCallVolumeGain(gain);
    RequestPortChange(port);
}

void QuenbyApiClient::RequestSetupPageAssignmentChange(int keyPanelIndex, int setupPageIndex, int portIndex) {
    SendBuilt(CurrentClient(), nullptr, [&] {
        // The page belongs to a key panel and the panel to a port, so the record is built from the
        // inside out and leaves as a port change. The parameters run panel, page, port, unlike
        // RequestKeyPanel, which takes the port first.
        QD::KeyPanelInfo keyPanel(keyPanelIndex);
        keyPanel.SetSetupPageIndex(setupPageIndex);
        QD::Port port(portIndex);
        port.SetKeyPanelInfo({keyPanel});
        return PortChangeOf(port);
    });
}

// Resource names, properties and Excel.

QD::Resource QuenbyApiClient::makeResourceChange(int resourceIndex, int resourceType, int matrixIndex) {
    // Sets only the three fields that say which resource is meant; the caller adds the one
    // property it changes. The parameters run index, type, matrix, whereas QD::KeyAssignment takes
    // matrix, type, index.
    QD::Resource resource;
    resource.SetResourceIndex(resourceIndex);
    resource.SetResourceType(resourceType);
    resource.SetMatrixIndex(matrixIndex);
    return resource;
}

// The first argument is true whatever the value, and the second carries the setting itself: on is
// (true, true), off is (true, false).
QD::EnabledFlag QuenbyApiClient::makeChangedValue(bool value) { return QD::EnabledFlag(true, value); }

// The value comes first, then the index, type and matrix that address the resource. The lambda
// captures by reference, which holds because SendBuilt runs it before the member returns.
#define ARDO_DEFINE(name, setter)                                                                                      \
    void QuenbyApiClient::name(bool value, int resourceIndex, int resourceType, int matrixIndex) {                     \
        SendBuilt(CurrentClient(), nullptr, [&] {                                                                      \
            QD::Resource resource = makeResourceChange(resourceIndex, resourceType, matrixIndex);                      \
            resource.setter(makeChangedValue(value));                                                                  \
            return ResourceChangeOf(resource);                                                                         \
        });                                                                                                            \
    }
// RequestTramselChange(false, 9, 1, 0), for example, addresses index 9 of type 1 on matrix 0 and
// gives SetScrollTramselTovin the flag (true, false).
ARDO_RESOURCE_FLAG_SENDERS(ARDO_DEFINE)
#undef ARDO_DEFINE

void QuenbyApiClient::RequestAlphaChange(const QString& text, int alphaLength, bool unicode, int resourceIndex,
                                         int resourceType, int matrixIndex) {
    SendBuilt(CurrentClient(), nullptr, [&] {
        QD::Resource resource = makeResourceChange(resourceIndex, resourceType, matrixIndex);
        // AlphaSetOf uses the name given here for its log line only, so a renamed sender needs the
        // string changed by hand.
        if (auto alphas = AlphaSetOf(text, alphaLength, unicode, "RequestAlphaChange")) resource.SetAlphas(*alphas);
        return ResourceChangeOf(resource);
    });
}

void QuenbyApiClient::RequestInputAlphaChange(const QString& text, int alphaLength, bool unicode, int resourceIndex) {
    SendBuilt(CurrentClient(), nullptr, [&] {
        // The type is fixed to InputName and the matrix to 0. The same index with PointToPoint
        // addresses a different resource, so an input's name and its port's are changed
        // separately.
        QD::Resource resource = makeResourceChange(resourceIndex, InputName, 0);
        if (auto alphas = AlphaSetOf(text, alphaLength, unicode, "RequestInputAlphaChange"))
            resource.SetAlphas(*alphas);
        return ResourceChangeOf(resource);
    });
}

void QuenbyApiClient::RequestTrunkAlphaChange(const QString& text, int alphaLength, bool unicode, int resourceIndex,
                                              int resourceType, int matrixIndex) {
    SendBuilt(CurrentClient(), nullptr, [&] {
        QD::Resource resource = makeResourceChange(resourceIndex, resourceType, matrixIndex);
        if (auto alphas = AlphaSetOf(text, alphaLength, unicode, "RequestTrunkAlphaChange"))
            resource.SetTrunkedAlphas(*alphas);
        // Apart from the name it logs, this sender differs from RequestAlphaChange only in filling
        // the trunked alphas, so the plain ones stay unset in the request.
        return ResourceChangeOf(resource);
    });
}

void QuenbyApiClient::RequestDescriptionChange(const QString& text, int resourceIndex, int resourceType,
                                               int matrixIndex, bool extended) {
    SendBuilt(CurrentClient(), nullptr, [&] {
        QD::Resource resource = makeResourceChange(resourceIndex, resourceType, matrixIndex);
        // One of the two descriptions is set, never both: extended true selects SetDescriptionEx.
        // An empty text is set like any other.
        extended ? resource.SetDescriptionEx(text.toStdString()) : resource.SetDescription(text.toStdString());
        return ResourceChangeOf(resource);
    });
}

// The caller has filled in both the addresses and the properties; nothing is added or checked
// here. An empty list still goes out as a request without resources.
void QuenbyApiClient::RequestResourceChange(const std::vector<QD::Resource>& resources) {
    SendBuilt(CurrentClient(), nullptr, [&] {
        QM::ResourceChangeRequest request;
        request.SetResource(resources);
        return request;
    });
}

void QuenbyApiClient::RequestResourceReset(const std::vector<QD::Resource>& resources) {
    SendBuilt(CurrentClient(), nullptr, [&] {
        // The list looks the same as in RequestResourceChange, but the message class differs, and
        // with it the effect: these resources are to be reset, not given the values they carry.
        QM::ResourceResetRequest request;
        request.SetResource(resources);
        return request;
    });
}

void QuenbyApiClient::RequestGlobalDuplicateAlphaCheck() {
    // Both duplicate checks use this class. Left without a resource it is the global one;
    // RequestResourceDuplicateAlphaCheck sets a resource to narrow it to that one.
    SendBuilt(CurrentClient(), nullptr, [] { return QM::DuplicateAlphaCheckRequest(); });
}

void QuenbyApiClient::RequestResourceDuplicateAlphaCheck(const QD::Resource& resource) {
    SendBuilt(CurrentClient(), nullptr, [&] {
        QM::DuplicateAlphaCheckRequest request;
        request.SetResource(resource);
        return request;
    });
}

void QuenbyApiClient::RequestMembersOnlyChange(bool value, int groupIndex) {
    QD::AssignmentGroup group(groupIndex);
    // This setter takes the bool itself, not the EnabledFlag that the tally and port settings use.
    group.SetMemberOnlyScrollEnabled(value);
    SendBuilt(CurrentClient(), nullptr, [&] { return QM::AssignmentGroupChangeRequest(group); });
}

void QuenbyApiClient::RequestLocalTallyChange(bool value, int index, int resourceType) {
    // Party lines alone have a local tally among these senders. Any other type is ignored without
    // a log line, so a caller may pass on whatever resource is selected.
    if (resourceType != PartyLine) return;
    QD::PartyLine partyLine(index);
    partyLine.SetLocalTally(makeChangedValue(value));
    SendBuilt(CurrentClient(), nullptr, [&] { return QM::PartyLineChangeRequest(partyLine); });
}

void QuenbyApiClient::RequestRemoteTallyChange(bool value, int index, int resourceType) {
    // Fetched once for all three branches; SendBuilt handles a null one. A type that matches no
    // branch sends nothing.
    const auto client = CurrentClient();
    if (resourceType == PartyLine) {
        QD::PartyLine partyLine(index);
        // On a party line the remote tally is the trunk tally, hence a setter named differently
        // from the one in the other two branches.
        partyLine.SetTrunkTally(makeChangedValue(value));
        SendBuilt(client, nullptr, [&] { return QM::PartyLineChangeRequest(partyLine); });
    } else if (resourceType == Ifb) {
        QD::IFB ifb(index);
        ifb.SetRemoteTally(makeChangedValue(value));
        SendBuilt(client, nullptr, [&] { return QM::IFBChangeRequest(ifb); });
    } else if (resourceType == IfbSpecialList) {
        // An IFB special list has its own record and its own message class, even though its setter
        // has the same name as that of the IFB.
        QD::IFBSpecialMember list(index);
        list.SetRemoteTally(makeChangedValue(value));
        SendBuilt(client, nullptr, [&] { return QM::IFBSpecialListChangeRequest(list); });
    }
}

void QuenbyApiClient::RequestImportExcel(const std::vector<std::uint8_t>& fileContents, bool forceAsciiToUppercase,
                                         bool forceUnicodeToUppercase) {
    const auto client = CurrentClient();
    // The transport is tested first, so with none the size is not looked at and no line about the
    // file is logged. The workbook has no name in this call, so the text given here stands in for
    // it in that line.
    if (!client || !FileFits(fileContents, "the workbook")) return;
    QM::ImportExcelRequest request;
    request.SetFileContents(fileContents);
    // Both options are always set, so the request states each choice even when it is false.
    request.SetForceASCIIToUppercase(forceAsciiToUppercase);
    request.SetForceUnicodeToUppercase(forceUnicodeToUppercase);
    client->Send(request);
}

// IFB, party line, special list and assignment group editors.

#define ARDO_DEFINE(change, clear, setter)                                                                             \
    void QuenbyApiClient::change(int ifbIndex, int port) {                                                             \
        QD::IFB ifb(ifbIndex);                                                                                         \
        ifb.setter(port);                                                                                              \
        SendBuilt(CurrentClient(), nullptr, [&] { return QM::IFBChangeRequest(ifb); });                                \
    }                                                                                                                  \
    void QuenbyApiClient::clear(int ifbIndex) { change(ifbIndex, -1); }
// RequestIfbOutChange(2, 14) sends IFB 2 with output port 14, and RequestIfbOutClear(2) calls the
// same member with -1, the value that stands for no port. Clearing therefore takes the same path
// as setting, and each request touches one of the three ports only.
ARDO_IFB_PORT_SENDERS(ARDO_DEFINE)
#undef ARDO_DEFINE

void QuenbyApiClient::RequestIfbDimGainChange(int ifbIndex, int value) {
    QD::IFB ifb(ifbIndex);
    // The value goes out unchecked. Passing 255 writes the same level as RequestIfbClearAll does.
    ifb.SetDimLevel(value);
    SendBuilt(CurrentClient(), nullptr, [&] { return QM::IFBChangeRequest(ifb); });
}

void QuenbyApiClient::RequestIfbOutputGainChange(int ifbIndex, int value) {
    QD::IFB ifb(ifbIndex);
    ifb.SetOutputGain(value);
    SendBuilt(CurrentClient(), nullptr, [&] { return QM::IFBChangeRequest(ifb); });
}

void QuenbyApiClient::RequestIfbClearAll(int ifbIndex) {
    QD::IFB ifb(ifbIndex);
    // The three ports and the dim level leave in a single request, so the IFB is not cleared piece
    // by piece. The output gain isn't part of it and has to be changed with
    // RequestIfbOutputGainChange.
    ifb.SetInputPort(-1);
    ifb.SetOutputPort(-1);
    ifb.SetListenPort(-1);
    ifb.SetDimLevel(kIfbDimCleared);
    SendBuilt(CurrentClient(), nullptr, [&] { return QM::IFBChangeRequest(ifb); });
}

namespace {

QM::PartyLineChangeRequest PartyLineMemberChange(int partyLineIndex, const QD::PartyLineMemberInfo& member) {
    QD::PartyLine partyLine(partyLineIndex);
    // The list holds just the member concerned and not the whole membership; the flag inside the
    // entry says whether it belongs to the party line.
    partyLine.SetMemberList({member});
    return QM::PartyLineChangeRequest(partyLine);
}

// Sets index and membership only. Callers add talk or listen on top, so what they don't set stays
// out of the request.
QD::PartyLineMemberInfo Member(int index, bool member) {
    QD::PartyLineMemberInfo info(index);
    info.SetMember(member);
    return info;
}

QM::IFBSpecialListChangeRequest IfbListMemberChange(int listIndex, int memberIndex, bool member) {
    QD::IFBListMember entry(memberIndex);
    entry.SetMember(member);
    // The same nesting as for party lines: a list record named by its index, holding one entry
    // whose flag tells an addition from a removal.
    QD::IFBSpecialMember list(listIndex);
    list.SetIfbml({entry});
    return QM::IFBSpecialListChangeRequest(list);
}

} // namespace

void QuenbyApiClient::RequestPartyLineMemberAdd(int partyLineIndex, int memberIndex) {
    SendBuilt(CurrentClient(), nullptr, [&] {
        QD::PartyLineMemberInfo member = Member(memberIndex, true);
        // A new member starts as a listener. Talking is left unset here and is requested
        // separately with RequestPartyLineTalkerChange.
        member.SetPll(true);
        return PartyLineMemberChange(partyLineIndex, member);
    });
}

void QuenbyApiClient::RequestPartyLineMemberRemove(int partyLineIndex, int memberIndex) {
    SendBuilt(CurrentClient(), nullptr,
              [&] { return PartyLineMemberChange(partyLineIndex, Member(memberIndex, false)); });
}

void QuenbyApiClient::RequestPartyLineTalkerChange(int partyLineIndex, int memberIndex, bool talk) {
    SendBuilt(CurrentClient(), nullptr, [&] {
        // The entry must say true even though only talking changes: with false it would be the
        // removal that RequestPartyLineMemberRemove sends.
        QD::PartyLineMemberInfo member = Member(memberIndex, true);
        member.SetPlt(talk);
        return PartyLineMemberChange(partyLineIndex, member);
    });
}

void QuenbyApiClient::RequestPartyLineListenerChange(int partyLineIndex, int memberIndex, bool listen) {
    SendBuilt(CurrentClient(), nullptr, [&] {
        QD::PartyLineMemberInfo member = Member(memberIndex, true);
        member.SetPll(listen);
        return PartyLineMemberChange(partyLineIndex, member);
    });
}

// Nothing is emptied here: the caller passes a record that already describes the cleared state,
// and it is sent as it is. The clear-all senders of the two kinds of special list and of
// assignment groups rely on their callers in the same way.
void QuenbyApiClient::RequestPartyLineClearAll(const QD::PartyLine& partyLine) {
    SendBuilt(CurrentClient(), nullptr, [&] { return QM::PartyLineChangeRequest(partyLine); });
}

void QuenbyApiClient::RequestIfbSpecialListMemberAdd(int listIndex, int memberIndex) {
    SendBuilt(CurrentClient(), nullptr, [&] { return IfbListMemberChange(listIndex, memberIndex, true); });
}

void QuenbyApiClient::RequestIfbSpecialListMemberRemove(int listIndex, int memberIndex) {
    SendBuilt(CurrentClient(), nullptr, [&] { return IfbListMemberChange(listIndex, memberIndex, false); });
}

void QuenbyApiClient::RequestIfbSpecialListListenSourceChange(int listIndex, int sourceIndex) {
    SendBuilt(CurrentClient(), nullptr, [&] {
        // The source is a property of the list itself, so the request carries no member entries.
        QD::IFBSpecialMember list(listIndex);
        list.SetListenSourceIndex(sourceIndex);
        return QM::IFBSpecialListChangeRequest(list);
    });
}

void QuenbyApiClient::RequestIfbSpecialListClearAll(const QD::IFBSpecialMember& list) {
    SendBuilt(CurrentClient(), nullptr, [&] { return QM::IFBSpecialListChangeRequest(list); });
}

void QuenbyApiClient::RequestSpecialListMemberChange(int listIndex, int portIndex, bool member) {
    SendBuilt(CurrentClient(), nullptr, [&] {
        QD::PortMember entry(portIndex);
        // One sender covers both directions: true adds the port to the list, false takes it out.
        entry.SetMember(member);
        QD::SpecialMember list(listIndex);
        list.SetPortMembers({entry});
        return QM::SpecialListChangeRequest(list);
    });
}

void QuenbyApiClient::RequestSpecialListRelayChange(int listIndex, int relayIndex, int relayMatrixIndex,
                                                    int relayResourceType, int relayResourceIndex) {
    SendBuilt(CurrentClient(), nullptr, [&] {
        QD::SpecialMember list(listIndex);
        // What the relay points to is expressed as a key assignment, with 0 as its first field and
        // then matrix, type and index. RequestSpecialListRelayChange(5, 1, 0, 10, 33) sends list 5
        // with relay 1 set to KeyAssignment(0, 0, 10, 33).
        list.SetRelays(
            {QD::Relay(relayIndex, QD::KeyAssignment(0, relayMatrixIndex, relayResourceType, relayResourceIndex))});
        return QM::SpecialListChangeRequest(list);
    });
}

void QuenbyApiClient::RequestSpecialListClearAll(const QD::SpecialMember& list) {
    SendBuilt(CurrentClient(), nullptr, [&] { return QM::SpecialListChangeRequest(list); });
}

void QuenbyApiClient::RequestAssignmentGroupMemberChange(int groupIndex, int matrixIndex, int resourceType,
                                                         int resourceIndex, bool add) {
    SendBuilt(CurrentClient(), nullptr, [&] {
        QD::AssignmentGroup group(groupIndex);
        // The last argument means the opposite of add, hence the negation: adding passes false,
        // removing passes true. Party line and special list entries use the flag the other way
        // round.
        group.SetMemberList({QD::AssignmentGroupMember(matrixIndex, resourceType, resourceIndex, !add)});
        return QM::AssignmentGroupChangeRequest(group);
    });
}

void QuenbyApiClient::RequestAssignmentGroupClearAll(const QD::AssignmentGroup& group) {
    SendBuilt(CurrentClient(), nullptr, [&] { return QM::AssignmentGroupChangeRequest(group); });
}

// Intercom configuration, name, port allocation and frame mapping.

#define ARDO_DEFINE(name, setter)                                                                                      \
    void QuenbyApiClient::name(int count) {                                                                            \
        SendBuilt(CurrentClient(), nullptr, [&] {                                                                      \
            QD::IntercomConfigurationData configuration;                                                               \
            configuration.GetResourceCounts().setter(count);                                                           \
            return ConfigurationOf(configuration);                                                                     \
        });                                                                                                            \
    }
// RequestIFBCountChange(200), for example, sets the IFB count in an otherwise untouched
// configuration. The counts are reached through the getter, which has to return a reference for
// the setter to act on the configuration that is sent.
ARDO_COUNT_SENDERS(ARDO_DEFINE)
#undef ARDO_DEFINE

#define ARDO_DEFINE(name, Type, setter)                                                                                \
    void QuenbyApiClient::name(Type value) {                                                                           \
        SendBuilt(CurrentClient(), nullptr, [&] {                                                                      \
            QD::IntercomConfigurationData configuration;                                                               \
            configuration.GetOptions().setter(value);                                                                  \
            return ConfigurationOf(configuration);                                                                     \
        });                                                                                                            \
    }
ARDO_OPTION_SENDERS(ARDO_DEFINE)
#undef ARDO_DEFINE

void QuenbyApiClient::RequestKeysPerPortChange(int keysPerPort, int setupPagesPerPort) {
    SendBuilt(CurrentClient(), nullptr, [&] {
        QD::IntercomConfigurationData configuration;
        configuration.GetOptions().SetKeysPerPort(keysPerPort);
        // -1 means that the setup pages stay as they are. RequestKeysPerPortChange(32, -1) sets
        // the keys alone, while (32, 4) sets both in one request; any other number, 0 included, is
        // sent.
        if (setupPagesPerPort != -1) configuration.GetOptions().SetSetupPagesPerPort(setupPagesPerPort);
        return ConfigurationOf(configuration);
    });
}

void QuenbyApiClient::RequestKeyLabelsChange(int panels, int labels) {
    SendBuilt(CurrentClient(), nullptr, [&] {
        QD::IntercomConfigurationData configuration;
        // ARDO_OPTION_SENDERS has a separate sender for each of these two values. This one puts
        // both in one message, for a change where neither should go without the other.
        configuration.GetOptions().SetPanelsWithKeyLabels(panels);
        configuration.GetOptions().SetKeyLabelsPerPanel(labels);
        return ConfigurationOf(configuration);
    });
}

void QuenbyApiClient::RequestRemoteGainsChange(int panels, int volumes) {
    SendBuilt(CurrentClient(), nullptr, [&] {
        QD::IntercomConfigurationData configuration;
        configuration.GetOptions().SetPanelsWithGains(panels);
        // The same setter that RequestRemoteGainsPerPanelChange uses: volumes here and gains per
        // panel there are one field.
        configuration.GetOptions().SetRemoteVolumesPerPort(volumes);
        return ConfigurationOf(configuration);
    });
}

void QuenbyApiClient::RequestTalliesForIndefiniteforPartyLinesChange(bool on) {
    SendBuilt(CurrentClient(), nullptr, [&] {
        QD::IntercomConfigurationData configuration;
        // Unlike the other tally options this setter takes an EnabledFlag, so it doesn't fit the
        // plain bool rows of ARDO_OPTION_SENDERS.
        configuration.GetOptions().SetGenerateIndefinitePartyLineTallies(makeChangedValue(on));
        return ConfigurationOf(configuration);
    });
}

void QuenbyApiClient::RequestConfigurationCheck() {
    // A configuration change with nothing set asks for a check only, just as
    // RequestFrameMappingCheck does with a mapping change that has no mapping. Setting any field
    // here would turn it into a real change.
    SendBuilt(CurrentClient(), nullptr, [] { return ConfigurationOf(QD::IntercomConfigurationData()); });
}

void QuenbyApiClient::RequestIntercomSizeChange(const QD::FrameMapping& frameMapping) {
    SendBuilt(CurrentClient(), nullptr, [&] {
        QD::IntercomConfigurationData configuration;
        // The whole mapping is copied into the configuration, so the resize leaves as a
        // configuration change and not as one of the frame mapping requests further down.
        configuration.GetFrameMapping() = frameMapping;
        return ConfigurationOf(configuration);
    });
}

void QuenbyApiClient::RequestIntercomNameChange(const QM::AlphaSet& alphas) {
    SendBuilt(CurrentClient(), nullptr, [&] {
        QM::IntercomNameChangeRequest request;
        // The caller supplies the complete set of alphas, so there is no length to choose by and
        // AlphaSetOf is not involved.
        request.SetAlphas(alphas);
        return request;
    });
}

#define ARDO_DEFINE(name, Class)                                                                                       \
    void QuenbyApiClient::name(const QD::FrameMapping& frameMapping) {                                                 \
        SendBuilt(CurrentClient(), nullptr, [&] { return QM::Class(frameMapping); });                                  \
    }
// The first four rows send exactly the same kind of request; only the contents of the mapping say
// whether an allocation, a connection type or a reserve changes. RequestFrameReorder differs in
// its message class.
ARDO_FRAME_MAPPING_SENDERS(ARDO_DEFINE)
#undef ARDO_DEFINE

namespace {

// Callers pass a mapping with only the parts that change, whether frames, redundancy frames or a
// setting of the mapping itself.
QM::FrameMappingChangeRequest FrameMappingChangeOf(const QD::FrameMapping& frameMapping) {
    return QM::FrameMappingChangeRequest(frameMapping);
}

} // namespace

void QuenbyApiClient::RequestFrameSwap(const QD::Frame& frame, const QD::RedundancyFrame& redundancyFrame) {
    SendBuilt(CurrentClient(), nullptr, [&] {
        QD::FrameMapping mapping;
        // Both halves of the swap travel in one mapping. Sent separately, there would be a moment
        // when just one of the two frames had changed.
        mapping.SetFrames({frame});
        mapping.SetRedundancyFrames({redundancyFrame});
        return FrameMappingChangeOf(mapping);
    });
}

void QuenbyApiClient::RequestFrameGuardChange(int frameIndex, int guardBitmap) {
    SendBuilt(CurrentClient(), nullptr, [&] {
        QD::RedundancyFrame redundancyFrame(frameIndex);
        // The bitmap is written whole, so a caller that wants to change one guard has to pass the
        // bits of the others along with it.
        redundancyFrame.SetGuardBitmap(guardBitmap);
        QD::FrameMapping mapping;
        mapping.SetRedundancyFrames({redundancyFrame});
        return FrameMappingChangeOf(mapping);
    });
}

void QuenbyApiClient::RequestFrameConnectionStringChange(int frameIndex, const std::string& connectionString,
                                                         bool redundancyFrame) {
    SendBuilt(CurrentClient(), nullptr, [&] {
        QD::FrameMapping mapping;
        // frameIndex counts within the list that the flag selects: frames and redundancy frames
        // are separate classes in separate lists, so the wrong flag addresses another frame with
        // the same index.
        if (redundancyFrame) {
            QD::RedundancyFrame frame(frameIndex);
            frame.SetFrameIP(connectionString);
            mapping.SetRedundancyFrames({frame});
        } else {
            QD::Frame frame(frameIndex);
            frame.SetFrameIP(connectionString);
            mapping.SetFrames({frame});
        }
        return FrameMappingChangeOf(mapping);
    });
}

void QuenbyApiClient::RequestFrameBehindNatChange(bool behindNat) {
    SendBuilt(CurrentClient(), nullptr, [&] {
        QD::FrameMapping mapping;
        // A property of the mapping as a whole, so no frame is named. The redundancy and failover
        // modes below work the same way.
        mapping.SetIsBehindNat(behindNat);
        return FrameMappingChangeOf(mapping);
    });
}

void QuenbyApiClient::RequestFrameRedundancyModeChange(int mode) {
    SendBuilt(CurrentClient(), nullptr, [&] {
        QD::FrameMapping mapping;
        mapping.SetRedundancy(mode);
        return FrameMappingChangeOf(mapping);
    });
}

void QuenbyApiClient::RequestFrameFailOverModeChange(int mode) {
    SendBuilt(CurrentClient(), nullptr, [&] {
        QD::FrameMapping mapping;
        // Stored apart from the redundancy mode. Both are plain ints, so the setter is all that
        // distinguishes this request from RequestFrameRedundancyModeChange.
        mapping.SetRedundancyFailover(mode);
        return FrameMappingChangeOf(mapping);
    });
}

// Preview, apply and clear.

#define ARDO_DEFINE(name, changeType)                                                                                  \
    void QuenbyApiClient::name() {                                                                                     \
        SendBuilt(CurrentClient(), nullptr, [] { return QM::ChangeRequest(changeType); });                             \
    }
// ApplyNameChanges(), for example, sends change type 4 without any resource. The clear that
// belongs to it, type 5, is missing from the table because it needs addresses; see
// ClearNameChanges.
ARDO_SCOPE_CHANGE_SENDERS(ARDO_DEFINE)
#undef ARDO_DEFINE

#define ARDO_DEFINE(name, resourceType)                                                                                \
    void QuenbyApiClient::name(const std::vector<int>& indexes) { ClearResourceChanges(resourceType, indexes); }
ARDO_KIND_CLEAR_SENDERS(ARDO_DEFINE)
#undef ARDO_DEFINE

void QuenbyApiClient::ApplyResourceChanges(int resourceType, const std::vector<int>& indexes) {
    // There are no apply senders per kind, so the caller names the type. ApplyResourceChanges(2,
    // {4}) sends change type 2 with the single entry (0, 2, 4).
    SendBuilt(CurrentClient(), nullptr, [&] { return ChangeOf(kResourceSpecificApply, resourceType, indexes); });
}

void QuenbyApiClient::ClearResourceChanges(int resourceType, const std::vector<int>& indexes) {
    // The clear senders per kind all arrive here. ClearIfbChanges({4, 6}) passes type 2 on and
    // sends change type 3 with the entries (0, 2, 4) and (0, 2, 6).
    SendBuilt(CurrentClient(), nullptr, [&] { return ChangeOf(kResourceSpecificClear, resourceType, indexes); });
}

void QuenbyApiClient::ClearNameChanges(const std::vector<QD::ResourceAddress>& addresses) {
    SendBuilt(CurrentClient(), nullptr, [&] {
        QM::ChangeRequest request(kClearNames);
        // Takes complete addresses instead of going through ChangeOf, so one request can cover
        // names of several resource types, which ChangeOf with its single type could not.
        request.SetResource(addresses);
        return request;
    });
}

void QuenbyApiClient::ApplyPortOutputGainChanges(const std::vector<int>& ports) {
    // Output gains belong to ports, so the resource type is fixed and callers pass port indexes
    // only.
    SendBuilt(CurrentClient(), nullptr, [&] { return ChangeOf(kPortOutputGainApply, PointToPoint, ports); });
}

void QuenbyApiClient::ClearPortOutputGainChanges(const std::vector<int>& ports) {
    // Names the same resources as ClearPortChanges, but with change type 7 in place of 3, which
    // limits the clear to the output gain.
    SendBuilt(CurrentClient(), nullptr, [&] { return ChangeOf(kPortOutputGainClear, PointToPoint, ports); });
}

// Setup files.

void QuenbyApiClient::RequestOpenFile(const std::string& fileName, const std::vector<std::uint8_t>& fileContents) {
    const auto client = CurrentClient();
    if (!client || !FileFits(fileContents, fileName)) return;
    QM::OpenFileRequest request;
    request.SetFileName(fileName);
    // GetData gives access to the buffer inside the request, and the assignment copies the file
    // into it. The caller's vector is untouched and need not outlive the call.
    request.GetData() = fileContents;
    client->Send(request);
}

void QuenbyApiClient::RequestSaveFile() {
    // Neither a name nor contents go with it, in contrast to opening and merging, which upload a
    // file.
    SendBuilt(CurrentClient(), nullptr, [] { return QM::SaveFileRequest(); });
}

void QuenbyApiClient::RequestMergeFile(const std::string& fileName, const std::vector<std::uint8_t>& fileContents,
                                       bool forceMerge) {
    const auto client = CurrentClient();
    // Held to the same size limit as opening a file, and checked before the contents are copied
    // into the request.
    if (!client || !FileFits(fileContents, fileName)) return;
    QM::MergeConfigurationFileRequest request;
    request.SetFileName(fileName);
    request.GetData() = fileContents;
    // Besides the message class, this flag is what sets a merge apart from RequestOpenFile. It
    // comes from the caller each time; unlike a forced key change, no earlier request is kept to
    // be sent again.
    request.SetForceMerge(forceMerge);
    client->Send(request);
}

} // namespace tavro_desktopclient
