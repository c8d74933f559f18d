#pragma once
// The ports of one configuration by port index. A pending port configuration
// holds one pending port over every port of its base.
//
// Threads: the root's map is written on the root's writer thread under the
// configuration lock; a pending one on the worker. Ports are held in shared
// ownership: a resize of the root never destroys a port that a pending port
// still lies over.

#include "gateway/model/derived_configuration.h"
#include "gateway/model/port.h"
#include "gateway/model/preview_change_item.h"
#include "protocol/model/configuration_record.h"

#include <cstdint>
#include <map>
#include <memory>

namespace QuenbyMessages {
class KeyChangeRequest;
}

namespace ArdoVizedo::Model {

class IntercomConfiguration;

class PortConfiguration : public IDerivedConfiguration<PortConfiguration> {
public:
    /// Over a base, one pending port is made over each of the base's ports.
    PortConfiguration(IntercomConfiguration& owner, PortConfiguration* base);
    /// A snapshot's copy: same base, a copy of every port.
    PortConfiguration(const PortConfiguration& other, IntercomConfiguration& owner);

    /// The port of the index in this map, or null; the base is not consulted.
    Port* port(std::uint16_t index) const;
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

private:
    IntercomConfiguration* owner_;
    std::map<std::uint16_t, std::shared_ptr<Port>> ports_;
};

} // namespace ArdoVizedo::Model
