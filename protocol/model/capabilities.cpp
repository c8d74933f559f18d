/*
 * Answers feature questions about an intercom frame from a map of capability flags, in which a
 * missing index counts as false. The question methods combine calls to supports(), and some also
 * demand a non-empty record, so that a frame whose capabilities are not known yet is not mistaken
 * for one that lacks a flag. The observed holder compares an incoming record with the one it
 * holds, stores the new one and then notifies its listeners. Two lookups work without a record:
 * one maps a reply's bit position to a capability index, the other writes an index's name by
 * binary search.
 */
#include "protocol/model/capabilities.h"

#include <algorithm>
#include <ostream>

namespace Tessel::Model {
namespace C = Capability;

namespace {

// Pairs an index with its log text. The index is signed because the list starts with a row for -1.
struct CapabilityNameRow {
    std::int16_t index;
    const char* name;
};

// Rows follow the order of TESSEL_CAPABILITIES, and capabilityName() relies on that order being
// ascending by index. An ordinary row takes its text from the identifier through the # operator,
// so UPL becomes "UPL"; a NAMED row supplies its own text, so 193 reads "2W_DUPLEX_MODE" without
// the leading underscore of its identifier.
constexpr CapabilityNameRow kCapabilityNames[] = {
#define TESSEL_CAPABILITY_NAME(index, Name) {index, #Name},
#define TESSEL_NAMED_CAPABILITY_NAME(index, Name, text) {index, text},
    TESSEL_CAPABILITIES(TESSEL_CAPABILITY_NAME, TESSEL_NAMED_CAPABILITY_NAME)
#undef TESSEL_CAPABILITY_NAME
#undef TESSEL_NAMED_CAPABILITY_NAME
};

} // namespace

// A default-built record holds 199 false entries and is therefore not empty: hasCapabilities() is
// true and it counts as known. An unknown record has to come from an empty map, through the other
// constructor or through assign().
IntercomCapabilitiesModel::IntercomCapabilitiesModel() {
    for (std::int16_t i = 0; i < kCapabilityCount; ++i) {
        // Indexes arrive in ascending order, so the end hint is always right and each insertion
        // takes constant time instead of a tree search.
        flags_.emplace_hint(flags_.end(), i, false);
    }
}

// An index without an entry gives false, the same as a stored false. The lookup uses find()
// because operator[] would insert an entry and make an empty record look known.
bool IntercomCapabilitiesModel::supports(std::int16_t index) const {
    const auto it = flags_.find(index);
    return it != flags_.end() && it->second;
}

// Sizes 1 to 3 are returned even for an empty record; size 4 is added only with UNICODE_ALPHAS.
std::vector<std::uint8_t> IntercomCapabilitiesModel::alphaSizes() const {
    std::vector<std::uint8_t> sizes{1, 2, 3};
    if (supports(C::UNICODE_ALPHAS)) {
        sizes.push_back(4);
    }
    return sizes;
}

// Any one of the three resize flags will do, but SOFT_DIP_SWITCH and SPLIT_TALLIES are both
// required and UPL_TALLY rules the feature out. With flags 2, 36 and 72 set the answer is true;
// setting 143 as well makes it false.
bool IntercomCapabilitiesModel::supportsIntercomSizing() const {
    return (supports(C::UPL) || supports(C::ICOM_RESIZE) || supports(C::LIMITED_RESIZE)) &&
           supports(C::SOFT_DIP_SWITCH) && supports(C::SPLIT_TALLIES) && !supports(C::UPL_TALLY);
}
bool IntercomCapabilitiesModel::supportsLatchDisablePerKeyAssignment() const {
    return supports(C::LATCH_DISABLE_PER_KA);
}
bool IntercomCapabilitiesModel::supportsTramsel5032() const { return supports(C::TRAMSEL_5032); }
// Any one of the four trunk flags is enough. This is broader than supportsTrunkInspect(), which
// looks at TRUNK_INSPECT alone.
bool IntercomCapabilitiesModel::supportsTrunking() const {
    return supports(C::TRUNK_ENHANCEMENTS) || supports(C::TRUNK_INSPECT) || supports(C::CLEAR_TRUNK_PORTS) ||
           supports(C::TWO_TRUNKMASTERS);
}
bool IntercomCapabilitiesModel::supportsTwoWireConfiguration() const { return supports(C::_2WIRE_CFG); }
// Not the plain negation of isTarnelIntercom(): for an empty record both return false, because
// neither can be claimed yet. Code that needs "not known to be Tarnel" must negate
// isTarnelIntercom() instead.
bool IntercomCapabilitiesModel::isNotTarnelIntercom() const { return known() && !supports(C::TARNEL_INTERCOM); }
bool IntercomCapabilitiesModel::supportsAutoTable() const { return supports(C::AUTO_TABLE); }
bool IntercomCapabilitiesModel::supportsCallKeyAssignment() const { return supports(C::CALL_ASSIGNMENT); }
bool IntercomCapabilitiesModel::supportsPortAllocationCloud() const { return supports(C::PORT_ALLOC_CLOUD); }
bool IntercomCapabilitiesModel::supportsMfAutonomous() const { return supports(C::MF_AUTON); }
bool IntercomCapabilitiesModel::supportsIfbPriorityRange() const { return supports(C::IFBP_RANGE_QUERY); }
bool IntercomCapabilitiesModel::supportsIfbSpecialListListenSource() const { return supports(C::IFBSL_LSTN_SRC); }
bool IntercomCapabilitiesModel::supportsIfbSpecialListTrunkTally() const { return supports(C::IFBSL_TK_TALLY); }
// The Tarnel flag overrides IFB_TK_TALLY, so a frame that reports both gets false.
bool IntercomCapabilitiesModel::supportsIfbTrunkTally() const {
    return supports(C::IFB_TK_TALLY) && !(known() && supports(C::TARNEL_INTERCOM));
}
bool IntercomCapabilitiesModel::supportsIntercomName() const { return supports(C::SET_ICOM_NAME); }
bool IntercomCapabilitiesModel::supportsKeypanelColors() const { return supports(C::KEYPANEL_COLORS); }
bool IntercomCapabilitiesModel::supportsMirroring() const { return supports(C::MIRRORING); }
bool IntercomCapabilitiesModel::supportsKeypanelTypes() const { return supports(C::KEYPANEL_TYPES); }
bool IntercomCapabilitiesModel::supportsLeaveListenActive() const { return supports(C::LEAVELISTENACTIVE); }
// A frame that reports both the Pexley and the Tarnel flag counts as Tarnel here.
// hasPexleyCapability() reads the Pexley flag alone and stays true for such a frame, so the two
// are not interchangeable.
bool IntercomCapabilitiesModel::isPexleyIntercom() const {
    return supports(C::PEXLEY_INTERCOM) && !supports(C::TARNEL_INTERCOM);
}
bool IntercomCapabilitiesModel::isBraskBehindNat() const { return supports(C::BRASK_BEHIND_NAT); }
bool IntercomCapabilitiesModel::hasPexleyCapability() const { return supports(C::PEXLEY_INTERCOM); }
// Needs both flags but does not look at the Tarnel flag, so it can be true where
// isPexleyIntercom() is false.
bool IntercomCapabilitiesModel::supportsPexleyPortAllocation() const {
    return supports(C::PORT_ALLOCATION) && supports(C::PEXLEY_INTERCOM);
}
bool IntercomCapabilitiesModel::isTarnelIntercom() const { return known() && supports(C::TARNEL_INTERCOM); }
bool IntercomCapabilitiesModel::supportsPpliKeyAssignment() const { return supports(C::PPL_AND_PPLI); }
// PPL_AND_PPLI covers both kinds of assignment, so it satisfies this question as well as
// supportsPpliKeyAssignment(); PPL_ONLY satisfies this one alone.
bool IntercomCapabilitiesModel::supportsPplKeyAssignment() const {
    return supports(C::PPL_ONLY) || supports(C::PPL_AND_PPLI);
}
// Follows the same pattern as supportsIfbTrunkTally(): the feature flag counts only while the
// Tarnel flag is not set.
bool IntercomCapabilitiesModel::supportsPartyLineTallies() const {
    return supports(C::PL_TALLIES) && !(known() && supports(C::TARNEL_INTERCOM));
}
bool IntercomCapabilitiesModel::supportsPriorityCallVolume() const { return supports(C::PRIORITY_CALL_VOL); }
bool IntercomCapabilitiesModel::supportsRedundancy() const { return supports(C::REDUND); }
bool IntercomCapabilitiesModel::supportsStageAnnounce() const { return supports(C::SA_FN); }
bool IntercomCapabilitiesModel::supportsSystemColors() const { return supports(C::SYSTEM_COLORS); }
bool IntercomCapabilitiesModel::supportsTifDialoutRestriction() const { return supports(C::TIF_DIALOUT_RESTRICT); }
bool IntercomCapabilitiesModel::supportsTrunkInspect() const { return supports(C::TRUNK_INSPECT); }
// Only the Fenwray flags make TRUNK_INSPECT a requirement; another known frame without the Tarnel
// flag qualifies without it. A record with every flag false gives true, one with only ICOM_FENWRAY
// set gives false, and adding TRUNK_INSPECT to that turns it back to true. An empty record gives
// false. This differs from supportsTrunkInspect(), which reports the flag itself.
bool IntercomCapabilitiesModel::supportsFrameTrunkInspect() const {
    const bool fenwrayFamily =
        supports(C::ICOM_FENWRAY) || supports(C::ICOM_FENWRAY3) || supports(C::ICOM_FENWRAY3_LITE);
    return known() && !supports(C::TARNEL_INTERCOM) && !(fenwrayFamily && !supports(C::TRUNK_INSPECT));
}
bool IntercomCapabilitiesModel::supportsUnicodeAlphas() const { return supports(C::UNICODE_ALPHAS); }
bool IntercomCapabilitiesModel::supportsVox() const { return supports(C::VOX); }
bool IntercomCapabilitiesModel::supportsMoreResources() const { return supports(C::MORE_RESOURCES); }
bool IntercomCapabilitiesModel::supportsMoreThan2kResources() const { return supports(C::MORE_THAN_2K_RSRCS); }
bool IntercomCapabilitiesModel::supportsEnhancedDescriptions() const { return supports(C::ENHANCED_DESCS); }
// Narrower than supportsEnhancedDescriptions(): the same flag is needed, but a Tarnel frame is
// excluded.
bool IntercomCapabilitiesModel::usesSecondaryDescriptions() const {
    return supports(C::ENHANCED_DESCS) && !supports(C::TARNEL_INTERCOM);
}

// Types 0 to 5 are accepted without looking at the record, even when it is empty. Types 6 to 11
// each depend on one feature question, and 12 and above are refused. Type 6 goes through
// isNotTarnelIntercom(), so it is refused until the capabilities are known.
bool IntercomCapabilitiesModel::supportsKeyAssignmentType(std::uint8_t type) const {
    switch (type) {
    case 0:
    case 1:
    case 2:
    case 3:
    case 4:
    case 5: return true;
    case 6: return isNotTarnelIntercom();
    case 7: return supportsAutoTable();
    case 8: return supportsPplKeyAssignment();
    case 9: return supportsPpliKeyAssignment();
    case 10: return supportsCallKeyAssignment();
    case 11: return supportsStageAnnounce();
    default: return false;
    }
}

// Compares first, then replaces, then notifies. The comparison needs the old flags, and a listener
// that reads capabilities() during its call must already see the new ones. Both kinds of change
// are gathered into one call per listener: if 61 turns true while 83 turns false, each listener
// runs once with (true, true).
void ObservedCapabilities::assign(const IntercomCapabilitiesModel& incoming) {
    bool gained = false;
    bool lost = false;
    for (const auto& [index, supported] : incoming.flags()) {
        const auto held = held_.flags().find(index);
        // An index the held record lacks counts as unsupported, so a true flag for it is a gain
        // and a false one is no change.
        const bool wasSupported = held != held_.flags().end() && held->second;
        gained = gained || (supported && !wasSupported);
        lost = lost || (!supported && held != held_.flags().end() && held->second);
    }
    // A caller may pass back the reference it got from capabilities(). The record is then compared
    // with itself, nothing is gained or lost, and the copy is skipped.
    if (&incoming != &held_) {
        held_.assign(incoming);
    }
    // Storing an equal record is silent, so repeated identical replies do not wake the listeners.
    if (gained || lost) {
        // Listeners run in the order they subscribed, on the caller's thread. A listener must not
        // subscribe another one from inside its call, because push_back may reallocate the vector
        // this loop is walking.
        for (const auto& listener : listeners_) {
            listener(gained, lost);
        }
    }
}

// Bit positions and capability indexes mostly run in parallel but drift apart, so each span of
// bits carries its own shift. Bit 14 gives 14, bit 22 gives 22 - 7 = 15, bit 23 gives 21, bit 124
// gives 125 and bit 201 gives 198. Bits 15, 21, 35, 122 and 172 and those above 201 belong to no
// span and give 0xFFFF.
std::uint16_t capabilityIndexFromBit(std::uint16_t bit) {
    // A run of bits that share one shift. Both ends are inclusive, so a single bit is written with
    // first equal to last.
    struct Span {
        std::uint16_t first;
        std::uint16_t last;
        // Signed, because several shifts are negative. The sum with the bit is formed in int and
        // does not fall below zero for any span in the table, so the cast back to 16 bits loses
        // nothing.
        int offset;
    };
    // The spans do not overlap, so the search order does not affect the result. When one is
    // changed, its results must stay clear of those of its neighbours: 124 maps to 125 while 125
    // to 128 map to 121 to 124, so the indexes there are not in bit order. No bit yields index 33
    // or 169.
    static constexpr Span kSpans[] = {{0, 14, 0},     {16, 20, 0},   {22, 22, -7},   {23, 34, -2},   {36, 121, -2},
                                      {123, 123, -3}, {124, 124, 1}, {125, 128, -4}, {129, 171, -3}, {173, 201, -3}};
    for (const auto& span : kSpans) {
        if (bit >= span.first && bit <= span.last) {
            return static_cast<std::uint16_t>(bit + span.offset);
        }
    }
    // Callers must test for this value before using the result as an index. Converted to the
    // signed 16-bit index type it becomes -1, which has a row of its own in the name table.
    return 0xFFFF;
}

// Returns the stream so that the call can be chained or embedded in other output. An index without
// a row leaves the stream untouched, and a caller that wants a placeholder has to write it itself.
std::ostream& capabilityName(std::ostream& os, std::int16_t index) {
    const auto it = std::lower_bound(std::begin(kCapabilityNames), std::end(kCapabilityNames), index,
                                     [](const CapabilityNameRow& row, std::int16_t i) { return row.index < i; });
    // The search stops at the first row that is not below the index, which need not be a match.
    // Index 71 lands on the row for 72 and fails the equality test; index 200 reaches the end,
    // which must be ruled out before the row is read.
    if (it != std::end(kCapabilityNames) && it->index == index) {
        os << it->name;
    }
    return os;
}

} // namespace Tessel::Model
