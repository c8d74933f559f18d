#include "gateway/model/port_configuration.h"

#include "api/key_messages.h"
#include "protocol/model/map_lookup.h"

namespace ArdoVizedo::Model {

PortConfiguration::PortConfiguration(IntercomConfiguration& owner, PortConfiguration* base)
    : IDerivedConfiguration(base), owner_(&owner) {
    if (base == nullptr) return;
    for (const auto& [index, port] : base->ports_) ports_.emplace(index, std::make_shared<Port>(owner, index, port));
}

PortConfiguration::PortConfiguration(const PortConfiguration& other, IntercomConfiguration& owner)
    : IDerivedConfiguration(other), owner_(&owner) {
    for (const auto& [index, port] : other.ports_) ports_.emplace(index, std::make_shared<Port>(*port, owner));
}

Port* PortConfiguration::port(std::uint16_t index) const {
    const auto found = ports_.find(index);
    return found != ports_.end() ? found->second.get() : nullptr;
}

void PortConfiguration::resize(const Tessel::Model::IntercomConfigurationModel& sizing) {
    if (!sizing.portCount.isSet() || sizing.portCount.value() == ports_.size()) return;
    const std::uint16_t count = sizing.portCount.value();
    ports_.erase(ports_.lower_bound(count), ports_.end());
    for (std::uint32_t index = 0; index < count; ++index) {
        const auto at = static_cast<std::uint16_t>(index);
        if (base() == nullptr) {
            ports_.try_emplace(at, std::make_shared<Port>(*owner_, at, nullptr));
        } else if (const auto found = base()->ports_.find(at); found != base()->ports_.end()) {
            ports_.try_emplace(at, std::make_shared<Port>(*owner_, at, found->second));
        }
    }
}

bool PortConfiguration::copyFrom(const PortConfiguration& other) {
    bool changed = false;
    for (const auto& [index, port] : other.ports_)
        changed = Tessel::Model::mapAt(ports_, index)->copyFrom(*port) || changed;
    return changed;
}

void PortConfiguration::snapshotKeys(const QuenbyMessages::KeyChangeRequest& request, PortConfiguration& target) const {
    for (const auto& change : request.GetKeyChanges()) {
        const int index = change.GetPortIndex();
        if (index < 0 || index > 0xFFFF) continue;
        const auto found = ports_.find(static_cast<std::uint16_t>(index));
        if (found == ports_.end() || target.ports_.contains(found->first)) continue;
        target.ports_.emplace(found->first, std::make_shared<Port>(*found->second, *target.owner_));
    }
}

void PortConfiguration::generatePreviewItems(PreviewChangeItems& items) const {
    for (const auto& [index, port] : ports_) port->generatePreviewItems(items);
}

void PortConfiguration::wakeWaiters() {
    for (const auto& [index, port] : ports_) port->wakeWaiters();
}

void PortConfiguration::resetDataReady() {
    for (const auto& [index, port] : ports_) port->resetDataReady();
}

} // namespace ArdoVizedo::Model
