#include "gateway/comm/machine_status.h"

#include "protocol/messages/status_version_messages.h"

#include <utility>
#include <vector>

namespace ArdoComm {

void MachineStatus::applyMachineStatus(const Tessel::Message::MachineStatusRequest& reply) {
    if (reply.GetMachineType() != kPortMachines) return;
    std::vector<std::pair<std::uint16_t, bool>> changes;
    {
        const std::lock_guard lock(mutex_);
        for (const auto& [machine, status] : reply.GetStatuses()) {
            const bool online = Tessel::Message::statusHighBit(status) != 0;
            const auto [entry, added] = online_.try_emplace(machine, online);
            if (added ? online : entry->second != online) changes.emplace_back(machine, online);
            entry->second = online;
        }
    }
    for (const auto& [machine, online] : changes) machineStatusChanged.Emit(machine, online);
}

std::map<std::uint16_t, bool> MachineStatus::onlineStates() const {
    const std::lock_guard lock(mutex_);
    return online_;
}

std::optional<bool> MachineStatus::isOnline(std::uint16_t machine) const {
    const std::lock_guard lock(mutex_);
    const auto found = online_.find(machine);
    if (found == online_.end()) return std::nullopt;
    return found->second;
}

} // namespace ArdoComm
