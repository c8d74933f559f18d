#pragma once
// The gateway's core: owns the TLS websocket server, the frame discovery,
// the worker with its event loop and one client session per open desktop
// connection. Connection events and every request are posted to the event
// loop in their connection's lane, so they run one at a time on the worker,
// each connection's in arrival order and the connections in turn; a request
// waiting for its frame's data is parked instead of holding the worker, and
// its connection's later requests wait behind it in its lane
// (ParkedRequests). A connection's lane waits, before its next task, while
// its flow must (its answers past their mark, the memory budget), and the
// lightest connections are served first every other turn (EventLoop). Each
// session's share of the memory budget follows its intercom (EstimateSessionBytes),
// and a set-intercom whose session would pass the budget's room for sessions
// is refused.
//
// Threads:
// - Start runs on the bridge thread, Stop and the destructor on the main
//   thread; the program keeps them from overlapping.
// - The worker runs the event loop: every posted task, and the session
//   map's insertions and erasures. Sessions are created, used and destroyed
//   there only.
// - The websocket server thread runs the server and its handlers; it
//   reaches a session only through the cancel table (FindCancelToken).
// - The discovery's listener thread hands its results to the worker.
// - sessionsMutex_ guards the session map and is held only to look up,
//   insert or erase; never while a task, a server call or a join runs, and
//   never while an event is raised.
// - Debug builds assert at the entry of each worker-only function that it
//   runs on the worker, or while no worker runs (IsOnWorkerOrIdle).
// - settings_ is written by Start before the worker starts, then only read.
// - parked_ is the worker's; its wake hook only posts.
// - requestLines_ guards itself; the server thread opens its connections.

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "common/thread_annotations.h"
#include "common/thread_check.h"
#include "gateway/comm/event_publisher.h"
#include "gateway/comm/session_timing.h"
#include "gateway/comm/tessel_device_discovery.h"
#include "gateway/service/event_loop.h"
#include "gateway/service/host_resolver.h"
#include "gateway/service/intercom_sizes.h"
#include "gateway/service/parked_requests.h"
#include "gateway/service/request_log_folding.h"
#include "gateway/service/vizedo_settings.h"
#include "gateway/sessions/cancel_token.h"
#include "gateway/transport/connection_handle.h"
#include "gateway/transport/memory_budget.h"
#include "gateway/transport/websocket_server.h"

namespace Poco {
class Logger;
}

namespace QuenbyMessages {
enum class IntercomState : int;
class SetIntercomRequest;
class TavroMessage;
} // namespace QuenbyMessages

namespace ArdoVizedo {

class Client;
class QuenbyClient;

// The port the desktop programs connect to.
inline constexpr int kApiPort = 7882;

struct GatewayCoreOptions {
    // Off in tests that keep the process's logging as it is.
    bool configureLogging = true;
    ArdoComm::DiscoverySettings discovery = {};
    // Called on the websocket server thread when the server cannot serve
    // (no TLS material, the port in use): the program then ends in order.
    std::function<void()> onServerFailure = {};
    // Resolves an intercom's host name (off the worker); tests make it slow.
    HostResolver::Resolve resolveHost = {};
    // The live intercoms' protocol waits; tests scale them down. None: the
    // production waits, scaled by ARDO_TEST_TIME_SCALE.
    std::optional<ArdoComm::SessionTiming> sessionTiming = {};
    // What the API server may hold for all its connections together, and
    // how that figure was found (for the start-up line).
    std::size_t memoryBudget = MemoryBudget::kDefaultBytes;
    std::string memoryBudgetSource = "the gateway's own default";
};

class GatewayCore {
public:
    explicit GatewayCore(GatewayCoreOptions options = {});
    // Stops the core if Stop was not called.
    virtual ~GatewayCore();
    GatewayCore(const GatewayCore&) = delete;
    GatewayCore& operator=(const GatewayCore&) = delete;

