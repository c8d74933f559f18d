// websocketpp 0.8.2 builds as C++17 only, and costs most of a minute to
// compile: this is the one file of the server that includes it.
#include "gateway/transport/tls_websocket_endpoint.h"

#include <websocketpp/config/asio.hpp>
#include <websocketpp/server.hpp>

#include <poll.h>
#include <sys/socket.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <stdexcept>
#include <utility>
#include <vector>

#include "api/log_text.h"
#include "common/websocket_message.h"
#include "gateway/transport/budget_shedding.h"
#include "gateway/transport/connection_admission.h"
#include "gateway/transport/connection_load.h"
#include "gateway/transport/connection_time_outs.h"
#include "gateway/transport/connection_track.h"
#include "gateway/transport/memory_budget.h"
#include "gateway/transport/ping_answers.h"
#include "gateway/transport/process_heap.h"
#include "gateway/transport/receive_budget.h"
#include "gateway/transport/tls_material.h"
#include "gateway/transport/transport_log.h"

namespace ArdoVizedo {

namespace {

// websocketpp makes each connection's message manager while it constructs
// the connection, after the connection's base below: the base hands the
// manager its track through this.
thread_local std::shared_ptr<ConnectionTrack> t_trackUnderConstruction;

struct TrackedConnectionBase {
    TrackedConnectionBase() : track(std::make_shared<ConnectionTrack>()) { t_trackUnderConstruction = track; }
    std::shared_ptr<ConnectionTrack> track;
};

// How a server message is received: it neither reserves the length its peer
// announces nor grows past the budget (see MessageReceipt), and while it
// arrives its connection's track knows it.
class TrackedReceipt {
public:
    using Context = std::shared_ptr<ConnectionTrack>;
    using Opcode = websocketpp::frame::opcode::value;

    // The track of the connection whose manager websocketpp makes now.
    static Context ManagerContext() { return std::move(t_trackUnderConstruction); }

    explicit TrackedReceipt(Context track) : track_(std::move(track)) {}
    TrackedReceipt(Context track, Opcode op)
        : track_(std::move(track)), mayBeReceived_(!websocketpp::frame::opcode::is_control(op)) {}
    ~TrackedReceipt() {
        if (!track_) return;
        if (track_->receiving == this) {
            track_->receiving = nullptr;
            track_->load->Receiving(0);
        }
        if (queued_ != 0) Taken();
    }
    TrackedReceipt(const TrackedReceipt&) = delete;
    TrackedReceipt& operator=(const TrackedReceipt&) = delete;

    void BeforeChunk(std::string& payload) {
        if (!mayBeReceived_) return;
        ConnectionTrack& track = *track_;
        if (!track.tracker) return;
        if (!receipt_) receipt_ = std::make_unique<MessageReceipt>(track.tracker->budget);
        track.receiving = this;
        track.lastProgress = Clock::now();
        const ReceiveRefusal refusal = receipt_->BeforeChunk(payload);
        track.load->Receiving(receipt_->Held());
        if (refusal && !track.closing) {
            track.closing = true;
            track.tracker->closeForLimit(track, refusal.closeCode, refusal.reason);
        }
        if (receipt_->Refused()) return;
        track.limitMessage(receipt_->FrameCeiling(payload.size()));
        // The budget is full or pressed and it weighs: the rest of it waits
        // in TCP, as its next message would.
        if (!track.paused && !track.closing && track.load->ReadWaits()) track.pauseReading();
    }
    void Sending() {
        mayBeReceived_ = false;
        receipt_.reset();
    }
    // Framed to be sent: it counts against its connection's load until it
    // has gone, taken by the peer or dropped with the connection.
    void Prepared(Opcode op, std::size_t bytes) {
        if (!track_ || !track_->tracker || queued_ != 0) return;
        queued_ = bytes + kAllocationBytes;
        pong_ = op == websocketpp::frame::opcode::pong;
        track_->load->FrameQueued(queued_);
    }

    // Refused while it arrived: its connection is being closed, and what
    // arrived of it is not handed on.
    bool Refused() const { return receipt_ && receipt_->Refused(); }

private:
    // A queued frame's shared control block, queue slot and allocator headers.
    static constexpr std::size_t kAllocationBytes = 96;

    void Taken() {
        ConnectionTrack& track = *track_;
        track.lastTaken = Clock::now();
        track.tookLast = track.lastTaken;
        track.load->FrameTaken(queued_); // the load's hook reads it on once it no longer waits
        if (!pong_) return;
        if (std::optional<std::string> folded = track.pings.PongGone()) {
            track.tracker->answerPing(track, std::move(*folded));
        }
    }

    std::shared_ptr<ConnectionTrack> track_;
    std::unique_ptr<MessageReceipt> receipt_;
    bool mayBeReceived_ = false;
    std::size_t queued_ = 0; // what it counts against its connection's bound, once framed to be sent
    bool pong_ = false;
};

using TrackedMessage = ArdoWebsocket::ReceiptMessage<TrackedReceipt>;

// websocketpp's logger, with every line handed to the endpoint, which weighs
// and folds it (see TlsWebsocketEndpoint::Impl::LibraryLine) instead of
// writing it as it comes: the library writes several lines for each
// connection that fails. Server thread only, like everything it logs.
template <class Concurrency, class Names>
class RoutedLog {
public:
    using Level = websocketpp::log::level;
    using Route = std::function<void(Level channel, const std::string& text)>;

