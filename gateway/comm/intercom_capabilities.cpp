#include "gateway/comm/intercom_capabilities.h"

#include "protocol/messages/system_configuration_messages.h"

#include <stdexcept>

namespace ArdoComm {

namespace Capability = Tessel::Model::Capability;

namespace {

// Indexes the predicates read that have no name in the shared table.
constexpr std::int16_t kConfigGessa32 = 94;
constexpr std::int16_t kHalvine = 63;
constexpr std::int16_t kCardTypes = 64;

} // namespace

IntercomCapabilities::IntercomCapabilities() { Reset(); }

IntercomCapabilities::~IntercomCapabilities() = default;

void IntercomCapabilities::Reset() {
    const std::lock_guard lock(mutex_);
    states_.fill(Unknown);
}

std::uint8_t IntercomCapabilities::State(std::int16_t index) const {
    if (index < 0 || index >= Tessel::Model::kCapabilityCount) throw std::out_of_range("invalid map<K, T> key");
    const std::lock_guard lock(mutex_);
    return states_[static_cast<std::size_t>(index)];
}

bool IntercomCapabilities::IsSupported(std::int16_t index) const {
    return index >= 0 && index < Tessel::Model::kCapabilityCount && State(index) == Supported;
}

bool IntercomCapabilities::IsKnown() const {
    const States states = snapshot();
    for (const std::uint8_t state : states) {
        if (state != Unknown) return true;
    }
    return false;
}

void IntercomCapabilities::SetIdentity(std::uint8_t featureBit12, std::uint8_t deviceType) {
    const std::lock_guard lock(mutex_);
    secureLoginFlag_ = static_cast<std::uint8_t>(featureBit12 + 1);
    frameType_ = deviceType;
}

std::uint8_t IntercomCapabilities::SecureLoginFlag() const {
    const std::lock_guard lock(mutex_);
    return secureLoginFlag_;
}

std::uint8_t IntercomCapabilities::FrameType() const {
    const std::lock_guard lock(mutex_);
    return frameType_;
}

IntercomCapabilities::States IntercomCapabilities::snapshot() const {
    const std::lock_guard lock(mutex_);
    return states_;
}

void IntercomCapabilities::Apply(const Tessel::Message::CapabilityRequest& reply) {
    Tessel::Model::IntercomCapabilitiesModel::Map flags;
    {
        const std::lock_guard lock(mutex_);
        const std::uint64_t bitCount = reply.GetCapabilityBitCount();
        for (std::uint64_t bit = 0; bit < bitCount && bit <= 0xFFFF; ++bit) {
            const std::uint16_t index = Tessel::Model::capabilityIndexFromBit(static_cast<std::uint16_t>(bit));
            if (index >= Tessel::Model::kCapabilityCount) continue;
            states_[index] = reply.HasCapability(static_cast<std::uint16_t>(bit)) ? Supported : NotSupported;
        }
        const auto supported = [this](std::int16_t index) { return states_[index] == Supported; };
        const bool tarnelOrPexley = supported(Capability::TARNEL_INTERCOM) || supported(Capability::PEXLEY_INTERCOM);
        // The frame reports Gessa32 configuration where it cannot be used.
        if (supported(kConfigGessa32) && tarnelOrPexley) states_[kConfigGessa32] = NotSupported;
        // Halvine frames have card types even when they leave the bit clear.
        if (supported(kHalvine) && states_[kCardTypes] == NotSupported && !tarnelOrPexley) {
            states_[kCardTypes] = Supported;
        }
        for (std::size_t index = 0; index < states_.size(); ++index) {
            flags.emplace_hint(flags.end(), static_cast<std::int16_t>(index), states_[index] == Supported);
        }
    }
    const Tessel::Model::IntercomCapabilitiesModel model(std::move(flags));
    CapabilitiesChanged.Emit(&model);
}

bool IntercomCapabilities::Conflicts(Tessel::Model::CapabilityCheckResult& result, bool collectAll) const {
    const States states = snapshot();
    std::map<std::int16_t, std::uint8_t> byIndex;
    for (std::size_t index = 0; index < states.size(); ++index) {
        byIndex.emplace_hint(byIndex.end(), static_cast<std::int16_t>(index), states[index]);
    }
    result = Tessel::Model::checkCapabilityStates(byIndex, collectAll);
    return result.code == Tessel::Model::CapabilityCheckResult::Conflict;
}

std::vector<std::uint32_t> IntercomCapabilities::DescriptionTypes() const {
    std::vector<std::uint32_t> types{2};
    if (SupportsEnhancedDescriptions() && !IsTarnelIntercom()) types.push_back(5);
    return types;
}

bool IntercomCapabilities::IsCadwinFrame() const {
    if (IsPexleyIntercom()) return false;
    return FrameType() == 3 && !IsTarnelIntercom();
}

bool IntercomCapabilities::IsPexleyIntercom() const {
    const States states = snapshot();
    return states[Capability::PEXLEY_INTERCOM] == Supported && states[Capability::TARNEL_INTERCOM] == NotSupported;
}

bool IntercomCapabilities::IsTarnelIntercom() const { return IsSupported(Capability::TARNEL_INTERCOM); }
bool IntercomCapabilities::IsNotTarnelIntercom() const { return !IsTarnelIntercom(); }
bool IntercomCapabilities::SupportsAutoTable() const { return IsSupported(Capability::AUTO_TABLE); }
bool IntercomCapabilities::SupportsIfbSpecialListListenSource() const {
    return IsSupported(Capability::IFBSL_LSTN_SRC);
}
bool IntercomCapabilities::SupportsIfbSpecialListTrunkTally() const { return IsSupported(Capability::IFBSL_TK_TALLY); }
bool IntercomCapabilities::SupportsIfbTrunkTally() const {
    return IsNotTarnelIntercom() && IsSupported(Capability::IFB_TK_TALLY);
}
bool IntercomCapabilities::SupportsPartyLineTallies() const {
    return IsNotTarnelIntercom() && IsSupported(Capability::PL_TALLIES);
}
bool IntercomCapabilities::SupportsEnhancedDescriptions() const { return IsSupported(Capability::ENHANCED_DESCS); }
bool IntercomCapabilities::IsBraskBehindNat() const { return IsSupported(Capability::BRASK_BEHIND_NAT); }
bool IntercomCapabilities::SupportsTramsel5032() const { return IsSupported(Capability::TRAMSEL_5032); }
bool IntercomCapabilities::SupportsRedundancy() const { return IsSupported(Capability::REDUND); }
bool IntercomCapabilities::SupportsUnicodeAlphas() const { return IsSupported(Capability::UNICODE_ALPHAS); }

bool IntercomCapabilities::SupportsFrameTrunkInspect() const {
    const States states = snapshot();
    for (const std::int16_t excluded : {Capability::TARNEL_INTERCOM, Capability::ICOM_FENWRAY,
                                        Capability::ICOM_FENWRAY3, Capability::ICOM_FENWRAY3_LITE}) {
        if (states[excluded] == Supported) return false;
    }
    return states[Capability::TRUNK_INSPECT] == Supported;
}

bool IntercomCapabilities::HasScrollCapabilityGroup() const {
    const States states = snapshot();
    for (const std::int16_t index : {Capability::TARNEL_INTERCOM, Capability::ICOM_FENWRAY, Capability::ICOM_FENWRAY3,
                                     Capability::ICOM_FENWRAY3_LITE, Capability::TRUNK_INSPECT}) {
        if (states[index] == Supported) return true;
    }
    return false;
}

} // namespace ArdoComm
