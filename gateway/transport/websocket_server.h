#pragma once
// The gateway's end of the desktop link: a websocket server over TLS that
// turns every received text into an API message for the handlers of its
// type, reports connections opening and closing, and sends API messages.
//
// Threads: `run` owns the server thread until the server stops; every
// handler runs there, and must only hand its work on (post it) and never
// wait for another thread. Registrations made from any thread are posted to
// the server thread, so the handler lists are touched there only. `Send`,
// `Stop`, `IsListening`, `ListeningPort` and `GetConnectionCount` may be
// called from any thread; the list of open connections is guarded by
// `connectionsMutex_`, which is never held while a handler runs. Each
// connection's backlog (what its handed-on requests hold) is counted from
// any thread (RequestBacklog); past ReceiveLimits::maxWaitingRequestBytes
// the server stops reading the connection until half of that is left. Its
// answers count in its load from the moment Send makes their text; past the
// load's high mark (or while the memory budget holds it) its requests must
// wait (MustWait), and the server reads it no further, until its peer has
// taken them down to the low mark (ConnectionLoad): the flow handlers are
// told when a connection, or every one, need wait no more. They are set
// before `run` and read from any thread after.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "api/factory.h"
#include "api/link_limits.h"
#include "common/thread_annotations.h"
#include "gateway/transport/connection_handle.h"
#include "gateway/transport/request_backlog.h"
#include "gateway/transport/tls_websocket_endpoint.h"

namespace Poco {
class Logger;
}

namespace QuenbyMessages {
class TavroMessage;
}

namespace ArdoVizedo {

class TlsMaterial;

// The largest API message taken from a desktop (see api/link_limits.h);
// the websocket layer and the message factory refuse anything larger.
using QuenbyMessages::MaxApiMessageBytes;

class WebsocketServer {
public:
    using ConnectionHandler = std::function<void(const ConnectionHandle&)>;
    using MessageHandler =
        std::function<void(const ConnectionHandle&, const std::shared_ptr<QuenbyMessages::TavroMessage>&)>;
    // A request that names its type and request id but whose contents could
    // not be read (a file in broken Base64, say), so it can still be answered.
    struct UnreadableRequest {
        int messageType = 0;
        std::optional<int> requestId;
    };
    // Messages and unreadable requests are handed on shared: what a share
    // kept for later (a task waiting for the worker) counts against its
    // connection's backlog until the last share goes (RequestBacklog).
    using UnreadableHandler =
        std::function<void(const ConnectionHandle&, const std::shared_ptr<const UnreadableRequest>&)>;

    // The close code and reason every open connection gets from Stop.
    static constexpr std::uint16_t kShutdownCloseCode = 1000;
    static constexpr const char* kShutdownReason = "Shutdown socket close";

    struct InitResult {
        bool ready = false;
        bool created = false;    // the key and certificate were made now
        std::string fingerprint; // SHA-256 of the certificate, for the log
        std::string note;        // something repaired on the way, for the log
        std::string error;       // why the server cannot serve
    };

    WebsocketServer();
    ~WebsocketServer();
    WebsocketServer(const WebsocketServer&) = delete;
    WebsocketServer& operator=(const WebsocketServer&) = delete;

    // Loads the TLS key and certificate from `folder`, making them there the
    // first time. Call before `run`, on the thread that will run it.
    InitResult Init(const std::filesystem::path& folder);

    // Serves on `port` (0: a free one) until Stop has closed every
    // connection. Without remote connections it listens on the loopback
    // addresses only and refuses any other peer. Throws std::runtime_error
    // when Init did not succeed or the port cannot be listened on.
    void run(int port, bool allowRemoteConnections, std::uint32_t maximumFileSize, std::ostream& log);
    // As above, with what peers may make the server hold (a stall time-out
    // scaled for tests, say); the sizes follow `maximumFileSize`. A stream
    // gets the lines of information and above; a logger gets every line at
    // its weight.
    void run(int port, bool allowRemoteConnections, std::uint32_t maximumFileSize, std::ostream& log,
             ReceiveLimits limits);
    void run(int port, bool allowRemoteConnections, std::uint32_t maximumFileSize, Poco::Logger& log,
             ReceiveLimits limits);

    bool IsListening() const;
    int ListeningPort() const;

    // Stops listening and closes every open connection with code 1000, on
    // the server thread; `run` returns once they have closed. Never throws.
    // A Stop made while the server is not running applies to its next run.
    void Stop();

