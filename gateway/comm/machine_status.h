#pragma once
// Which ports report themselves online: the top bit of each port's status
// byte in the frame's machine status replies.
//
// Thread safety: applyMachineStatus runs on the session's UDP I/O thread,
// the queries on the session worker (the version poll walks the states). The
// map is guarded by the object's mutex; machineStatusChanged is raised on the
// I/O thread after the mutex is released.

#include "gateway/comm/event_publisher.h"

#include <cstdint>
#include <map>
#include <mutex>
#include <optional>

namespace Tessel::Message {
class MachineStatusRequest;
}

namespace ArdoComm {

class MachineStatus {
public:
    /// Machine kind of the replies this record follows.
    static constexpr std::uint32_t kPortMachines = 2;

    /// Stores each state of the reply's range; raises machineStatusChanged
    /// for a changed state and for a machine first seen online. Replies
    /// about other machine kinds change nothing.
    void applyMachineStatus(const Tessel::Message::MachineStatusRequest& reply);

    std::map<std::uint16_t, bool> onlineStates() const;
    /// None for a machine no reply has mentioned.
    std::optional<bool> isOnline(std::uint16_t machine) const;

    EventPublisher<std::uint16_t, bool> machineStatusChanged;

private:
    mutable std::mutex mutex_;
    std::map<std::uint16_t, bool> online_;
};

} // namespace ArdoComm
