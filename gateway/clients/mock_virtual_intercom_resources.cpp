// The simulated intercom's resource lists: party line, special list, IFB,
// IFB special list and assignment group members in recognisable patterns.

#include "gateway/clients/mock_virtual_intercom_client.h"

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

namespace ArdoVizedo {

namespace {

namespace Types = Tessel::Model::IntercomDefinitions;

// Dim levels of the IFBs by index; they bound the IFB count of a simulation.
constexpr std::array<std::uint8_t, 21> kDimLevels = {7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 17,
                                                     18, 19, 20, 21, 22, 23, 24, 25, 26, 255};

// Member types of the assignment groups, in turn.
constexpr std::array<std::uint8_t, 8> kGroupMemberTypes = {Types::Port,        Types::PartyLine,  Types::IFB,
                                                           Types::SpecialList, Types::IFBSL,      Types::Relay,
                                                           Types::ISO,         Types::UPLResource};

// Model flags are stored as one byte, 1 for set and 0 for clear.
std::uint8_t flag(bool value) { return value ? 1 : 0; }

} // namespace

void MockVirtualIntercomClient::SimulatePartyLines() {
    const std::uint16_t ports = record_.portCount.value();
    for (std::uint16_t line = 0; line < record_.partyLineCount.value(); ++line) {
        Tessel::Model::PartyLineModel record(line);
        for (std::uint16_t port = 0; port < ports; ++port) {
            const bool member = port <= line;
            const unsigned sum = unsigned{line} + port;
            Tessel::Model::PartyLineMember entry;
            entry.member = flag(member);
            entry.talk = flag(member && sum % 2 == 0);
            entry.listen = flag(member && sum % 3 == 0);
            entry.keyTalk = flag(member && sum % 4 == 0);
            entry.keyListen = flag(member && sum % 5 == 0);
            // Ports outside the line get an entry too, with every flag 0, so the record names each
            // port of the simulation.
            record.members.insert_or_assign(port, entry);
        }
        record.localTally = 1;
        record.trunkTally = 1;
        GetIntercomConfiguration().updatePartyLine(line, record);
    }
}

void MockVirtualIntercomClient::SimulateSpecialLists() {
    const std::uint16_t ports = record_.portCount.value();
    for (std::uint16_t list = 0; list < record_.specialListCount.value(); ++list) {
        Tessel::Model::SpecialListModel record;
        // The reverse of the party line pattern: list 3 leaves out ports 0 to 2 and holds port 3
        // and up. A list whose index is at or above the port count has no members, only zero
        // entries.
        for (std::uint16_t port = 0; port < ports; ++port) record.members[port] = flag(port >= list);
        record.functions[0] = Tessel::Model::FunctionKey(0, Types::Relay, 1);
        record.functions[1] = Tessel::Model::FunctionKey(0, Types::Relay, 2);
        record.functions[2] = Tessel::Model::FunctionKey(0, Types::SPCL, 0);
        record.functions[3] = Tessel::Model::FunctionKey(0, Types::SPCL, 0);
        GetIntercomConfiguration().updateSpecialList(list, record);
    }
}

void MockVirtualIntercomClient::SimulateIFBs() {
    const std::uint16_t ports = record_.portCount.value();
    // The cap keeps the table lookup below in range. With 30 IFBs configured, only 0 to 20 are
    // written here, and IFB 20 gets the last level, 255.
    const std::uint16_t count = std::min<std::uint16_t>(record_.ifbCount.value(), kDimLevels.size());
    for (std::uint16_t index = 0; index < count; ++index) {
        Tessel::Model::IFBModel record(index);
        // Inputs start at port 10 and wrap at the port count, which must not be zero: with 16
        // ports, IFB 8 takes (8 + 10) % 16 = 2.
        record.input = static_cast<std::uint16_t>((index + 10) % ports);
        record.output = index;
        // Listen sources count down from the last port: with 32 ports, IFB 0 gets 31 and IFB 20
        // gets 11.
        record.listenSource = static_cast<std::uint16_t>(ports - 1 - index);
        record.dimLevel = kDimLevels[index];
        record.remoteTally = 1;
        GetIntercomConfiguration().updateIFB(index, record);
    }
}

void MockVirtualIntercomClient::SimulateIFBSpecialLists() {
    const std::uint16_t ifbs = record_.ifbCount.value();
    for (std::uint16_t list = 0; list < record_.ifbSpecialListCount.value(); ++list) {
        Tessel::Model::IFBSpecialListModel record;
        // List n holds IFB n and up. This loop runs over the configured IFB count, not the capped
        // count of SimulateIFBs.
        for (std::uint16_t ifb = 0; ifb < ifbs; ++ifb) record.members[ifb] = flag(ifb >= list);
        record.trunkTally = 1;
        record.listenSource = static_cast<std::uint16_t>(list + 5);
        GetIntercomConfiguration().updateIFBSpecialList(list, record);
    }
}

// Group n gets n + 1 members. The type steps through the table and starts again after eight, while
// the index keeps rising, so group 9 ends with Port 8 and PartyLine 9.
void MockVirtualIntercomClient::SimulateAssignmentGroups() {
    for (std::uint16_t group = 0; group < record_.assignmentGroupCount.value(); ++group) {
        Tessel::Model::AssignmentGroupModel record(group);
        std::vector<Tessel::Model::FunctionKeyEntry> members;
        for (std::uint16_t member = 0; member <= group; ++member) {
            members.emplace_back(0, kGroupMemberTypes[member % kGroupMemberTypes.size()], member);
        }
        record.members = std::move(members);
        record.memberOnlyScroll = flag(group % 2 == 0);
        GetIntercomConfiguration().updateAssignmentGroup(group, record);
    }
}

} // namespace ArdoVizedo
