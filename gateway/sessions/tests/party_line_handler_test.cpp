// Party lines: the record conversions, reads of one or every line with their
// range checks, changes as pending actions, and apply and clear.

#include <gtest/gtest.h>

#include "api/change_messages.h"
#include "api/party_line_messages.h"
#include "gateway/comm/resource_list_changes.h"
#include "gateway/sessions/tests/list_fixture.h"

namespace ArdoVizedo {
namespace {

using QuenbyMessages::ChangeRequest;
using QuenbyMessages::PartyLineChangeRequest;
using QuenbyMessages::PartyLineRequest;
using QuenbyMessages::Data::EnabledFlag;
using QuenbyMessages::Data::PartyLine;
using QuenbyMessages::Data::PartyLineMemberInfo;

PartyLineMemberInfo Member(int port, std::optional<bool> member, std::optional<bool> talk, std::optional<bool> listen) {
    PartyLineMemberInfo info(port);
    if (member) info.SetMember(*member);
    if (talk) info.SetPlt(*talk);
    if (listen) info.SetPll(*listen);
    return info;
}

PartyLineRequest PartyLineRequestOf(int requestType, std::optional<int> index) {
    PartyLineRequest request;
    request.SetRequestType(requestType);
    if (index) request.SetIndex(*index);
    request.SetRequestId(77);
    return request;
}

PartyLineChangeRequest PartyLineChangeOf(int index, std::vector<PartyLineMemberInfo> members) {
    PartyLine line(index);
    line.SetMemberList(members);
    return PartyLineChangeRequest(line);
}

ChangeRequest Apply(QuenbyAPI::ChangeType type, std::vector<QuenbyMessages::Data::ResourceAddress> listed = {}) {
    ChangeRequest request(type);
    request.SetResource(listed);
    return request;
}

struct PartyLineHandlerTest : ::testing::Test {
    Testing::SessionFixture fixture{Testing::Loaded::FromFile, Testing::ListsIntercom()};
    PartyLineHandler& handler = fixture.session->GetPartyLineHandler();
};

TEST(PartyLineConversionTest, TheDesktopsRecordBecomesAChange) {
    PartyLine line(1);
    line.SetMemberList({Member(2, true, true, std::nullopt), Member(3, false, std::nullopt, true),
                        Member(2, std::nullopt, false, std::nullopt)}); // port 2 again: replaces the first
    line.SetTransientMemberList({Member(0, true, true, true)});
    line.SetLocalTally(EnabledFlag(false, true));
    const auto change = toPartyLineModel(line);
    ASSERT_TRUE(change);
    EXPECT_EQ(change->first, 1);
    const auto& members = change->second.members;
    ASSERT_EQ(members.size(), 2u);
    const auto two = members.at(2);
    EXPECT_FALSE(two.member.isSet());
    EXPECT_EQ(two.talk.value(), 0);
    EXPECT_FALSE(two.listen.isSet());
    const auto three = members.at(3);
    EXPECT_EQ(three.member.value(), 0);
    EXPECT_EQ(three.listen.value(), 1);
    EXPECT_FALSE(three.keyTalk.isSet());
    EXPECT_EQ(change->second.localTally.value(), 1);
    EXPECT_FALSE(change->second.trunkTally.isSet());

    for (const int index : {-1, 65536})
        EXPECT_FALSE(toPartyLineModel(PartyLineChangeOf(index, {}).GetPartyLine())) << index;
    EXPECT_FALSE(toPartyLineModel(PartyLineChangeOf(0, {Member(65536, true, true, true)}).GetPartyLine()));
}

TEST(PartyLineConversionTest, TransientFlagsGoToTheirOwnList) {
    Tessel::Model::PartyLineModel model(0);
    model.members.update(4, [&](Tessel::Model::PartyLineMember& both) {
        both.member = 1;
        both.talk = 0;
        both.keyTalk = 1;
    });
    model.members.update(1, [](auto& m) { m.keyListen = 0; });
    model.trunkTally = 0;
    const PartyLine data = toPartyLineData(9, model);
    EXPECT_EQ(data.GetIndex(), 9);
    EXPECT_EQ(data.GetMemberList(), (std::vector{Member(4, true, false, std::nullopt)}));
    EXPECT_EQ(data.GetTransientMemberList(),
              (std::vector{Member(1, true, std::nullopt, false), Member(4, true, true, std::nullopt)}));
    EXPECT_FALSE(data.GetLocalTally());
    EXPECT_EQ(data.GetTrunkTally(), EnabledFlag(true, false));
}

TEST_F(PartyLineHandlerTest, ReadsOneOrEveryLineAndIgnoresRequestsOutOfRange) {
    struct Case {
        int requestType;
        std::optional<int> index;
        std::vector<int> lines; // empty: not answered
    };
    const Case cases[] = {
        {1, std::nullopt, {0, 1}}, {1, 5, {0, 1}}, {0, 1, {1}}, {0, 0, {0}}, {0, 2, {}}, {0, -1, {}}, {0, 65536, {}},
        {0, std::nullopt, {}},     {2, 0, {}},
    };
    for (const Case& c : cases) {
        const auto response = handler.ProcessPartyLineRequest(PartyLineRequestOf(c.requestType, c.index));
        const std::string label = std::to_string(c.requestType) + "/" + std::to_string(c.index.value_or(-1));
        if (c.lines.empty()) {
            EXPECT_EQ(response, nullptr) << label;
            continue;
        }
        ASSERT_NE(response, nullptr) << label;
        EXPECT_EQ(response->GetResponseId(), 77);
        std::vector<int> lines;
        for (const auto& line : response->GetPartyLines()) lines.push_back(line.GetIndex());
        EXPECT_EQ(lines, c.lines) << label;
    }
    const auto one = handler.ProcessPartyLineRequest(PartyLineRequestOf(0, 0));
    const PartyLine& line = one->GetPartyLines().at(0);
    EXPECT_EQ(line.GetMemberList(), (std::vector{Member(0, true, true, false), Member(1, true, false, true)}));
    EXPECT_EQ(line.GetLocalTally(), EnabledFlag(true, true));
    EXPECT_EQ(line.GetTrunkTally(), EnabledFlag(true, false));
}

TEST(PartyLineHandlerNoConfigurationTest, AnswersNothingOrResultZero) {
    auto session = std::make_shared<QuenbyClient>(ConnectionHandle(), Model::TaskPoster{});
    EXPECT_EQ(session->GetPartyLineHandler().ProcessPartyLineRequest(PartyLineRequestOf(1, std::nullopt)), nullptr);
    EXPECT_EQ(session->GetPartyLineHandler().ProcessPartyLineChange(PartyLineChangeOf(0, {}))->GetResult(), 0);
}

// The live intercom never sends its party lines: the request gives up at the
// first line, answers with none and reports the time-out once.
TEST(PartyLineSilentTest, EveryLineStopsAtTheFirstTimeOut) {
    Testing::SilentListsFixture fixture;
    const auto response =
        fixture.session->GetPartyLineHandler().ProcessPartyLineRequest(PartyLineRequestOf(1, std::nullopt));
    ASSERT_NE(response, nullptr);
    EXPECT_TRUE(response->GetPartyLines().empty());
    EXPECT_EQ(fixture.TimeoutErrors(), 1);
}

TEST_F(PartyLineHandlerTest, AChangeBecomesPendingAndCanBeUndone) {
    const auto response = handler.ProcessPartyLineChange(PartyLineChangeOf(1, {Member(3, true, true, false)}));
    EXPECT_EQ(response->GetResult(), 1);
    EXPECT_EQ(response->GetPartyLine().GetIndex(), 1);
    EXPECT_EQ(response->GetPartyLine().GetMemberList(), (std::vector{Member(3, true, true, false)}));
    EXPECT_GT(response->GetPartyLinePendingChangeCount(), 0);
    EXPECT_FALSE(fixture.PendingTexts().empty());

    const auto read = handler.ProcessPartyLineRequest(PartyLineRequestOf(0, 1));
    EXPECT_EQ(read->GetPartyLines().at(0).GetMemberList(),
              (std::vector{Member(2, true, true, true), Member(3, true, true, false)}));

    EXPECT_EQ(fixture.session->GetActionHistory().undoDepth(), 1u);
    fixture.session->GetChangeHandler().Undo();
    EXPECT_TRUE(fixture.PendingTexts().empty());
}

TEST_F(PartyLineHandlerTest, AChangeOutOfRangeIsRefused) {
    const std::pair<int, int> cases[] = {{2, 0}, {-1, 0}, {65536, 0}, {0, 4}, {0, -1}, {0, 65536}};
    for (const auto& [index, port] : cases) {
        const auto response =
            handler.ProcessPartyLineChange(PartyLineChangeOf(index, {Member(port, true, true, true)}));
        EXPECT_EQ(response->GetResult(), 2) << index << "/" << port;
        EXPECT_NE(response->GetChangeStatistics().FindResourceChange(1, index), nullptr);
    }
    EXPECT_TRUE(fixture.PendingTexts().empty());
    EXPECT_EQ(fixture.session->GetActionHistory().undoDepth(), 0u);
}

// Only transient members: nothing to take, yet the change runs.
TEST_F(PartyLineHandlerTest, AChangeOfTransientMembersOnlyIsTakenEmpty) {
    PartyLine line(0);
    line.SetTransientMemberList({Member(2, true, true, true)});
    EXPECT_EQ(handler.ProcessPartyLineChange(PartyLineChangeRequest(line))->GetResult(), 1);
    EXPECT_TRUE(fixture.PendingTexts().empty());
}

TEST_F(PartyLineHandlerTest, ApplySendsTheCoveredLinesInOneRecord) {
    handler.ProcessPartyLineChange(PartyLineChangeOf(0, {Member(2, true, true, true)}));
    handler.ProcessPartyLineChange(PartyLineChangeOf(1, {Member(0, true, false, true)}));
    auto& changes = fixture.session->GetChangeHandler();

    // Matrix 1 names no party line of this intercom.
    changes.ProcessChangeRequest(Apply(QuenbyAPI::ChangeType::RESOURCE_SPECIFIC, {{1, 1, 1}}));
    EXPECT_TRUE(fixture.client->appliedOf<ArdoComm::PartyLineChange>().empty());

    const auto response = changes.ProcessChangeRequest(Apply(QuenbyAPI::ChangeType::RESOURCE_SPECIFIC, {{0, 1, 1}}));
    auto sent = fixture.client->appliedOf<ArdoComm::PartyLineChange>();
    ASSERT_EQ(sent.size(), 1u);
    ASSERT_EQ(sent[0]->resources().size(), 1u);
    const auto member = sent[0]->resources().at(1).members.at(0);
    EXPECT_EQ(member.talk.value(), 0);
    EXPECT_EQ(member.listen.value(), 1);
    EXPECT_NE(response->GetChangeStatistics().FindResourceChange(1, 1), nullptr);
    // Line 0 (shown 1-based) still waits.
    EXPECT_EQ(fixture.PendingTexts(), (std::vector<std::string>{R"(PartyLine[1] -Port[3] Talk "Off" -> "On")",
                                                                R"(PartyLine[1] -Port[3] Listen "Off" -> "On")"}));

    changes.ProcessChangeRequest(Apply(QuenbyAPI::ChangeType::ALL_CHANGES));
    sent = fixture.client->appliedOf<ArdoComm::PartyLineChange>();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_TRUE(sent[0]->resources().contains(0));
    EXPECT_TRUE(fixture.PendingTexts().empty());

    // Nothing pending: no record, the lines are still taken.
    changes.ProcessChangeRequest(Apply(QuenbyAPI::ChangeType::ALL_CHANGES));
    EXPECT_TRUE(fixture.client->appliedOf<ArdoComm::PartyLineChange>().empty());
}

TEST_F(PartyLineHandlerTest, ClearAllDropsEveryLineAndCountsEach) {
    handler.ProcessPartyLineChange(PartyLineChangeOf(1, {Member(3, true, true, true)}));
    int updates = 0;
    const auto token = fixture.session->GetPartyLineChangedEvent().Subscribe(
        [&](QuenbyClient&, std::uint16_t index, Tessel::Model::PartyLineModel*) { updates += index == 1 ? 1 : 0; });
    const auto response =
        fixture.session->GetChangeHandler().ProcessChangeRequest(Apply(QuenbyAPI::ChangeType::CLEAR_ALL));
    EXPECT_TRUE(fixture.PendingTexts().empty());
    EXPECT_EQ(updates, 1);
    for (const int line : {0, 1}) EXPECT_NE(response->GetChangeStatistics().FindResourceChange(1, line), nullptr);
    EXPECT_TRUE(fixture.client->sentOf<ArdoComm::PartyLineChange>().empty());
}

} // namespace
} // namespace ArdoVizedo
