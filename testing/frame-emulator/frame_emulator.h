#pragma once
// A frame on 127.0.0.1 for tests and benchmarks. It answers the session,
// login, read, set and apply messages from a small EmulatedIntercom, keeps
// every request it received, and can misbehave on purpose (fault knobs).
//
// Threads: one thread of its own receives and answers; every public
// operation may be called from any thread (one mutex guards the model, the
// runtime state, the fault list and the received list).
//
// Sets that arrive under exclusive control are held until an activation
// (ActivateAll or ReplicateApply) commits them, and dropped by AbortAll;
// sets outside exclusive control take effect at once. A committed name or
// description moves the change counters that show it.

#include "testing/frame-emulator/emulated_intercom.h"
#include "testing/frame-emulator/frame_payloads.h"

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string_view>
#include <vector>

namespace ArdoTesting {

struct ReceivedRequest {
    FrameHeader header;
    Bytes payload; ///< unescaped
    std::chrono::steady_clock::time_point at;
    std::uint16_t type() const { return header.type; }
};

/// The answer to one request; type and message number are the request's.
struct Reply {
    Reply(Bytes payload = {}) : payload(std::move(payload)) {}

    Bytes payload; ///< unescaped
    bool nak = false;
    bool auth = false;
    /// The header's session field; none: the session the frame granted.
    std::optional<std::uint16_t> session;
};

/// What the emulator does wrong to the replies a fault applies to.
enum class Fault {
    Drop,         ///< not sent
    Delay,        ///< sent after the given delay
    Duplicate,    ///< sent twice
    Nak,          ///< refused: an empty reply with the NAK flag, the request has no effect
    Garbage,      ///< replaced by bytes that are no frame
    Truncate,     ///< payload cut in half, still framed
    OtherPort,    ///< sent from another local port
    WrongSession, ///< another session number in the header
    Ignore,       ///< the request is recorded but never reaches the frame
};

class FrameEmulator {
public:
    /// A test's own answer to a message type; none sends no reply.
    using Answer = std::function<std::optional<Reply>(const DecodedFrame& request, EmulatedIntercom& intercom)>;
    using RequestList = std::vector<ReceivedRequest>;

    explicit FrameEmulator(EmulatedIntercom intercom = {});
    ~FrameEmulator();
    FrameEmulator(const FrameEmulator&) = delete;
    FrameEmulator& operator=(const FrameEmulator&) = delete;

    /// Binds `address` (host order; 127.0.0.1 unless another loopback
    /// address is given) at `port` (0: any free port) and starts answering;
    /// returns the bound port. Throws std::system_error when it cannot bind.
    std::uint16_t start(std::uint16_t port = 0, std::uint32_t address = 0x7F000001);
    void stop();
    std::uint16_t port() const { return port_; }

    /// The next `count` replies (to `type` only, when given) suffer `fault`.
    void injectFault(Fault fault, int count = 1, std::optional<std::uint16_t> type = std::nullopt,
                     std::chrono::milliseconds delay = {});
    /// A silent frame records requests and answers none.
    void setSilent(bool silent);
    /// Answers `type` with the test's function instead of the built-in answer.
    void setAnswer(std::uint16_t type, Answer answer);
    /// Sends a datagram as it stands to the peer of the last request.
    void sendRaw(const Bytes& datagram, bool fromOtherPort = false);

    RequestList received() const;
    /// Requests of each type received so far; cheap beside a copy of the list.
    std::map<std::uint16_t, std::size_t> receivedCounts() const;
    void clearReceived();
    /// Waits until `done` holds for the received list; false after the time-out.
    bool waitFor(const std::function<bool(const RequestList&)>& done, std::chrono::milliseconds timeout) const;
    /// A copy of the committed model.
    EmulatedIntercom model() const;
    void edit(const std::function<void(EmulatedIntercom&)>& change);
    bool loggedIn() const;
    bool holdsExclusiveControl() const;

    /// The hash a client must send for a secure login, the only one the
    /// frame takes: SHA-1 over the user name, the client login token, the
    /// password and the login token.
    static Bytes secureLoginHash(std::string_view userName, std::string_view password, const Bytes& loginToken,
                                 const Bytes& clientLoginToken);

private:
    struct State;

    std::unique_ptr<State> state_;
    std::uint16_t port_ = 0;
};

/// Requests of one type in a received list.
std::size_t countOf(const FrameEmulator::RequestList& requests, std::uint16_t type);

} // namespace ArdoTesting
