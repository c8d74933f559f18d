#include "gateway/comm/intercom_capabilities.h"

#include <stdexcept>

namespace ArdoComm {

std::uint8_t IntercomCapabilities::State(std::int16_t index) const {
    if (index < 0 || index >= Tessel::Model::kCapabilityCount) {
        throw std::out_of_range("invalid map<K, T> key");
    }
    return states_[static_cast<std::size_t>(index)].load();
}

void IntercomCapabilities::Reset() {
    for (auto& state : states_) {
        state.store(0);
    }
}

void IntercomCapabilities::Apply(const Tessel::Message::CapabilityRequest& reply) {
    for (std::uint64_t bit = 0; bit < reply.GetCapabilityBitCount() && bit <= 0xFFFF; ++bit) {
        const std::uint16_t index = Tessel::Model::capabilityIndexFromBit(static_cast<std::uint16_t>(bit));
        if (index < Tessel::Model::kCapabilityCount) {
            states_[index].store(reply.HasCapability(static_cast<std::uint16_t>(bit)) ? 2 : 1);
        }
    }
}

} // namespace ArdoComm
