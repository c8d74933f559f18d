#pragma once
// A frame's discovery port for tests: answers broadcast and unicast
// discovery probes with the frame's identity, on the reply port of the
// prober's address, and keeps every probe it received. It binds the
// wildcard address (broadcasts arrive there), so tests run it inside a
// network namespace of their own, never on a shared network.
//
// Threads: one thread of its own receives and answers; every public
// operation may be called from any thread.

#include "protocol/model/mac_address.h"
#include "testing/frame-emulator/frame_payloads.h"

#include <atomic>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace ArdoTesting {

/// What the frame says about itself in its discovery replies.
struct DiscoveryIdentity {
    std::uint8_t deviceType = 3;
    bool active = true;
    std::uint16_t maxSessions = 4;
    std::uint16_t availableSessions = 4;
    std::string name;
    std::string description;
    std::uint8_t frameId = 0;
    std::uint8_t frameCount = 1;
    std::uint32_t address = 0; ///< the unicast reply's own address
    Tessel::Model::MACAddress macAddress;
    std::optional<std::uint32_t> partnerAddress;
    Tessel::Model::MACAddress partnerMacAddress;
    bool replyFlag = false;
    /// The unicast reply's two optional closing bytes.
    std::optional<std::pair<std::uint8_t, bool>> trailing;
};

class DiscoveryResponder {
public:
    struct Probe {
        std::uint16_t type;
        std::uint32_t source; ///< IPv4, host order
        std::uint16_t sourcePort;
    };

    explicit DiscoveryResponder(DiscoveryIdentity identity, std::uint16_t probePort = 27410,
                                std::uint16_t replyPort = 27411);
    ~DiscoveryResponder();
    DiscoveryResponder(const DiscoveryResponder&) = delete;
    DiscoveryResponder& operator=(const DiscoveryResponder&) = delete;

    /// Binds the wildcard address at the probe port in the calling thread's
    /// network namespace and starts answering; throws std::system_error when
    /// it cannot bind.
    void start();
    void stop();

    std::vector<Probe> probes() const;
    /// Sends a datagram as it stands from the probe port.
    void sendTo(const Bytes& datagram, std::uint32_t address, std::uint16_t port) const;

    /// The reply payloads, unescaped.
    static Bytes broadcastReplyPayload(const DiscoveryIdentity& identity);
    static Bytes unicastReplyPayload(const DiscoveryIdentity& identity);

private:
    void serve();

    const DiscoveryIdentity identity_;
    const std::uint16_t probePort_;
    const std::uint16_t replyPort_;
    int socket_ = -1;
    std::atomic<bool> quit_{false};
    std::thread thread_;
    mutable std::mutex mutex_;
    std::vector<Probe> probes_;
};

} // namespace ArdoTesting
