#include "protocol/model/capabilities.h"

#include <algorithm>
#include <ostream>

namespace Tessel::Model {
namespace C = Capability;

namespace {

struct CapabilityNameRow {
    std::int16_t index;
    const char* name;
};

// Index order; 71, 188 and 191 have no name.
constexpr CapabilityNameRow kCapabilityNames[] = {
    {-1, "Obsolete"},
    {0, "DEVICE_DOWNLOAD"},
    {1, "ACTIVE_MC_QUERY"},
    {2, "ICOM_RESIZE"},
    {3, "VOLUME_CHGRQST"},
    {4, "SET_VOLUME_CHGTBL"},
    {5, "IFBP_RANGE_QUERY"},
    {6, "CHANGE_LISTS"},
    {7, "BLOCK_INHIBITS"},
    {8, "KEY_STATE_QUERY"},
    {9, "KEY_STATE_SET"},
    {10, "XPT_INSPECT"},
    {11, "RY_DI_STATE_QUERY"},
    {12, "RY_INSPECT"},
    {13, "DESCRIPTIONS"},
    {14, "TIF_DIALOUT_RESTRICT"},
    {15, "PROG_POLL_DELAY"},
    {16, "DYNAMIC_PLMEMBER_QUERY"},
    {17, "PL_TALLIES"},
    {18, "TOVIN_102"},
    {19, "TIF_ACT_PORT_QUERY"},
    {20, "ICOM_FENWRAY"},
    {21, "IFB_DIM"},
    {22, "UPL"},
    {23, "NEW_UIO"},
    {24, "MULTI_SESSION"},
    {25, "KP_COUNTERS"},
    {26, "EXTSIZE"},
    {27, "MORE_RESOURCES"},
    {28, "KP_PRIVACY"},
    {29, "DIGI_LOCK"},
    {30, "LOCAL_LOGIC"},
    {31, "IN_OUT_ALPHAS"},
    {32, "KP_STATUS_CLR"},
    {33, "LOOKUP_ALPHAS"},
    {34, "AUTO_LISTEN_EXT"},
    {35, "CONFIG_TALK_LEVELS"},
    {36, "SOFT_DIP_SWITCH"},
    {37, "CONFIG_RELAY_MODE"},
    {38, "UPL_COUNTERS"},
    {39, "KEYPANEL_TYPES"},
    {40, "TOVIN102_RESTRICT"},
    {41, "TRUNK_ENHANCEMENTS"},
    {42, "REALTIME_TRIMS"},
    {43, "LIMITED_RESIZE"},
    {44, "AUTO_TABLE"},
    {45, "AUTO_DIAL"},
    {46, "JORRIN_SYSTEM"},
    {47, "TRUNK_INSPECT"},
    {48, "KP_KEY_CLR"},
    {49, "FAST_ALPHAS"},
    {50, "KP_SCRN_SAVER"},
    {51, "ENHANCED_GRPS"},
    {52, "IN_USE_TALLIES"},
    {53, "ALPHA_SIZE_CFG"},
    {54, "UPL_INHIBIT_OUTPUT"},
    {55, "KP_PASSWORDS"},
    {56, "UPL_HDST_LED"},
    {57, "MULTI_ALPHA_SIZE"},
    {58, "ALPHA_CNTRS"},
    {59, "TIF_HANGUP"},
    {60, "UPL_IFB_INPUT"},
    {61, "UNICODE_ALPHAS"},
    {62, "LEAVELISTENACTIVE"},
    {63, "HALVINE"},
    {64, "CARD_TYPES"},
    {65, "ICOM_HOLLIN"},
    {66, "DEBUG_TERM"},
    {67, "LOG_468W"},
    {68, "QUERY_NET_IP"},
    {69, "SET_NET_IP"},
    {70, "SLAVE_TRAMSELS"},
    {72, "SPLIT_TALLIES"},
    {73, "ASGN_GRPS"},
    {74, "CONFIG_TRAMSEL32"},
    {75, "IFB_SL"},
    {76, "SEARCH_AND_REPLACE"},
    {77, "KEY_LABELS"},
    {78, "PPL_AND_PPLI"},
    {79, "RUSKET"},
    {80, "CLEAR_TRUNK_PORTS"},
    {81, "SNOOP_TALLY"},
    {82, "DO_NOT_INTERRUPT"},
    {83, "VOX"},
    {84, "FRONT_PANEL_CFG"},
    {85, "UPL_ANY_TALK"},
    {86, "SUPPORT_LOGIN"},
    {87, "LOGIN_REQUIRED"},
    {88, "SET_STANDBY_IP"},
    {89, "TRAMSEL_TOVIN_DESCS"},
    {90, "IO_CARD_DESCS"},
    {91, "SNMP_CONFIG"},
    {92, "PAGING_MACROS"},
    {93, "WEXAM_SYSTEM"},
    {94, "CONFIG_GESSA32"},
    {95, "SLAVE_GESSAS"},
    {96, "ICOM_FENWRAY3"},
    {97, "HAS_CONFIG_LOG"},
    {98, "HALVINE_16"},
    {99, "GPIO_CONFIG"},
    {100, "PGM_LSTN_SRC"},
    {101, "MF_AUTON"},
    {102, "TRAMSELS_ON_J4"},
    {103, "_2WIRE_SGNL"},
    {104, "TESSELEDIT_ALARMS"},
    {105, "CRASH_DUMP"},
    {106, "DOWNLOAD_BUFFERS"},
    {107, "ASGN_GRP_SELF"},
    {108, "AUTO_DIAL_C"},
    {109, "AUTO_DIAL_J"},
    {110, "UPL_RSRC_XPTS"},
    {111, "MORE_THAN_2K_RSRCS"},
    {112, "KEYPANEL_COLORS"},
    {113, "_2WIRE_CFG"},
    {114, "SYSTEM_COLORS"},
    {115, "ETHERNET_CORVEL"},
    {116, "TWO_TRUNKMASTERS"},
    {117, "TRUNKMASTER_CFG"},
    {118, "MADI"},
    {119, "RUDP_STATS"},
    {120, "KWEB_B"},
    {121, "PORT_ALLOCATION"},
    {122, "_64_PORT_CARDS"},
    {123, "KP_PUP_OPTS"},
    {124, "SEP_CWW"},
    {125, "CFG_REV3"},
    {126, "KWEB_M"},
    {127, "ICOM_FENWRAY3_LITE"},
    {128, "IFB_TK_TALLY"},
    {129, "CFG_UNICODE_ALPHAS"},
    {130, "IFBSL_TK_TALLY"},
    {131, "UPL_KP_TALKING"},
    {132, "_128_KEYS"},
    {133, "CAP"},
    {134, "RING_WIRING"},
    {135, "SUPPORT_9_FRAMES"},
    {136, "WEXAM_LINK_INSPECT"},
    {137, "PPL_ONLY"},
    {138, "ALPHA_CNTR_EX"},
    {139, "_255_ICOMS"},
    {140, "DHCP_SERVER"},
    {141, "SIP_SUPPORT"},
    {142, "UPL_TIF"},
    {143, "UPL_TALLY"},
    {144, "REALTIME_VOLS"},
    {145, "MIC_MUTE_CONTROL"},
    {146, "AFK"},
    {147, "KP_CONFIG"},
    {148, "TEXT_COLOR"},
    {149, "PRIORITY_CALL_VOL"},
    {150, "UPL_PANEL_TALLY"},
    {151, "MULTIPLE_SIP_SERVERS"},
    {152, "MIRRORING"},
    {153, "UPL_TIF_HANGUP"},
    {154, "PEXLEY_INTERCOM"},
    {155, "IFBSL_LSTN_SRC"},
    {156, "LATCH_DISABLE_PER_KA"},
    {157, "LOG_TOKENS"},
    {158, "SET_ICOM_NAME"},
    {159, "AUTO_DIAL_64"},
    {160, "SAVED_SETUPS"},
    {161, "UPL_TIMED_GPIO"},
    {162, "FORCE_XFER_CTRL"},
    {163, "LAST_FILE_SENT"},
    {164, "AUDIT_LOG"},
    {165, "ENHANCED_DESCS"},
    {166, "TCP_DOWNLOAD_MC"},
    {167, "ENHANCED_ACTIVATE"},
    {168, "QUERY_STANDBY_VERSION"},
    {169, "PEXLEY_SUPPORTS_STANDBY"},
    {170, "BRASK_MGMT_SESSION"},
    {171, "SECURITY"},
    {172, "HALVINE_16A"},
    {173, "TRAMSEL_5032"},
    {174, "MORE_KP_TYPES"},
    {175, "PEXLEY_HALVINE"},
    {176, "NO_POLL_AIO"},
    {177, "TARNEL_INTERCOM"},
    {178, "CALL_ASSIGNMENT"},
    {179, "CALL_KSTAT"},
    {180, "NEED_AUTH"},
    {181, "CAN_PRESERVE_SETUP"},
    {182, "REMOTE_VOLUME_ADJUST"},
    {183, "J6_STANDARD_SL"},
    {184, "SA_FN"},
    {185, "CFG_ALPHA_SIZ"},
    {186, "SNAPSHOT"},
    {187, "REDUND"},
    {189, "HASHED_PINS"},
    {190, "GFC"},
    {192, "ST2110"},
    {193, "2W_DUPLEX_MODE"},
    {194, "PORT_ALLOC_CLOUD"},
    {195, "RESERVE_PORTS"},
    {196, "BRASK_HALVINE64"},
    {197, "BRASK_BEHIND_NAT"},
    {198, "BRASK_UNIFIED_FIRMWARE"},
};

} // namespace

IntercomCapabilitiesModel::IntercomCapabilitiesModel() {
    for (std::int16_t i = 0; i < kCapabilityCount; ++i) {
        flags_.emplace_hint(flags_.end(), i, false);
    }
}

bool IntercomCapabilitiesModel::supports(std::int16_t index) const {
    const auto it = flags_.find(index);
    return it != flags_.end() && it->second;
}

std::vector<std::uint8_t> IntercomCapabilitiesModel::alphaSizes() const {
    std::vector<std::uint8_t> sizes{1, 2, 3};
    if (supports(C::UNICODE_ALPHAS)) {
        sizes.push_back(4);
    }
    return sizes;
}

bool IntercomCapabilitiesModel::supportsIntercomSizing() const {
    return (supports(C::UPL) || supports(C::ICOM_RESIZE) || supports(C::LIMITED_RESIZE)) &&
           supports(C::SOFT_DIP_SWITCH) && supports(C::SPLIT_TALLIES) && !supports(C::UPL_TALLY);
}
bool IntercomCapabilitiesModel::supportsLatchDisablePerKeyAssignment() const {
    return supports(C::LATCH_DISABLE_PER_KA);
}
bool IntercomCapabilitiesModel::supportsTramsel5032() const { return supports(C::TRAMSEL_5032); }
bool IntercomCapabilitiesModel::supportsTrunking() const {
    return supports(C::TRUNK_ENHANCEMENTS) || supports(C::TRUNK_INSPECT) || supports(C::CLEAR_TRUNK_PORTS) ||
           supports(C::TWO_TRUNKMASTERS);
}
bool IntercomCapabilitiesModel::supportsTwoWireConfiguration() const { return supports(C::_2WIRE_CFG); }
bool IntercomCapabilitiesModel::isNotTarnelIntercom() const { return known() && !supports(C::TARNEL_INTERCOM); }
bool IntercomCapabilitiesModel::supportsAutoTable() const { return supports(C::AUTO_TABLE); }
bool IntercomCapabilitiesModel::supportsCallKeyAssignment() const { return supports(C::CALL_ASSIGNMENT); }
bool IntercomCapabilitiesModel::supportsPortAllocationCloud() const { return supports(C::PORT_ALLOC_CLOUD); }
bool IntercomCapabilitiesModel::supportsMfAutonomous() const { return supports(C::MF_AUTON); }
bool IntercomCapabilitiesModel::supportsIfbPriorityRange() const { return supports(C::IFBP_RANGE_QUERY); }
bool IntercomCapabilitiesModel::supportsIfbSpecialListListenSource() const { return supports(C::IFBSL_LSTN_SRC); }
bool IntercomCapabilitiesModel::supportsIfbSpecialListTrunkTally() const { return supports(C::IFBSL_TK_TALLY); }
bool IntercomCapabilitiesModel::supportsIfbTrunkTally() const {
    return supports(C::IFB_TK_TALLY) && !(known() && supports(C::TARNEL_INTERCOM));
}
bool IntercomCapabilitiesModel::supportsIntercomName() const { return supports(C::SET_ICOM_NAME); }
bool IntercomCapabilitiesModel::supportsKeypanelColors() const { return supports(C::KEYPANEL_COLORS); }
bool IntercomCapabilitiesModel::supportsMirroring() const { return supports(C::MIRRORING); }
bool IntercomCapabilitiesModel::supportsKeypanelTypes() const { return supports(C::KEYPANEL_TYPES); }
bool IntercomCapabilitiesModel::supportsLeaveListenActive() const { return supports(C::LEAVELISTENACTIVE); }
bool IntercomCapabilitiesModel::isPexleyIntercom() const {
    return supports(C::PEXLEY_INTERCOM) && !supports(C::TARNEL_INTERCOM);
}
bool IntercomCapabilitiesModel::isBraskBehindNat() const { return supports(C::BRASK_BEHIND_NAT); }
bool IntercomCapabilitiesModel::hasPexleyCapability() const { return supports(C::PEXLEY_INTERCOM); }
bool IntercomCapabilitiesModel::supportsPexleyPortAllocation() const {
    return supports(C::PORT_ALLOCATION) && supports(C::PEXLEY_INTERCOM);
}
bool IntercomCapabilitiesModel::isTarnelIntercom() const { return known() && supports(C::TARNEL_INTERCOM); }
bool IntercomCapabilitiesModel::supportsPpliKeyAssignment() const { return supports(C::PPL_AND_PPLI); }
bool IntercomCapabilitiesModel::supportsPplKeyAssignment() const {
    return supports(C::PPL_ONLY) || supports(C::PPL_AND_PPLI);
}
bool IntercomCapabilitiesModel::supportsPartyLineTallies() const {
    return supports(C::PL_TALLIES) && !(known() && supports(C::TARNEL_INTERCOM));
}
bool IntercomCapabilitiesModel::supportsPriorityCallVolume() const { return supports(C::PRIORITY_CALL_VOL); }
bool IntercomCapabilitiesModel::supportsRedundancy() const { return supports(C::REDUND); }
bool IntercomCapabilitiesModel::supportsStageAnnounce() const { return supports(C::SA_FN); }
bool IntercomCapabilitiesModel::supportsSystemColors() const { return supports(C::SYSTEM_COLORS); }
bool IntercomCapabilitiesModel::supportsTifDialoutRestriction() const { return supports(C::TIF_DIALOUT_RESTRICT); }
bool IntercomCapabilitiesModel::supportsTrunkInspect() const { return supports(C::TRUNK_INSPECT); }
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
bool IntercomCapabilitiesModel::usesSecondaryDescriptions() const {
    return supports(C::ENHANCED_DESCS) && !supports(C::TARNEL_INTERCOM);
}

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

void ObservedCapabilities::assign(const IntercomCapabilitiesModel& incoming) {
    bool gained = false;
    bool lost = false;
    for (const auto& [index, supported] : incoming.flags()) {
        const auto held = held_.flags().find(index);
        const bool wasSupported = held != held_.flags().end() && held->second;
        gained = gained || (supported && !wasSupported);
        lost = lost || (!supported && held != held_.flags().end() && held->second);
    }
    if (&incoming != &held_) {
        held_.assign(incoming);
    }
    if (gained || lost) {
        for (const auto& listener : listeners_) {
            listener(gained, lost);
        }
    }
}

std::uint16_t capabilityIndexFromBit(std::uint16_t bit) {
    struct Span {
        std::uint16_t first;
        std::uint16_t last;
        int offset;
    };
    static constexpr Span kSpans[] = {{0, 14, 0},     {16, 20, 0},   {22, 22, -7},   {23, 34, -2},   {36, 121, -2},
                                      {123, 123, -3}, {124, 124, 1}, {125, 128, -4}, {129, 171, -3}, {173, 201, -3}};
    for (const auto& span : kSpans) {
        if (bit >= span.first && bit <= span.last) {
            return static_cast<std::uint16_t>(bit + span.offset);
        }
    }
    return 0xFFFF;
}

std::ostream& capabilityName(std::ostream& os, std::int16_t index) {
    const auto it = std::lower_bound(std::begin(kCapabilityNames), std::end(kCapabilityNames), index,
                                     [](const CapabilityNameRow& row, std::int16_t i) { return row.index < i; });
    if (it != std::end(kCapabilityNames) && it->index == index) {
        os << it->name;
    }
    return os;
}

} // namespace Tessel::Model
