// The simulated intercom's resource lists as the model holds them after
// Start (values transcribed from the simulation's patterns).

#include "gateway/clients/mock_virtual_intercom_client.h"

#include "gateway/model/assignment_group.h"
#include "gateway/model/ifb.h"
#include "gateway/model/ifb_special_list.h"
#include "gateway/model/party_line.h"
#include "gateway/model/special_list.h"

#include <gtest/gtest.h>

#include <string>

namespace ArdoVizedo {
namespace {

namespace Types = Tessel::Model::IntercomDefinitions;

class MockVirtualIntercomResourcesTest : public ::testing::Test {
protected:
    void SetUp() override { client.Start(); }
    const Model::IntercomConfiguration& model() const { return client.GetIntercomConfiguration(); }

    MockVirtualIntercomClient client;
};

TEST_F(MockVirtualIntercomResourcesTest, PartyLineMembersFollowThePortIndex) {
    struct MemberCase {
        std::uint16_t line, port;
        bool member, talk, listen, transientTalk, transientListen;
    };
    const MemberCase cases[] = {
        {0, 0, true, true, true, true, true},      {0, 1, false, false, false, false, false},
        {3, 1, true, true, false, true, false},    {3, 3, true, true, true, false, false},
        {3, 4, false, false, false, false, false}, {9, 63, false, false, false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.line) + "/" + std::to_string(c.port));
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

TEST_F(MockVirtualIntercomResourcesTest, SpecialListsIfbsAndIfbSpecialLists) {
    EXPECT_FALSE(model().specialList(5).isMember(4));
    EXPECT_TRUE(model().specialList(5).isMember(5));
    EXPECT_TRUE(model().specialList(10).isMember(63));

    struct IfbCase {
        std::uint16_t index, input, output, listen;
        std::uint8_t dim;
    };
    for (const IfbCase& c : {IfbCase{0, 10, 0, 63, 7}, IfbCase{11, 21, 11, 52, 18}}) {
        SCOPED_TRACE(c.index);
        const Model::IFB& ifb = model().ifb(c.index);
        EXPECT_EQ(ifb.input(), c.input);
        EXPECT_EQ(ifb.output(), c.output);
        EXPECT_EQ(ifb.listen(), c.listen);
        EXPECT_EQ(ifb.dimLevel(), c.dim);
        EXPECT_TRUE(ifb.remoteTally());
    }

    const Model::IFBSpecialList& second = model().ifbSpecialList(2);
    EXPECT_FALSE(second.isMember(1));
    EXPECT_TRUE(second.isMember(2));
    EXPECT_EQ(second.listenSource(), 7);
    // Twelve IFBs: the last IFB special list has no member.
    for (std::uint16_t ifb = 0; ifb < 12; ++ifb) EXPECT_FALSE(model().ifbSpecialList(12).isMember(ifb)) << ifb;
}

TEST_F(MockVirtualIntercomResourcesTest, AssignmentGroupsGrowByOneMemberOfTheNextType) {
    const auto first = model().assignmentGroup(0).effectiveMembers();
    ASSERT_EQ(first.size(), 1U);
    EXPECT_EQ(first[0].key.functionType, Types::Port);
    EXPECT_EQ(first[0].key.functionIndex, 0);
    EXPECT_TRUE(model().assignmentGroup(0).memberOnlyScroll());

    const auto ninth = model().assignmentGroup(9).effectiveMembers();
    ASSERT_EQ(ninth.size(), 10U);
    EXPECT_EQ(ninth[8].key.functionType, Types::Port);
    EXPECT_EQ(ninth[8].key.functionIndex, 8);
    EXPECT_EQ(ninth[9].key.functionType, Types::PartyLine);
    EXPECT_EQ(ninth[9].key.functionIndex, 9);
    EXPECT_FALSE(model().assignmentGroup(9).memberOnlyScroll());
}

} // namespace
} // namespace ArdoVizedo
