#pragma once
// The TLS websocket transport under the API server: listening sockets,
// TLS, the websocket handshake and text frames, with no knowledge of API
// messages. Its source is the only one that includes websocketpp, which
// builds as C++17 only; keep this header free of C++20.
//
// Accepting backs off while the process has no descriptor to spare. The
// policies that bound the connections keep units of their own, which act on
// each connection's track (see ConnectionTrack) through the endpoint:
// admission at the cap (ConnectionAdmission), the idle and stall closes
// (ConnectionTimeOuts) and shedding for the memory budget (BudgetShedding);
// the endpoint accepts, reads, pauses and writes. No one can hold the
// server by doing nothing: past the cap of unfinished
// handshakes the oldest of them gives way to a new connection, and past the
// connection cap the oldest that has sent no valid request does (else the
// new one is refused); an open websocket that sends no valid request within
// the idle time-out is closed (1008), and with remote peers allowed one
// address holds at most a share of the cap. A message that stalls half-way
// or would pass the memory budget closes its connection (1008, 1009). A
// connection whose answers wait past their high mark, or whose requests wait
// elsewhere (see the received callback), is not read on while they wait:
// back-pressure, not a limit; only a peer that takes none of its answers for
// the answer stall time is closed (1008), pongs counted too (its pings are
// answered one pong at a time). Everything all connections hold counts
// against one budget (see MemoryBudget): a connection the budget holds is
// not read on, mid-message too, and at the budget the shed pass closes the
// connections whose peers took nothing for the stall time (1013, "memory
// budget"), each socket going a second after its close frame at the
// latest; the allocator's memory in use is read as a check on the count,
// and its free memory handed back once connections have gone. Each
// limit, each way connections fail before they open, and every line a peer
// can cause is logged when reached, at most once an interval, with a count
// and the busiest addresses; so are websocketpp's own lines, as detail
// (see TransportLog).
//
// Threads: Run owns the calling thread (the server thread) until the event
// loop ends; every callback runs there. Post, IsListening and LocalPort may
// be called from any thread; the other operations only on the server
// thread (from a callback or posted work).

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "gateway/transport/connection_handle.h"
#include "gateway/transport/connection_load.h"
#include "gateway/transport/receive_budget.h"
#include "gateway/transport/transport_log.h"

namespace ArdoVizedo {

class TlsMaterial;

// How a websocket ended, for the log.
struct ConnectionEnd {
    std::uint16_t code = 0; // the peer's close code; 1006 when it left without one
    std::string reason;     // the peer's close reason, as it sent it
    // The server's close code (1006 when it sent none) and reason: its own,
    // or the peer's echoed when the peer closed first.
    std::uint16_t localCode = 0;
    std::string localReason;
};

struct TlsWebsocketCallbacks {
    // Whether a peer may complete its websocket handshake; its address is
    // the empty text when it cannot be read.
    std::function<bool(const std::string& peerAddress)> acceptPeer;
    std::function<void(const ConnectionHandle&)> opened;
    std::function<void(const ConnectionHandle&, const ConnectionEnd&)> closed;
    // A whole text message: true to read on, false to stop reading the
    // connection after it (its peer's bytes then wait in TCP) until
    // ResumeReading.
    std::function<bool(const ConnectionHandle&, const std::string& text)> received;
    // Any thread: the connection's requests need wait no more (see
    // ConnectionLoad::Waits). Called where its count changed, the worker
    // mostly, maybe under its load's lock; must only post or tell.
    std::function<void(const ConnectionHandle&)> flowChanged;
    // Any thread: the same for every connection (the memory budget has room
    // again); called where the budget's count changed, maybe under a load's lock.
    std::function<void()> flowChangedForAll;
};

struct TlsWebsocketListen {
    int port = 0;             // 0: any free port (see LocalPort)
    bool loopbackOnly = true; // 127.0.0.1 and ::1 instead of every address
    // What peers may make the server hold; a connection past them is closed.
    ReceiveLimits limits;
};

class TlsWebsocketEndpoint {
public:
    explicit TlsWebsocketEndpoint(TlsWebsocketCallbacks callbacks);
    ~TlsWebsocketEndpoint();
    TlsWebsocketEndpoint(const TlsWebsocketEndpoint&) = delete;
    TlsWebsocketEndpoint& operator=(const TlsWebsocketEndpoint&) = delete;

    // Listens, then runs the event loop until it has no more work (after
    // StopListening and the last close). Throws std::runtime_error when the
    // TLS context cannot be set up or the port cannot be listened on. Work
    // posted before Run runs first. `log` takes every line, from this thread.
    void Run(const TlsWebsocketListen& listen, const TlsMaterial& material, TransportLog log);

    void Post(std::function<void()> work);
    bool IsListening() const;
    int LocalPort() const;

    void StopListening();
    void Close(const ConnectionHandle& connection, std::uint16_t code, const std::string& reason);
    // Queues the text on the connection, whatever waits there already; its
    // load counts it until its peer has taken it.
    void SendText(const ConnectionHandle& connection, const std::string& text);
    // What the connection makes the server hold (its answers posted for it
    // are counted there before they reach SendText); none for a connection
    // that has gone.
    std::shared_ptr<ConnectionLoad> LoadOf(const ConnectionHandle& connection) const;
    // Reads a connection on that `received` stopped, unless its load still
    // waits; nothing for one that reads. A stopped connection is no idle or
    // stalled one: neither time-out counts the time it waited.
    void ResumeReading(const ConnectionHandle& connection);
    // The connection sent a valid request: it is a desktop, and stays open
    // however long it is idle afterwards.
    void NoteValidRequest(const ConnectionHandle& connection);
    void Log(TransportLogLevel level, const std::string& text);
    // A line a peer caused: folded with the others of its kind (see
    // ThrottledReports), counting the connection's address.
    void Report(const std::string& kind, TransportLogLevel level, std::string text, const ConnectionHandle& connection);
    // The connection's peer address, or the empty text.
    std::string PeerOf(const ConnectionHandle& connection) const;
    void LogError(const std::string& text) { Log(TransportLogLevel::Error, text); }

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace ArdoVizedo
