// The simulated intercom's resource lists as the model holds them after
// Start (values transcribed from the simulation's patterns).

#include "gateway/clients/mock_virtual_intercom_client.h"

#include "gateway/comm/port_changes.h"

#include "gateway/model/assignment_group.h"
#include "gateway/model/ifb.h"
#include "gateway/model/ifb_special_list.h"
#include "gateway/model/key.h"
#include "gateway/model/keypanel.h"
#include "gateway/model/page.h"
#include "gateway/model/party_line.h"
#include "gateway/model/port.h"
#include "gateway/model/special_list.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>

namespace ArdoVizedo {
namespace {

namespace Types = Tessel::Model::IntercomDefinitions;

// GoogleTest builds a new fixture for each test, so a message sent in one test cannot change what
// another one reads.
class MockVirtualIntercomResourcesTest : public ::testing::Test {
protected:
    // Every check reads the model that Start has filled, so the client is started here, ahead of
    // each test body.
    void SetUp() override { client.Start(); }
    const Model::IntercomConfiguration& model() const { return client.GetIntercomConfiguration(); }

    MockVirtualIntercomClient client;
};

// Walks port 0 down through page, key and assignment. The resource types run on from one key to
// the next: key 0 holds Port, PartyLine and SPCL, and key 1 continues with IFB and IFBSL.
TEST_F(MockVirtualIntercomResourcesTest, KeysRotateThroughTheResourcesWithCountingFlags) {
    const Model::Port* port = model().port(0);
    ASSERT_NE(port, nullptr);
    const Model::Page* page = port->findPage(0);
    ASSERT_NE(page, nullptr);
    const Model::Key* first = page->key(0);
    const Model::Key* second = page->key(1);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    struct Level {
        const Model::Key* key;
        std::uint32_t direction;
        std::uint8_t level, type;
        std::uint16_t index;
    };
    // Each row is key, direction, level, expected type and expected index. Key 0 has two levels in
    // direction 0 and is checked at level 0 of direction 1, where SPCL carries index 7 while the
    // other rows carry 0.
    for (const Level& c : {Level{first, 0, 0, Types::Port, 0}, Level{first, 0, 1, Types::PartyLine, 0},
                           Level{first, 1, 0, Types::SPCL, 7}, Level{second, 0, 0, Types::IFB, 0},
                           Level{second, 0, 1, Types::IFBSL, 0}}) {
        const Model::KeyAssignment* assignment = c.key->findAssignment(c.direction, c.level);
        ASSERT_NE(assignment, nullptr);
        EXPECT_EQ(assignment->functionType(), c.type);
        EXPECT_EQ(assignment->functionIndex(), c.index);
    }
    using Flag = Model::Key::Flag;
    // Key 0 has all four flags set. Key 1 has TalkLatchDisabled clear with both restrict flags
    // still set, which shows that the flags differ by key and are not one constant.
    for (const Flag flag :
         {Flag::TalkLatchDisabled, Flag::TalkRestrict, Flag::ListenLatchDisabled, Flag::ListenRestrict}) {
        EXPECT_TRUE(first->flag(flag));
    }
    EXPECT_FALSE(second->flag(Flag::TalkLatchDisabled));
    EXPECT_TRUE(second->flag(Flag::TalkRestrict));
    EXPECT_TRUE(second->flag(Flag::ListenRestrict));
    EXPECT_EQ(first->label(), "TEST");
    // The seventeenth key (the first of page 1) starts the flag count again.
    ASSERT_NE(port->findPage(1), nullptr);
    ASSERT_NE(port->findPage(1)->key(0), nullptr);
    // Key 1 of page 0 has this flag clear and key 0 has it set, so a set flag here matches the
    // start of the count.
    EXPECT_TRUE(port->findPage(1)->key(0)->flag(Flag::TalkLatchDisabled));
}

// Two tables: the configured type of a keypanel by port and slot, then the talk and listen state
// of single keys on the first keypanel of port 0.
TEST_F(MockVirtualIntercomResourcesTest, KeypanelTypesAndKeyActivity) {
    struct PanelCase {
        std::uint16_t port;
        std::uint8_t slot;
        std::uint16_t type;
    };
    // Port 2 is read in all four slots, which give four different types. Slot 0 is also read on
    // ports 48 and 50, where it gives 24 and 1 instead of 205, so the type depends on both port
    // and slot.
    for (const PanelCase& c : {PanelCase{2, 0, 205}, PanelCase{2, 1, 206}, PanelCase{2, 2, 199}, PanelCase{2, 3, 1},
                               PanelCase{47, 2, 169}, PanelCase{48, 0, 24}, PanelCase{50, 0, 1}, PanelCase{63, 3, 1}}) {
        // Names the failing row as port/slot, for example "2/1", since all rows share the same
        // assertions.
        SCOPED_TRACE(std::to_string(c.port) + "/" + std::to_string(c.slot));
        const Model::Port* port = model().port(c.port);
        ASSERT_NE(port, nullptr);
        const Model::Keypanel* keypanel = port->findKeypanel(c.slot);
        ASSERT_NE(keypanel, nullptr);
        EXPECT_EQ(keypanel->configuredType(), c.type);
    }

    const Model::Keypanel* keypanel = model().port(0)->findKeypanel(0);
    ASSERT_NE(keypanel, nullptr);
    struct ActivityCase {
        std::uint8_t key;
        bool talk, listen;
    };
    // The rows cover all four combinations: keys 0 and 2 are idle, key 3 only listens, key 4 only
    // talks and key 12 does both.
    for (const ActivityCase& c :
         {ActivityCase{0, false, false}, ActivityCase{2, false, false}, ActivityCase{3, false, true},
          ActivityCase{4, true, false}, ActivityCase{12, true, true}}) {
        // The cast makes the trace print a number; a std::uint8_t would be streamed as a
        // character.
        SCOPED_TRACE(static_cast<int>(c.key));
        const Model::KeyActivity* activity = keypanel->keyActivity(c.key);
        ASSERT_NE(activity, nullptr);
        EXPECT_EQ(activity->isTalkActive(), c.talk);
        EXPECT_EQ(activity->isListenActive(), c.listen);
    }
}

// Sends changes to the started client and reads the same keypanel right after each call, so the
// model must be updated by the time SendMessage returns. The start states are those of the
// activity table above.
TEST_F(MockVirtualIntercomResourcesTest, KeyActivityChangesEchoOneDirection) {
    const Model::Keypanel* keypanel = model().port(0)->findKeypanel(0);
    ASSERT_NE(keypanel, nullptr);
    // Looks the key up again on each call, so it sees the state after the latest message. A key
    // without an activity record reads as {false, false}; every expectation below has talk true,
    // so a missing record cannot pass.
    const auto activity = [keypanel](std::uint8_t key) {
        const Model::KeyActivity* found = keypanel->keyActivity(key);
        return found == nullptr ? std::pair{false, false} : std::pair{found->isTalkActive(), found->isListenActive()};
    };
    using Change = ArdoComm::KeyActivityChange;
    client.SendMessage(std::make_unique<Change>(0, 0, 12, Change::Listen, false));
    // Key 12 starts with talk and listen active; switching listen off must leave talk alone. The
    // extra parentheses keep the comma inside the braces from splitting the macro's arguments.
    EXPECT_EQ(activity(12), (std::pair{true, false}));
    // Key 3 starts as listen only, so switching talk on gives both.
    client.SendMessage(std::make_unique<Change>(0, 0, 3, Change::Talk, true));
    EXPECT_EQ(activity(3), (std::pair{true, true}));
    // Direction 2 is passed as a bare number, and key 4 keeps its start state of talk only.
    client.SendMessage(std::make_unique<Change>(0, 0, 4, 2, false));
    EXPECT_EQ(activity(4), (std::pair{true, false}));
}

TEST_F(MockVirtualIntercomResourcesTest, PartyLineMembersFollowThePortIndex) {
    struct MemberCase {
        std::uint16_t line, port;
        bool member, talk, listen, transientTalk, transientListen;
    };
    // Columns are line, port, member, talk, listen, transient talk and transient listen. Among the
    // members, 0/0 has everything, 3/1 talks without listening and 3/3 does both without being
    // transient, so the flags vary independently of membership.
    const MemberCase cases[] = {
        {0, 0, true, true, true, true, true},      {0, 1, false, false, false, false, false},
        {3, 1, true, true, false, true, false},    {3, 3, true, true, true, false, false},
        {3, 4, false, false, false, false, false}, {9, 63, false, false, false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.line) + "/" + std::to_string(c.port));
        // A port outside the line still has a participant record, so the pointer must be valid for
        // all rows and membership is read from the record itself.
        const Model::PartyLinePortParticipant* participant = model().partyLine(c.line).findParticipant(c.port);
        ASSERT_NE(participant, nullptr);
        EXPECT_EQ(participant->isMember(nullptr), c.member);
        EXPECT_EQ(participant->isTalker(nullptr), c.talk);
        EXPECT_EQ(participant->isListener(nullptr), c.listen);
        EXPECT_EQ(participant->isTransientTalker(nullptr), c.transientTalk);
        EXPECT_EQ(participant->isTransientListener(nullptr), c.transientListen);
    }
    EXPECT_TRUE(model().partyLine(9).localTally());
    EXPECT_TRUE(model().partyLine(9).trunkTally());
}

// A list's own index is its lowest member in these checks: special list 5 lacks port 4 and has
// port 5, and list 10 reaches up to port 63.
TEST_F(MockVirtualIntercomResourcesTest, SpecialListsIfbsAndIfbSpecialLists) {
    EXPECT_FALSE(model().specialList(5).isMember(4));
    EXPECT_TRUE(model().specialList(5).isMember(5));
    EXPECT_TRUE(model().specialList(10).isMember(63));

    struct IfbCase {
        std::uint16_t index, input, output, listen;
        std::uint8_t dim;
    };
    // Both rows fit input = index + 10, output = index, listen = 63 - index and dim = index + 7.
    // For index 11 that is 21, 11, 52 and 18.
    for (const IfbCase& c : {IfbCase{0, 10, 0, 63, 7}, IfbCase{11, 21, 11, 52, 18}}) {
        SCOPED_TRACE(c.index);
        const Model::IFB& ifb = model().ifb(c.index);
        EXPECT_EQ(ifb.input(), c.input);
        EXPECT_EQ(ifb.output(), c.output);
        EXPECT_EQ(ifb.listen(), c.listen);
        EXPECT_EQ(ifb.dimLevel(), c.dim);
        EXPECT_TRUE(ifb.remoteTally());
    }

    // The same lower bound applies to IFBs: list 2 lacks IFB 1 and has IFB 2.
    const Model::IFBSpecialList& second = model().ifbSpecialList(2);
    EXPECT_FALSE(second.isMember(1));
    EXPECT_TRUE(second.isMember(2));
    EXPECT_EQ(second.listenSource(), 7);
    // Twelve IFBs: the last IFB special list has no member.
    for (std::uint16_t ifb = 0; ifb < 12; ++ifb) EXPECT_FALSE(model().ifbSpecialList(12).isMember(ifb)) << ifb;
}

// Group n holds n + 1 members, and member i refers to resource index i. Only the scroll flag is
// checked as differing without a size: true for group 0, false for group 9.
TEST_F(MockVirtualIntercomResourcesTest, AssignmentGroupsGrowByOneMemberOfTheNextType) {
    const auto first = model().assignmentGroup(0).effectiveMembers();
    ASSERT_EQ(first.size(), 1U);
    EXPECT_EQ(first[0].key.functionType, Types::Port);
    EXPECT_EQ(first[0].key.functionIndex, 0);
    EXPECT_TRUE(model().assignmentGroup(0).memberOnlyScroll());

    const auto ninth = model().assignmentGroup(9).effectiveMembers();
    // The size is asserted, not just expected, because elements 8 and 9 are indexed next. Member 8
    // is a Port like member 0, and member 9 moves on to PartyLine.
    ASSERT_EQ(ninth.size(), 10U);
    EXPECT_EQ(ninth[8].key.functionType, Types::Port);
    EXPECT_EQ(ninth[8].key.functionIndex, 8);
    EXPECT_EQ(ninth[9].key.functionType, Types::PartyLine);
    EXPECT_EQ(ninth[9].key.functionIndex, 9);
    EXPECT_FALSE(model().assignmentGroup(9).memberOnlyScroll());
}

} // namespace
} // namespace ArdoVizedo
