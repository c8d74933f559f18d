#include "gateway/service/gateway_core.h"

#include <Poco/Logger.h>

#include <algorithm>
#include <chrono>
#include <exception>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "api/tavro_message.h"
#include "gateway/comm/poco_logger.h"
#include "gateway/service/logging_setup.h"
#include "gateway/service/network_utilities.h"
#include "gateway/service/request_routing.h"
#include "gateway/service/test_time_scale.h"
#include "gateway/sessions/gateway_constants.h"
#include "gateway/sessions/quenby_client.h"
#include "gateway/sessions/session_memory.h"
#include "gateway/transport/descriptor_limit.h"
#include "gateway/transport/failed_transfer.h"

namespace ArdoVizedo {

namespace {

constexpr const char* kServerLogger = "Ardo.Quenby";
// How long the worker waits for the server to listen before it serves all
// the same: 100 checks, 20 ms apart.
constexpr int kListenChecks = 100;
constexpr auto kListenCheckInterval = std::chrono::milliseconds(20);

} // namespace

GatewayCore::GatewayCore(GatewayCoreOptions options)
    : options_(std::move(options)), log_(Poco::Logger::get(PocoLogger::kGatewayLogger)), discovery_(options_.discovery),
      parked_(ParkedRequests::Hooks{
          [this] {
              // Raised where the data arrives or a cancel happens: post only.
              try {
                  Post([this] { parked_.RetryAll(); });
              } catch (...) {
              }
          },
          [this](Model::Deadline deadline) { loop_.PostAt(deadline, [this] { parked_.RetryAll(); }); },
          [this](const char* what) {
              log_.error(std::string("  Error: ArdoVizedo: an operation failed: ") + EscapeControlCharacters(what));
          },
          [this](const ConnectionHandle& connection) { loop_.Hold(connection); },
          [this](const ConnectionHandle& connection) { loop_.Release(connection); }}),
      requestLines_(
          [this](TransportLogLevel level, const std::string& line) {
              switch (level) {
              case TransportLogLevel::Debug: log_.debug(line); break;
              case TransportLogLevel::Information: log_.information(line); break;
              case TransportLogLevel::Warning: log_.warning(line); break;
              case TransportLogLevel::Error: log_.error(line); break;
              }
          },
          [this](RequestLogFolding::Clock::time_point when) {
              loop_.PostAt(when, [this] { requestLines_.Flush(RequestLogFolding::Clock::now()); });
          }),
      resolver_(options_.resolveHost ? options_.resolveHost : HostResolver::Resolve(NetworkUtilities::ResolveHost)) {
    subscriptions_.push_back(
        discovery_.discovered.Subscribe([this](const ArdoComm::FrameDiscoveryData& data) { OnFrameDiscovered(data); }));
}

GatewayCore::~GatewayCore() {
    try {
        resolver_.Close();
        if (worker_.joinable()) Stop();
        // Its threads reach this core; they end before anything else goes.
        discovery_.Stop();
        subscriptions_.clear();
        ClearSessions();
    } catch (...) {
    }
}

void GatewayCore::Start(int port) {
    const VizedoSettings settings;
    Start(settings, port);
}

void GatewayCore::Start(const VizedoSettings& settings, int port) {
    if (worker_.joinable()) {
        log_.error("  Error: ArdoVizedo: started twice; the second start is ignored");
        return;
    }
    settings_ = settings;
    if (options_.configureLogging) ConfigureLogging(*settings_);
    log_.information("LOGGER INTIALIZED...");
    log_.information("READ CONFIGURATION FILE...");
    log_.information("STARTING SERVER...");
    log_.information(std::string("APPLICATION VERSION: ") + ApplicationVersion);

    server_.AddOpenHandler([this](const ConnectionHandle& connection) {
        requestLines_.Open(connection, server_.PeerAddress(connection));
        if (const std::shared_ptr<ConnectionLoad> load = server_.LoadOf(connection)) {
            loop_.Weigh(connection, load->Weight());
        }
        Post(connection, [this, connection] { OnConnectionOpened(connection); });
    });
    server_.AddCloseHandler([this](const ConnectionHandle& connection) { OnConnectionClosing(connection); });
    // Asked before each of a connection's tasks, so that a mark passed by
    // the answers of one request holds the next; told from any thread when
    // it need wait no more.
    loop_.SetFlowGate([this](const EventLoop::Lane& connection) { return server_.MustWait(connection); });
    // Answers made far ahead of the server thread would each wait behind
    // the others, a desktop's too: the worker waits for it to catch up.
    loop_.SetPaceGate([this] { return server_.SendsBehind(); });
    server_.SetFlowHandlers({[this](const ConnectionHandle& connection) { loop_.FlowChanged(connection); },
                             [this] { loop_.FlowChangedForAll(); }, [this] { loop_.PaceChanged(); }});
    // A file transfer that could not be read is still answered, after the
    // requests the connection sent before it.
    server_.AddUnreadableHandler([this](const ConnectionHandle& connection,
                                        const std::shared_ptr<const WebsocketServer::UnreadableRequest>& request) {
        Post(connection, [this, connection, request] {
            const std::unique_ptr<QuenbyMessages::TavroMessage> answer =
                FailedTransferAnswer(request->messageType, request->requestId);
            if (answer && FindSession(connection)) SendMessage(connection, *answer);
        });
    });
    RegisterRequestHandlers(*this);

    worker_ = std::thread(&GatewayCore::WorkerThread, this, settings_->GetAllowRemoteConnections(), port);
}

void GatewayCore::WorkerThread(bool allowRemoteConnections, int port) {
    try {
        log_.debug("Worker thread started!");
        try {
            serverThread_ = std::thread(&GatewayCore::ServerThread, this, allowRemoteConnections, port);
        } catch (const std::exception& error) {
            log_.error(std::string("  Error: ArdoVizedo: cannot start the API server's thread: ") + error.what());
            ReportServerFailure();
        }
        log_.information("ArdoVizedo: Starting...");
        for (int check = 0; check < kListenChecks && !server_.IsListening() && !serverEnded_; ++check) {
            std::this_thread::sleep_for(kListenCheckInterval);
        }
        log_.debug("ArdoVizedo: Started");
        loop_.Run([this](const std::string& what) {
            log_.error("  Error: ArdoVizedo: an operation failed: " + EscapeControlCharacters(what));
        });
        discovery_.Stop();
        server_.Stop();
        if (serverThread_.joinable()) serverThread_.join();
    } catch (const std::exception& error) {
        log_.error(std::string("  Error: ArdoVizedo: worker thread: ") + error.what());
    } catch (...) {
        log_.error("  Error: ArdoVizedo: worker thread failed");
    }
}

void GatewayCore::ServerThread(bool allowRemoteConnections, int port) {
    try {
        // The key and certificate live beside the settings file.
        const std::filesystem::path folder = std::filesystem::path(settings_->GetConfigFilePath()).parent_path();
        const WebsocketServer::InitResult init = server_.Init(folder);
        if (!init.note.empty()) log_.warning("Warning: " + init.note);
        if (!init.ready) throw std::runtime_error(init.error);
        log_.information(std::string(init.created ? "Created" : "Loaded") + " the API server's TLS certificate in " +
                         folder.string() + " (SHA-256 " + init.fingerprint + ")");
        // Each connection takes a descriptor: the cap stays below the limit,
        // raised as far as the system lets this process.
        const DescriptorLimit descriptors = RaiseDescriptorLimit();
        ReceiveLimits limits;
        limits.maxConnections = ConnectionCapFor(descriptors.now);
        limits.stallTimeout = ScaledForTests(limits.stallTimeout);
        limits.idleWithoutRequestTimeout = ScaledForTests(limits.idleWithoutRequestTimeout);
        limits.answerStallTimeout = ScaledForTests(limits.answerStallTimeout);
        limits.connectionsBudget = options_.memoryBudget;
        log_.information("Descriptor limit " + std::to_string(descriptors.now) + " (was " +
                         std::to_string(descriptors.before) + "): the API server holds at most " +
                         std::to_string(limits.maxConnections) + " peers, " +
                         std::to_string(limits.maxUnfinishedHandshakes) + " of them in their handshake, and " +
                         std::to_string(limits.connectionsBudget >> 20) + " MiB for all of them together (" +
                         options_.memoryBudgetSource + ")");
        server_.run(port, allowRemoteConnections, static_cast<std::uint32_t>(settings_->GetMaximumFileSize()),
                    Poco::Logger::get(kServerLogger), std::move(limits));
    } catch (const std::exception& error) {
        log_.error("  Error: The API server cannot serve on port " + std::to_string(port) + ": " + error.what());
        ReportServerFailure();
    } catch (...) {
        log_.error("  Error: The API server cannot serve on port " + std::to_string(port));
        ReportServerFailure();
    }
    serverEnded_ = true;
}

void GatewayCore::ReportServerFailure() {
    if (!options_.onServerFailure) return;
    try {
        options_.onServerFailure();
    } catch (...) {
    }
}

void GatewayCore::Stop() {
    // Requests waiting for intercom data end at once, so the worker is free
    // for the last task.
    for (const auto& token : cancelTable_.All()) token->CancelAll();
    if (worker_.joinable()) {
        loop_.Stop([this] { ClearSessions(); });
        worker_.join();
        loop_.Restart();
    } else {
        ClearSessions();
    }
}

void GatewayCore::ClearSessions() {
    ARDO_ASSERT_THREAD(IsOnWorkerOrIdle(), "worker");
    parked_.Clear();
    std::map<ConnectionHandle, SessionEntry, ConnectionHandleLess> gone;
    {
        const ArdoThreads::MutexLock lock(sessionsMutex_);
        gone.swap(sessions_);
    }
    for (auto& entry : gone) {
        cancelTable_.Remove(entry.first);
        EndSession(entry.second);
    }
    // The counts of the last burst, with what the sessions' threads said as they ended.
    requestLines_.FlushAll();
}

// A state report running on one of the client's own threads holds the
// session for that moment. Dropped by the core first, the session could go
// with that report, on that thread, and then wait for its own thread to end.
// Its client stops here instead; the join waits for the report.
void GatewayCore::EndSession(SessionEntry& entry) {
    entry.tokens.clear();
    if (entry.session) entry.session->SetClient(nullptr);
    entry.session.reset();
    if (entry.load) {
        // What its intercom held goes back to the system at the server's
        // next sweep, now that it has gone (its threads' arenas too).
        const std::size_t share = entry.load->Session();
        entry.load->SessionHeld(0);
        if (const std::shared_ptr<MemoryBudget>& budget = entry.load->Budget()) budget->Gone(share);
    }
    entry.load.reset();
}

void GatewayCore::LeaveIntercom(const SessionEntry::Admitted& admitted) {
    ARDO_ASSERT_THREAD(IsOnWorkerOrIdle(), "worker");
    if (!admitted.intercom.empty()) ResumeAdmissions(intercomSizes_.Leave(admitted.intercom, admitted.learning));
}

void GatewayCore::ResumeAdmissions(IntercomSizes::Resumes resumes) {
    for (IntercomSizes::Resume& resume : resumes) resume();
}

void GatewayCore::ChargeSession(const ConnectionHandle& connection) {
    ARDO_ASSERT_THREAD(IsOnWorkerOrIdle(), "worker");
    std::shared_ptr<QuenbyClient> session;
    std::shared_ptr<ConnectionLoad> load;
    SessionEntry::Admitted admitted;
    {
        const ArdoThreads::MutexLock lock(sessionsMutex_);
        const auto found = sessions_.find(connection);
        if (found == sessions_.end()) return;
        session = found->second.session;
        load = found->second.load;
        admitted = found->second.admitted;
    }
    std::size_t share = EstimateSessionBytes(*session);
    IntercomSizes::Resumes resumes;
    if (!admitted.intercom.empty()) {
        const Client* client = session->GetClient().get();
        if (client != admitted.client) {
            // Another intercom or a file took its place.
            resumes = intercomSizes_.Leave(admitted.intercom, admitted.learning);
            admitted = {};
        } else if (admitted.learning != IntercomSizes::Learning::Known) {
            if (const std::size_t ports = IntercomPorts(*client); ports > 0) {
                // Its frame told the size: the later sessions are admitted by it.
                admitted.reserved = EstimateIntercomBytes(ports);
                resumes = intercomSizes_.Learned(admitted.intercom, admitted.learning, admitted.reserved);
                admitted.learning = IntercomSizes::Learning::Known;
            } else if (admitted.learning == IntercomSizes::Learning::Connecting && session->HasReportedStatus()) {
                resumes = intercomSizes_.Settled(admitted.intercom);
                admitted.learning = IntercomSizes::Learning::Unsettled;
            }
        }
        share = std::max(share, admitted.reserved);
        const ArdoThreads::MutexLock lock(sessionsMutex_);
        if (const auto found = sessions_.find(connection); found != sessions_.end()) found->second.admitted = admitted;
    }
    if (load) load->SessionHeld(share);
    ResumeAdmissions(std::move(resumes));
}

bool GatewayCore::RoomForSession(const ConnectionHandle& connection, const std::string& address, std::size_t bytes) {
    ARDO_ASSERT_THREAD(IsOnWorkerOrIdle(), "worker");
    const std::shared_ptr<ConnectionLoad> load = server_.LoadOf(connection);
    if (!load || !load->Budget() || load->SessionFits(bytes)) return true;
    const MemoryBudget& budget = *load->Budget();
    const std::size_t standing = budget.Standing();
    const std::size_t room = budget.SessionRoom();
    const std::size_t limit = budget.Limit();
    server_.ReportLater(
        connection, "refused for the memory budget", TransportLogLevel::Warning,
        [address = EscapeControlCharacters(address), bytes, standing, room, limit](const std::string& peer) {
            return "Refusing the intercom " + address + " for a connection from " + peer +
                   ": its session would hold about " + std::to_string(bytes) +
                   " bytes when the connections and their sessions hold " + std::to_string(standing) + " of the " +
                   std::to_string(room) + " they may take of the gateway's memory budget of " + std::to_string(limit);
        });
    return false;
}

void GatewayCore::Post(std::function<void()> task) { loop_.Post(std::move(task)); }

void GatewayCore::Post(const ConnectionHandle& connection, std::function<void()> task) {
    // Whatever the task did to the session's intercom (chose one, opened a
    // file, let it go, its model grown), its share follows.
    loop_.Post(connection, [this, connection, task = std::move(task)] {
        task();
        ChargeSession(connection);
    });
}

void GatewayCore::RunRequest(const ConnectionHandle& connection, Model::WaitProbe::Scope scope,
                             std::function<void()> attempt) {
    ARDO_ASSERT_THREAD(IsOnWorkerOrIdle(), "worker");
    parked_.Run(connection, scope, std::move(attempt));
}

std::shared_ptr<QuenbyClient> GatewayCore::FindSession(const ConnectionHandle& connection) const {
    ARDO_ASSERT_THREAD(IsOnWorkerOrIdle(), "worker");
    const ArdoThreads::MutexLock lock(sessionsMutex_);
    const auto found = sessions_.find(connection);
    return found != sessions_.end() ? found->second.session : nullptr;
}

bool GatewayCore::IsClosing(const ConnectionHandle& connection) const {
    return FindSession(connection) != nullptr && cancelTable_.Find(connection) == nullptr;
}

std::vector<std::shared_ptr<QuenbyClient>> GatewayCore::Sessions() const {
    ARDO_ASSERT_THREAD(IsOnWorkerOrIdle(), "worker");
    const ArdoThreads::MutexLock lock(sessionsMutex_);
    std::vector<std::shared_ptr<QuenbyClient>> sessions;
    sessions.reserve(sessions_.size());
    for (const auto& entry : sessions_) sessions.push_back(entry.second.session);
    return sessions;
}

std::shared_ptr<CancelToken> GatewayCore::FindCancelToken(const ConnectionHandle& connection) const {
    return cancelTable_.Find(connection);
}

void GatewayCore::SendMessage(const ConnectionHandle& connection, QuenbyMessages::TavroMessage& message) {
    try {
        server_.Send(connection, message);
    } catch (const WebsocketServer::ConnectionGone&) {
        // Its peer left before the answer was ready: a line for each would
        // let a peer that asks and leaves fill the log.
        log_.debug("SendMessage(): the connection has closed");
    } catch (const std::exception& error) {
        log_.warning(std::string("SendMessage() exception: ") + error.what());
    } catch (...) {
        log_.warning("SendMessage() exception: unknown");
    }
}

} // namespace ArdoVizedo
