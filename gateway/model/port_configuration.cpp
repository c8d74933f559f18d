#include "gateway/model/port_configuration.h"

#include "api/key_messages.h"
#include "gateway/comm/intercom_changes.h"
#include "gateway/comm/port_changes.h"
#include "gateway/model/frame_table.h"
#include "gateway/model/intercom_configuration.h"
#include "gateway/model/port_selection.h"
#include "protocol/model/map_lookup.h"

#include <algorithm>

namespace ArdoVizedo::Model {

PortConfiguration::PortConfiguration(IntercomConfiguration& owner, PortConfiguration* base)
    : IDerivedConfiguration(base), owner_(&owner), statusData_(base != nullptr ? &base->statusData_ : nullptr, owner) {
    if (base == nullptr) return;
    for (const auto& [index, port] : base->ports_) ports_.emplace(index, std::make_shared<Port>(owner, port));
}

PortConfiguration::PortConfiguration(const PortConfiguration& other, IntercomConfiguration& owner)
    : IDerivedConfiguration(other), owner_(&owner), statusData_(other.statusData_) {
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
        if (ports_.contains(at)) continue;
        if (base() == nullptr) {
            ports_.emplace(at, std::make_shared<Port>(*owner_, at, sizing, nullptr));
        } else if (const auto found = base()->ports_.find(at); found != base()->ports_.end()) {
            ports_.emplace(at, std::make_shared<Port>(*owner_, found->second));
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
    statusData_.notifyWaiters();
    for (const auto& [index, port] : ports_) port->wakeWaiters();
}

void PortConfiguration::resetDataReady() {
    statusData_.resetDataReady();
    for (const auto& [index, port] : ports_) port->resetDataReady();
}

std::unique_ptr<std::vector<PortStatusRecord>> PortConfiguration::statusRecords() {
    if (base() != nullptr) return base()->statusRecords();
    // A source that holds all its data (a file, a simulation) answers with
    // the statuses it holds, complete or not.
    if (!statusData_.waitForDataReady(statusWaitSeconds) && !owner_->waitControl()->isSourceComplete()) {
        return nullptr;
    }
    std::vector<std::shared_ptr<Port>> ports;
    {
        const auto guard = owner_->lock();
        for (const auto& [index, port] : ports_) ports.push_back(port);
    }
    auto records = std::make_unique<std::vector<PortStatusRecord>>();
    for (const auto& port : ports) records->push_back(port->statusRecord());
    return records;
}

void PortConfiguration::updateStatusReady() {
    if (statusData_.isDataReady()) return;
    for (auto it = ports_.rbegin(); it != ports_.rend(); ++it) {
        if (!it->second->isStatusComplete()) return;
    }
    statusData_.setDataReady(true);
}

PortConfiguration::ChangeRecords
PortConfiguration::takePendingChanges(const std::function<bool(std::uint16_t)>& listed) {
    ChangeRecords records;
    ArdoComm::KeypanelChange::Keypanels keypanels;
    const auto guard = owner_->lock();
    for (const auto& [index, port] : ports_) {
        if (listed && !listed(index)) continue;
        auto panels = port->keypanelChangeModels();
        auto pages = port->pageChangeModels();
        auto settings = port->pendingChangeModel();
        port->clearAllPending(false);
        if (settings || !pages.empty()) {
            records.push_back(std::make_unique<ArdoComm::PortChange>(index, std::move(settings), std::move(pages)));
        }
        if (!panels.empty()) keypanels.emplace(index, std::move(panels));
    }
    // The keypanels of every port go in one record after the ports'.
    if (!keypanels.empty()) records.push_back(std::make_unique<ArdoComm::KeypanelChange>(std::move(keypanels)));
    return records;
}

std::unique_ptr<ArdoComm::Change> PortConfiguration::takePendingAllocationChange() {
    const auto guard = owner_->lock();
    const FrameTable& frames = owner_->frameTable();
    const Tessel::Model::PortModel allocationFields = selectAllocationFields();
    std::vector<Port*> regular;
    for (std::uint32_t index = 0; index < frames.coreFrameCount() && index <= 0xFF; ++index) {
        const Frame* frame = frames.frame(static_cast<std::uint8_t>(index));
        for (std::uint32_t at = frame != nullptr ? frame->firstPortIndex() : 0;
             frame != nullptr && at < frame->endPortIndex(); ++at) {
            if (Port* found = port(static_cast<std::uint16_t>(at))) regular.push_back(found);
        }
    }
    std::map<std::uint16_t, Tessel::Model::PortModel> allocations;
    // The frame takes the regular frames' table whole.
    if (std::any_of(regular.begin(), regular.end(),
                    [&](const Port* found) { return found->hasPendingChanges(allocationFields); })) {
        for (Port* found : regular) {
            if (auto model = found->pendingChangeModel(allocationFields, true))
                allocations.emplace(found->index(), *model);
        }
    }
    if (const Frame* cloud = frames.cloudFrame()) {
        const Tessel::Model::PortModel cloudFields = selectCloudAllocationFields();
        for (std::uint32_t at = cloud->firstPortIndex(); at < cloud->endPortIndex(); ++at) {
            const Port* found = port(static_cast<std::uint16_t>(at));
            if (found == nullptr || allocations.contains(found->index())) continue;
            if (auto model = found->pendingChangeModel(cloudFields, false)) allocations.emplace(found->index(), *model);
        }
    }
    if (allocations.empty()) return nullptr;
    for (const auto& [index, found] : ports_) found->applySelection(allocationFields, false, false);
    return std::make_unique<ArdoComm::PortAllocationChange>(std::move(allocations));
}

} // namespace ArdoVizedo::Model