    explicit RoutedLog(websocketpp::log::channel_type_hint::value = websocketpp::log::channel_type_hint::access)
        : static_(0xffffffff) {}
    explicit RoutedLog(Level channels,
                       websocketpp::log::channel_type_hint::value = websocketpp::log::channel_type_hint::access)
        : static_(channels) {}

    void SetRoute(Route route) { route_ = std::move(route); }
    void set_channels(Level channels) {
        if (channels == Names::none) {
            dynamic_ = 0;
            return;
        }
        dynamic_ |= channels & static_;
    }
    void clear_channels(Level channels) { dynamic_ &= ~channels; }
    void write(Level channel, const std::string& text) {
        if (dynamic_test(channel) && route_) route_(channel, text);
    }
    void write(Level channel, const char* text) {
        if (dynamic_test(channel) && route_) route_(channel, text);
    }
    constexpr bool static_test(Level channel) const { return (channel & static_) != 0; }
    bool dynamic_test(Level channel) const { return (channel & dynamic_) != 0; }

private:
    Level static_;
    Level dynamic_ = 0;
    Route route_;
};

using AccessLog = RoutedLog<websocketpp::concurrency::basic, websocketpp::log::alevel>;
using ErrorLog = RoutedLog<websocketpp::concurrency::basic, websocketpp::log::elevel>;

struct ServerConfig : websocketpp::config::asio_tls {
    using type = ServerConfig;
    using alog_type = AccessLog;
    using elog_type = ErrorLog;
    using message_type = TrackedMessage;
    using con_msg_manager_type = TrackedMessage::con_msg_man_type;
    using endpoint_msg_manager_type = websocketpp::message_buffer::alloc::endpoint_msg_manager<con_msg_manager_type>;
    using connection_base = TrackedConnectionBase;
    struct transport_config : asio_tls::transport_config {
        using alog_type = AccessLog;
        using elog_type = ErrorLog;
        // After the websocket close, the read still pending takes the peer's
        // TLS close_notify, and the TLS shutdown then waits for one that
        // never comes: each close would reach the handlers this much later.
        static const long timeout_socket_shutdown = 250;
    };
    using transport_type = websocketpp::transport::asio::endpoint<transport_config>;
};
using Server = websocketpp::server<ServerConfig>;
using SslContext = boost::asio::ssl::context;
namespace ip = boost::asio::ip;

// Every asio completion that reaches our code catches here: an exception
// leaving a handler would end the event loop.
template <class Work>
void Guarded(TlsWebsocketEndpoint& endpoint, const char* where, Work&& work) {
    try {
        work();
    } catch (const std::exception& error) {
        endpoint.LogError(std::string(where) + ": " + error.what());
    } catch (...) {
        endpoint.LogError(std::string(where) + ": unknown exception");
    }
}

std::string PeerAddress(Server& server, const ConnectionHandle& connection) {
    websocketpp::lib::error_code ec;
    const Server::connection_ptr con = server.get_con_from_hdl(connection, ec);
    if (ec || !con) return {};
    boost::system::error_code peerError;
    const ip::tcp::endpoint peer = con->get_raw_socket().remote_endpoint(peerError);
    return peerError ? std::string() : peer.address().to_string();
}

// Reads and drops what has arrived on a socket, at most kUnreadDropBytes so
// that a peer that floods cannot keep the server here.
constexpr std::size_t kUnreadDropBytes = 1024 * 1024;
void DropUnread(int socket) {
    std::array<char, 16 * 1024> scratch{};
    for (std::size_t dropped = 0; dropped < kUnreadDropBytes;) {
        const ssize_t got = ::recv(socket, scratch.data(), scratch.size(), MSG_DONTWAIT);
        if (got <= 0) return;
        dropped += static_cast<std::size_t>(got);
    }
}

// A TLS connection whose peer never answered the close is terminated with
// its socket still open and an operation pending, which would keep the
// event loop (and so Stop) waiting for ever: once the connection has ended,
// its socket goes.
// What its peer sent and nobody read is dropped first: a socket closed with
// bytes unread ends in a reset, which makes the peer's system throw away what
// it had not yet read of ours, the close frame among it.
void CloseSocket(Server& server, const ConnectionHandle& connection) {
    websocketpp::lib::error_code ec;
    const Server::connection_ptr con = server.get_con_from_hdl(connection, ec);
    if (!con) return;
    auto& socket = con->get_raw_socket();
    if (socket.is_open()) DropUnread(socket.native_handle());
    boost::system::error_code ignored;
    socket.close(ignored);
}

// A peer's address as one text for either listening socket: the dual-stack
// one sees IPv4 peers as IPv4-mapped IPv6 addresses.
std::string PeerKey(const ip::tcp::endpoint& remote, const boost::system::error_code& error) {
    if (error) return {};
    const ip::address address = remote.address();
    if (address.is_v6() && address.to_v6().is_v4_mapped()) {
        return ip::make_address_v4(ip::v4_mapped, address.to_v6()).to_string();
    }
    return address.to_string();
}

ConnectionTrack& TrackOf(Server::connection_type& connection) {
    return *static_cast<TrackedConnectionBase&>(connection).track;
}

// One listening socket. Its accept loop backs off while the process has no
// descriptor to spare (websocketpp's own retries at once, spinning a core and
// logging each failure).
struct Listener {
    explicit Listener(boost::asio::io_context& loop) : acceptor(loop), retry(loop) {}
    ip::tcp::acceptor acceptor;
    boost::asio::steady_timer retry;
};

// A socket's send buffer: room for the answers a desktop on a far link takes
// in flight (the system doubles it for its own books), far below the
// megabytes the system's tuning would give every peer.
constexpr int kSocketSendBufferBytes = 256 * 1024;

// How long an accept waits after a failure before it tries again.
constexpr auto kAcceptRetryDelay = std::chrono::milliseconds(100);

} // namespace

struct TlsWebsocketEndpoint::Impl : ConnectionActions {
    Impl(TlsWebsocketEndpoint& e, TlsWebsocketCallbacks c)
        : endpoint(e), callbacks(std::move(c)), reports([this](TransportLogLevel level, const std::string& line) {
              if (log) log(level, line);
          }),
          sweep(loop) {}

