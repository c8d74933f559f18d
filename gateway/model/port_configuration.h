#pragma once
// The ports of one configuration by port index, and whether the status of
// every port is known. A pending port configuration holds one pending port
// over every port of its base.
//
// Threads: the root's map is written on the root's writer thread under the
// configuration lock; a pending one on the worker. Ports are held in shared
// ownership: a resize of the root never destroys a port that a pending port
// still lies over. The status readiness is the root's; waits run without
// the lock.

#include "gateway/model/derived_configuration.h"
#include "gateway/model/port.h"
#include "gateway/model/preview_change_item.h"
#include "gateway/model/waitable_configuration_entity.h"
#include "protocol/model/configuration_record.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace ArdoComm {
class Change;
}

namespace QuenbyMessages {
class KeyChangeRequest;
}

namespace ArdoVizedo::Model {

class IntercomConfiguration;

class PortConfiguration : public IDerivedConfiguration<PortConfiguration> {
public:
    using Ports = std::map<std::uint16_t, std::shared_ptr<Port>>;
    using ChangeRecords = std::vector<std::unique_ptr<ArdoComm::Change>>;
    static constexpr std::int64_t statusWaitSeconds = 10;

    /// Over a base, one pending port is made over each of the base's ports.
    PortConfiguration(IntercomConfiguration& owner, PortConfiguration* base);
    /// A snapshot's copy: same base, a copy of every port.
    PortConfiguration(const PortConfiguration& other, IntercomConfiguration& owner);

    /// The port of the index in this map, or null; the base is not consulted.
    Port* port(std::uint16_t index) const;
    const Ports& ports() const { return ports_; }
    bool isEmpty() const { return ports_.empty(); }
    std::size_t size() const { return ports_.size(); }
    /// Adds and removes ports to match the record's port count.
    void resize(const Tessel::Model::IntercomConfigurationModel& sizing);
    /// Port::copyFrom for every port of other; out_of_range when this map lacks one.
    bool copyFrom(const PortConfiguration& other);
    /// Copies of the ports a key change names, stored in the target unless it holds the index.
    void snapshotKeys(const QuenbyMessages::KeyChangeRequest& request, PortConfiguration& target) const;
    void generatePreviewItems(PreviewChangeItems& items) const;
    void wakeWaiters();
    void resetDataReady();

    /// Every port's status once every port's is known (waits up to 10
    /// seconds); none otherwise. A pending configuration answers with its base's.
    std::unique_ptr<std::vector<PortStatusRecord>> statusRecords();
    /// Marks the status ready once every port's status is complete.
    void updateStatusReady();

    /// Applies the pending changes of the ports the filter accepts (every
    /// port without one): one port change record per port with a changed
    /// setting or page, then one keypanel change record for every port whose
    /// keypanels changed. The ports' pending values are dropped without an event.
    ChangeRecords takePendingChanges(const std::function<bool(std::uint16_t)>& listed = {});
    /// Applies the pending port allocation: once a port of the regular frames
    /// has a pending connection or channel, every port of those frames with
    /// its whole allocation, then the cloud frame's ports whose cloud values
    /// changed. Connections and channels are dropped without an event; the
    /// cloud values stay pending. None when nothing is pending.
    std::unique_ptr<ArdoComm::Change> takePendingAllocationChange();

private:
    IntercomConfiguration* owner_;
    Ports ports_;
    IWaitableConfigurationEntity statusData_;
};

} // namespace ArdoVizedo::Model
