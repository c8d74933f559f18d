#pragma once
// The frame's capability flags: the record, the feature questions asked of
// it, the change-detecting holder, reply bit mapping and capability names.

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

/// Capability indexes named in the feature questions and the communication layer.
namespace Capability {
enum : std::int16_t {
    ICOM_RESIZE = 2,
    IFBP_RANGE_QUERY = 5,
    XPT_INSPECT = 10,
    TIF_DIALOUT_RESTRICT = 14,
    PL_TALLIES = 17,
    TOVIN_102 = 18,
    ICOM_FENWRAY = 20,
    UPL = 22,
    MORE_RESOURCES = 27,
    SOFT_DIP_SWITCH = 36,
    KEYPANEL_TYPES = 39,
    TRUNK_ENHANCEMENTS = 41,
    LIMITED_RESIZE = 43,
    AUTO_TABLE = 44,
    TRUNK_INSPECT = 47,
    KP_SCRN_SAVER = 50,
    KP_PASSWORDS = 55,
    MULTI_ALPHA_SIZE = 57,
    ALPHA_CNTRS = 58,
    UNICODE_ALPHAS = 61,
    LEAVELISTENACTIVE = 62,
    SPLIT_TALLIES = 72,
    CONFIG_TRAMSEL32 = 74,
    KEY_LABELS = 77,
    PPL_AND_PPLI = 78,
    RUSKET = 79,
    CLEAR_TRUNK_PORTS = 80,
    VOX = 83,
    SUPPORT_LOGIN = 86,
    LOGIN_REQUIRED = 87,
    CONFIG_GESSA32 = 94,
    ICOM_FENWRAY3 = 96,
    PGM_LSTN_SRC = 100,
    MF_AUTON = 101,
    MORE_THAN_2K_RSRCS = 111,
    KEYPANEL_COLORS = 112,
    _2WIRE_CFG = 113,
    SYSTEM_COLORS = 114,
    TWO_TRUNKMASTERS = 116,
    PORT_ALLOCATION = 121,
    ICOM_FENWRAY3_LITE = 127,
    IFB_TK_TALLY = 128,
    IFBSL_TK_TALLY = 130,
    _128_KEYS = 132,
    PPL_ONLY = 137,
    ALPHA_CNTR_EX = 138,
    UPL_TALLY = 143,
    TEXT_COLOR = 148,
    PRIORITY_CALL_VOL = 149,
    MIRRORING = 152,
    PEXLEY_INTERCOM = 154,
    IFBSL_LSTN_SRC = 155,
    LATCH_DISABLE_PER_KA = 156,
    SET_ICOM_NAME = 158,
    AUTO_DIAL_64 = 159,
    ENHANCED_DESCS = 165,
    ENHANCED_ACTIVATE = 167,
    TRAMSEL_5032 = 173,
    MORE_KP_TYPES = 174,
    TARNEL_INTERCOM = 177,
    CALL_ASSIGNMENT = 178,
    NEED_AUTH = 180,
    REMOTE_VOLUME_ADJUST = 182,
    SA_FN = 184,
    REDUND = 187,
    PORT_ALLOC_CLOUD = 194,
    RESERVE_PORTS = 195,
    BRASK_BEHIND_NAT = 197,
};
} // namespace Capability

} // namespace Tessel::Model
