#pragma once
// The gateway's session for one desktop connection: the intercom client the
// desktop chose, the session's own client configuration over that client's
// model (its pending changes) with the undo history, the request units, the
// views subscribed on a live client, and the events through which the
// gateway learns what to send to this desktop.
//
// Threads and lifetime:
// - The session is created, used and destroyed on the gateway worker, held
//   in shared ownership (create it with std::make_shared). Its client
//   configuration raises its events on the worker too. Debug builds assert
//   that its requests' steps run on the thread that made it.
// - A live client reports its state on its own threads. The intercom status
//   update needs only the states read at the report, so it is sent from
//   there at once, unless earlier state work still waits for the worker
//   (then it follows that work, in order). The work that needs the worker
//   (the client configuration, the set-intercom and login results) is
//   posted to it with a weak handle of the session and handled there if the
//   session still lives and still has that client; nothing waits on a
//   communication thread. liveReporter_ and statePostsWaiting_ are atomics.
// - The six flags are atomics: the gateway reads them from other threads.
// - The websocket server thread reaches the session only through its cancel
//   token (GetCancelToken), which the gateway keeps in its cancel table.
// - Replacing the client, and destroying the session, end the event
//   subscriptions, stop the live client (joining its threads), empty the
//   history and only then destroy the configuration.

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "api/names.h"
#include "common/thread_check.h"
#include "gateway/clients/action_history.h"
#include "gateway/comm/authentication_models.h"
#include "gateway/comm/event_publisher.h"
#include "gateway/comm/poco_logger.h"
#include "gateway/comm/session_model.h"
#include "gateway/comm/subscription.h"
#include "gateway/model/event_parameters.h"
#include "gateway/model/intercom_configuration.h"
#include "gateway/sessions/assignment_group_handler.h"
#include "gateway/sessions/cancel_token.h"
#include "gateway/sessions/change_handler.h"
#include "gateway/sessions/color_handler.h"
#include "gateway/sessions/configuration_handler.h"
#include "gateway/sessions/file_handler.h"
#include "gateway/sessions/frame_mapping_handler.h"
#include "gateway/sessions/ifb_handler.h"
#include "gateway/sessions/ifb_special_list_handler.h"
#include "gateway/sessions/intercom_name_handler.h"
#include "gateway/sessions/key_handler.h"
#include "gateway/sessions/matrix_list_handler.h"
#include "gateway/sessions/party_line_handler.h"
#include "gateway/sessions/port_allocation_handler.h"
#include "gateway/sessions/port_status_handler.h"
#include "gateway/sessions/resource_handler.h"
#include "gateway/sessions/special_list_handler.h"
#include "gateway/sessions/subscription_handler.h"
#include "gateway/transport/connection_handle.h"

namespace QuenbyMessages {
class KeyPanelUpdate;
class LoginRequest;
class MessageResponse;
} // namespace QuenbyMessages

namespace ArdoVizedo {

class Client;
class IntercomClient;

class QuenbyClient : public std::enable_shared_from_this<QuenbyClient>, protected PocoLogger {
public:
    using ConnectionState = ArdoComm::SessionModel::ConnectionState;
    using AuthorizationState = ArdoComm::SessionModel::AuthorizationState;

    // The session's events; the gateway subscribes to all of them.
    using StateEvent = EventPublisher<QuenbyClient&, ConnectionState, AuthorizationState>;
    using SecureAuthenticationEvent = EventPublisher<QuenbyClient&, const ArdoComm::SecureAuthenticationModel&>;
    using LoginResultEvent = EventPublisher<QuenbyClient&, AuthorizationState>;
    using FrameAddressesEvent = EventPublisher<const std::vector<std::uint32_t>&>;
    template <class Result>
    using FileResultEvent = EventPublisher<const QuenbyClient&, std::int32_t, Result>;
    template <class... Args>
    using ChangeEvent = EventPublisher<QuenbyClient&, Args...>;

    // `toWorker` posts a task to the gateway worker; empty runs it at once
    // (for tests that play the worker themselves). `inTurn` posts the live
    // client's reports, which build the configuration on connect, to run in
    // turn with the session's requests: parked on the frame's data like one,
    // with the requests behind it; empty: as `toWorker`.
    QuenbyClient(ConnectionHandle connection, Model::TaskPoster toWorker, Model::TaskPoster inTurn = {});
    QuenbyClient(const QuenbyClient&) = delete;
    QuenbyClient& operator=(const QuenbyClient&) = delete;
    virtual ~QuenbyClient();

