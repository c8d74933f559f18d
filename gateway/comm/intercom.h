#pragma once
// The communication layer's picture of one connected frame. Inbound: every
// message the session receives from the frame is noted and applied to the
// communication-side configuration (ApplyMessage), whose events the gateway
// subscribes to. Outbound: change records wait here for the next apply
// sequence, which asks for their messages (BuildChangeMessages) and, once
// the frame has released control, for their read-back requests
// (TakeFollowUpMessages).
//
// Thread safety: ApplyMessage runs on the session's UDP I/O thread and raises
// StatusChanged there; AddPendingChange and PrepareChange run on the gateway's
// worker (and PrepareChange on the session worker while it builds an apply);
// BuildChangeMessages runs on the session worker and TakeFollowUpMessages on
// the I/O thread. Every member guards itself (the pending records, the
// received-data record, the machine states, the reported values, the
// configuration and the data wake each hold their own lock); the Intercom
// adds none, and no exception leaves ApplyMessage.

#include "gateway/comm/change.h"
#include "gateway/comm/endpoint.h"
#include "gateway/comm/event_publisher.h"
#include "gateway/comm/intercom_configuration.h"
#include "gateway/comm/machine_status.h"
#include "gateway/comm/one_shot_wake.h"
#include "gateway/comm/pending_changes.h"
#include "gateway/comm/received_data.h"
#include "gateway/comm/reported_values.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace Tessel::Message {
class ConnectionsRequest;
class SingleByteRequest;
} // namespace Tessel::Message

namespace ArdoComm {

/// The frame a session talks to.
class Device {
public:
    explicit Device(const Endpoint& endpoint) : endpoint_(endpoint) {}
    virtual ~Device() = default;

    const Endpoint& GetEndpoint() const { return endpoint_; }

private:
    const Endpoint endpoint_;
};

/// What StatusChanged reports: the frame's connection list (sorted), or
/// whether its identity reply describes a frame with ports.
struct IntercomStatusModel {
    std::vector<ConnectionEntry> connections;
    std::optional<bool> idStatusFlag;
    /// No producer in this layer sets these.
    std::optional<std::uint16_t> firstValue;
    std::optional<std::uint16_t> secondValue;
};

class Intercom : public Device {
public:
    explicit Intercom(const Endpoint& endpoint);
    Intercom(const Intercom&) = delete;
    Intercom& operator=(const Intercom&) = delete;
    ~Intercom() override;

    /// Notes the message and applies it to what it changes; a message that
    /// fails to apply is logged and dropped. Then fires DataWake.
    void ApplyMessage(const Tessel::TesselMessage& message);
    /// Fired once a message has been applied: for a wait for the frame's
    /// data that parks its request instead of sleeping. Whoever ends such a
    /// wait otherwise (a cancel) fires it too.
    OneShotWake& DataWake() { return dataWake_; }

    /// Keeps a record that waits for the next apply sequence.
    void AddPendingChange(std::unique_ptr<Change> change);
    /// Gives the record what it needs of the model before it builds: the
    /// capabilities, the values the frame reported, the frame's current
    /// structure, the frames of the frame table.
    void PrepareChange(Change& change);
    bool HasPendingChanges() const;
    bool NeedsReplication() const;
    /// The set messages of every pending record, first added first, closed
    /// by the activation (or replication) message.
    MessageList BuildChangeMessages();
    /// The read-back requests of the records of the applies built so far.
    MessageList TakeFollowUpMessages();
    /// Drops the records of the applies built so far without their read-backs.
    void DiscardBuiltChanges();
    /// Drops every record, pending or built, without their read-backs.
    void DiscardAllChanges();

    ReceivedData& ReceivedMessages() { return receivedMessages_; }
    MachineStatus& MachineStatuses() { return machineStatus_; }
    const MachineStatus& MachineStatuses() const { return machineStatus_; }
    IntercomConfiguration& Configuration() { return configuration_; }
    const IntercomConfiguration& Configuration() const { return configuration_; }

    /// Raised on the I/O thread when a connection list or an identity reply arrives.
    EventPublisher<const IntercomStatusModel*> StatusChanged;

private:
    void applyOne(const Tessel::TesselMessage& message);
    void applyIdReply(const Tessel::Message::SingleByteRequest& reply);
    void applyConnections(const Tessel::Message::ConnectionsRequest& reply);

    PendingChanges pendingChanges_;
    ReceivedData receivedMessages_;
    MachineStatus machineStatus_;
    ReportedValues reportedValues_;
    /// A NewID reply has brought the frame's structure into the configuration.
    std::atomic<bool> structureKnown_{false};
    IntercomConfiguration configuration_;
    OneShotWake dataWake_;
};

} // namespace ArdoComm
