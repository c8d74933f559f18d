// The simulated intercom's keys, keypanels and key activity.

#include "gateway/clients/mock_virtual_intercom_client.h"

#include "gateway/comm/configuration_records.h"

#include <string>
#include <utility>
#include <vector>

namespace ArdoVizedo {

namespace {

namespace Types = Tessel::Model::IntercomDefinitions;
using Record = Tessel::Model::IntercomConfigurationModel;

// Serves both as the configured type of an empty slot and as the marker that SetPortKeypanels
// tests. It is not the same as type 0, which some rows of the table use and which is stored like
// any other type.
constexpr std::uint16_t kNoKeypanel = 1;
constexpr std::uint8_t kUnusedKeypanel = 15;

/// One resource type the talk levels of the keys take in turn.
struct Rotation {
    // SimulateKeys keeps two rules for each entry: the count is above 0 and the cursor stays below
    // the count.
    std::uint8_t type;
    std::uint16_t count;
    std::uint16_t cursor;
};

// Both ends of the port range are inclusive. The expansions fill slots 1 and up, and with four
// keypanels per port no more than three of them are used.
struct PortKeypanels {
    std::uint16_t firstPort, lastPort;
    std::uint16_t type;
    std::vector<std::uint16_t> expansions;
};

// The rows must run upwards from port 0 without gaps or overlaps, since SetPortKeypanels counts
// the ports itself and never sees the range. Leaving out port 5, for example, would shift every
// later row down by one port. The table covers ports 0 to 49.
const std::vector<PortKeypanels>& keypanelTable() {
    static const std::vector<PortKeypanels> table = {
        {0, 0, 213, {216}},
        {1, 1, 215, {216}},
        {2, 2, 205, {206, 199}},
        {3, 3, 207, {206, 200}},
        {4, 4, 297, {298, 298, 298}},
        {5, 5, 299, {300, 300, 300}},
        {6, 6, 270, {}},
        {7, 7, 271, {}},
        {8, 8, 195, {199, 199, 199}},
        {9, 9, 196, {200, 200, 200}},
        {10, 19, 0, {}},
        {20, 20, 227, {}},
        {21, 21, 228, {}},
        {22, 22, 191, {}},
        {23, 23, 192, {}},
        {24, 25, 27, {}},
        {26, 27, 2, {}},
        {28, 29, 0, {}},
        {30, 31, 143, {}},
        {32, 32, 283, {}},
        {33, 33, 284, {}},
        {34, 34, 274, {}},
        {35, 35, 275, {}},
        {36, 36, 234, {}},
        {37, 37, 237, {}},
        {38, 38, 274, {}},
        {39, 39, 275, {}},
        {40, 41, 144, {}},
        {42, 42, 183, {}},
        {43, 43, 188, {}},
        {44, 44, 205, {}},
        {45, 45, 207, {}},
        {46, 46, 205, {206, 40}},
        {47, 47, 207, {206, 169}},
        {48, 49, 24, {}},
    };
    return table;
}

} // namespace

// Gives the keys a varied but repeatable content: talk levels take the resource types in turn, and
// each type hands out its own functions in turn. Both positions run on across pages and ports, so
// the order of the loops decides what a key holds.
void MockVirtualIntercomClient::SimulateKeys() {
    std::vector<Rotation> rotation;
    for (const auto& [type, count] :
         {std::pair{Types::Port, &Record::portCount}, std::pair{Types::PartyLine, &Record::partyLineCount},
          std::pair{Types::IFB, &Record::ifbCount}, std::pair{Types::IFBSL, &Record::ifbSpecialListCount},
          std::pair{Types::SpecialList, &Record::specialListCount}, std::pair{Types::ISO, &Record::isoCount},
          std::pair{Types::UPLResource, &Record::uplResourceCount}}) {
        const std::uint16_t n = (record_.*count).value();
        // A type without functions is left out, because its count is the divisor when the cursor
        // wraps and 0 would fail there.
        if (n != 0) rotation.push_back({static_cast<std::uint8_t>(type), n, 0});
    }
    std::size_t current = 0;
    // The low four bits are the four flags stored below, so the first key has all of them set.
    std::uint8_t flags = 15;

    const std::uint16_t ports = record_.portCount.value();
    const std::uint16_t pages = record_.setupPagesPerPort.value();
    const std::uint16_t keys = record_.keysPerPort.value();
    const std::uint16_t talkLevels = record_.talkLevelCount.value();
    const std::uint16_t listenLevels = record_.listenLevelCount.value();
    for (std::uint16_t port = 0; port < ports; ++port) {
        for (std::uint16_t page = 0; page < pages; ++page) {
            for (std::uint16_t key = 0; key < keys; ++key) {
                Tessel::Model::KeyModel record;
                for (std::uint16_t level = 0; level < talkLevels && !rotation.empty(); ++level) {
                    Rotation& entry = rotation[current];
                    Tessel::Model::KeyLevelRecord assignment(0, static_cast<std::uint8_t>(level));
                    assignment.functionType = entry.type;
                    assignment.functionIndex = entry.cursor;
                    record.levels.push_back(assignment);
                    // Wraps to the first function of the type: with 10 party lines, number 9 is
                    // followed by 0.
                    entry.cursor = static_cast<std::uint16_t>((entry.cursor + 1) % entry.count);
                    current = (current + 1) % rotation.size();
                }
                // The listen levels take no part in the rotation: every key gets the same special
                // function.
                for (std::uint16_t level = 0; level < listenLevels; ++level) {
                    Tessel::Model::KeyLevelRecord assignment(1, static_cast<std::uint8_t>(level));
                    assignment.functionType = Types::SPCL;
                    assignment.functionIndex = 7;
                    record.levels.push_back(assignment);
                }
                record.talkLatchDisabled = static_cast<std::uint8_t>(flags & 1);
                record.talkRestricted = static_cast<std::uint8_t>((flags >> 1) & 1);
                record.listenLatchDisabled = static_cast<std::uint8_t>((flags >> 2) & 1);
                record.listenRestricted = static_cast<std::uint8_t>((flags >> 3) & 1);
                record.label = std::string("TEST");
                GetIntercomConfiguration().updateKey(port, static_cast<std::uint8_t>(page),
                                                     static_cast<std::uint8_t>(key), record);
                // Adding 15 modulo 16 counts down by one, and 0 goes back to 15. With 16 keys per
                // page, key 0 always has 15 and key 1 has 14, which clears only the talk latch
                // flag.
                flags = static_cast<std::uint8_t>((flags + 15) % 16);
            }
        }
    }
}

void MockVirtualIntercomClient::SetPortKeypanels(std::uint16_t type, const std::vector<std::uint16_t>& expansions) {
    // Every call uses up one port, so the counter must be reset before a new run and the calls
    // must come in port order.
    const std::uint16_t port = nextKeypanelPort_++;
    Tessel::Model::KeypanelModel first;
    first.software = 0;
    first.configuredType = type;
    first.detectedType = 0;
    GetIntercomConfiguration().updateKeypanel(port, 0, first);
    const std::uint16_t keypanels = record_.keypanelsPerPort.value();
    for (std::uint16_t slot = 1; slot < keypanels; ++slot) {
        // The slot starts at 1, so the subtraction cannot wrap. For port 2 with expansions 206 and
        // 199, slots 1 and 2 take these types and slot 3 is stored as empty.
        const std::uint16_t expansion = slot - 1U < expansions.size() ? expansions[slot - 1U] : kNoKeypanel;
        Tessel::Model::KeypanelModel record;
        record.software = expansion == kNoKeypanel ? kUnusedKeypanel : static_cast<std::uint8_t>(slot);
        record.configuredType = expansion;
        record.detectedType = 0;
        GetIntercomConfiguration().updateKeypanel(port, static_cast<std::uint8_t>(slot), record);
    }
}

void MockVirtualIntercomClient::SimulateKeypanels() {
    // Without this reset a second Start would go on after the last port of the first run.
    nextKeypanelPort_ = 0;
    for (const PortKeypanels& row : keypanelTable()) {
        // The range only decides how often the call is made: the row for ports 10 to 19 makes ten.
        // The port count is not consulted here, so a simulation needs at least 50 ports; the
        // frames stored give 64 or 72.
        for (std::uint16_t port = row.firstPort; port <= row.lastPort; ++port)
            SetPortKeypanels(row.type, row.expansions);
    }
    const std::uint16_t ports = record_.portCount.value();
    const std::uint16_t keypanels = record_.keypanelsPerPort.value();
    // Picks up where the table ended, at port 50. Slot 0 keeps software 0 even with no keypanel,
    // as in SetPortKeypanels, and the others are marked unused. The member counter is not
    // advanced, so it still stands at 50 afterwards.
    for (std::uint16_t port = nextKeypanelPort_; port < ports; ++port) {
        for (std::uint16_t slot = 0; slot < keypanels; ++slot) {
            Tessel::Model::KeypanelModel record;
            record.software = slot == 0 ? 0 : kUnusedKeypanel;
            record.configuredType = kNoKeypanel;
            record.detectedType = 0;
            GetIntercomConfiguration().updateKeypanel(port, static_cast<std::uint8_t>(slot), record);
        }
    }
}

void MockVirtualIntercomClient::SimulateKeyActivity() {
    const std::uint16_t ports = record_.portCount.value();
    const std::uint16_t keypanels = record_.keypanelsPerPort.value();
    const std::uint16_t keys = record_.keysPerPort.value();
    // Counts the keys across all slots and ports and is never reset, so the pattern shifts from
    // port to port. Port 1 starts at number 64, where talk is on and listen is off.
    std::uint32_t number = 0;
    for (std::uint16_t port = 0; port < ports; ++port) {
        for (std::uint16_t slot = 0; slot < keypanels; ++slot) {
            for (std::uint16_t key = 0; key < keys; ++key, ++number) {
                ArdoComm::KeyActivityModel activity;
                // Number 0 is excluded because it divides by everything and would start with both
                // directions on. Number 3 has listen only, 4 has talk only and 12 has both.
                activity.talk = number > 0 && number % 4 == 0 ? 1 : 0;
                activity.listen = number > 0 && number % 3 == 0 ? 1 : 0;
                GetIntercomConfiguration().updateKeyActivity(port, static_cast<std::uint8_t>(slot),
                                                             static_cast<std::uint8_t>(key), activity);
            }
        }
    }
}

} // namespace ArdoVizedo