    // ---- views of a live client, and the configuration's events ------------------------
    virtual void RequestView(ArdoComm::View view, std::uint16_t parameter);
    virtual void RequestView(ArdoComm::View view);
    virtual void OnResourceChanged(Model::ResourceChangedEventParameters* parameters);
    virtual void OnStructureChanged();
    virtual void OnCapabilitiesChanged();
    virtual void OnPortChanged(const Model::PortChangedEventParameters* parameters);
    virtual void OnKeyChanged(Model::KeyChangedEventParameters* parameters);
    virtual void OnFunctionListChanged(const Model::FunctionList* list, int count);
    virtual void OnPartyLineChanged(std::uint16_t index, Tessel::Model::PartyLineModel* model);
    virtual void OnIFBChanged(Model::IFBChangedEventParameters* parameters);
    virtual void OnSpecialListChanged(std::uint16_t index, Tessel::Model::SpecialListModel* model);
    virtual void OnIFBSpecialListChanged(std::uint16_t index, Tessel::Model::IFBSpecialListModel* model);
    virtual void OnAssignmentGroupChanged(std::uint16_t index, Tessel::Model::AssignmentGroupModel* model);
    virtual void OnColorChanged(const Model::IntercomColorModel& colors);
    void OnKeyPanelUpdate(QuenbyMessages::KeyPanelUpdate* update);

    // ---- the session's parts ------------------------------------------------------------
    ConnectionHandle GetConnection() const { return connection_; }
    const std::shared_ptr<Client>& GetClient() const { return client_; }
    // The live (or simulated) client, or none.
    IntercomClient* GetLiveClient() const;
    Model::IntercomConfiguration* GetClientConfig() const { return configuration_.get(); }
    // The client configuration, built now when the client has none yet: a
    // request may run before the client's connected report, and then waits
    // for the frame's data as long as any request would (CreateClientConfig).
    // None without a client or when the data did not come. Worker.
    Model::IntercomConfiguration* ClientConfigWhenReady();
    ActionHistory& GetActionHistory() { return configuration_.history(); }
    const std::shared_ptr<CancelToken>& GetCancelToken() const { return cancelToken_; }
    // Runs a task on the gateway worker (at once without a poster).
    void PostToWorker(std::function<void()> task) const;

    ChangeHandler& GetChangeHandler() { return changeHandler_; }
    ConfigurationHandler& GetConfigurationHandler() { return configurationHandler_; }
    MatrixListHandler& GetMatrixListHandler() { return matrixListHandler_; }
    IntercomNameHandler& GetIntercomNameHandler() { return intercomNameHandler_; }
    FrameMappingHandler& GetFrameMappingHandler() { return frameMappingHandler_; }
    PortAllocationHandler& GetPortAllocationHandler() { return portAllocationHandler_; }
    FileHandler& GetFileHandler() { return fileHandler_; }
    KeyHandler& GetKeyHandler() { return keyHandler_; }
    PortStatusHandler& GetPortStatusHandler() { return portStatusHandler_; }
    SpecialListHandler& GetSpecialListHandler() { return specialListHandler_; }
    IFBHandler& GetIFBHandler() { return ifbHandler_; }
    IFBSpecialListHandler& GetIFBSpecialListHandler() { return ifbSpecialListHandler_; }
    SubscriptionHandler& GetSubscriptionHandler() { return subscriptionHandler_; }
    PartyLineHandler& GetPartyLineHandler() { return partyLineHandler_; }
    AssignmentGroupHandler& GetAssignmentGroupHandler() { return assignmentGroupHandler_; }
    ColorHandler& GetColorHandler() { return colorHandler_; }
    ResourceHandler& GetResourceHandler() { return resourceHandler_; }

    // The units that take part in apply and clear, in apply order.
    template <class Visit>
    void VisitChangeUnits(Visit&& visit) {
        visit(resourceHandler_);
        visit(keyHandler_);
        visit(partyLineHandler_);
        visit(specialListHandler_);
        visit(ifbHandler_);
        visit(ifbSpecialListHandler_);
        visit(assignmentGroupHandler_);
        visit(intercomNameHandler_);
        visit(frameMappingHandler_);
        visit(portAllocationHandler_);
        visit(configurationHandler_);
    }

