#include "protocol/messages/key_assignment_messages.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace TestSupport;
using namespace Tessel;
using namespace Tessel::Message;

namespace {

KeyLevelAssignment level(std::uint32_t direction, std::uint8_t levelIndex, std::uint8_t matrix, std::uint8_t type,
                         std::uint16_t index) {
    KeyLevelAssignment a(direction, levelIndex);
    a.SetMatrixIndex(matrix);
    a.SetKeyAssignmentFunctionType(type);
    a.SetFunctionIndex(index);
    return a;
}

} // namespace

TEST(KeyAssignmentMessages, RequestPayloads) {
    KeyAssignmentRequestExtended assignments;
    assignments.SetPortNumber(12);
    assignments.SetPageIndex(1);
    assignments.SetRange(0, 32);

    KeyStateRequest states;
    states.SetPortNumber(0x0102);
    states.SetRange(0, 32);

    PartyLineKeyRequestExtended partyLine;
    partyLine.SetFunctionIndex(3);
    partyLine.SetRange(0, 272);

    struct Case {
        TesselMessage* message;
        Bytes payload;
    } cases[] = {
        {&assignments, bytes({0x00, 0x0C, 0x01, 0x00, 0x20})},
        {&states, bytes({0x01, 0x02, 0x00, 0x00, 0x20})},
        {&partyLine, bytes({0x00, 0x03, 0x00, 0x00, 0x01, 0x10})},
    };
    for (auto& c : cases) {
        EXPECT_EQ(written(*c.message), c.payload) << c.message->ToString();
    }
}

TEST(KeyAssignmentMessages, LevelAssignmentBytes) {
    std::vector<std::uint8_t> buffer(8);
    WriteCursor out(buffer.data(), buffer.data() + buffer.size());
    level(0, 0, 2, 1, 0x234).Serialize(out);
    EXPECT_EQ(Bytes(buffer.begin(), buffer.begin() + 3), bytes({0x02, 0x12, 0x34}));

    // No function (0xFF) travels as 1111 and reads back as 15.
    std::vector<std::uint8_t> none(8);
    WriteCursor noneOut(none.data(), none.data() + none.size());
    level(0, 0, 0, 0xFF, 5).Serialize(noneOut);
    EXPECT_EQ(Bytes(none.begin(), none.begin() + 3), bytes({0x00, 0xF0, 0x05}));

    const Bytes in = bytes({0x00, 0xF0, 0x05});
    ReadCursor cursor(in.data(), in.data() + in.size());
    KeyLevelAssignment read(1, 2);
    ASSERT_TRUE(read.Deserialize(cursor));
    EXPECT_EQ(read.GetMatrixIndex(), 0);
    EXPECT_EQ(read.GetKeyAssignmentFunctionType(), 15);
    EXPECT_EQ(read.GetFunctionIndex(), 5);
    EXPECT_EQ(read.GetDirection(), 1u);
    EXPECT_EQ(read.GetLevelIndex(), 2);
}

TEST(KeyAssignmentMessages, AssignmentReply) {
    KeyAssignmentRequestExtended request;
    request.SetPortNumber(12);
    request.SetPageIndex(1);
    request.SetRange(0, 32);

    Bytes payload = bytes({0x02, 0x01});
    for (int key = 0; key < 32; ++key) {
        payload = join({payload, bytes({0x01, 0x10, key, 0x00, 0x20, 0x07, 0x03, 0x40, 0x01})});
    }
    ASSERT_EQ(payload.size(), 290u);
    const auto reply = replyTo(request, payload);
    ASSERT_TRUE(reply.accepted);
    ASSERT_EQ(reply.message.GetKeyAssignments().size(), 32u);
    const auto& key5 = reply.message.GetKeyAssignments()[5];
    EXPECT_EQ(key5.GetKeyIndex(), 5);
    ASSERT_EQ(key5.GetLevelAssignments().size(), 3u);
    EXPECT_EQ(key5.GetLevelAssignments()[0].GetFunctionIndex(), 5);
    EXPECT_EQ(key5.GetLevelAssignments()[0].GetKeyAssignmentFunctionType(), 1);
    EXPECT_EQ(key5.GetLevelAssignments()[1].GetLevelIndex(), 1);
    EXPECT_EQ(key5.GetLevelAssignments()[1].GetFunctionIndex(), 7);
    EXPECT_EQ(key5.GetLevelAssignments()[2].GetDirection(), KeyLevelAssignment::kListen);
    EXPECT_EQ(key5.GetLevelAssignments()[2].GetMatrixIndex(), 3);
    EXPECT_EQ(key5.GetLevelAssignments()[2].GetKeyAssignmentFunctionType(), 4);

    // A reply shorter than its counts announce, and one read before the
    // parameters are copied, both fail.
    payload.pop_back();
    EXPECT_FALSE(replyTo(request, payload).accepted);
    EXPECT_FALSE(received<KeyAssignmentRequestExtended>(bytes({0x00, 0x00})).Deserialize());
    // Key indexes are 8 bits: a range past 256 is refused.
    request.SetRange(250, 10);
    EXPECT_FALSE(replyTo(request, bytes({0x00, 0x00})).accepted);
}

