// Assignment groups: conversions, reads with their range checks, member
// tests of a change, apply and clear; and the intercom's colours.

#include <gtest/gtest.h>

#include "api/change_messages.h"
#include "api/configuration_messages.h"
#include "api/list_messages.h"
#include "gateway/comm/resource_list_changes.h"
#include "gateway/sessions/tests/list_fixture.h"

namespace ArdoVizedo {
namespace {

using QuenbyMessages::AssignmentGroupChangeRequest;
using QuenbyMessages::AssignmentGroupRequest;
using QuenbyMessages::ChangeRequest;
using QuenbyMessages::Data::AssignmentGroup;
using QuenbyMessages::Data::AssignmentGroupMember;
namespace Types = Testing::Types;

AssignmentGroupRequest AssignmentGroupRequestOf(int requestType, std::optional<int> index) {
    AssignmentGroupRequest request;
    request.SetRequestType(requestType);
    if (index) request.SetIndex(*index);
    request.SetRequestId(41);
    return request;
}

AssignmentGroupChangeRequest AssignmentGroupChangeOf(int index, std::vector<AssignmentGroupMember> members,
                                                     std::optional<bool> scroll = std::nullopt) {
    AssignmentGroup group(index);
    group.SetMemberList(members);
    if (scroll) group.SetMemberOnlyScrollEnabled(*scroll);
    return AssignmentGroupChangeRequest(group);
}

struct AssignmentGroupHandlerTest : ::testing::Test {
    Testing::SessionFixture fixture{Testing::Loaded::FromFile, Testing::ListsIntercom()};
    AssignmentGroupHandler& handler = fixture.session->GetAssignmentGroupHandler();
};

TEST(AssignmentGroupConversionTest, MembersAndScrollBothWays) {
    const auto change = toAssignmentGroupModel(
        AssignmentGroupChangeOf(1, {{0, 2, 7, false}, {3, 13, 65535, true}}, true).GetAssignmentGroup());
    ASSERT_TRUE(change);
    EXPECT_EQ(change->first, 1);
    using Entry = Tessel::Model::FunctionKeyEntry;
    Entry removal(3, 13, 65535);
    removal.action = Entry::Remove;
    EXPECT_EQ(change->second.members.value(), (std::vector<Entry>{{0, 2, 7}, removal}));
    EXPECT_EQ(change->second.memberOnlyScroll.value(), 1);

    const AssignmentGroup data = toAssignmentGroupData(1, change->second);
    EXPECT_EQ(data, AssignmentGroupChangeOf(1, {{0, 2, 7, false}, {3, 13, 65535, true}}, true).GetAssignmentGroup());

    // An empty list and no flag change neither.
    const auto empty = toAssignmentGroupModel(AssignmentGroup(0));
    ASSERT_TRUE(empty);
    EXPECT_FALSE(empty->second.members.isSet());
    EXPECT_FALSE(empty->second.memberOnlyScroll.isSet());

    // Fields are checked at full width, never cut to another resource.
    const AssignmentGroupMember overflowing[] = {{256, 0, 0, false}, {0, 256, 0, false}, {0, 0, 65536, false},
                                                 {-1, 0, 0, false},  {0, -1, 0, false},  {0, 0, -1, false}};
    for (const auto& member : overflowing) {
        EXPECT_FALSE(toAssignmentGroupModel(AssignmentGroupChangeOf(0, {member}).GetAssignmentGroup()))
            << member.GetMatrixIndex() << "/" << member.GetResourceType() << "/" << member.GetResourceIndex();
    }
    for (const int index : {-1, 65536}) EXPECT_FALSE(toAssignmentGroupModel(AssignmentGroup(index))) << index;
}

TEST_F(AssignmentGroupHandlerTest, ReadsOneOrEveryGroupAndIgnoresRequestsOutOfRange) {
    struct Case {
        int requestType;
        std::optional<int> index;
        std::vector<int> groups; // empty: not answered
    };
    const Case cases[] = {
        {1, std::nullopt, {0, 1}}, {0, 1, {1}}, {0, 2, {}}, {0, -1, {}}, {0, 65536, {}},
        {0, std::nullopt, {}},     {2, 0, {}},
    };
    for (const Case& c : cases) {
        const auto response = handler.ProcessAssignmentGroupRequest(AssignmentGroupRequestOf(c.requestType, c.index));
        const std::string label = std::to_string(c.requestType) + "/" + std::to_string(c.index.value_or(-1));
        if (c.groups.empty()) {
            EXPECT_EQ(response, nullptr) << label;
            continue;
        }
        ASSERT_NE(response, nullptr) << label;
        EXPECT_EQ(response->GetRequestId(), 41);
        EXPECT_EQ(response->GetRequestType(), 2);
        std::vector<int> groups;
        for (const auto& group : response->GetAssignmentGroups()) groups.push_back(group.GetIndex());
        EXPECT_EQ(groups, c.groups) << label;
    }
    const auto first = handler.ProcessAssignmentGroupRequest(AssignmentGroupRequestOf(0, 0));
    EXPECT_EQ(
        first->GetAssignmentGroups().at(0),
        AssignmentGroupChangeOf(0, {{0, Types::Port, 1, false}, {0, Types::IFB, 2, false}}, true).GetAssignmentGroup());
}

// Its desktop waits for the list: an intercom without groups answers with none.
TEST(AssignmentGroupEmptyTest, NoGroupsAnEmptyAnswer) {
    auto set = Testing::ListsIntercom();
    set.matrices[0].erase(Types::AssignmentGroup);
    Testing::SessionFixture fixture(Testing::Loaded::FromFile, set);
    const auto response = fixture.session->GetAssignmentGroupHandler().ProcessAssignmentGroupRequest(
        AssignmentGroupRequestOf(1, std::nullopt));
    ASSERT_NE(response, nullptr);
    EXPECT_EQ(response->GetRequestId(), 41);
    EXPECT_TRUE(response->GetAssignmentGroups().empty());
    EXPECT_EQ(fixture.TimeoutErrors(), 0);
}

TEST(AssignmentGroupSilentTest, EveryGroupStopsAtTheFirstTimeOut) {
    Testing::SilentListsFixture fixture;
    EXPECT_EQ(fixture.session->GetAssignmentGroupHandler().ProcessAssignmentGroupRequest(
                  AssignmentGroupRequestOf(1, std::nullopt)),
              nullptr);
    EXPECT_EQ(fixture.TimeoutErrors(), 1);
}

TEST_F(AssignmentGroupHandlerTest, MemberTests) {
    struct Case {
        AssignmentGroupMember member;
        int result;
    };
    const Case cases[] = {
        {{0, Types::Port, 3, false}, 1}, {{0, Types::Port, 4, false}, 2}, // index equal to the count
        {{0, Types::SPCL, 0, false}, 2}, {{0, Types::MatrixName, 0, false}, 2}, {{0, Types::LookupAlpha, 0, false}, 2},
        {{0, 15, 0, false}, 2},          {{1, Types::Port, 999, false}, 1},     {{0, 0, 65536, false}, 2},
        {{256, 0, 0, false}, 2},
    };
    for (const Case& c : cases) {
        const auto response = handler.ProcessAssignmentGroupChange(AssignmentGroupChangeOf(1, {c.member}));
        EXPECT_EQ(response->GetResult(), c.result)
            << c.member.GetMatrixIndex() << "/" << c.member.GetResourceType() << "/" << c.member.GetResourceIndex();
        fixture.session->GetChangeHandler().Undo();
    }
    for (const int index : {2, -1, 65536}) {
        const auto response = handler.ProcessAssignmentGroupChange(AssignmentGroupChangeOf(index, {}));
        EXPECT_EQ(response->GetResult(), 2) << index;
        EXPECT_NE(response->GetChangeStatistics().FindResourceChange(13, index), nullptr);
    }
    EXPECT_EQ(fixture.session->GetActionHistory().undoDepth(), 0u);
}

TEST_F(AssignmentGroupHandlerTest, AnEmptyChangeIsTakenAndAnsweredWithTheEmptyGroup) {
    const auto response = handler.ProcessAssignmentGroupChange(AssignmentGroupChangeOf(1, {}));
    EXPECT_EQ(response->GetResult(), 1);
    EXPECT_EQ(response->GetAssignmentGroup().GetIndex(), -1);
    EXPECT_EQ(fixture.session->GetActionHistory().undoDepth(), 1u);
}

TEST_F(AssignmentGroupHandlerTest, ApplyTakesOnlyTheListedGroups) {
    const auto change =
        handler.ProcessAssignmentGroupChange(AssignmentGroupChangeOf(1, {{0, Types::PartyLine, 1, false}}));
    EXPECT_EQ(change->GetResult(), 1);
    EXPECT_EQ(change->GetAssignmentGroup(),
              AssignmentGroupChangeOf(1, {{0, Types::PartyLine, 1, false}}).GetAssignmentGroup());
    EXPECT_EQ(change->GetAssignmentGroupPendingChangeCount(), 1);
    auto& changes = fixture.session->GetChangeHandler();

    ChangeRequest other(QuenbyAPI::ChangeType::RESOURCE_SPECIFIC);
    other.SetResource({{0, 13, 0}});
    changes.ProcessChangeRequest(other);
    EXPECT_TRUE(fixture.client->appliedOf<ArdoComm::AssignmentGroupChange>().empty());
    EXPECT_EQ(fixture.PendingTexts().size(), 1u);

    changes.ProcessChangeRequest(ChangeRequest(QuenbyAPI::ChangeType::ALL_CHANGES));
    const auto sent = fixture.client->appliedOf<ArdoComm::AssignmentGroupChange>();
    ASSERT_EQ(sent.size(), 1u);
    ASSERT_EQ(sent[0]->resources().size(), 1u);
    EXPECT_EQ(sent[0]->resources().at(1).members.value(),
              (std::vector<Tessel::Model::FunctionKeyEntry>{{0, Types::PartyLine, 1}}));
    EXPECT_TRUE(fixture.PendingTexts().empty());
}

TEST_F(AssignmentGroupHandlerTest, ClearAllCountsEveryGroup) {
    handler.ProcessAssignmentGroupChange(AssignmentGroupChangeOf(0, {{0, Types::Port, 1, true}}));
    const auto response =
        fixture.session->GetChangeHandler().ProcessChangeRequest(ChangeRequest(QuenbyAPI::ChangeType::CLEAR_ALL));
    EXPECT_TRUE(fixture.PendingTexts().empty());
    for (const int group : {0, 1}) EXPECT_NE(response->GetChangeStatistics().FindResourceChange(13, group), nullptr);
}

TEST(ColorHandlerTest, TheColoursAsHexText) {
    auto set = Testing::SmallIntercom();
    set.capabilities.set(Tessel::Model::Capability::SYSTEM_COLORS, true);
    set.configuration.systemColor[0] = 0x00FF00u;
    set.configuration.systemColor[1] = 0xABCu;
    Testing::SessionFixture fixture(Testing::Loaded::FromFile, set);
    const auto response = fixture.session->GetColorHandler().ProcessColorsRequest();
    const auto& colors = response->GetIntercomColors().GetSystemColors();
    EXPECT_EQ(colors.GetTalkActiveColor().AsOptional(), "#00FF00");
    EXPECT_EQ(colors.GetListenActiveColor().AsOptional(), "#000ABC");
}

TEST(ColorHandlerTest, WithoutColoursTheAnswerStillGoesOut) {
    auto session = std::make_shared<QuenbyClient>(ConnectionHandle(), Model::TaskPoster{});
    const auto empty = session->GetColorHandler().ProcessColorsRequest();
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->GetIntercomColors(), QuenbyMessages::Data::IntercomColorsData());

    auto set = Testing::SmallIntercom();
    set.capabilities.set(Tessel::Model::Capability::SYSTEM_COLORS, true);
    Testing::SessionFixture silent(Testing::Loaded::FromFirstReports, set);
    const auto response = silent.session->GetColorHandler().ProcessColorsRequest();
    ASSERT_NE(response, nullptr);
    EXPECT_FALSE(response->GetIntercomColors().GetSystemColors().GetTalkActiveColor().has_value());
    EXPECT_EQ(silent.TimeoutErrors(), 1);
}

} // namespace
} // namespace ArdoVizedo
