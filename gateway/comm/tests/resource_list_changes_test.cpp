#include "change_test_support.h"
#include "gateway/comm/resource_list_changes.h"

#include "protocol/messages/tests/family_checks.h"

#include <gtest/gtest.h>

using namespace CommTest;
using namespace ArdoComm;
using namespace Tessel::Model;
using TestSupport::bytes;
using Lines = std::vector<std::string>;

namespace {

PartyLineMember member(std::optional<std::uint8_t> talk, std::optional<std::uint8_t> listen) {
    PartyLineMember m;
    if (talk) m.talk = *talk;
    if (listen) m.listen = *listen;
    return m;
}

/// The frame's report of party line 3: two bits per port from port 0.
void reportPartyLine3(ReportedValues& reported, const TestSupport::Bytes& codes, std::uint16_t ports) {
    Tessel::Message::PartyLineRequestExtended request;
    request.SetFunctionIndex(3);
    request.SetRange(0, ports);
    FamilyCheck::Reply<Tessel::Message::PartyLineRequestExtended> reply(request, codes);
    ASSERT_TRUE(reply.accepted);
    reported.Note(reply.message);
}

void reportIfb2(ReportedValues& reported, std::uint16_t input, std::uint16_t output) {
    Tessel::Message::IFBRequestExtended request;
    request.SetRange(2, 1);
    FamilyCheck::Reply<Tessel::Message::IFBRequestExtended> reply(
        request, bytes({input >> 8, input & 0xFF, 0xFF, 0xFF, output >> 8, output & 0xFF}));
    ASSERT_TRUE(reply.accepted);
    reported.Note(reply.message);
}

template <typename Change>
BuiltLists buildWith(Change& change, const ReportedValues& reported) {
    change.SetReportedValues(reported);
    return build(change);
}

PartyLineChange partyLine3() {
    PartyLineModel line(3);
    line.members[0] = member(1, 1);
    line.members[9] = member(1, 0);
    line.members[12] = member(1, std::nullopt);
    line.members[20] = member(std::nullopt, std::nullopt);
    return PartyLineChange({{3, line}});
}

} // namespace

TEST(PartyLineChange, MembersWithBothSidesGoInOneSetOverTheirPorts) {
    TestSupport::LogCapture log;
    ReportedValues nothingReported;
    auto change = partyLine3();
    const auto built = buildWith(change, nothingReported);
    EXPECT_EQ(built.set, (Lines{"PartyLineSetExtended idx=3 range=0+10 {0:1,9:2}"}));
    EXPECT_EQ(built.readBack, (Lines{"PartyLineRequestExtended idx=3 range=0+10"}));
    ASSERT_EQ(log.texts().size(), 1u);
    EXPECT_EQ(log.texts()[0],
              "Party line 3 port 12 not sent: only one side changed and the frame has not reported the other");
}

TEST(PartyLineChange, AOneSidedMemberKeepsTheOtherSideTheFrameReported) {
    ReportedValues reported;
    // Ports 12 to 15: listen only, none, talk only, talk and listen.
    reportPartyLine3(reported, bytes({0, 0, 0, 0x63}), 16);
    auto change = partyLine3();
    const auto built = buildWith(change, reported);
    EXPECT_EQ(built.set, (Lines{"PartyLineSetExtended idx=3 range=0+13 {0:1,9:2,12:1}"}));
    EXPECT_EQ(built.readBack, (Lines{"PartyLineRequestExtended idx=3 range=0+13"}));
}

