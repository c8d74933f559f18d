#pragma once
// What peers may make the API server hold for messages still arriving: the
// bytes of every message being received count against one budget shared by
// all connections, buffers grow with the bytes that arrived (never with a
// length a peer announces), and a message may pass the smaller bound for
// messages without a file only once its first bytes show it carries one:
// whatever else it holds, and wherever its "messageType" stands, it is
// refused there otherwise. The limits also set when a connection whose
// answers wait is no longer worked or read (see ConnectionLoad), how much of
// its requests may wait to be worked before it is no longer read (see
// RequestBacklog), and the one budget for everything all connections hold
// (see MemoryBudget).
//
// Threads: the server thread only (every connection of one server is served
// there), so nothing here is locked.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "api/factory.h"
#include "gateway/transport/connection_load.h"
#include "gateway/transport/memory_budget.h"

namespace ArdoVizedo {

// Bytes held across all connections for messages being received: room for a
// couple of the largest transfers at once, far below what the machine has.
inline constexpr std::size_t kReceiveMemoryBudget = 384u * 1024 * 1024;
// Open connections: far more than any installation runs desktops, far fewer
// than the descriptors a server may use (see ConnectionCapFor).
inline constexpr std::size_t kMaxConnections = 2000;
// Connections still in their TLS handshake or websocket upgrade: a desktop
// is through both in moments, so a few hundred at once is a flood, whose
// oldest give way to new ones.
inline constexpr std::size_t kMaxUnfinishedHandshakes = 256;
// An open websocket that has sent no valid request for this long is closed:
// a desktop asks for the gateway's endpoint information at once.
inline constexpr std::chrono::seconds kIdleWithoutRequestTimeout{30};
// With remote connections allowed, the share of the connection cap that
// peers of one address may hold (a quarter).
inline constexpr std::size_t kOneAddressShareDivisor = 4;
// A message begun and not added to for this long is abandoned by its peer.
inline constexpr std::chrono::seconds kMessageStallTimeout{30};

// A peer that takes none of the answers waiting for it for this long has
// stopped reading: a desktop on the slowest link takes some every second.
inline constexpr std::chrono::seconds kAnswerStallTimeout{30};
// What one connection's requests handed on and not yet worked may hold,
// estimated as they sit in memory (RequestBacklog), before the server stops
// reading it; it reads on at half. A hundred small requests, or one large
// one (which passes it alone): a desktop's burst is worked at the worker's
// pace whatever it asks, while the rest of the read that brought it waits
// as it came and its peer's later sends wait in TCP, so 2,000 connections
// that pipeline hold little more than one such share each.
inline constexpr std::size_t kMaxWaitingRequestBytes = 64 * 1024;

struct ReceiveLimits {
    std::size_t maxMessageBytes = 0;
    // Messages being received on all connections together (counted in the
    // connections' budget as well).
    std::size_t memoryBudget = kReceiveMemoryBudget;
    // Above this many bytes a message must be one that carries a file.
    std::size_t maxBytesWithoutFile = 0;
    // What the first bytes of a message show of whether it carries a file;
    // none: every message may carry one.
    std::function<QuenbyMessages::FileShown(std::string_view received)> showsFile;
    std::chrono::steady_clock::duration stallTimeout = kMessageStallTimeout;
    // At the cap, the oldest connection that has sent no valid request
    // gives way to a new one; without such a connection the new one is refused.
    std::size_t maxConnections = kMaxConnections;
    std::size_t maxUnfinishedHandshakes = kMaxUnfinishedHandshakes;
    std::chrono::steady_clock::duration idleWithoutRequestTimeout = kIdleWithoutRequestTimeout;
    // Answers waiting past the high mark hold the connection (neither worked
    // nor read) until its peer has taken them down to the low one.
    ConnectionLoad::AnswerMarks answerMarks = {};
    std::chrono::steady_clock::duration answerStallTimeout = kAnswerStallTimeout;
    // Everything all connections make the server hold together.
    std::size_t connectionsBudget = MemoryBudget::kDefaultBytes;
    std::size_t maxWaitingRequestBytes = kMaxWaitingRequestBytes; // 0: always read on
};

// The budget one server's connections share.
class ReceiveBudget {
public:
    explicit ReceiveBudget(ReceiveLimits limits) : limits_(std::move(limits)) {}

    const ReceiveLimits& Limits() const { return limits_; }
    std::size_t Held() const { return held_; }

    // What a message may hold whatever the others hold, past the budget if
    // need be: a desktop's requests are far smaller, and are never refused
    // for files arriving beside them (this times the connections is small).
    static constexpr std::size_t kAlwaysHeldBytes = ConnectionLoad::kSmallMessageBytes;

    // Moves a hold from `from` to `to` bytes; false (nothing changed) when
    // that would pass the budget and hold more than kAlwaysHeldBytes.
    bool Rehold(std::size_t from, std::size_t to);
    void Release(std::size_t bytes) { held_ -= bytes; }

private:
    ReceiveLimits limits_;
    std::size_t held_ = 0;
};

// Why a message being received was refused, with the websocket close code.
struct ReceiveRefusal {
    std::uint16_t closeCode = 0; // 0: not refused
    const char* reason = "";
    explicit operator bool() const { return closeCode != 0; }
};

// One message being received: its share of the budget.
class MessageReceipt {
public:
    // Bytes appended to a payload at a time: the transport's read buffer.
    static constexpr std::size_t kChunkBytes = 16384;

    explicit MessageReceipt(std::shared_ptr<ReceiveBudget> budget);
    ~MessageReceipt();
    MessageReceipt(const MessageReceipt&) = delete;
    MessageReceipt& operator=(const MessageReceipt&) = delete;

    // Before up to kChunkBytes more bytes are appended to `payload`: grows it
    // within the budget and checks what arrived, or refuses the message
    // (once; the payload is then emptied and stays so).
    ReceiveRefusal BeforeChunk(std::string& payload);
    bool Refused() const { return refused_; }
    // The bytes it holds of the budget.
    std::size_t Held() const { return held_; }
    // The longest the message may grow to through its next frame, with
    // `received` bytes of it arrived: the transport reserves room for a
    // continuation frame from the length the frame announces, so that room is
    // kept to twice what arrived (or what is held already). The next chunk
    // holds whatever was reserved, within the budget.
    std::size_t FrameCeiling(std::size_t received) const;

private:
    ReceiveRefusal Refuse(std::string& payload, ReceiveRefusal refusal);

    std::shared_ptr<ReceiveBudget> budget_;
    std::size_t held_ = 0;
    QuenbyMessages::FileShown shown_;
    std::size_t nextFileCheck_ = 1; // its first bytes are looked at once some have arrived
    bool refused_ = false;
};

} // namespace ArdoVizedo
