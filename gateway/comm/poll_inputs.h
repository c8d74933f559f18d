#pragma once
// What the poll request builders read of a frame, copied in one piece from
// the communication-side configuration and capabilities while their lock is
// held, so that a build never overlaps an update from the receive thread
// and every request of one build sees the same counts.

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <vector>

namespace ArdoComm {

class IntercomConfiguration;

/// Capability numbers the poll builders test.
namespace PollCapability {
enum : std::uint8_t {
    IFBP_RANGE_QUERY = 5,
    XPT_INSPECT = 10,
    TIF_DIALOUT_RESTRICT = 14,
    KEYPANEL_TYPES = 39,
    AUTO_TABLE = 44,
    KP_SCRN_SAVER = 50,
    KP_PASSWORDS = 55,
    CONFIG_TRAMSEL32 = 74,
    VOX = 83,
    CONFIG_GESSA32 = 94,
    PGM_LSTN_SRC = 100,
    MF_AUTON = 101,
    KEYPANEL_COLORS = 112,
    SYSTEM_COLORS = 114,
    TWO_TRUNKMASTERS = 116,
    PORT_ALLOCATION = 121,
    IFBSL_TK_TALLY = 130,
    _128_KEYS = 132,
    TEXT_COLOR = 148,
    PRIORITY_CALL_VOL = 149,
    MIRRORING = 152,
    PEXLEY_INTERCOM = 154,
    IFBSL_LSTN_SRC = 155,
    LATCH_DISABLE_PER_KA = 156,
    AUTO_DIAL_64 = 159,
    ENHANCED_DESCS = 165,
    TRAMSEL_5032 = 173,
    MORE_KP_TYPES = 174,
    REDUND = 187,
    PORT_ALLOC_CLOUD = 194,
    RESERVE_PORTS = 195,
    BRASK_BEHIND_NAT = 197,
};
} // namespace PollCapability

/// Function types the builders ask for.
namespace PollFunctionType {
enum : std::uint8_t {
    Port = 0,
    PartyLine = 1,
    IFB = 2,
    SpecialList = 3,
    Relay = 4,
    ISO = 5,
    SPCL = 6,
    UPLResource = 9,
    InputAlpha = 10,
    AutoDial = 12,
    AssignmentGroup = 13,
    IFBSL = 14,
    DIM = 32,
    DigitalInput = 33,
    Tramsel = 55,
    IO = 59,
    SIP = 64,
};
} // namespace PollFunctionType

/// The port block of a cloud frame.
struct CloudFrameBlock {
    std::uint16_t firstPort = 0;
    std::uint16_t portCount = 0;
};

/// One matrix whose functions are polled: its index and the matrix
/// function types the configuration accepts for it, in list order.
struct PolledMatrix {
    std::uint8_t index = 0;
    std::vector<std::uint8_t> validTypes;
};

struct PollInputs {
    // Counts.
    std::uint16_t portCount = 0;
    std::uint16_t frameCount = 0;
    std::uint16_t madiCount = 0;
    std::map<std::uint8_t, std::uint16_t> functionCounts; ///< of matrix 0, by function type
    std::uint16_t relayCount = 0;
    std::uint16_t isoCount = 0;
    std::uint16_t uplCount = 0;
    std::uint16_t uplResourceCount = 0;
    std::uint16_t autoDialCount = 0;
    std::uint16_t assignmentGroupCount = 0;
    std::uint16_t dimCount = 0;
    std::uint16_t digitalInputCount = 0;
    std::uint16_t gpioCount = 0;
    std::uint16_t sipCount = 0;
    std::uint16_t panelCount = 0;
    std::uint16_t tramsel5032PanelCount = 0;
    std::uint16_t tramsel5032PageCount = 0;
    std::uint16_t trunkmasterMapCount = 0;
    std::uint16_t keypanelPageCount = 0; ///< only its low 8 bits count

    // Capabilities: state per number (2 reported, 1 reported absent, 0 unknown)
    // and the configuration's composite answers.
    std::array<std::uint8_t, 199> capabilityStates{};
    bool trunkCapable = false;
    bool tarnel = false;
    bool pexleyWithoutTarnel = false;
    bool pollsDescriptionsPeriodically = false;
    bool partyLineTallies = false;
    bool ifbTrunkTallies = false;
    bool keyLabelsAvailable = false;
    bool remoteVolumeAvailable = false;
    std::vector<std::uint8_t> alphaSizes{1, 2, 3};
    std::vector<std::uint8_t> descriptionResourceTypes{2};

    // Lists the configuration derives.
    std::vector<PolledMatrix> presentMatrices; ///< ascending index
    std::vector<std::uint8_t> descriptionFunctionTypes;
    std::vector<std::pair<std::uint8_t, std::uint16_t>> aliasFunctions;
    std::map<std::uint16_t, std::uint8_t> keyLabelPorts;
    std::map<std::uint16_t, std::uint8_t> remoteVolumePorts;
    std::optional<CloudFrameBlock> cloudFrame;
    std::map<std::uint16_t, bool> machineOnline;

    bool reported(std::uint8_t capability) const {
        return capability < capabilityStates.size() && capabilityStates[capability] == 2;
    }
    std::uint16_t functionCount(std::uint8_t type) const {
        const auto found = functionCounts.find(type);
        return found == functionCounts.end() ? 0 : found->second;
    }
    std::uint8_t pageCount() const { return static_cast<std::uint8_t>(keypanelPageCount & 0xFF); }
};

/// The inputs of a live frame: its configuration, and the machines' online
/// states that the Intercom keeps. Each value is read under the lock that
/// guards it.
PollInputs ReadPollInputs(const IntercomConfiguration& configuration, std::map<std::uint16_t, bool> machineOnline);

} // namespace ArdoComm
