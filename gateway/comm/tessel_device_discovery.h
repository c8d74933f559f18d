#pragma once
// Finds intercom frames on the local networks: a broadcast probe on every
// usable IPv4 interface at a fixed interval while someone asks, unicast
// probes to known frame addresses, and the frames' replies published as
// FrameDiscoveryData records.
//
// Threads: Start, DiscoverAddresses and Stop are called from one owner
// thread, one at a time. The listener thread owns the I/O context's run, the
// listening socket and every receive and unicast send; the probe thread
// sends the broadcasts; each DiscoverAddresses call runs a short sender
// thread. All of them are joined by Stop and by the destructor, so nothing
// outlives the object. `discovered` is emitted on the listener thread;
// subscribers hand results over to their own threads. A subscriber that
// throws is logged and skipped.
//
// A derived class that overrides a send must call Stop in its own
// destructor, before the threads could reach a destroyed override.

#include "gateway/comm/event_publisher.h"
#include "gateway/comm/frame_discovery_data.h"

#include <chrono>
#include <cstdint>
#include <memory>
#include <vector>

namespace ArdoComm {

struct DiscoverySettings {
    /// Where the frames listen for probes.
    std::uint16_t probePort = 27410;
    /// Where the frames send their replies.
    std::uint16_t replyPort = 27411;
    /// Period of the broadcast probe.
    std::chrono::milliseconds pollInterval{std::chrono::seconds(5)};
    /// How long a probe waits for the listener to be bound.
    std::chrono::milliseconds listenerReadyTimeout{500};
};

class TesselDeviceDiscovery {
public:
    explicit TesselDeviceDiscovery(DiscoverySettings settings = {});
    virtual ~TesselDeviceDiscovery();
    TesselDeviceDiscovery(const TesselDeviceDiscovery&) = delete;
    TesselDeviceDiscovery& operator=(const TesselDeviceDiscovery&) = delete;

    /// Starts the listener and, unless it runs already, the broadcast cycle.
    void Start();
    /// Starts the listener and probes each address once (0 and 127.0.0.0/8
    /// skipped), once the listener is bound.
    void DiscoverAddresses(std::vector<std::uint32_t> addresses);
    /// Ends the listener, the broadcast cycle and pending probes; a later
    /// Start works again.
    void Stop();

    /// One broadcast probe from every up, non-loopback IPv4 interface.
    virtual void SendNetworkBroadcast();
    /// One unicast probe to each address, from the listening socket.
    virtual void SendWexamDiscovery(const std::vector<std::uint32_t>& addresses);

    /// True while the broadcast cycle runs.
    bool IsPolling() const;
    /// True while the listener is bound and receiving.
    bool IsListening() const;

    EventPublisher<const FrameDiscoveryData&> discovered;

private:
    struct Io;

    void EnsureListener();
    bool WaitListenerReady(std::chrono::milliseconds timeout);
    void RunListener();
    void RunProbeCycle();
    void ProcessDiscoveryReply(std::uint32_t sender, const std::uint8_t* bytes, std::size_t length);
    void JoinThreads();

    const DiscoverySettings settings_;
    std::unique_ptr<Io> io_;
};

} // namespace ArdoComm