TEST(PartyLineChange, TalliesGoInOnePairEachAfterTheMembers) {
    PartyLineModel first(0);
    first.localTally = 1;
    first.members[4] = member(0, 1);
    PartyLineModel second(5);
    second.localTally = 0;
    second.trunkTally = 1;
    PartyLineChange change({{0, first}, {5, second}});
    const auto built = build(change);
    EXPECT_EQ(built.set,
              (Lines{"PartyLineSetExtended idx=0 range=4+1 {4:3}", "PartyLineLocalTallySet range=0+6 {0:1,5:0}",
                     "PartyLineTrunkTallySet range=5+1 {5:1}"}));
    EXPECT_EQ(built.readBack, (Lines{"PartyLineRequestExtended idx=0 range=4+1", "PartyLineLocalTallyRequest range=0+6",
                                     "PartyLineTrunkTallyRequest range=5+1"}));
}

TEST(PartyLineChange, MemberSetBytes) {
    PartyLineModel line(2);
    line.members[10] = member(1, 1);
    line.members[12] = member(0, 1);
    PartyLineChange change({{2, line}});
    build(change);
    EXPECT_EQ(FamilyCheck::writtenPayload(*change.GetSetMessages()[0]),
              bytes({0x00, 0x02, 0x00, 0x0A, 0x00, 0x03, 0x05, 0x0D}));
}

TEST(IFBChange, PortsTravelAsOneEntry) {
    IFBModel inputOnly(2);
    inputOnly.input = 10;
    IFBModel both(4);
    both.input = 10;
    both.output = 20;
    both.listenSource = 7;
    both.dimLevel = 16;
    both.remoteTally = 1;

    TestSupport::LogCapture log;
    ReportedValues nothingReported;
    IFBChange unreported({{2, inputOnly}, {4, both}});
    const auto built = buildWith(unreported, nothingReported);
    EXPECT_EQ(built.set, (Lines{"IFBSetExtended range=4+1 {4:(10,65535,20)}", "IFBListenSourceSet range=4+1 {4:7}",
                                "IFBDIMSet range=4+1 {4:16}", "IFBTrunkTallySet range=4+1 {4:1}"}));
    EXPECT_EQ(built.readBack, (Lines{"IFBRequestExtended range=4+1", "IFBListenSourceRequest range=4+1",
                                     "IFBDIMRequest range=4+1", "IFBTrunkTallyRequest range=4+1"}));
    EXPECT_EQ(log.texts(),
              Lines{"IFB 2 ports not sent: only one side changed and the frame has not reported the other"});

    ReportedValues reported;
    reportIfb2(reported, 1, 33);
    IFBChange completed({{2, inputOnly}});
    EXPECT_EQ(buildWith(completed, reported).set, (Lines{"IFBSetExtended range=2+1 {2:(10,65535,33)}"}));
}

TEST(IFBChange, SetBytes) {
    IFBModel ifb(4);
    ifb.input = 10;
    ifb.output = 20;
    IFBChange change({{4, ifb}});
    build(change);
    EXPECT_EQ(FamilyCheck::writtenPayload(*change.GetSetMessages()[0]),
              bytes({0x00, 0x04, 0x00, 0x01, 0x01, 0x00, 0x0A, 0xFF, 0xFF, 0x00, 0x14}));
}

TEST(SpecialListChange, AllMemberSetsBeforeTheFunctionSets) {
    SpecialListModel withFunctions;
    withFunctions.members = std::map<std::uint16_t, std::uint8_t>{{2, 1}, {6, 0}};
    withFunctions.functions =
        std::map<std::uint16_t, FunctionKey>{{0, FunctionKey(0, 4, 7)}, {3, FunctionKey(1, 2, 9)}};
    SpecialListModel membersOnly;
    membersOnly.members = std::map<std::uint16_t, std::uint8_t>{{5, 1}};
    SpecialListChange change({{1, withFunctions}, {4, membersOnly}, {6, SpecialListModel{}}});
    const auto built = build(change);
    EXPECT_EQ(built.set,
              (Lines{"SpecialListSetExtended idx=1 range=2+5 {2:1,6:0}", "SpecialListSetExtended idx=4 range=5+1 {5:1}",
                     "SpecialListGeneralFunctionSetExtended idx=1 {0:(0,4,7),3:(1,2,9)}"}));
    EXPECT_EQ(built.readBack,
              (Lines{"SpecialListRequestExtended idx=1 range=2+5", "SpecialListRequestExtended idx=4 range=5+1",
                     "SpecialListGeneralFunctionRequestExtended idx=1"}));
}