    // Reads the settings from the user's profile folder, then as below.
    void Start(int port = kApiPort);
    // Sets up logging, installs the connection and request handlers and
    // starts the worker, which starts the server on `port` (0: a free one).
    // Returns without waiting for the server to listen. Called once.
    void Start(const VizedoSettings& settings, int port);
    // Cancels every session's waits, destroys the sessions on the worker,
    // stops the worker's loop, the discovery and the server, and joins.
    void Stop();

    // ---- for the request and update handlers ------------------------------------------------
    // Queues a task for the worker; it never runs inside Post.
    void Post(std::function<void()> task);
    // Queues a task of the connection's: behind its earlier ones, in turn
    // with the other connections' (EventLoop).
    void Post(const ConnectionHandle& connection, std::function<void()> task);
    // Worker: runs a connection's request, parking it while its frame's data
    // has not come (see ParkedRequests).
    void RunRequest(const ConnectionHandle& connection, Model::WaitProbe::Scope scope, std::function<void()> attempt);
    // Worker: the requests parked or queued behind one, of every connection.
    std::size_t ParkedRequestCount() const {
        ARDO_ASSERT_THREAD(IsOnWorkerOrIdle(), "worker");
        return parked_.Size() + loop_.HeldTaskCount();
    }
    // True on the worker, and on any thread while no worker runs (before
    // Start, once Stop has joined it): where the worker-only functions may
    // run. For debug checks.
    bool IsOnWorkerOrIdle() const { return loop_.IsOnLoopThreadOrIdle(); }
    // The connection's session, or none. Worker: other threads use the
    // cancel table, so that the last share of a session is never theirs.
    std::shared_ptr<QuenbyClient> FindSession(const ConnectionHandle& connection) const;
    // The connection's session is there, but its connection has closed:
    // what it asked for before has no one to answer.
    bool IsClosing(const ConnectionHandle& connection) const;
    // The sessions in map order (worker).
    std::vector<std::shared_ptr<QuenbyClient>> Sessions() const;
    // The connection's cancel token, or none; any thread.
    std::shared_ptr<CancelToken> FindCancelToken(const ConnectionHandle& connection) const;
    WebsocketServer& GetServer() { return server_; }
    ArdoComm::TesselDeviceDiscovery& GetDiscovery() { return discovery_; }
    // The logger "Ardo.Vizedo"; each call on it is one whole line.
    Poco::Logger& Log() const { return log_; }
    // What each connection's requests may write to the log; any thread.
    RequestLogFolding& RequestLines() { return requestLines_; }
    // The settings Start was given; valid from Start on.
    const VizedoSettings& GetSettings() const { return *settings_; }
    // Sends any message to one connection; a connection that has gone is
    // logged as a warning. Any thread; never throws.
    void SendMessage(const ConnectionHandle& connection, QuenbyMessages::TavroMessage& message);

    // ---- connections (worker unless said otherwise) -----------------------------------------
    void OnConnectionOpened(const ConnectionHandle& connection);
    void CreateSession(const ConnectionHandle& connection);
    // Websocket server thread: cancels the session's waits at once and
    // drops its requests still waiting.
    void OnConnectionClosing(const ConnectionHandle& connection);
    void OnConnectionClosed(const ConnectionHandle& connection);
    // Re-arms the session's waits after a cancel-operation request.
    void CompleteCancelOperation(const ConnectionHandle& connection);

    // ---- set-intercom, sleep and wake, discovery (worker) -----------------------------------
    virtual void SetIntercom(const ConnectionHandle& connection, const QuenbyMessages::SetIntercomRequest& request);
    // 0 sleep: pauses every live client; 1 wake: starts them again. Any
    // thread: the work is posted to the worker.
    virtual void OnPowerEvent(std::int32_t code);
    // Stops the discovery unless a session is querying.
    void StopDiscoveryIfUnused();

private:
    struct SessionEntry {
        std::shared_ptr<QuenbyClient> session;
        // The core's subscriptions to this session's events; they end with it.
        EventTokenList tokens;
        // What the connection makes the server hold, the session's share
        // told here; kept until the session has gone, so that its share
        // counts until then.
        std::shared_ptr<ConnectionLoad> load;
        // The live intercom its session was admitted to (worker).
        struct Admitted {
            std::string intercom; // empty: none
            const Client* client = nullptr;
            // Held for it until its model has grown to it.
            std::size_t reserved = 0;
            IntercomSizes::Learning learning = IntercomSizes::Learning::Known;
        } admitted;
    };

