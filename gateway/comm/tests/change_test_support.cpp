#include "change_test_support.h"

#include "message_builders.h"
#include "protocol/messages/system_configuration_messages.h"
#include "protocol/model/capabilities.h"

#include <gtest/gtest.h>

namespace CommTest {

std::unique_ptr<ArdoComm::IntercomCapabilities> capabilitiesWith(std::initializer_list<std::int16_t> supported) {
    Bytes bits(Tessel::Message::CapabilityRequest::kMaxBytes, 0);
    for (std::uint16_t bit = 0; bit < 8 * bits.size(); ++bit) {
        for (const std::int16_t index : supported) {
            if (Tessel::Model::capabilityIndexFromBit(bit) == static_cast<std::uint16_t>(index)) {
                bits[bit / 8] |= static_cast<std::uint8_t>(1u << (bit % 8));
            }
        }
    }
    auto capabilities = std::make_unique<ArdoComm::IntercomCapabilities>();
    capabilities->Apply(*received<Tessel::Message::CapabilityRequest>(bits));
    return capabilities;
}

BuiltLists build(ArdoComm::Change& change, const ArdoComm::IntercomCapabilities& capabilities) {
    if (auto* needs = dynamic_cast<ArdoComm::INeedsCapabilities*>(&change)) {
        needs->SetCapabilities(capabilities);
    }
    EXPECT_TRUE(change.Build());
    return {describe(change.GetSetMessages()), describe(change.GetReadBackMessages())};
}

BuiltLists build(ArdoComm::Change& change) { return build(change, *capabilitiesWith({})); }

} // namespace CommTest