TEST(SpecialListChange, SetBytes) {
    SpecialListModel list;
    list.members = std::map<std::uint16_t, std::uint8_t>{{8, 1}, {9, 0}};
    list.functions = std::map<std::uint16_t, FunctionKey>{{0, FunctionKey(0, 4, 7)}};
    SpecialListChange change({{5, list}});
    build(change);
    EXPECT_EQ(FamilyCheck::writtenPayload(*change.GetSetMessages()[0]),
              bytes({0x00, 0x05, 0x00, 0x08, 0x00, 0x02, 0x03, 0x01}));
    EXPECT_EQ(FamilyCheck::writtenPayload(*change.GetSetMessages()[1]),
              bytes({0x00, 0x05, 0x00, 0x04, 0x01, 0x00, 0x40, 0x07}));
}

TEST(IFBSpecialListChange, MembersPerListThenTalliesThenListenSources) {
    IFBSpecialListModel first;
    first.members = std::map<std::uint16_t, std::uint8_t>{{0, 1}, {1, 0}};
    first.listenSource = 12;
    IFBSpecialListModel second;
    second.trunkTally = 1;
    second.listenSource = 0xFFFF;
    IFBSpecialListChange change({{1, first}, {3, second}});
    const auto built = build(change);
    EXPECT_EQ(built.set,
              (Lines{"IFBSpecialListSet idx=1 range=0+2 {0:1,1:0}", "IFBSpecialListTrunkTallySet range=3+1 {3:1}",
                     "IFBSpecialListListenSourceSet range=1+3 {1:12,3:65535}"}));
    EXPECT_EQ(built.readBack,
              (Lines{"IFBSpecialListRequest idx=1 range=0+2", "IFBSpecialListTrunkTallyRequest range=3+1",
                     "IFBSpecialListListenSourceRequest range=1+3"}));
    EXPECT_EQ(FamilyCheck::writtenPayload(*change.GetSetMessages()[0]),
              bytes({0x00, 0x01, 0x00, 0x00, 0x00, 0x02, 0x03, 0x01}));
}

TEST(AssignmentGroupChange, RemovalsAndAdditionsKeepTheirEntryOrder) {
    AssignmentGroupModel group(7);
    auto& entries = group.members.edit();
    entries.emplace_back(0, 1, 10); // F, add
    entries.emplace_back(0, 2, 20); // G
    entries.back().action = FunctionKeyEntry::Remove;
    entries.emplace_back(0, 3, 30); // H, add
    AssignmentGroupModel scrollOnly(9);
    scrollOnly.memberOnlyScroll = 1;
    AssignmentGroupChange change({{7, group}, {9, scrollOnly}});
    const auto built = build(change);
    EXPECT_EQ(built.set, (Lines{"AssignmentGroupSet idx=7 remove=[(0,2,20)] add=[(0,1,10),(0,3,30)]",
                                "AssignmentGroupSelfSet range=9+1 {9:1}"}));
    EXPECT_EQ(built.readBack, (Lines{"AssignmentGroupRequest idx=7", "AssignmentGroupSelfRequest range=9+1"}));
}

TEST(AssignmentGroupChange, SetBytes) {
    AssignmentGroupModel group(3);
    group.members.edit().emplace_back(0, 4, 7);
    group.members.edit().back().action = FunctionKeyEntry::Remove;
    AssignmentGroupChange change({{3, group}});
    build(change);
    EXPECT_EQ(FamilyCheck::writtenPayload(*change.GetSetMessages()[0]),
              bytes({0x00, 0x03, 0x00, 0x00, 0x01, 0x00, 0x40, 0x07, 0x00, 0x00}));
}
