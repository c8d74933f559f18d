/*
 * Checks the party line member and tally messages from both sides: the exact payloads that
 * requests and sets write, and the values read from replies. Sets send a bitmap of the ports that
 * have a value, followed by values packed for those ports alone, whereas replies pack a value for
 * each port of the requested range. A reply therefore depends on the range copied from its
 * request, both for its length and for the port numbers.
 */
#include "protocol/messages/party_line_messages.h"
#include "test_support.h"

using namespace Tessel::Message;
using namespace TestSupport;

TEST(PartyLineMessages, GoldenPayloads) {
    expectWrites({
        {"member request", build<PartyLineRequestExtended>([](auto& m) {
             m.SetFunctionIndex(2);
             m.SetRange(0, 96);
         }),
         bytes({0x00, 0x02, 0x00, 0x00, 0x00, 0x60})},
        {"member set", build<PartyLineSetExtended>([](auto& m) {
             // Ports 10 and 12 of the range 10 to 12 give the bitmap 0x05. The states follow at
             // two bits each without a gap for port 11: TalkListen is 1 and Listen is 3, so the
             // byte is 1 + (3 << 2) = 0x0D.
             m.SetFunctionIndex(2);
             m.SetRange(10, 3);
             m.SetMemberState(10, PartyLineMemberState::TalkListen);
             m.SetMemberState(12, PartyLineMemberState::Listen);
         }),
         bytes({0x00, 0x02, 0x00, 0x0A, 0x00, 0x03, 0x05, 0x0D})},
        {"member set, port outside the range", build<PartyLineSetExtended>([](auto& m) {
             // The range ends at port 12, so a state for port 13 has no place in the bitmap and no
             // payload is expected.
             m.SetFunctionIndex(2);
             m.SetRange(10, 3);
             m.SetMemberState(13, PartyLineMemberState::Talk);
         }),
         std::nullopt},
        {"local tally set", build<PartyLineLocalTallySet>([](auto& m) {
             // Bitmap and tallies are separate: 0x05 says that ports 3 and 5 are given, and 0x01
             // holds their values at one bit each, 1 for port 3 and 0 for port 5. A tally of 0 is
             // thus still sent, unlike a port without a tally.
             m.SetRange(3, 3);
             m.SetTally(3, 1);
             m.SetTally(5, 0);
         }),
         bytes({0x00, 0x03, 0x00, 0x03, 0x05, 0x01})},
        {"trunk tally set", build<PartyLineTrunkTallySet>([](auto& m) {
             // Nine ports need two bitmap bytes, and port 8 is bit 0 of the second. Its tally is
             // the only one given, so it lands in bit 0 of the value byte.
             m.SetRange(0, 9);
             m.SetTally(8, 1);
         }),
         bytes({0x00, 0x00, 0x00, 0x09, 0x00, 0x01, 0x01})},
        {"tally request", build<PartyLineLocalTallyRequest>([](auto& m) { m.SetRange(0, 0); }),
         bytes({0x00, 0x00, 0x00, 0x00})},
        {"trunk tally request", build<PartyLineTrunkTallyRequest>([](auto& m) { m.SetRange(1, 20); }),
         bytes({0x00, 0x01, 0x00, 0x14})},
    });
}

TEST(PartyLineMessages, MemberReplyUnpacksTwoBitsPerPort) {
    PartyLineRequestExtended request;
    request.SetFunctionIndex(2);
    request.SetRange(0, 5);
    // Pairs are read from the low bits up: 0xE4 is 11 10 01 00, which gives 0, 1, 2, 3 for ports 0
    // to 3, and port 4 takes the low pair of 0x02. Five ports need two bytes, so the trailing 0x77
    // is ignored.
    const auto reply = replyTo(request, bytes({0xE4, 0x02, 0x77}));
    ASSERT_TRUE(reply.accepted);
    const auto& m = reply.message;
    ASSERT_EQ(m.GetMemberStates().size(), 5u);
    EXPECT_EQ(m.GetMemberState(0), PartyLineMemberState::None);
    EXPECT_EQ(m.GetMemberState(1), PartyLineMemberState::TalkListen);
    EXPECT_EQ(m.GetMemberState(2), PartyLineMemberState::Talk);
    EXPECT_EQ(m.GetMemberState(3), PartyLineMemberState::Listen);
    EXPECT_EQ(m.GetMemberState(4), PartyLineMemberState::Talk);
    EXPECT_THROW(m.GetMemberState(5), std::out_of_range);

    // A count of zero needs no bytes, so an empty payload is accepted and leaves no states.
    request.SetRange(0, 0);
    const auto empty = replyTo(request, {});
    EXPECT_TRUE(empty.accepted);
    EXPECT_TRUE(empty.message.GetMemberStates().empty());

    // The range asks for two bytes; one is not enough.
    request.SetRange(0, 5);
    EXPECT_FALSE(replyTo(request, bytes({0xE4})).accepted);
    // Without the request's parameters the reply cannot be read.
    EXPECT_FALSE(received<PartyLineRequestExtended>(bytes({0xE4, 0x02})).Deserialize());
}

TEST(PartyLineMessages, TallyReplies) {
    PartyLineTrunkTallyRequest request;
    request.SetRange(4, 10);
    // Bit 0 of the first byte belongs to port 4, the start of the range. Bit 7 is port 11, and bit
    // 1 of the second byte is port 13.
    const auto reply = replyTo(request, bytes({0x81, 0x02}));
    ASSERT_TRUE(reply.accepted);
    const auto& tallies = reply.message.GetTallies();
    ASSERT_EQ(tallies.size(), 10u);
    EXPECT_EQ(tallies.at(4), 1);
    EXPECT_EQ(tallies.at(11), 1);
    EXPECT_EQ(tallies.at(13), 1);
    EXPECT_EQ(tallies.at(12), 0);
    EXPECT_FALSE(received<PartyLineTrunkTallyRequest>(bytes({0x01})).Deserialize());
    // Ten ports take two bytes, so one byte is refused even though it would cover the first eight.
    EXPECT_FALSE(replyTo(request, bytes({0x81})).accepted);

    // Cloning a request that was read as a reply keeps its tallies too. The set messages give a
    // null pointer instead, so a caller must check the result.
    const auto copy = reply.message.clone();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(dynamic_cast<const PartyLineTrunkTallyRequest&>(*copy).GetTallies(), tallies);
    EXPECT_EQ(PartyLineLocalTallySet().clone(), nullptr);
    EXPECT_EQ(PartyLineTrunkTallySet().clone(), nullptr);
}

TEST(PartyLineMessages, TextForms) {
    expectTexts({
        {build<PartyLineRequestExtended>([](auto& m) {
             // The text shows start and start plus count, so 0-96 stands for ports 0 to 95.
             m.SetFunctionIndex(2);
             m.SetRange(0, 96);
         }),
         "PL_RQST_EX{Index=2, PortRange=0-96}"},
        {build<PartyLineSetExtended>(), "PL_SET_EX"},
        {build<PartyLineLocalTallyRequest>(), "PL_LC_TALLY_RQST"},
        {build<PartyLineLocalTallySet>(), "PL_LC_TALLY_SET"},
        {build<PartyLineTrunkTallyRequest>(), "PL_TK_TALLY_RQST"},
        {build<PartyLineTrunkTallySet>(), "PL_TK_TALLY_SET"},
    });
}
