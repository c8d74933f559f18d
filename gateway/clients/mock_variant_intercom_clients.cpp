/*
 * Supplies the made-up data of two simulated intercom families: their frame, profile and
 * capabilities. The Dunbrae client overrides nothing further here, while the Tarnel client also
 * shapes ports and keypanels from one table of fixed cards. Both of those steps read the same
 * table, so a port's connection type and its keypanel type stay in agreement.
 */
#include "gateway/clients/mock_variant_intercom_clients.h"

#include "protocol/model/capabilities.h"

#include <array>

namespace ArdoVizedo {

namespace {

namespace Capability = Tessel::Model::Capability;

// Intercom types and frame types of the two families.
constexpr std::uint8_t kDunbraeEngine = 14;
constexpr std::uint8_t kTarnelIntercom = 13;
constexpr std::uint8_t kDunbraeCloudFrame = 11;
constexpr std::uint8_t kTarnelFrame = 8;

// The values are matched by position, so a change to the member order of MockIntercomProfile has
// to be carried into both profiles.
const MockIntercomProfile kDunbraeProfile = {
    "MOCK", "MockIntercom-DUNBRAE", 10, 11, 12, 13, 16, 15, 14, 18, 17, 32, 20, 19, 21, 1, 2, 3, 4, true, true, true,
    true};

const MockIntercomProfile kTarnelProfile = {
    "MTAR", "MockIntercom-TARNEL", 16, 16, 16, 0, 64, 16, 0, 120, 0, 64, 256, 0, 0, 64, 16, 0, 0, false, false, true,
    false};

/// The fixed cards of a Tarnel frame, with the port type of their ports.
struct TarnelCard {
    // Both ends belong to the card, so a card with a single port has the same number twice.
    std::uint16_t firstPort, lastPort;
    std::uint8_t connectionType;
    std::uint16_t keypanelType;
};

// The ranges cover ports 48 to 63 without gap or overlap, 16 ports in all, so a port has one card
// at most. Keep the array size equal to the number of rows: a spare element would be all zeros and
// claim port 0.
constexpr std::array<TarnelCard, 5> kTarnelCards = {{
    {48, 48, 12, 262},
    {49, 52, 3, 259},  // 2-wire
    {53, 54, 9, 257},  // program input
    {55, 55, 10, 256}, // stage announce
    {56, 63, 11, 258}, // tie line
}};

// Port 54 gives the card of 53 to 54; port 47 or 64 gives null, which callers have to handle. The
// pointer refers to the static table and stays valid.
const TarnelCard* tarnelCardOf(std::uint16_t port) {
    for (const TarnelCard& card : kTarnelCards) {
        if (port >= card.firstPort && port <= card.lastPort) return &card;
    }
    return nullptr;
}

} // namespace

void MockDunbraeVirtualIntercomClient::SimulateConfiguration() {
    StoreSingleFrame(kDunbraeEngine, kDunbraeCloudFrame, true, true);
    StoreProfile(kDunbraeProfile);
}

void MockDunbraeVirtualIntercomClient::SimulateCapabilities() {
    SetCapabilities({Capability::MF_AUTON, Capability::SET_ICOM_NAME, Capability::UNICODE_ALPHAS,
                     Capability::LATCH_DISABLE_PER_KA, Capability::TOVIN_102, Capability::ENHANCED_DESCS,
                     Capability::SYSTEM_COLORS, Capability::KEYPANEL_TYPES, Capability::KEYPANEL_COLORS,
                     Capability::TIF_DIALOUT_RESTRICT, Capability::MIRRORING, Capability::PRIORITY_CALL_VOL,
                     Capability::PL_TALLIES, Capability::AUTO_TABLE, Capability::IFB_TK_TALLY,
                     Capability::PORT_ALLOCATION, Capability::PORT_ALLOC_CLOUD, Capability::RESERVE_PORTS});
}

void MockTarnelVirtualIntercomClient::SimulateConfiguration() {
    StoreSingleFrame(kTarnelIntercom, kTarnelFrame, false, false);
    StoreProfile(kTarnelProfile);
}

void MockTarnelVirtualIntercomClient::SimulateCapabilities() {
    SetCapabilities({Capability::MF_AUTON, Capability::PEXLEY_INTERCOM, Capability::TARNEL_INTERCOM,
                     Capability::SET_ICOM_NAME, Capability::UNICODE_ALPHAS, Capability::LATCH_DISABLE_PER_KA,
                     Capability::ENHANCED_DESCS, Capability::SYSTEM_COLORS, Capability::KEYPANEL_TYPES,
                     Capability::KEYPANEL_COLORS, Capability::TIF_DIALOUT_RESTRICT, Capability::AUTO_TABLE,
                     Capability::PORT_ALLOCATION, Capability::_2WIRE_CFG});
}

void MockTarnelVirtualIntercomClient::SimulatePorts() {
    StorePorts([](std::uint16_t port, Tessel::Model::PortAllocationSettings& allocation) {
        // The channel counts from 0 on each card; ports off the cards keep their index.
        const TarnelCard* card = tarnelCardOf(port);
        // Port 50 lies on the card of 49 to 52 and gets type 3 and channel 1. Port 5 is on no card
        // and gets type 1 and channel 5.
        allocation.connectionType = card != nullptr ? card->connectionType : std::uint8_t{1};
        allocation.allocationChannel = static_cast<std::uint8_t>(card != nullptr ? port - card->firstPort : port);
    });
}

void MockTarnelVirtualIntercomClient::SimulateKeypanels() {
    // The general records go in first, so that the card types written below come last for ports 48
    // to 63.
    MockVirtualIntercomClient::SimulateKeypanels();
    for (const TarnelCard& card : kTarnelCards) {
        // The end is included, so lastPort has to stay below 65535, or the 16-bit counter would
        // wrap and the loop would not end.
        for (std::uint16_t port = card.firstPort; port <= card.lastPort; ++port) {
            Tessel::Model::KeypanelModel record;
            // Only the configured type is set: usage and detected type stay.
            record.configuredType = card.keypanelType;
            GetIntercomConfiguration().updateKeypanel(port, 0, record);
        }
    }
}

} // namespace ArdoVizedo
