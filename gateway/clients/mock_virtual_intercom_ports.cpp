// The simulated intercom's ports: allocation, GPIO states, gains and panel
// settings.

#include "gateway/clients/mock_virtual_intercom_client.h"

#include "gateway/model/frame_table.h"

#include <array>

namespace ArdoVizedo {

namespace {

using Tessel::Model::PortAllocationSettings;
using Tessel::Model::PortModel;
using GainMap = Tessel::Model::IndexMap<std::uint16_t, std::uint8_t>;

constexpr std::uint8_t kNotCloudConnection = 1;
constexpr std::uint8_t kCloudConnection = 3;

/// A run of ports on one connection type.
struct ConnectionRange {
    std::uint16_t firstPort, lastPort;
    std::uint8_t type;
};

constexpr std::array<ConnectionRange, 2> kConnections = {{{10, 11, 3}, {18, 19, 8}}};
constexpr std::array<ConnectionRange, 3> kCloudConnections = {{{64, 65, 3}, {66, 67, 4}, {68, 69, 5}}};

template <std::size_t N>
std::uint8_t connectionOf(const std::array<ConnectionRange, N>& table, std::uint16_t port, std::uint8_t fallback) {
    for (const ConnectionRange& range : table) {
        if (port >= range.firstPort && port <= range.lastPort) return range.type;
    }
    return fallback;
}

} // namespace

void MockVirtualIntercomClient::StorePorts(
    const std::function<void(std::uint16_t, PortAllocationSettings&)>& allocate) {
    const std::uint16_t ports = record_.portCount.value();
    const std::uint16_t partyLines = record_.partyLineCount.value();
    GainMap crossPointGains;
    for (std::uint16_t port = 0; port < ports; ++port) crossPointGains[port] = 0;
    GainMap partyLineGains;
    for (std::uint16_t line = 0; line < partyLines; ++line) partyLineGains[line] = 0;

    for (std::uint16_t index = 0; index < ports; ++index) {
        PortModel record(index);
        allocate(index, record.allocation);
        record.localLogicSetA = std::vector<bool>{false}; // GPIO inputs
        record.localLogicSetB = std::vector<bool>{false}; // GPIO outputs
        record.crossPointGains = crossPointGains;
        record.partyLineGains = partyLineGains;
        // The record names the model's settings differently: the default view
        // is bit 0 of displayOptions, "RemoteAssignmentGains" is
        // remoteVolumeEnable and "TestTone" is toneStatus.
        record.displayOptions = index % 2U;
        for (auto setting : {&PortModel::setupPageRestrict, &PortModel::toneEnabled, &PortModel::keypanelPrivacy,
                             &PortModel::portIsTIF, &PortModel::tifDialOutRestrict, &PortModel::keyLabels,
                             &PortModel::doNotInterrupt, &PortModel::priorityCallMinimumVolumeEnabled,
                             &PortModel::keypanelMirroring, &PortModel::remoteVolumeEnable, &PortModel::toneStatus}) {
            record.*setting = 1;
        }
        record.priorityCallMinimumVolume = 6;
        record.inputGain = 192;
        record.outputGain = static_cast<std::uint8_t>((index + 256U - 104U) % 256U);
        // Neither a trunk port nor a Tramsel 5032 port: the panel settings apply.
        record.trunkPort = 0;
        record.tramsel5032Table = 0;
        GetIntercomConfiguration().updatePort(index, record);
    }
}

void MockVirtualIntercomClient::SimulatePorts() {
    auto& model = GetIntercomConfiguration();
    StorePorts([&model](std::uint16_t port, PortAllocationSettings& allocation) {
        bool cloud = false;
        {
            const auto guard = model.lock();
            cloud = model.frameTable().isCloudPort(port);
        }
        if (cloud) {
            allocation.cloudConnectionType = connectionOf(kCloudConnections, port, kCloudConnection);
            allocation.reserved = static_cast<std::uint8_t>(port % 2U);
        } else {
            allocation.connectionType = connectionOf(kConnections, port, kNotCloudConnection);
            // Every simulation has fewer than 256 ports, so the index fits its byte.
            allocation.allocationChannel = static_cast<std::uint8_t>(port);
        }
    });
}

} // namespace ArdoVizedo
