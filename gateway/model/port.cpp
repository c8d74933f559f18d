#include "gateway/model/port.h"

namespace ArdoVizedo::Model {

Port::Port(IntercomConfiguration& configuration, std::uint16_t index, std::shared_ptr<Port> base)
    : IDerivedConfiguration(std::move(base)), IUsesIndex(index), IPreviewChangeItemGenerator(4, index),
      configuration_(&configuration) {}

Port::Port(const Port& other, IntercomConfiguration& configuration)
    : IDerivedConfiguration(other), IUsesFunctionIndex(other), IUsesIndex(other), IPreviewChangeItemGenerator(other),
      configuration_(&configuration) {}

bool Port::copyFrom(const Port&) { return false; }

void Port::generatePreviewItems(PreviewChangeItems&) const {}

void Port::updateFromModel(const Tessel::Model::PortModel&) {}

void Port::updateKeypanel(std::uint8_t, const Tessel::Model::KeypanelModel&) {}

void Port::updateKey(std::uint8_t, std::uint8_t, const Tessel::Model::KeyModel&) {}

void Port::updateKeyActivity(std::uint8_t, std::uint8_t, const ArdoComm::KeyActivityModel&) {}

std::unique_ptr<Tessel::Model::PortModel> Port::toFileModel(Deadline) { return nullptr; }

bool Port::removePendingFields(Tessel::Model::PortModel& update) const { return update.hasValues(); }

bool Port::removePendingKeyFields(std::uint8_t, std::uint8_t, Tessel::Model::KeyModel& update) const {
    return update.hasValues();
}

} // namespace ArdoVizedo::Model
