#pragma once
// The frame's capability flags: the record, the feature questions asked of
// it, the change-detecting holder, reply bit mapping and capability names.

#include "protocol/model/capability_indexes.h"

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <map>
#include <vector>

namespace Tessel::Model {

inline constexpr std::int16_t kCapabilityCount = 199;

/// Per capability index, whether the frame supports it. An empty record
/// means the capabilities are not known yet.
class IntercomCapabilitiesModel {
public:
    using Map = std::map<std::int16_t, bool>;

    /// Every index 0..198, all false.
    IntercomCapabilitiesModel();
    explicit IntercomCapabilitiesModel(Map flags) : flags_(std::move(flags)) {}

    bool supports(std::int16_t index) const;
    bool hasCapabilities() const { return !flags_.empty(); }
    void assign(const IntercomCapabilitiesModel& other) { flags_ = other.flags_; }
    void set(std::int16_t index, bool supported) { flags_[index] = supported; }
    const Map& flags() const { return flags_; }
    /// Alpha sizes the frame accepts: 1, 2, 3, and 4 with unicode alphas.
    std::vector<std::uint8_t> alphaSizes() const;

    bool supportsIntercomSizing() const;
    bool supportsLatchDisablePerKeyAssignment() const;
    bool supportsTramsel5032() const;
    bool supportsTrunking() const;
    bool supportsTwoWireConfiguration() const;
    bool isNotTarnelIntercom() const;
    bool supportsAutoTable() const;
    bool supportsCallKeyAssignment() const;
    bool supportsPortAllocationCloud() const;
    bool supportsMfAutonomous() const;
    bool supportsIfbPriorityRange() const;
    bool supportsIfbSpecialListListenSource() const;
    bool supportsIfbSpecialListTrunkTally() const;
    bool supportsIfbTrunkTally() const;
    bool supportsIntercomName() const;
    bool supportsKeypanelColors() const;
    bool supportsMirroring() const;
    bool supportsKeypanelTypes() const;
    bool supportsLeaveListenActive() const;
    bool isPexleyIntercom() const;
    bool isBraskBehindNat() const;
    bool hasPexleyCapability() const;
    bool supportsPexleyPortAllocation() const;
    bool isTarnelIntercom() const;
    bool supportsPpliKeyAssignment() const;
    bool supportsPplKeyAssignment() const;
    bool supportsPartyLineTallies() const;
    bool supportsPriorityCallVolume() const;
    bool supportsRedundancy() const;
    bool supportsStageAnnounce() const;
    bool supportsSystemColors() const;
    bool supportsTifDialoutRestriction() const;
    bool supportsTrunkInspect() const;
    bool supportsFrameTrunkInspect() const;
    bool supportsUnicodeAlphas() const;
    bool supportsVox() const;
    bool supportsMoreResources() const;
    bool supportsMoreThan2kResources() const;
    bool supportsEnhancedDescriptions() const;
    bool usesSecondaryDescriptions() const;
    bool supportsKeyAssignmentType(std::uint8_t type) const;

    bool operator==(const IntercomCapabilitiesModel&) const = default;

private:
    bool known() const { return hasCapabilities(); }
    Map flags_;
};

/// A capability record with a change event (gained, lost). Not thread-safe:
/// owned by the configuration model that holds it.
class ObservedCapabilities {
public:
    using Listener = std::function<void(bool gained, bool lost)>;

    const IntercomCapabilitiesModel& capabilities() const { return held_; }
    void subscribe(Listener listener) { listeners_.push_back(std::move(listener)); }
    /// Replaces the held record and raises the event when a flag was gained or lost.
    void assign(const IntercomCapabilitiesModel& incoming);

private:
    IntercomCapabilitiesModel held_;
    std::vector<Listener> listeners_;
};

/// Capability index of a capability reply's bit position; 0xFFFF for none.
std::uint16_t capabilityIndexFromBit(std::uint16_t bit);
/// Writes the capability's name; nothing for an index without one.
std::ostream& capabilityName(std::ostream& os, std::int16_t index);

} // namespace Tessel::Model
