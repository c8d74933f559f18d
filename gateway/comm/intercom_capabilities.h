#pragma once
// What the communication layer knows about the connected frame's capability
// flags: one tri-state per capability index 0..198 (0 unknown, 1 not
// supported, 2 supported), filled from the frame's capability reply, and the
// two identity values of its ID reply that the session's login depends on.
//
// Thread safety: Apply and SetIdentity run on the session's UDP I/O thread;
// Reset, the predicates and Conflicts on the session worker and the gateway
// worker. Every member is guarded by the object's mutex; CapabilitiesChanged
// is raised on the I/O thread after the mutex is released.

#include "gateway/comm/event_publisher.h"

#include "protocol/model/capabilities.h"
#include "protocol/model/capability_requirements.h"

#include <array>
#include <cstdint>
#include <mutex>
#include <vector>

namespace Tessel::Message {
class CapabilityRequest;
}

namespace ArdoComm {

class IntercomCapabilities {
public:
    enum State : std::uint8_t { Unknown = 0, NotSupported = 1, Supported = 2 };

    IntercomCapabilities();
    virtual ~IntercomCapabilities();
    IntercomCapabilities(const IntercomCapabilities&) = delete;
    IntercomCapabilities& operator=(const IntercomCapabilities&) = delete;

    /// Every state back to unknown; the identity values stay.
    void Reset();
    /// The state of an index; std::out_of_range ("invalid map<K, T> key")
    /// outside 0..198.
    virtual std::uint8_t State(std::int16_t index) const;
    /// A capability reply was applied since the last Reset.
    bool IsKnown() const;

    /// From every ID reply: bit 12 of its feature word and its device type.
    void SetIdentity(std::uint8_t featureBit12, std::uint8_t deviceType);
    /// 0 unknown, 1 insecure, 2 secure login.
    std::uint8_t SecureLoginFlag() const;
    std::uint8_t FrameType() const;

    /// Takes the reply's bits and raises CapabilitiesChanged.
    void Apply(const Tessel::Message::CapabilityRequest& reply);
    /// Whether the states conflict with the system's capability
    /// requirements; `result` gets the verdict (Unknown while nothing is
    /// known) and, with collectAll, every conflicting requirement.
    bool Conflicts(Tessel::Model::CapabilityCheckResult& result, bool collectAll) const;
    /// Description type codes to request: 2, then 5 with enhanced
    /// descriptions on a frame that is not a Tarnel intercom.
    std::vector<std::uint32_t> DescriptionTypes() const;

    bool IsCadwinFrame() const;
    bool IsPexleyIntercom() const;
    bool IsTarnelIntercom() const;
    bool IsNotTarnelIntercom() const;
    bool SupportsAutoTable() const;
    bool SupportsIfbSpecialListListenSource() const;
    bool SupportsIfbSpecialListTrunkTally() const;
    bool SupportsIfbTrunkTally() const;
    bool SupportsPartyLineTallies() const;
    bool SupportsEnhancedDescriptions() const;
    bool IsBraskBehindNat() const;
    bool SupportsTramsel5032() const;
    bool SupportsRedundancy() const;
    bool SupportsFrameTrunkInspect() const;
    bool SupportsUnicodeAlphas() const;
    /// Any of the Tarnel, Fenwray, Fenwray3, Fenwray3 lite or trunk-inspect
    /// capabilities supported: the frame honours trunk and configuration
    /// software scroll restrictions.
    bool HasScrollCapabilityGroup() const;
    /// State 2 of one index (false outside 0..198).
    bool IsSupported(std::int16_t index) const;

    EventPublisher<const Tessel::Model::IntercomCapabilitiesModel*> CapabilitiesChanged;

private:
    using States = std::array<std::uint8_t, Tessel::Model::kCapabilityCount>;

    States snapshot() const;

    mutable std::mutex mutex_;
    States states_{};
    std::uint8_t secureLoginFlag_ = 0;
    std::uint8_t frameType_ = 0;
};

} // namespace ArdoComm