    TlsWebsocketEndpoint& endpoint;
    TlsWebsocketCallbacks callbacks;
    boost::asio::io_context loop;
    // Written by Run on the server thread, like everything below but the atomics.
    // The log goes last: the server and its connections may write to it to the end.
    TransportLog log;
    ThrottledReports reports;
    std::unique_ptr<Server> server;
    std::vector<std::unique_ptr<Listener>> listeners;
    std::shared_ptr<ReceiveTracker> tracker;
    // The policies, made with the tracker in Run.
    std::unique_ptr<ConnectionAdmission> admission;
    std::unique_ptr<ConnectionTimeOuts> timeOuts;
    std::unique_ptr<BudgetShedding> shedding;
    boost::asio::steady_timer sweep;
    std::shared_ptr<SslContext> tls;
    boost::asio::steady_timer shedAgain{loop};
    std::atomic<bool> shedPosted{false};   // a shed pass is posted already
    std::atomic<bool> readOnPosted{false}; // reading on every connection is posted already
    std::atomic<bool> listening{false};
    std::atomic<int> port{0};

    std::unique_ptr<Server> MakeServer(std::size_t maxMessageBytes);
    // A line of websocketpp's access or error log.
    void LibraryLine(bool access, websocketpp::log::level channel, const std::string& text);
    void Listen(const ip::address& address, bool required, int& chosenPort);
    void Accept(Listener& listener);
    void Accepted(Listener& listener, const Server::connection_ptr& connection, const boost::system::error_code& error);
    void Close(const ConnectionHandle& connection, std::uint16_t code, const std::string& reason) override {
        endpoint.Close(connection, code, reason);
    }
    void GiveWay(ConnectionTrack& track) override;
    std::optional<int> SocketOf(const ConnectionHandle& connection) override;
    // A ping arrived: answered now, or folded into the pong that follows ours.
    void Pinged(const ConnectionHandle& connection, const std::string& payload);
    void Pong(const ConnectionHandle& connection, const std::string& payload);
    void Sweep();
    // A connection not read (paused) learns of its peer's end only here: its
    // socket goes, and what it held with it.
    void DropLeftWhilePaused();
    // Keeps the memory budget (see BudgetShedding), again soon while its closes are under way.
    void Shed(Clock::time_point now) {
        if (shedding->Shed(now)) ShedAgainSoon();
    }
    void ShedAgainSoon();
    // Every connection that waited for the budget and no longer waits is read on.
    void ReadOnEveryFree();
    // Reads the connection on unless something still holds it, its
    // deferred messages handed on first.
    void ReadOnIfFree(const ConnectionHandle& connection);
    // Hands on the connection's deferred messages until it must wait again;
    // whether it may be read on.
    bool HandOnDeferred(ConnectionTrack& track);
    // Reads it on whatever held it (a close must read the peer's answer).
    void ReadOn(ConnectionTrack& track, Server::connection_type& connection);
    // Said at most once an interval for each kind, with a count.
    void Report(const char* kind, TransportLogLevel level, std::string text, Clock::time_point now,
                const std::string& peer = {}) {
        reports.Note(kind, level, std::move(text), now, peer);
    }
};

TlsWebsocketEndpoint::TlsWebsocketEndpoint(TlsWebsocketCallbacks callbacks)
    : impl_(std::make_unique<Impl>(*this, std::move(callbacks))) {}

TlsWebsocketEndpoint::~TlsWebsocketEndpoint() = default;

void TlsWebsocketEndpoint::Run(const TlsWebsocketListen& listen, const TlsMaterial& material, TransportLog log) {
    Impl& impl = *impl_;
    impl.listeners.clear();
    impl.server.reset();
    impl.reports.FlushAll();
    impl.log = std::move(log); // after the server that wrote to the last one

    auto tls = std::make_shared<SslContext>(SslContext::tls_server);
    if (const std::string error = material.ConfigureServerContext(tls->native_handle()); !error.empty()) {
        throw std::runtime_error("TLS set-up failed: " + error);
    }
    impl.tls = tls;
    impl.server = impl.MakeServer(listen.limits.maxMessageBytes);
    impl.tracker = std::make_shared<ReceiveTracker>(listen.limits);
    impl.tracker->memory = std::make_shared<MemoryBudget>(
        listen.limits.connectionsBudget,
        MemoryBudget::Hooks{[&impl] {
                                // Counted on any thread: the pass runs on the server's, once for a burst of passes.
                                if (impl.shedPosted.exchange(true)) return;
                                boost::asio::post(impl.loop, [&impl] {
                                    impl.shedPosted = false;
                                    Guarded(impl.endpoint, "shed", [&] { impl.Shed(Clock::now()); });
                                });
                            },
                            [&impl] {
                                if (impl.callbacks.flowChangedForAll) impl.callbacks.flowChangedForAll();
                                if (impl.readOnPosted.exchange(true)) return;
                                boost::asio::post(impl.loop, [&impl] {
                                    impl.readOnPosted = false;
                                    Guarded(impl.endpoint, "read on", [&] { impl.ReadOnEveryFree(); });
                                });
                            }});
    // Sessions leave room for the connections the cap allows.
    impl.tracker->memory->ReserveForConnections(listen.limits.maxConnections, ConnectionLoad::kConnectionBytes);
    const std::size_t maxPerAddress =
        listen.loopbackOnly ? 0 : std::max<std::size_t>(1, listen.limits.maxConnections / kOneAddressShareDivisor);
    impl.admission = std::make_unique<ConnectionAdmission>(impl.tracker, maxPerAddress, impl, impl.reports);
    impl.timeOuts = std::make_unique<ConnectionTimeOuts>(impl.tracker, impl, impl.reports);
    impl.shedding = std::make_unique<BudgetShedding>(impl.tracker, *impl.timeOuts, impl, impl.reports);
    impl.tracker->closeForLimit = [&impl](ConnectionTrack& track, std::uint16_t code, const std::string& reason) {
        boost::asio::post(impl.loop, [&impl, handle = track.handle, code, reason] {
            Guarded(impl.endpoint, "limit", [&] { impl.endpoint.Close(handle, code, reason); });
        });
        impl.reports.Note("limit: " + reason, TransportLogLevel::Warning,
                          "Closing a connection from " + track.peer + ": " + reason, Clock::now(), track.peer);
    };
    impl.tracker->answerPing = [&impl](ConnectionTrack& track, std::string payload) {
        boost::asio::post(impl.loop, [&impl, handle = track.handle, payload = std::move(payload)] {
            Guarded(impl.endpoint, "pong", [&] { impl.Pong(handle, payload); });
        });
    };

    // Loopback only: both loopback addresses, the IPv6 one where the host has
    // IPv6. Otherwise one dual-stack socket for every address.
    int port = listen.port;
    if (listen.loopbackOnly) {
        impl.Listen(ip::address_v4::loopback(), true, port);
        impl.Listen(ip::address_v6::loopback(), false, port);
    } else {
        impl.Listen(ip::address_v6::any(), true, port);
    }
    impl.port = port;
    impl.listening = true;
    impl.loop.restart();
    for (const auto& listener : impl.listeners) impl.Accept(*listener);
    impl.Sweep();
    try {
        impl.loop.run();
    } catch (...) {
        impl.listening = false;
        impl.reports.FlushAll();
        impl.log = nullptr;
        throw;
    }
    impl.listening = false;
    impl.reports.FlushAll();
    const MemoryBudget& memory = *impl.tracker->memory;
    impl.log(TransportLogLevel::Information,
             "The API server's connections held at most " + std::to_string(memory.Most()) +
                 " bytes together, of its memory budget of " + std::to_string(memory.Limit()) +
                 "; one connection's answers waited at most " + std::to_string(memory.MostAnswers()) +
                 " bytes, past their mark of " + std::to_string(listen.limits.answerMarks.high) +
                 " at most by the answer that passed it");
    impl.log = nullptr; // it may not outlive Run; what the server writes later is its teardown
}

void TlsWebsocketEndpoint::Impl::Listen(const ip::address& address, bool required, int& chosenPort) {
    auto listener = std::make_unique<Listener>(loop);
    ip::tcp::acceptor& acceptor = listener->acceptor;
    const ip::tcp::endpoint at(address, static_cast<unsigned short>(chosenPort));
    boost::system::error_code ec;
    acceptor.open(at.protocol(), ec);
    if (!ec) acceptor.set_option(ip::tcp::acceptor::reuse_address(true), ec);
    if (!ec && address == ip::address_v6::any()) acceptor.set_option(ip::v6_only(false), ec);
    if (!ec) acceptor.bind(at, ec);
    if (!ec) acceptor.listen(boost::asio::socket_base::max_listen_connections, ec);
    if (ec) {
        if (required) {
            throw std::runtime_error("cannot listen on " + address.to_string() + " port " + std::to_string(chosenPort) +
                                     ": " + ec.message());
        }
        endpoint.LogError("not listening on " + address.to_string() + ": " + ec.message());
        return;
    }
    chosenPort = acceptor.local_endpoint(ec).port(); // a free port chosen for 0 is kept for the next address
    listeners.push_back(std::move(listener));
}

void TlsWebsocketEndpoint::Impl::Accept(Listener& listener) {
    if (!listener.acceptor.is_open()) return;
    const Server::connection_ptr connection = server->get_connection();
    if (!connection) {
        endpoint.LogError("cannot make a connection");
        return;
    }
    listener.acceptor.async_accept(connection->get_raw_socket(),
                                   [this, &listener, connection](const boost::system::error_code& error) {
                                       Guarded(endpoint, "accept", [&] { Accepted(listener, connection, error); });
                                   });
}

void TlsWebsocketEndpoint::Impl::Accepted(Listener& listener, const Server::connection_ptr& connection,
                                          const boost::system::error_code& error) {
    if (error == boost::asio::error::operation_aborted || !listener.acceptor.is_open()) return; // stopped
    const Clock::time_point now = Clock::now();
    if (error) {
        // Out of descriptors, mostly: the system's limit.
        Report("accept", TransportLogLevel::Error, "Cannot accept connections: " + error.message(), now);
        listener.retry.expires_after(kAcceptRetryDelay);
        listener.retry.async_wait([this, &listener](const boost::system::error_code& waited) {
            if (!waited) Accept(listener);
        });
        return;
    }
    boost::system::error_code peerError;
    const ip::tcp::endpoint remote = connection->get_raw_socket().remote_endpoint(peerError);
    const std::string peer = PeerKey(remote, peerError);
    if (!admission->Admit(peer, now)) {
        boost::system::error_code ignored;
        connection->get_raw_socket().close(ignored);
    } else {
        ConnectionTrack& track = TrackOf(*connection);
        track.tracker = tracker;
        track.handle = connection->get_handle();
        track.peer = peer;
        track.accepted = now;
        track.lastTaken = now;
        ++tracker->perAddress[peer];
        // It stops waiting where its count changed, on the worker mostly
        // (its requests worked) or here (its answers taken): its requests go
        // on, and it is read on once that is posted here.
        track.load = std::make_shared<ConnectionLoad>(
            tracker->budget->Limits().answerMarks, tracker->memory,
            [this, flowChanged = callbacks.flowChanged, handle = track.handle] {
                if (flowChanged) flowChanged(handle);
                boost::asio::post(loop,
                                  [this, handle] { Guarded(endpoint, "read on", [&] { ReadOnIfFree(handle); }); });
            },
            ConnectionLoad::kConnectionBytes);
        const std::weak_ptr<Server::connection_type> weak(connection);
        track.limitMessage = [weak](std::size_t bytes) {
            if (const auto con = weak.lock()) con->set_max_message_size(bytes);
        };
        // Inside the read that brought the bytes, so that the read it ends
        // with is never issued (see the message handler).
        track.pauseReading = [weak] {
            const auto con = weak.lock();
            if (!con) return;
            ConnectionTrack& paused = TrackOf(*con);
            paused.paused = true;
            paused.keptWhilePaused = con;
            con->handle_pause_reading();
        };
        tracker->live.insert(&track);
        connection->start();
    }
    Accept(listener);
}

// Its socket closes now, so its descriptor is free for the new connection;
// websocketpp then ends the connection as a failed or closed one.
void TlsWebsocketEndpoint::Impl::GiveWay(ConnectionTrack& track) {
    track.gaveWay = true;
    CloseSocket(*server, track.handle);
    websocketpp::lib::error_code ec;
    // A paused one has no read to fail on the closed socket.
    if (const Server::connection_ptr con = server->get_con_from_hdl(track.handle, ec)) ReadOn(track, *con);
}

std::optional<int> TlsWebsocketEndpoint::Impl::SocketOf(const ConnectionHandle& connection) {
    websocketpp::lib::error_code ec;
    const Server::connection_ptr con = server->get_con_from_hdl(connection, ec);
    if (!con) return std::nullopt;
    return con->get_raw_socket().native_handle();
}

void TlsWebsocketEndpoint::Impl::Pinged(const ConnectionHandle& connection, const std::string& payload) {
    websocketpp::lib::error_code ec;
    const Server::connection_ptr con = server->get_con_from_hdl(connection, ec);
    if (!con) return;
    ConnectionTrack& track = TrackOf(*con);
    if (track.closing) return; // nothing more is queued for it
    if (const std::optional<std::string> answer = track.pings.Ping(payload)) {
        Pong(connection, *answer);
    } else {
        Report("pings folded", TransportLogLevel::Information,
               "Answering pings of a connection from " + track.peer + " with one pong: it has not taken the last",
               Clock::now(), track.peer);
    }
}

void TlsWebsocketEndpoint::Impl::Pong(const ConnectionHandle& connection, const std::string& payload) {
    websocketpp::lib::error_code ec;
    const Server::connection_ptr con = server->get_con_from_hdl(connection, ec);
    if (!con || TrackOf(*con).closing) return;
    con->pong(payload, ec);
    // A connection closing meanwhile has no one to answer.
    if (ec && ec != websocketpp::error::invalid_state) endpoint.LogError("pong: " + ec.message());
}

void TlsWebsocketEndpoint::Impl::DropLeftWhilePaused() {
    std::vector<ConnectionTrack*> paused;
    std::vector<pollfd> sockets;
    for (ConnectionTrack* track : tracker->live) {
        if (!track->paused || track->gaveWay) continue;
        websocketpp::lib::error_code ec;
        const Server::connection_ptr con = server->get_con_from_hdl(track->handle, ec);
        if (!con) continue;
        paused.push_back(track);
        sockets.push_back({con->get_raw_socket().native_handle(), POLLRDHUP, 0});
    }
    if (sockets.empty() || ::poll(sockets.data(), sockets.size(), 0) <= 0) return;
    for (std::size_t i = 0; i < sockets.size(); ++i) {
        if ((sockets[i].revents & (POLLRDHUP | POLLHUP | POLLERR)) != 0) GiveWay(*paused[i]);
    }
}

void TlsWebsocketEndpoint::Impl::ShedAgainSoon() {
    shedAgain.expires_after(kShedInterval);
    shedAgain.async_wait([this](const boost::system::error_code& error) {
        if (!error && listening) Guarded(endpoint, "shed", [&] { Shed(Clock::now()); });
    });
}

void TlsWebsocketEndpoint::Impl::ReadOnEveryFree() {
    std::vector<ConnectionHandle> paused;
    for (const ConnectionTrack* track : tracker->live) {
        if (track->paused && !track->closing) paused.push_back(track->handle);
    }
    for (const ConnectionHandle& handle : paused) ReadOnIfFree(handle);
}

void TlsWebsocketEndpoint::Impl::Sweep() {
    const Clock::duration timeout = tracker->budget->Limits().stallTimeout;
    const Clock::time_point now = Clock::now();
    timeOuts->CloseStalled(now);
    timeOuts->CloseIdle(now);
    timeOuts->CloseUnreading(now);
    DropLeftWhilePaused();
    tracker->memory->NoteHeap(HeapInUse());
    Shed(now);
    tracker->HandBackIfDue();
    reports.Flush(now); // what the last burst left unsaid
    const Clock::duration idleTimeout = tracker->budget->Limits().idleWithoutRequestTimeout;
    sweep.expires_after(std::clamp<Clock::duration>(std::min(timeout, idleTimeout) / 4, std::chrono::milliseconds(10),
                                                    std::chrono::seconds(1)));
    sweep.async_wait([this](const boost::system::error_code& error) {
        if (!error && listening) Guarded(endpoint, "sweep", [&] { Sweep(); });
    });
}

void TlsWebsocketEndpoint::Post(std::function<void()> work) {
    boost::asio::post(impl_->loop, [this, work = std::move(work)] { Guarded(*this, "posted work", work); });
}

bool TlsWebsocketEndpoint::IsListening() const { return impl_->listening; }

int TlsWebsocketEndpoint::LocalPort() const { return impl_->port; }

void TlsWebsocketEndpoint::StopListening() {
    for (const auto& listener : impl_->listeners) {
        boost::system::error_code ec;
        listener->retry.cancel();
        listener->acceptor.close(ec);
        if (ec) LogError("stop listening: " + ec.message());
    }
    impl_->sweep.cancel();
    impl_->shedAgain.cancel();
    impl_->listening = false;
    // Closing every connection now cancels their reads and TLS shutdowns, and
    // a peer that does not answer the close times out: consequences of the
    // stop, which websocketpp reports as errors.
    if (impl_->server)
        impl_->server->clear_error_channels(websocketpp::log::elevel::rerror | websocketpp::log::elevel::info);
}

void TlsWebsocketEndpoint::Close(const ConnectionHandle& connection, std::uint16_t code, const std::string& reason) {
    if (!impl_->server) return;
    // The peer's answer to the close must be read, or the close would wait
    // for its time-out; what it sent before is dropped unread.
    websocketpp::lib::error_code ec;
    if (const Server::connection_ptr con = impl_->server->get_con_from_hdl(connection, ec)) {
        impl_->ReadOn(TrackOf(*con), *con);
    }
    impl_->server->close(connection, code, reason, ec);
    // A connection already closing (or gone) has nothing more to do.
    if (ec && ec != websocketpp::error::invalid_state && ec != websocketpp::error::bad_connection) {
        LogError("close: " + ec.message());
    }
}

void TlsWebsocketEndpoint::SendText(const ConnectionHandle& connection, const std::string& text) {
    if (!impl_->server) return;
    websocketpp::lib::error_code ec;
    if (const Server::connection_ptr con = impl_->server->get_con_from_hdl(connection, ec)) {
        if (TrackOf(*con).closing) return; // closed for a limit: nothing more is queued for it
    }
    impl_->server->send(connection, text, websocketpp::frame::opcode::text, ec);
    // An answer ready after its peer closed has no one to go to.
    const bool gone = ec == websocketpp::error::invalid_state || ec == websocketpp::error::bad_connection;
    if (ec) Log(gone ? TransportLogLevel::Debug : TransportLogLevel::Warning, "send: " + ec.message());
}

void TlsWebsocketEndpoint::ResumeReading(const ConnectionHandle& connection) {
    if (!impl_->server) return;
    websocketpp::lib::error_code ec;
    const Server::connection_ptr con = impl_->server->get_con_from_hdl(connection, ec);
    if (!con) return;
    TrackOf(*con).requestsWait = false;
    impl_->ReadOnIfFree(connection);
}

void TlsWebsocketEndpoint::Impl::ReadOnIfFree(const ConnectionHandle& connection) {
    if (!server) return;
    websocketpp::lib::error_code ec;
    const Server::connection_ptr con = server->get_con_from_hdl(connection, ec);
    if (!con) return;
    ConnectionTrack& track = TrackOf(*con);
    if (track.requestsWait || (track.load && track.load->ReadWaits())) return;
    if (!HandOnDeferred(track)) return;
    ReadOn(track, *con);
}

bool TlsWebsocketEndpoint::Impl::HandOnDeferred(ConnectionTrack& track) {
    while (!track.deferred.empty() && !track.closing) {
        const std::string text = track.TakeDeferred();
        bool readOn = true;
        Guarded(endpoint, "message", [&] { readOn = callbacks.received(track.handle, text); });
        if (!readOn) track.requestsWait = true;
        if (track.requestsWait || track.load->ReadWaits()) return false;
    }
    return true;
}

void TlsWebsocketEndpoint::Impl::ReadOn(ConnectionTrack& track, Server::connection_type& connection) {
    track.requestsWait = false;
    track.DropDeferred(); // read on whatever held it: it is closing
    if (!track.paused) return;
    track.paused = false;
    track.keptWhilePaused.reset();     // its caller holds it for now
    track.lastProgress = Clock::now(); // a message cut off by the pause stalls from now on, if at all
    const websocketpp::lib::error_code ec = connection.resume_reading();
    if (ec) endpoint.LogError("resume reading: " + ec.message());
}

std::shared_ptr<ConnectionLoad> TlsWebsocketEndpoint::LoadOf(const ConnectionHandle& connection) const {
    if (!impl_->server) return nullptr;
    websocketpp::lib::error_code ec;
    const Server::connection_ptr con = impl_->server->get_con_from_hdl(connection, ec);
    return con ? TrackOf(*con).load : nullptr;
}

void TlsWebsocketEndpoint::NoteValidRequest(const ConnectionHandle& connection) {
    if (!impl_->server) return;
    websocketpp::lib::error_code ec;
    if (const Server::connection_ptr con = impl_->server->get_con_from_hdl(connection, ec)) TrackOf(*con).served = true;
}

void TlsWebsocketEndpoint::Log(TransportLogLevel level, const std::string& text) {
    if (impl_->log) impl_->log(level, text);
}

void TlsWebsocketEndpoint::Report(const std::string& kind, TransportLogLevel level, std::string text,
                                  const ConnectionHandle& connection) {
    impl_->reports.Note(kind, level, std::move(text), Clock::now(), PeerOf(connection));
}

std::string TlsWebsocketEndpoint::PeerOf(const ConnectionHandle& connection) const {
    if (!impl_->server) return {};
    websocketpp::lib::error_code ec;
    const Server::connection_ptr con = impl_->server->get_con_from_hdl(connection, ec);
    return con ? TrackOf(*con).peer : std::string();
}

namespace {

// websocketpp's lines that mean a fault in the library or in how we drive
// it; the rest are the course of one connection (a peer that left, a
// handshake cut short), which the open, close and fail reports say already.
constexpr const char* kLibraryFaults[] = {"Internal library error", "Fatal boundaries checking error",
                                          "termination_handler call failed", "Unknown terminate_status", "asio::"};

// Folds the lines of one kind: the library's name for the step, without the
// addresses and codes that follow it.
std::string LibraryKind(bool access, const std::string& text) {
    const std::size_t end = text.find_first_of(":0123456789[\"");
    return (access ? "library access: " : "library error: ") + text.substr(0, std::min<std::size_t>(end, 48));
}

} // namespace

void TlsWebsocketEndpoint::Impl::LibraryLine(bool access, websocketpp::log::level channel, const std::string& text) {
    // A websocket's opening and closing are the server's own reports (see
    // WebsocketServer); the library's lines for them, which hold what the
    // peer sent (its agent, its close reason), are detail.
    const bool fault = (!access && channel == websocketpp::log::elevel::library) ||
                       std::any_of(std::begin(kLibraryFaults), std::end(kLibraryFaults),
                                   [&text](const char* start) { return text.rfind(start, 0) == 0; });
    reports.Note(LibraryKind(access, text), fault ? TransportLogLevel::Error : TransportLogLevel::Debug,
                 QuenbyMessages::EscapeLogText(QuenbyMessages::CapLogText(text)), Clock::now());
}

std::unique_ptr<Server> TlsWebsocketEndpoint::Impl::MakeServer(std::size_t maxMessageBytes) {
    auto made = std::make_unique<Server>();
    Server& s = *made;
    s.set_access_channels(websocketpp::log::alevel::all);
    s.clear_access_channels(websocketpp::log::alevel::frame_header | websocketpp::log::alevel::frame_payload);
    s.set_error_channels(websocketpp::log::elevel::all);
    s.get_alog().SetRoute(
        [this](websocketpp::log::level channel, const std::string& text) { LibraryLine(true, channel, text); });
    s.get_elog().SetRoute(
        [this](websocketpp::log::level channel, const std::string& text) { LibraryLine(false, channel, text); });
    s.init_asio(&loop);
    // The upgrade's answer names neither the library nor its version.
    s.set_user_agent("");
    s.set_max_message_size(maxMessageBytes);

    s.set_tls_init_handler([this](const ConnectionHandle&) { return tls; });
    // Pings are answered here, so that a peer that never reads holds one pong.
    s.set_ping_handler([this](const ConnectionHandle& connection, const std::string& payload) {
        Guarded(endpoint, "ping", [&] { Pinged(connection, payload); });
        return false;
    });
    // Answers are whole messages: each leaves at once, never held back
    // until the peer acknowledges the one before. (The socket-init hook
    // comes before the socket is open; this one once it is connected.)
    s.set_tcp_pre_init_handler([&s](const ConnectionHandle& connection) {
        websocketpp::lib::error_code ec;
        const Server::connection_ptr con = s.get_con_from_hdl(connection, ec);
        if (!con) return;
        boost::system::error_code ignored;
        con->get_raw_socket().set_option(ip::tcp::no_delay(true), ignored);
        // What the system holds for a peer that has not taken it, beside
        // what the gateway counts: bounded, rather than grown to megabytes
        // by the system's tuning for each peer that reads nothing.
        con->get_raw_socket().set_option(boost::asio::socket_base::send_buffer_size(kSocketSendBufferBytes), ignored);
    });
    s.set_validate_handler([this, &s](const ConnectionHandle& connection) {
        bool accepted = false;
        Guarded(endpoint, "validate", [&] {
            // The desktop speaks RFC 6455; the drafts before it have no message
            // length, so their messages could not be bounded as they arrive.
            const Server::connection_ptr con = s.get_con_from_hdl(connection);
            if (con->get_request_header("Sec-WebSocket-Version") != "13") return;
            accepted = callbacks.acceptPeer(PeerAddress(s, connection));
        });
        return accepted;
    });
    s.set_open_handler([this, &s](const ConnectionHandle& connection) {
        Guarded(endpoint, "open", [&] {
            ConnectionTrack& track = TrackOf(*s.get_con_from_hdl(connection));
            track.open = true;
            track.opened = Clock::now();
            callbacks.opened(connection);
        });
    });
    s.set_close_handler([this, &s](const ConnectionHandle& connection) {
        Guarded(endpoint, "close", [&] {
            ConnectionEnd end;
            if (const Server::connection_ptr con = s.get_con_from_hdl(connection)) {
                end.code = con->get_remote_close_code();
                end.reason = con->get_remote_close_reason();
                end.localCode = con->get_local_close_code();
                end.localReason = con->get_local_close_reason();
                // Ended while paused (its peer gone, a write failed): it goes
                // once websocketpp lets go of it.
                TrackOf(*con).keptWhilePaused.reset();
            }
            callbacks.closed(connection, end);
        });
        CloseSocket(s, connection);
    });
    s.set_fail_handler([this, &s](const ConnectionHandle& connection) {
        Guarded(endpoint, "fail", [&] {
            websocketpp::lib::error_code ec;
            const Server::connection_ptr con = s.get_con_from_hdl(connection, ec);
            // A handshake cut short by the server's own stop is no failure to
            // report; any other is a peer's that left, or spoke no TLS or
            // websocket that we take.
            if (!con || !listening) return;
            const std::string why = con->get_ec().message();
            reports.Note("failed: " + why, TransportLogLevel::Information,
                         "Connections that failed before they opened: " + why, Clock::now(), TrackOf(*con).peer);
        });
        CloseSocket(s, connection);
    });
    s.set_message_handler(
        [this, &s, maxMessageBytes](const ConnectionHandle& connection, const Server::message_ptr& message) {
            // The next message may again be as long as any (its first frame is
            // checked against this before anything is held for it).
            websocketpp::lib::error_code ec;
            const Server::connection_ptr con = s.get_con_from_hdl(connection, ec);
            if (con) con->set_max_message_size(maxMessageBytes);
            if (message->receipt().Refused()) return;
            Guarded(endpoint, "message", [&] {
                if (con && TrackOf(*con).paused && !TrackOf(*con).closing) {
                    TrackOf(*con).Defer(message->get_payload()); // paused by a message of this read
                    return;
                }
                const bool readOn = callbacks.received(connection, message->get_payload());
                if (!con) return;
                ConnectionTrack& track = TrackOf(*con);
                if (!readOn) track.requestsWait = true;
                // Its answers wait for its peer, or the budget holds it: this
                // is where it stops being read, as it stops being worked.
                if (!track.requestsWait && !track.load->ReadWaits()) return;
                // Here, inside the read that brought the message, so that the
                // read it ends with is never issued: what remains of that read
                // is still handed on, then nothing until it is read on
                // (pause_reading would post the pause, behind a read issued
                // meanwhile, which a resume could then double).
                if (track.paused || track.closing) return;
                track.pauseReading();
            });
        });
    return made;
}

} // namespace ArdoVizedo