TEST(KeyAssignmentMessages, AssignmentSetLayout) {
    KeyAssignmentSetExtended set;
    set.SetPortNumber(0x0010);
    set.SetPageIndex(2);
    set.SetKeyCount(32);
    set.SetTalkLevelCount(2);
    set.SetListenLevelCount(1);
    set.AddLevelAssignment(0, level(1, 0, 9, 9, 9)); // replaced below
    set.AddLevelAssignment(3, level(0, 1, 1, 2, 0x003));
    set.AddLevelAssignment(0, level(1, 0, 4, 5, 0x006));
    EXPECT_EQ(set.GetLevelAssignments().size(), 2u);
    EXPECT_EQ(written(set),
              join({bytes({0x00, 0x10, 0x02, 0x02, 0x01, 0x00, 0x20}), bytes({0x00, 0x00, 0x00, 0x00}), // talk level 0
                    bytes({0x08, 0x00, 0x00, 0x00}), // talk level 1: key 3
                    bytes({0x01, 0x00, 0x00, 0x00}), // listen level 0: key 0
                    bytes({0x01, 0x20, 0x03}), bytes({0x04, 0x50, 0x06})}));
}

TEST(KeyAssignmentMessages, SetsThatCannotBeWrittenAreRefused) {
    LogCapture log;
    KeyAssignmentSetExtended outsideKeys;
    outsideKeys.SetPortNumber(1);
    outsideKeys.SetPageIndex(0);
    outsideKeys.SetKeyCount(16);
    outsideKeys.SetTalkLevelCount(1);
    outsideKeys.SetListenLevelCount(1);
    outsideKeys.AddLevelAssignment(20, level(0, 0, 0, 0, 1)); // no bit could announce it
    EXPECT_FALSE(outsideKeys.Serialize());

    KeyAssignmentSetExtended countsNotSet; // level counts still 0xFFFF
    countsNotSet.SetKeyCount(16);
    EXPECT_FALSE(countsNotSet.Serialize());

    KeyStateSet wraps; // keypanel 16 x 16 keys: key number 256 would wrap to key 0
    wraps.SetPortNumber(1);
    wraps.SetKeypanelIndex(16);
    wraps.SetKeyIndex(0);
    wraps.SetKeyCount(16);
    wraps.SetTalkState(true);
    EXPECT_FALSE(wraps.Serialize());

    KeyAssignmentSetExtended tooLarge; // 510 bitmaps of 32 bytes exceed the 2400-byte frame
    tooLarge.SetPortNumber(1);
    tooLarge.SetPageIndex(0);
    tooLarge.SetKeyCount(255);
    tooLarge.SetTalkLevelCount(255);
    tooLarge.SetListenLevelCount(255);
    EXPECT_FALSE(tooLarge.Serialize());
    EXPECT_TRUE(tooLarge.bytes().empty());
    EXPECT_EQ(log.texts().size(), 4u);
}