    // ---- flags --------------------------------------------------------------------------
    bool IsStructureChanged() const { return structureChanged_; }
    bool IsCapabilitiesChanged() const { return capabilitiesChanged_; }
    bool IsPendingChangesDropped() const { return pendingChangesDropped_; }
    void SetQuerying(bool querying) { querying_ = querying; }
    bool IsQuerying() const { return querying_; }
    // Keeps the intercom status last told to the desktop (the sender's key
    // of it; a new client forgets it) and says whether `status` differs
    // from it: an outage's reset cycles repeat the same state. Any thread.
    bool NoteReportedStatus(int status) { return reportedStatus_.exchange(status) != status; }
    // Whether the client has told the desktop a status yet (its connect
    // answer). Any thread.
    bool HasReportedStatus() const { return reportedStatus_.load() != kNoReportedStatus; }

    // ---- client and configuration --------------------------------------------------------
    // Replaces the client (empty: none). The old client's subscriptions end,
    // a live one is stopped, the history is emptied, then the configuration goes.
    void SetClient(std::shared_ptr<Client> client);
    // Builds the client configuration once the client's data is ready
    // (waits up to 30 seconds); false when one exists or the data did not come.
    bool CreateClientConfig();
    // The live client's report of its states, on the worker; `statusSent`:
    // the status update already left on the reporting thread.
    void OnIntercomSessionStateChanged(ConnectionState connection, AuthorizationState authorization,
                                       bool statusSent = false);
    void OnSecurePasswordHashNeeded(const ArdoComm::SecureAuthenticationModel& authentication);
    void ProcessLogin(const QuenbyMessages::LoginRequest& request);
    void ProcessSetUsername(const std::string& userName);
    // Drops the live client's queued requests; callable from any thread.
    void CancelActiveRequests();

    // ---- view subscriptions of a live client ----------------------------------------------
    // False only without a client; a client that is not live subscribes nothing.
    // A request run again after it was parked does not subscribe again.
    bool Subscribe(const ArdoComm::Subscription& subscription);
    bool Subscribe(ArdoComm::View view);
    bool Subscribe(ArdoComm::View view, std::uint16_t parameter);
    bool SubscribeFunctions();
    bool SubscribeDescriptions();
    bool SubscribePort(std::uint16_t port);
    bool SubscribePortOnce(std::uint16_t port);
    void Unsubscribe(ArdoComm::View view, std::uint16_t parameter);
    void ReleaseSubscriptions();
    const std::vector<ArdoComm::Subscription>& GetSubscriptions() const { return subscriptions_; }

    // ---- events ---------------------------------------------------------------------------
    StateEvent& GetConnectResultEvent() { return connectResult_; }
    StateEvent& GetSessionStateEvent() { return sessionState_; }
    SecureAuthenticationEvent& GetSecureAuthenticationEvent() { return secureAuthentication_; }
    LoginResultEvent& GetLoginResultEvent() { return loginResult_; }
    FrameAddressesEvent& GetFrameAddressesEvent() { return frameAddresses_; }
    FileResultEvent<QuenbyMessages::OpenFileResult>& GetOpenFileResultEvent() { return openFileResult_; }
    FileResultEvent<QuenbyMessages::SaveFileResult>& GetSaveFileResultEvent() { return saveFileResult_; }
    FileResultEvent<QuenbyMessages::MergeResult>& GetMergeFileResultEvent() { return mergeFileResult_; }
    ChangeEvent<const Model::PortChangedEventParameters*>& GetPortChangedEvent() { return portChanged_; }
    ChangeEvent<QuenbyMessages::KeyPanelUpdate*>& GetKeyPanelUpdateEvent() { return keyPanelUpdate_; }
    ChangeEvent<Model::KeyChangedEventParameters*>& GetKeyChangedEvent() { return keyChanged_; }
    ChangeEvent<Model::ResourceChangedEventParameters*>& GetResourceChangedEvent() { return resourceChanged_; }
    ChangeEvent<std::uint16_t, Tessel::Model::PartyLineModel*>& GetPartyLineChangedEvent() { return partyLineChanged_; }
    ChangeEvent<Model::IFBChangedEventParameters*>& GetIFBChangedEvent() { return ifbChanged_; }
    ChangeEvent<std::uint16_t, Tessel::Model::SpecialListModel*>& GetSpecialListChangedEvent() {
        return specialListChanged_;
    }
    ChangeEvent<std::uint16_t, Tessel::Model::IFBSpecialListModel*>& GetIFBSpecialListChangedEvent() {
        return ifbSpecialListChanged_;
    }
    ChangeEvent<std::uint16_t, Tessel::Model::AssignmentGroupModel*>& GetAssignmentGroupChangedEvent() {
        return assignmentGroupChanged_;
    }
    ChangeEvent<const Model::IntercomColorModel&>& GetColorChangedEvent() { return colorChanged_; }
    ChangeEvent<const QuenbyMessages::MessageResponse&>& GetErrorResponseEvent() { return errorResponse_; }

private:
    // Subscribe without the parked request's check.
    bool AddSubscription(const ArdoComm::Subscription& subscription);
    void ReleaseClient();
    bool BuildClientConfig();
    void SubscribeToLiveClient(const std::shared_ptr<IntercomClient>& live);
    // On the reporting thread: sends the status update now when nothing
    // earlier waits for the worker and the report is no set-intercom result
    // and needs no client configuration first; true when it did.
    bool SendStatusAtOnce(const IntercomClient* reporter, ConnectionState connection, AuthorizationState authorization);

