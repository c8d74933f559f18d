#include "gateway/transport/websocket_server.h"

#include <algorithm>
#include <ostream>
#include <stdexcept>

#include <Poco/Logger.h>

#include "api/log_text.h"
#include "api/tavro_message.h"
#include "gateway/transport/log_line_stream.h"
#include "gateway/transport/peer_address.h"
#include "gateway/transport/tls_material.h"

namespace ArdoVizedo {

namespace {

// Requests without a file: the largest (a whole intercom's names or port
// settings) stay well below this, and a parsed tree takes about a hundred
// times its text, so this bounds what one request can make the gateway hold.
constexpr std::size_t kMaxRequestBytesWithoutFile = 2 * 1024 * 1024;

std::string ConnectionCountText(std::size_t count) {
    return "There are now " + std::to_string(count) + " open connections.";
}

// Past this a request's records are not scanned for: one that large passes
// the bound of requests waiting alone.
constexpr std::size_t kLargestRequestEstimate = 16 * 1024 * 1024;

// Answers posted to the server thread and not framed yet: so many that its
// queue holds a few milliseconds of work, so few that it never runs dry.
constexpr std::size_t kSendsAheadHigh = 256;
constexpr std::size_t kSendsAheadLow = 64;

// The close codes of a desktop that closes as it should, and of a peer that
// left without a close.
constexpr std::uint16_t kNormalClose = 1000;
constexpr std::uint16_t kGoingAway = 1001;
constexpr std::uint16_t kNoStatus = 1005; // a close frame without a code
constexpr std::uint16_t kNoCloseFrame = 1006;

} // namespace

WebsocketServer::WebsocketServer()
    : endpoint_({
          [this](const std::string& peer) { return AcceptPeer(peer); },
          [this](const ConnectionHandle& connection) { OnOpened(connection); },
          [this](const ConnectionHandle& connection, const ConnectionEnd& end) { OnClosed(connection, end); },
          [this](const ConnectionHandle& connection, const std::string& text) { return OnReceived(connection, text); },
          [this](const ConnectionHandle& connection) {
              if (flowHandlers_.one) flowHandlers_.one(connection);
          },
          [this] {
              if (flowHandlers_.every) flowHandlers_.every();
          },
      }) {}

// Requests kept past the server (a test's) no longer reach it.
WebsocketServer::~WebsocketServer() {
    for (const auto& [connection, backlog] : backlogs_) backlog->Detach();
}

WebsocketServer::InitResult WebsocketServer::Init(const std::filesystem::path& folder) {
    TlsMaterialResult loaded = LoadOrCreateTlsMaterial(folder);
    InitResult result;
    result.created = loaded.created;
    result.note = std::move(loaded.note);
    result.error = std::move(loaded.error);
    if (loaded.material) {
        result.ready = true;
        result.fingerprint = loaded.material->Fingerprint();
        material_ = std::move(loaded.material);
    }
    return result;
}

void WebsocketServer::run(int port, bool allowRemoteConnections, std::uint32_t maximumFileSize, std::ostream& log) {
    run(port, allowRemoteConnections, maximumFileSize, log, {});
}

void WebsocketServer::run(int port, bool allowRemoteConnections, std::uint32_t maximumFileSize, std::ostream& log,
                          ReceiveLimits limits) {
    LogLineStream lines(log);
    Serve(
        port, allowRemoteConnections, maximumFileSize,
        [&lines](TransportLogLevel level, const std::string& text) {
            if (level != TransportLogLevel::Debug) lines << text << std::endl;
        },
        std::move(limits));
}

void WebsocketServer::run(int port, bool allowRemoteConnections, std::uint32_t maximumFileSize, Poco::Logger& log,
                          ReceiveLimits limits) {
    Serve(
        port, allowRemoteConnections, maximumFileSize,
        [&log](TransportLogLevel level, const std::string& text) {
            switch (level) {
            case TransportLogLevel::Debug: log.debug(text); break;
            case TransportLogLevel::Information: log.information(text); break;
            case TransportLogLevel::Warning: log.warning(text); break;
            case TransportLogLevel::Error: log.error(text); break;
            }
        },
        std::move(limits));
}

void WebsocketServer::Serve(int port, bool allowRemoteConnections, std::uint32_t maximumFileSize, TransportLog log,
                            ReceiveLimits limits) {
    log(TransportLogLevel::Information, "WebsocketServer::run()...");
    if (!material_) throw std::runtime_error("WebsocketServer: no TLS key and certificate, so nothing is served");
    allowRemoteConnections_ = allowRemoteConnections;
    stopping_ = false;
    limits_.maxMessageBytes = MaxApiMessageBytes(maximumFileSize);
    limits_.maxMessageBytesWithoutFile = std::min(limits_.maxMessageBytes, kMaxRequestBytesWithoutFile);
    limits.maxMessageBytes = limits_.maxMessageBytes;
    limits.maxBytesWithoutFile = limits_.maxMessageBytesWithoutFile;
    limits.showsFile = QuenbyMessages::ShowsFile;
    maxWaitingRequestBytes_ = limits.maxWaitingRequestBytes;
    endpoint_.Run({port, !allowRemoteConnections, std::move(limits)}, *material_, std::move(log));
}

bool WebsocketServer::IsListening() const { return endpoint_.IsListening(); }

int WebsocketServer::ListeningPort() const { return endpoint_.LocalPort(); }

void WebsocketServer::Stop() {
    endpoint_.Post([this] {
        stopping_ = true;
        endpoint_.StopListening();
        std::vector<ConnectionHandle> open;
        {
            const ArdoThreads::MutexLock lock(connectionsMutex_);
            for (const auto& [handle, load] : connections_) open.push_back(handle);
        }
        for (const ConnectionHandle& connection : open) {
            endpoint_.Close(connection, kShutdownCloseCode, kShutdownReason);
        }
    });
}

void WebsocketServer::RegisterHandler(int messageType, MessageHandler handler) {
    endpoint_.Post(
        [this, messageType, handler = std::move(handler)] { messageHandlers_[messageType].push_back(handler); });
}

void WebsocketServer::AddOpenHandler(ConnectionHandler handler) {
    endpoint_.Post([this, handler = std::move(handler)] { openHandlers_.push_back(handler); });
}

void WebsocketServer::AddCloseHandler(ConnectionHandler handler) {
    endpoint_.Post([this, handler = std::move(handler)] { closeHandlers_.push_back(handler); });
}

void WebsocketServer::AddUnreadableHandler(UnreadableHandler handler) {
    endpoint_.Post([this, handler = std::move(handler)] { unreadableHandlers_.push_back(handler); });
}

void WebsocketServer::Send(const ConnectionHandle& connection, QuenbyMessages::TavroMessage& message) {
    std::shared_ptr<ConnectionLoad> load;
    {
        const ArdoThreads::MutexLock lock(connectionsMutex_);
        const auto found = connections_.find(connection);
        if (found == connections_.end()) throw ConnectionGone();
        load = found->second;
    }
    std::string text = QuenbyMessages::WriteQuenbyMessage(message);
    // The writer grows its text by doubling: left so, a large answer would
    // hold and count up to twice its bytes while it waits, and the one that
    // passes the mark would pass it by up to two answers' worth.
    text.shrink_to_fit();
    const std::size_t bytes = text.capacity();
    // Counted before it is posted: the worker that made it asks, before the
    // connection's next request, whether it must wait.
    if (load) load->AnswerPosted(bytes);
    if (sendsAhead_.fetch_add(1, std::memory_order_relaxed) + 1 >= kSendsAheadHigh) {
        sendsBehind_.store(true, std::memory_order_relaxed);
    }
    endpoint_.Post([this, connection, load, bytes, text = std::move(text)] {
        // Its frame counts from now on, in its place.
        if (load) load->AnswerFraming(bytes);
        endpoint_.SendText(connection, text);
        if (load) load->AnswerFramed();
        if (sendsAhead_.fetch_sub(1, std::memory_order_relaxed) - 1 <= kSendsAheadLow &&
            sendsBehind_.exchange(false, std::memory_order_relaxed) && flowHandlers_.caughtUp) {
            flowHandlers_.caughtUp();
        }
    });
}

bool WebsocketServer::MustWait(const ConnectionHandle& connection) const {
    const std::shared_ptr<ConnectionLoad> load = LoadOf(connection);
    return load && load->Waits();
}

std::shared_ptr<ConnectionLoad> WebsocketServer::LoadOf(const ConnectionHandle& connection) const {
    const ArdoThreads::MutexLock lock(connectionsMutex_);
    return FindOpenLocked(connection);
}

std::shared_ptr<ConnectionLoad> WebsocketServer::FindOpenLocked(const ConnectionHandle& connection) const {
    const auto found = connections_.find(connection);
    return found != connections_.end() ? found->second : nullptr;
}

std::size_t WebsocketServer::GetConnectionCount() const {
    const ArdoThreads::MutexLock lock(connectionsMutex_);
    return connections_.size();
}

void WebsocketServer::Report(const ConnectionHandle& connection, const std::string& kind, const std::string& text) {
    endpoint_.Report(kind, TransportLogLevel::Information, text, connection);
}

void WebsocketServer::ReportLater(const ConnectionHandle& connection, std::string kind, TransportLogLevel level,
                                  std::function<std::string(const std::string& peer)> text) {
    endpoint_.Post([this, connection, kind = std::move(kind), level, text = std::move(text)] {
        endpoint_.Report(kind, level, text(endpoint_.PeerOf(connection)), connection);
    });
}

std::string WebsocketServer::PeerAddress(const ConnectionHandle& connection) const {
    return endpoint_.PeerOf(connection);
}

bool WebsocketServer::AcceptPeer(const std::string& peerAddress) const {
    return !stopping_ && IsPeerAllowed(peerAddress, allowRemoteConnections_);
}

template <class Handler, class... Args>
void WebsocketServer::CallEach(const std::vector<Handler>& handlers, const char* what, const Args&... args) {
    for (const Handler& handler : handlers) {
        try {
            handler(args...);
        } catch (const std::exception& error) {
            endpoint_.LogError(std::string(what) + " handler failed: " + error.what());
        } catch (...) {
            endpoint_.LogError(std::string(what) + " handler failed");
        }
    }
}

void WebsocketServer::OnOpened(const ConnectionHandle& connection) {
    if (stopping_) {
        // Its handshake was under way when the server stopped.
        endpoint_.Close(connection, kShutdownCloseCode, kShutdownReason);
        return;
    }
    std::size_t count = 0;
    std::shared_ptr<ConnectionLoad> load = endpoint_.LoadOf(connection);
    {
        const ArdoThreads::MutexLock lock(connectionsMutex_);
        connections_.emplace(connection, load);
        count = connections_.size();
    }
    backlogs_[connection] = std::make_shared<RequestBacklog>(
        maxWaitingRequestBytes_,
        [this, connection] { endpoint_.Post([this, connection] { endpoint_.ResumeReading(connection); }); },
        std::move(load));
    endpoint_.Report("opened", TransportLogLevel::Information, "Connection opened. " + ConnectionCountText(count),
                     connection);
    CallEach(openHandlers_, "open", connection);
}

void WebsocketServer::OnClosed(const ConnectionHandle& connection, const ConnectionEnd& end) {
    bool wasOpen = false;
    std::size_t count = 0;
    {
        const ArdoThreads::MutexLock lock(connectionsMutex_);
        wasOpen = connections_.erase(connection) > 0;
        count = connections_.size();
    }
    if (!wasOpen) return;
    if (const auto backlog = backlogs_.find(connection); backlog != backlogs_.end()) {
        backlog->second->Detach();
        backlogs_.erase(backlog);
    }
    ReportClose(connection, end, count);
    CallEach(closeHandlers_, "close", connection);
}

// One line for each way a websocket ends, each kind folded: an ordinary
// close, a peer gone without a close (a drop, also half-way through a
// frame), and a close with any other code, whose reason is the peer's text.
void WebsocketServer::ReportClose(const ConnectionHandle& connection, const ConnectionEnd& end, std::size_t count) {
    const std::string remaining = " " + ConnectionCountText(count);
    const auto quoted = [](const std::string& reason) {
        return " \"" + QuenbyMessages::EscapeLogText(QuenbyMessages::CapLogText(reason)) + "\".";
    };
    // A peer's close is answered with its own code and reason (one without
    // a code with 1000); the gateway's own (a limit, a message too large, the
    // stop) differs from the answer.
    const bool ordinary = end.code == kNormalClose || end.code == kGoingAway || end.code == kNoStatus;
    const bool answered = end.code == kNoStatus && end.localCode == kNormalClose && end.localReason.empty();
    const bool closedHere = end.localCode != kNoCloseFrame && end.localCode != 0 && !answered &&
                            (end.localCode != end.code || end.localReason != end.reason);
    if (closedHere) {
        endpoint_.Report("closed by the gateway", TransportLogLevel::Information,
                         "Connection closed by the gateway with code " + std::to_string(end.localCode) +
                             quoted(end.localReason) + remaining,
                         connection);
    } else if (ordinary) {
        endpoint_.Report("closed", TransportLogLevel::Information, "Connection closed." + remaining, connection);
    } else if (end.code == kNoCloseFrame) {
        endpoint_.Report("dropped", TransportLogLevel::Information,
                         "Connection closed: its peer left without a close." + remaining, connection);
    } else {
        endpoint_.Report("closed with a code", TransportLogLevel::Information,
                         "Connection closed by its peer with code " + std::to_string(end.code) + quoted(end.reason) +
                             remaining,
                         connection);
    }
}

bool WebsocketServer::OnReceived(const ConnectionHandle& connection, const std::string& text) {
    const auto found = backlogs_.find(connection);
    if (found == backlogs_.end()) return true; // opened as the server stopped: nothing is handed on
    RequestBacklog& backlog = *found->second;
    QuenbyMessages::ParsedMessage parsed = QuenbyMessages::ParseQuenbyMessage(text, limits_);
    if (!parsed.message) {
        // The peer's fault, not ours.
        endpoint_.Report("unknown message", TransportLogLevel::Warning, "Unknown message type recieved", connection);
        if (parsed.failure == QuenbyMessages::ReadFailure::Unreadable && parsed.messageType) {
            const auto request = backlog.Hold(
                std::make_shared<const UnreadableRequest>(UnreadableRequest{*parsed.messageType, parsed.requestId}),
                RequestBacklog::kRequestBytes);
            CallEach(unreadableHandlers_, "unreadable", connection, request);
        }
    } else {
        endpoint_.NoteValidRequest(connection);
        const auto handlers = messageHandlers_.find(parsed.message->GetMessageType());
        if (handlers != messageHandlers_.end()) {
            const auto message = backlog.Hold(std::move(parsed.message),
                                              RequestBacklog::EstimateRequestBytes(text, kLargestRequestEstimate));
            CallEach(handlers->second, "message", connection, message);
        }
    }
    if (!backlog.PauseNow()) return true;
    endpoint_.Report("paused", TransportLogLevel::Information,
                     "Reading a connection from " + endpoint_.PeerOf(connection) +
                         " paused: " + std::to_string(backlog.Held()) + " bytes of its requests wait to be worked",
                     connection);
    return false;
}

} // namespace ArdoVizedo