    void RegisterHandler(int messageType, MessageHandler handler);
    void AddOpenHandler(ConnectionHandler handler);
    void AddCloseHandler(ConnectionHandler handler);
    void AddUnreadableHandler(UnreadableHandler handler);
    // Told, on the thread where it changed (maybe under a load's lock),
    // that a connection's requests, or every connection's, need wait no more
    // (MustWait), or that this thread has caught up with the answers sent it
    // (SendsBehind); they must only post or tell. Set before `run`.
    struct FlowHandlers {
        ConnectionHandler one;
        std::function<void()> every;
        std::function<void()> caughtUp;
    };
    void SetFlowHandlers(FlowHandlers handlers) { flowHandlers_ = std::move(handlers); }
    // Whether so many answers made by Send wait for the server thread to
    // frame them that their makers had better wait: past a high mark, until
    // they are down to a low one. Any thread.
    bool SendsBehind() const { return sendsBehind_.load(std::memory_order_relaxed); }
    // Whether the connection's requests must wait now: its answers wait for
    // its peer past their mark, or the memory budget holds it. Any thread.
    bool MustWait(const ConnectionHandle& connection) const;
    // What the open connection makes the server hold (its session's share
    // told by its owner), or none. Any thread.
    std::shared_ptr<ConnectionLoad> LoadOf(const ConnectionHandle& connection) const;

    // An answer for a connection that has closed: no fault, only too late.
    struct ConnectionGone : std::runtime_error {
        ConnectionGone() : std::runtime_error("the connection is not open") {}
    };

    // Writes the message as one compact JSON text frame. The text is made on
    // the calling thread and the write is posted to the server thread, so
    // writes to one connection keep their order. Throws ConnectionGone when
    // the connection is not open. The text counts in the connection's load
    // from now on; a peer that takes none of its answers for the answer
    // stall time is closed (1008).
    void Send(const ConnectionHandle& connection, QuenbyMessages::TavroMessage& message);

    std::size_t GetConnectionCount() const;

    // A line a peer caused, folded with the others of its kind into one
    // report an interval, with the count and the busiest addresses. On the
    // server thread only (a handler).
    void Report(const ConnectionHandle& connection, const std::string& kind, const std::string& text);
    // Any thread: the same at the level, its text made on the server thread
    // from the connection's peer address.
    void ReportLater(const ConnectionHandle& connection, std::string kind, TransportLogLevel level,
                     std::function<std::string(const std::string& peer)> text);
    // The connection's peer address, or the empty text. On the server
    // thread only (a handler).
    std::string PeerAddress(const ConnectionHandle& connection) const;

private:
    void Serve(int port, bool allowRemoteConnections, std::uint32_t maximumFileSize, TransportLog log,
               ReceiveLimits limits);
    bool AcceptPeer(const std::string& peerAddress) const;
    void OnOpened(const ConnectionHandle& connection);
    void OnClosed(const ConnectionHandle& connection, const ConnectionEnd& end);
    void ReportClose(const ConnectionHandle& connection, const ConnectionEnd& end, std::size_t count);
    // Whether to read on (false: the connection's backlog passed its mark).
    bool OnReceived(const ConnectionHandle& connection, const std::string& text);
    template <class Handler, class... Args>
    void CallEach(const std::vector<Handler>& handlers, const char* what, const Args&... args);

    TlsWebsocketEndpoint endpoint_;
    std::shared_ptr<const TlsMaterial> material_; // set by Init, read by run

    // Server thread only.
    bool allowRemoteConnections_ = false;
    bool stopping_ = false;
    QuenbyMessages::Limits limits_;
    std::vector<ConnectionHandler> openHandlers_;
    std::vector<ConnectionHandler> closeHandlers_;
    std::vector<UnreadableHandler> unreadableHandlers_;
    std::map<int, std::vector<MessageHandler>> messageHandlers_;
    FlowHandlers flowHandlers_; // written before run, then read on any thread
    // The answers Send posted and this thread has not framed yet, and
    // whether they passed their high mark and are not yet down to the low one.
    std::atomic<std::size_t> sendsAhead_{0};
    std::atomic<bool> sendsBehind_{false};
    std::size_t maxWaitingRequestBytes_ = 0;
    // The open connections' backlogs.
    std::map<ConnectionHandle, std::shared_ptr<RequestBacklog>, ConnectionHandleLess> backlogs_;

    // The open connection's load, or none.
    std::shared_ptr<ConnectionLoad> FindOpenLocked(const ConnectionHandle& connection) const
        ARDO_REQUIRES(connectionsMutex_);

    mutable ArdoThreads::Mutex connectionsMutex_;
    // The open connections and their loads.
    std::map<ConnectionHandle, std::shared_ptr<ConnectionLoad>, ConnectionHandleLess>
        connections_ ARDO_GUARDED_BY(connectionsMutex_);
};

} // namespace ArdoVizedo