    void WorkerThread(bool allowRemoteConnections, int port);
    void ServerThread(bool allowRemoteConnections, int port);
    void ReportServerFailure();
    // Destroys every session; the worker's last task, or Stop's without one.
    void ClearSessions();
    // Ends one session on this thread: the core's subscriptions, then its
    // client, whose threads are joined here, then the session itself.
    static void EndSession(SessionEntry& entry);
    // Worker: what a session's admission to its intercom ends with: the
    // admissions waiting for the intercom's size, posted to go on.
    void LeaveIntercom(const SessionEntry::Admitted& admitted);
    void ResumeAdmissions(IntercomSizes::Resumes resumes);
    // Worker: the session's share of the budget, as its intercom now is.
    void ChargeSession(const ConnectionHandle& connection);
    // Worker: whether the connection's session may take an intercom's room;
    // if not, logs why.
    bool RoomForSession(const ConnectionHandle& connection, const std::string& address, std::size_t bytes);
    // Worker: answers a set-intercom that gets no client.
    void RefuseIntercom(const ConnectionHandle& connection, QuenbyMessages::IntercomState state);
    // Discovery listener thread: hands the result to the worker.
    void OnFrameDiscovered(const ArdoComm::FrameDiscoveryData& data);
    void DeliverDiscoveryResult(const ArdoComm::FrameDiscoveryData& data);
    // The client an intercom address names without resolving a host name,
    // or none; `resolve` set when the address is a host name to resolve.
    std::shared_ptr<Client> MakeIntercomClient(const std::string& address, bool& resolve);
    // The client of a resolved host name's first IPv4 address, or none.
    std::shared_ptr<Client> ClientForEndpoints(const std::string& address, const HostResolver::Endpoints& endpoints);
    ArdoComm::SessionTiming LiveSessionTiming() const;
    // Hands the session its new client, or answers that there is none or
    // no room for it, unless the connection has asked for another intercom
    // since.
    void FinishSetIntercom(const ConnectionHandle& connection, std::uint64_t request, const std::string& address,
                           std::shared_ptr<Client> client);
    void PauseOrResumeClients(bool pause);

    const GatewayCoreOptions options_;
    Poco::Logger& log_;
    WebsocketServer server_;
    ArdoComm::TesselDeviceDiscovery discovery_;
    EventLoop loop_;
    std::thread worker_;
    std::thread serverThread_;               // started and joined by the worker
    std::atomic<bool> serverEnded_{false};   // the server thread has left run
    std::optional<VizedoSettings> settings_; // set by Start
    CancelTable cancelTable_;
    ParkedRequests parked_;
    RequestLogFolding requestLines_; // its flushes are posted to loop_

    mutable ArdoThreads::Mutex sessionsMutex_;
    std::map<ConnectionHandle, SessionEntry, ConnectionHandleLess> sessions_ ARDO_GUARDED_BY(sessionsMutex_);

    // The latest set-intercom of each connection (worker).
    std::map<ConnectionHandle, std::uint64_t, ConnectionHandleLess> setIntercomRequests_;
    std::uint64_t lastSetIntercomRequest_ = 0;
    // The live intercoms' sizes, as sessions are admitted by them (worker).
    IntercomSizes intercomSizes_;
    // Closed first of all at the end: no resolution reaches the loop after.
    HostResolver resolver_;
    // Last, so it ends first: the discovery's results stop reaching the loop.
    EventTokenList subscriptions_;
};

} // namespace ArdoVizedo
