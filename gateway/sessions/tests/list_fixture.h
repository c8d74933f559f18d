#pragma once
// The small intercom of the session tests with the lists of matrix 0 that
// party lines and assignment groups count by, and their data: four ports,
// two party lines, two assignment groups.

#include <array>
#include <cstdint>
#include <initializer_list>
#include <utility>

#include "gateway/sessions/tests/session_fixture.h"
#include "protocol/model/enumerations.h"

namespace ArdoVizedo::Testing {

namespace Types = Tessel::Model::IntercomDefinitions;

// Member, talk and listen of the four ports.
using LineFlags = std::array<std::array<std::uint8_t, 3>, 4>;

inline Tessel::Model::PartyLineModel Line(std::uint16_t index, const LineFlags& flags, std::uint8_t localTally,
                                          std::uint8_t trunkTally) {
    Tessel::Model::PartyLineModel line(index);
    for (std::uint16_t port = 0; port < flags.size(); ++port) {
        line.members.update(port, [&](Tessel::Model::PartyLineMember& member) {
            member.member = flags[port][0];
            member.talk = flags[port][1];
            member.listen = flags[port][2];
        });
    }
    line.localTally = localTally;
    line.trunkTally = trunkTally;
    return line;
}

// Adds matrix 0's lists of the types with their counts, as a frame reports them.
inline void AddFunctionLists(Tessel::Model::ConfigurationModelSet& set,
                             std::initializer_list<std::pair<std::uint8_t, std::uint16_t>> counts) {
    for (const auto& [type, count] : counts) {
        Tessel::Model::FunctionListModel list(type);
        list.functionCount = count;
        set.matrices[0].emplace(type, list);
    }
}

inline Tessel::Model::ConfigurationModelSet ListsIntercom() {
    auto set = SmallIntercom();
    AddFunctionLists(set, {{Types::Port, 4}, {Types::PartyLine, 2}, {Types::IFB, 3}, {Types::AssignmentGroup, 2}});
    set.partyLines[0] = Line(0, {{{1, 1, 0}, {1, 0, 1}, {0, 0, 0}, {0, 0, 0}}}, 1, 0);
    set.partyLines[1] = Line(1, {{{0, 0, 0}, {0, 0, 0}, {1, 1, 1}, {0, 0, 0}}}, 0, 1);
    Tessel::Model::AssignmentGroupModel first(0);
    first.members = std::vector<Tessel::Model::FunctionKeyEntry>{{0, Types::Port, 1}, {0, Types::IFB, 2}};
    first.memberOnlyScroll = 1;
    set.assignmentGroups[0] = first;
    Tessel::Model::AssignmentGroupModel second(1);
    second.members = std::vector<Tessel::Model::FunctionKeyEntry>{};
    second.memberOnlyScroll = 0;
    set.assignmentGroups[1] = second;
    return set;
}

// A live intercom whose structure and lists are known but whose party
// lines and assignment groups never come: every wait for them runs out.
struct SilentListsFixture : SessionFixture {
    SilentListsFixture() : SessionFixture(Loaded::FromFirstReports) {
        Model::IntercomConfiguration& root = client->GetIntercomConfiguration();
        const auto set = ListsIntercom();
        for (const auto& entry : set.matrices.at(0)) root.setFunctionList(0, entry.second);
    }
};

} // namespace ArdoVizedo::Testing
