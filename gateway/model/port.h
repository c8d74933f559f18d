#pragma once
// One port of the intercom. Stands here with its place in the layering; its
// settings, keypanels, pages and data from the intercom join it.
//
// Threads: a root port is written on the root's writer thread under the
// configuration lock; a pending port on the worker.

#include "gateway/model/derived_configuration.h"
#include "gateway/model/model_mixins.h"
#include "gateway/model/preview_change_item.h"
#include "gateway/model/waitable_configuration_entity.h"
#include "protocol/model/function_records.h"
#include "protocol/model/port_records.h"

#include <cstdint>
#include <memory>

namespace ArdoComm {
struct KeyActivityModel;
}

namespace ArdoVizedo::Model {

class IntercomConfiguration;

class Port : public IDerivedConfiguration<Port>,
             public IUsesFunctionIndex,
             public IUsesIndex<std::uint16_t>,
             public IPreviewChangeItemGenerator {
public:
    Port(IntercomConfiguration& configuration, std::uint16_t index, std::shared_ptr<Port> base);
    /// A snapshot's copy over the same base, owned by the given configuration.
    Port(const Port& other, IntercomConfiguration& configuration);

    bool copyFrom(const Port& other);
    /// A root port takes a received record.
    void updateFromModel(const Tessel::Model::PortModel& model);
    /// A root port's keypanel slot, page key and key activity take received records.
    void updateKeypanel(std::uint8_t slot, const Tessel::Model::KeypanelModel& model);
    void updateKey(std::uint8_t pageIndex, std::uint8_t keyIndex, const Tessel::Model::KeyModel& model);
    void updateKeyActivity(std::uint8_t slot, std::uint8_t keyIndex, const ArdoComm::KeyActivityModel& activity);
    /// The port's record for a setup file once its data is there; none otherwise.
    std::unique_ptr<Tessel::Model::PortModel> toFileModel(Deadline deadline);
    /// Resets what the frame is about to send again for a file save.
    void prepareFileParametersQuery() {}
    /// Unsets in an update from the base every field this port holds pending;
    /// true when the update still carries a value.
    bool removePendingFields(Tessel::Model::PortModel& update) const;
    /// The same for an update of one of this port's keys.
    bool removePendingKeyFields(std::uint8_t pageIndex, std::uint8_t keyIndex, Tessel::Model::KeyModel& update) const;
    /// The effective output gain; 255 for none.
    std::uint8_t outputGain() const { return 255; }
    void generatePreviewItems(PreviewChangeItems& items) const override;
    void wakeWaiters() {}
    void resetDataReady() {}

private:
    IntercomConfiguration* configuration_;
};

} // namespace ArdoVizedo::Model