    const ConnectionHandle connection_;
    ArdoThreads::ThreadAffinity worker_;
    const Model::TaskPoster toWorker_;
    const Model::TaskPoster inTurn_;
    std::shared_ptr<Client> client_;
    // The client configuration and the history whose actions point into it.
    SessionConfiguration configuration_;
    std::shared_ptr<CancelToken> cancelToken_ = std::make_shared<CancelToken>();

    ChangeHandler changeHandler_{*this};
    ConfigurationHandler configurationHandler_{*this};
    MatrixListHandler matrixListHandler_{*this};
    IntercomNameHandler intercomNameHandler_{*this};
    FrameMappingHandler frameMappingHandler_{*this};
    PortAllocationHandler portAllocationHandler_{*this};
    FileHandler fileHandler_{*this};
    KeyHandler keyHandler_{*this};
    PortStatusHandler portStatusHandler_{*this};
    SpecialListHandler specialListHandler_{*this};
    IFBHandler ifbHandler_{*this};
    IFBSpecialListHandler ifbSpecialListHandler_{*this};
    SubscriptionHandler subscriptionHandler_{*this};
    PartyLineHandler partyLineHandler_{*this};
    AssignmentGroupHandler assignmentGroupHandler_{*this};
    ColorHandler colorHandler_{*this};
    ResourceHandler resourceHandler_{*this};

    std::vector<ArdoComm::Subscription> subscriptions_;
    EventTokenList eventTokens_;

    StateEvent connectResult_;
    StateEvent sessionState_;
    SecureAuthenticationEvent secureAuthentication_;
    LoginResultEvent loginResult_;
    FrameAddressesEvent frameAddresses_;
    FileResultEvent<QuenbyMessages::OpenFileResult> openFileResult_;
    FileResultEvent<QuenbyMessages::SaveFileResult> saveFileResult_;
    FileResultEvent<QuenbyMessages::MergeResult> mergeFileResult_;
    ChangeEvent<const Model::PortChangedEventParameters*> portChanged_;
    ChangeEvent<QuenbyMessages::KeyPanelUpdate*> keyPanelUpdate_;
    ChangeEvent<Model::KeyChangedEventParameters*> keyChanged_;
    ChangeEvent<Model::ResourceChangedEventParameters*> resourceChanged_;
    ChangeEvent<std::uint16_t, Tessel::Model::PartyLineModel*> partyLineChanged_;
    ChangeEvent<Model::IFBChangedEventParameters*> ifbChanged_;
    ChangeEvent<std::uint16_t, Tessel::Model::SpecialListModel*> specialListChanged_;
    ChangeEvent<std::uint16_t, Tessel::Model::IFBSpecialListModel*> ifbSpecialListChanged_;
    ChangeEvent<std::uint16_t, Tessel::Model::AssignmentGroupModel*> assignmentGroupChanged_;
    ChangeEvent<const Model::IntercomColorModel&> colorChanged_;
    ChangeEvent<const QuenbyMessages::MessageResponse&> errorResponse_;

    std::atomic<bool> connectResultPending_{false};
    // The live client whose reports count (written on the worker).
    std::atomic<const IntercomClient*> liveReporter_{nullptr};
    // A client configuration exists (written on the worker).
    std::atomic<bool> configured_{false};
    // State reports posted to the worker and not yet run there.
    std::atomic<int> statePostsWaiting_{0};
    std::atomic<bool> loginPending_{false};
    std::atomic<bool> querying_{false};
    std::atomic<bool> structureChanged_{false};
    std::atomic<bool> capabilitiesChanged_{false};
    std::atomic<bool> pendingChangesDropped_{false};
    static constexpr int kNoReportedStatus = -1;
    std::atomic<int> reportedStatus_{kNoReportedStatus};
};

} // namespace ArdoVizedo
