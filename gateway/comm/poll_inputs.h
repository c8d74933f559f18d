#pragma once
// What the poll request builders read of a frame, copied in one piece from
// the communication-side configuration and capabilities while their lock is
// held, so that a build never overlaps an update from the receive thread
// and every request of one build sees the same counts.

#include "protocol/model/capabilities.h"
#include "protocol/model/enumerations.h"

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <vector>

namespace ArdoComm {

class IntercomConfiguration;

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

    bool reported(std::int16_t capability) const {
        return capability >= 0 && static_cast<std::size_t>(capability) < capabilityStates.size() &&
               capabilityStates[static_cast<std::size_t>(capability)] == 2;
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