TEST(KeyAssignmentMessages, KeyStateSetBytes) {
    KeyStateSet listenOn;
    listenOn.SetPortNumber(0x0007);
    listenOn.SetKeypanelIndex(1);
    listenOn.SetKeyIndex(5);
    listenOn.SetKeyCount(16);
    listenOn.SetListenState(true);
    EXPECT_EQ(written(listenOn), bytes({0x00, 0x07, 21, 0x02, 0x02}));

    KeyStateSet talkOff = listenOn;
    talkOff = KeyStateSet();
    talkOff.SetPortNumber(0x0007);
    talkOff.SetKeypanelIndex(1);
    talkOff.SetKeyIndex(5);
    talkOff.SetKeyCount(16);
    talkOff.SetTalkState(false);
    EXPECT_EQ(written(talkOff), bytes({0x00, 0x07, 21, 0x01, 0x00}));
}

TEST(KeyAssignmentMessages, StateReplies) {
    KeyStateRequest request;
    request.SetPortNumber(4);
    request.SetRange(0, 32);
    const auto reply = replyTo(request, bytes({0x01, 0x00, 0x00, 0x80, 0x00, 0x02, 0x00, 0x00}));
    ASSERT_TRUE(reply.accepted);
    EXPECT_EQ(reply.message.GetTalkStates().size(), 32u);
    EXPECT_EQ(reply.message.GetListenStates().size(), 32u);
    EXPECT_TRUE(reply.message.GetTalkState(0));
    EXPECT_TRUE(reply.message.GetTalkState(31));
    EXPECT_FALSE(reply.message.GetTalkState(1));
    EXPECT_TRUE(reply.message.GetListenState(9));
    EXPECT_THROW(reply.message.GetListenState(32), std::out_of_range);
    EXPECT_FALSE(received<KeyStateRequest>(bytes({0x00})).Deserialize());

    PartyLineKeyRequestExtended partyLine;
    partyLine.SetRange(8, 10);
    const Bytes bitmaps = bytes({0x05, 0x02, 0x00, 0x01});
    auto unset = received<PartyLineKeyRequestExtended>(bitmaps);
    unset.SetRange(8, 10);
    EXPECT_FALSE(unset.Deserialize()); // party line index never set
    partyLine.SetFunctionIndex(2);
    const auto members = replyTo(partyLine, bitmaps);
    ASSERT_TRUE(members.accepted);
    EXPECT_TRUE(members.message.GetTalkPorts().at(8));
    EXPECT_TRUE(members.message.GetTalkPorts().at(10));
    EXPECT_TRUE(members.message.GetTalkPorts().at(17));
    EXPECT_FALSE(members.message.GetTalkPorts().at(9));
    EXPECT_TRUE(members.message.GetListenPorts().at(16));
    EXPECT_EQ(members.message.GetListenPorts().size(), 10u);
}

TEST(KeyAssignmentMessages, TextForms) {
    KeyAssignmentRequestExtended request;
    request.SetPortNumber(7);
    EXPECT_EQ(request.ToString(), "KEY_ASSN_RQST_EX {Port=7}");
    request.SetPageIndex(2);
    EXPECT_EQ(request.ToString(), "KEY_ASSN_RQST_EX {Port=7, Page=2}");
    EXPECT_EQ(KeyAssignmentSetExtended().ToString(), "KEY_ASSN_SET_EX");
    EXPECT_EQ(KeyStateRequest().ToString(), "KEY_STATE_RQST");
    EXPECT_EQ(KeyStateSet().ToString(), "KEY_STATE_SET");
    EXPECT_EQ(PartyLineKeyRequestExtended().ToString(), "PL_KEY_RQST_EX");
}

TEST(KeyAssignmentMessages, ClonesKeepParametersAndResults) {
    KeyAssignmentSetExtended set;
    set.SetPortNumber(3);
    set.AddLevelAssignment(1, level(0, 0, 1, 1, 1));
    const auto copy = set.clone();
    const auto* typed = dynamic_cast<const KeyAssignmentSetExtended*>(copy.get());
    ASSERT_NE(typed, nullptr);
    EXPECT_EQ(typed->GetPortNumber(), 3);
    EXPECT_EQ(typed->GetLevelAssignments().size(), 1u);
}
