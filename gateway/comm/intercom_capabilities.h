#pragma once
// What the connected frame reports about its capability flags: a state per
// capability index (0 unknown, 1 not supported, 2 supported).
//
// Thread safety: Apply and Reset run on the session's threads while the
// change records and the polling code read; every state is an atomic byte
// and no entry is ever added or removed.

#include "protocol/messages/system_configuration_messages.h"
#include "protocol/model/capabilities.h"

#include <array>
#include <atomic>
#include <cstdint>

namespace ArdoComm {

class IntercomCapabilities {
public:
    IntercomCapabilities() { Reset(); }
    virtual ~IntercomCapabilities() = default;

    /// Throws std::out_of_range ("invalid map<K, T> key") outside 0..198.
    virtual std::uint8_t State(std::int16_t index) const;
    void Reset();
    void Apply(const Tessel::Message::CapabilityRequest& reply);

    bool SupportsUnicodeAlphas() const { return supported(Tessel::Model::Capability::UNICODE_ALPHAS); }
    bool SupportsEnhancedDescriptions() const { return supported(Tessel::Model::Capability::ENHANCED_DESCS); }
    bool SupportsRedundancy() const { return supported(Tessel::Model::Capability::REDUND); }
    bool IsBraskBehindNat() const { return supported(Tessel::Model::Capability::BRASK_BEHIND_NAT); }
    bool IsPexleyIntercom() const {
        return supported(Tessel::Model::Capability::PEXLEY_INTERCOM) &&
               State(Tessel::Model::Capability::TARNEL_INTERCOM) == 1;
    }

private:
    bool supported(std::int16_t index) const { return State(index) == 2; }

    std::array<std::atomic<std::uint8_t>, Tessel::Model::kCapabilityCount> states_{};
};

} // namespace ArdoComm
