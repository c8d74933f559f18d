/*
 * Checks the priority, delay, VOX, logic, volume and tally definition messages, first by the
 * payloads they write and then by replies read with the request's parameters. Reply layouts
 * differ: priorities are packed in half bytes counted from port 0, other values start at the first
 * requested port, and remote volumes and tally definitions bring their own count. Where a reply
 * depends on a range or a port number, reading it without the request must fail, as must a payload
 * too short for what it should hold.
 */
#include "protocol/messages/port_priority_messages.h"
#include "test_support.h"

using namespace Tessel::Message;
using namespace TestSupport;

namespace {
// Builds a message whose one parameter is a range. The message type appears in no argument, so
// each call has to name it.
template <typename T>
auto ranged(std::uint16_t start, std::uint16_t count) {
    return build<T>([=](auto& m) { m.SetRange(start, count); });
}
// Writes text as two-byte units with a zero high byte, filled with zero units up to the fixed
// length. "AB" with 4 units gives 00 41 00 42 and four zero bytes; text longer than the field is
// cut.
Bytes wideName(const std::string& ascii, std::size_t units) {
    Bytes out;
    for (std::size_t i = 0; i < units; ++i) {
        out.push_back(0);
        out.push_back(i < ascii.size() ? static_cast<std::uint8_t>(ascii[i]) : 0);
    }
    return out;
}
} // namespace

TEST(PortPriorityMessages, GoldenPayloads) {
    expectWrites({
        {"IFB priority", ranged<IFBPriorityRequest>(0, 5), bytes({0x00, 0x00, 0x00, 0x05})},
        {"trunk priority", ranged<TrunkPriorityRequest>(1, 2), bytes({0x00, 0x01, 0x00, 0x02})},
        {"trunk IFB priority", ranged<TrunkIFBPriorityRequest>(0, 64), bytes({0x00, 0x00, 0x00, 0x40})},
        {"listen destination", ranged<IFBListenDestinationRequest>(256, 16), bytes({0x01, 0x00, 0x00, 0x10})},
        {"poll delay", ranged<PollDelayRequest>(0, 64), bytes({0x00, 0x00, 0x00, 0x40})},
        {"trunk port", ranged<TrunkPortRequest>(0, 8), bytes({0x00, 0x00, 0x00, 0x08})},
        {"VOX enable", ranged<VoxEnableRequest>(0, 8), bytes({0x00, 0x00, 0x00, 0x08})},
        {"VOX threshold", ranged<VoxThresholdRequest>(2, 3), bytes({0x00, 0x02, 0x00, 0x03})},
        {"VOX hold time", ranged<VoxHoldTimeRequest>(2, 3), bytes({0x00, 0x02, 0x00, 0x03})},
        {"local logic", ranged<LocalLogicRequest>(0, 2), bytes({0x00, 0x00, 0x00, 0x02})},
        {"volume", build<VolumeRequest>([](auto& m) {
             // The type is a single byte, 0x02, between the two-byte port number and the four
             // bytes of the range.
             m.SetPortNumber(3);
             m.SetVolumeType(VolumeRequest::PartyLine);
             m.SetRange(0, 32);
         }),
         bytes({0x00, 0x03, 0x02, 0x00, 0x00, 0x00, 0x20})},
        {"remote volume", build<RemoteVolumeQuery>([](auto& m) { m.SetPortNumber(0x0102); }), bytes({0x01, 0x02})},
        {"tally definitions", build<TallyDefinitionRequest>(), Bytes{}},
    });
}

TEST(PortPriorityMessages, NibblePrioritiesCoverPortsFromZero) {
    IFBPriorityRequest request;
    request.SetRange(0, 5);
    // The low half of each byte comes first, so 0x21 is 1 for port 0 and 2 for port 1. Five ports
    // take three bytes, and the unused upper half of the last one, 6, must not turn into a value
    // for port 5.
    const auto reply = replyTo(request, bytes({0x21, 0x43, 0x65}));
    ASSERT_TRUE(reply.accepted);
    const std::map<std::uint16_t, std::uint8_t> first{{0, 1}, {1, 2}, {2, 3}, {3, 4}, {4, 5}};
    EXPECT_EQ(reply.message.GetValues(), first);

    // The reply begins at port 0 even when the range begins at 4. Range 4 with count 2 therefore
    // needs 4 + 2 = 6 half bytes and files six values, ports 0 to 3 included.
    request.SetRange(4, 2);
    const auto tail = replyTo(request, bytes({0x21, 0x43, 0x65}));
    ASSERT_TRUE(tail.accepted);
    EXPECT_EQ(tail.message.GetValues().size(), 6u);
    EXPECT_EQ(tail.message.GetValues().at(5), 6);

    // Two bytes hold four half bytes, too few to reach port 5.
    EXPECT_FALSE(replyTo(request, bytes({0x21, 0x43})).accepted);
    EXPECT_FALSE(received<TrunkPriorityRequest>(bytes({0x21})).Deserialize());
}

TEST(PortPriorityMessages, PerPortReplies) {
    PollDelayRequest delays;
    delays.SetRange(10, 2);
    // Delays are two bytes each, high byte first: port 10 gets 5 and port 11 gets 0x100.
    const auto delayReply = replyTo(delays, bytes({0x00, 0x05, 0x01, 0x00}));
    ASSERT_TRUE(delayReply.accepted);
    EXPECT_EQ(delayReply.message.GetValues().at(11), 0x100);
    // A range that runs past port 65535 would file values under wrapped ports.
    delays.SetRange(0xFFFF, 2);
    EXPECT_FALSE(replyTo(delays, bytes({0x00, 0x05, 0x01, 0x00})).accepted);

    VoxEnableRequest vox;
    vox.SetRange(8, 3);
    // One bit per port, lowest first: 0x05 enables ports 8 and 10. Port 9 is filed as false, not
    // left out.
    const auto voxReply = replyTo(vox, bytes({0x05}));
    ASSERT_TRUE(voxReply.accepted);
    const std::map<std::uint16_t, bool> enabled{{8, true}, {9, false}, {10, true}};
    EXPECT_EQ(voxReply.message.GetValues(), enabled);
    EXPECT_FALSE(received<VoxEnableRequest>(bytes({0x05})).Deserialize());
}

TEST(PortPriorityMessages, LocalLogicStates) {
    LocalLogicRequest request;
    request.SetRange(4, 2);
    // Input count 0, output count 3: one byte per port, no input entries.
    const auto reply = replyTo(request, bytes({0x00, 0x03, 0x05, 0x02}));
    ASSERT_TRUE(reply.accepted);
    EXPECT_EQ(reply.message.GetOutputStates(4), (std::vector<bool>{true, false, true}));
    EXPECT_EQ(reply.message.GetOutputStates(5), (std::vector<bool>{false, true, false}));
    // With an input count of 0 no input entry is made for a port, so asking for one throws; it
    // does not return an empty list.
    EXPECT_THROW(reply.message.GetInputStates(4), std::out_of_range);

    // Nine inputs need two bytes and one output needs one, and both stay together per port. Port 4
    // takes the three bytes after the counts and port 5 the next three, so the ninth input of port
    // 4 comes from a second byte.
    const auto both = replyTo(request, bytes({0x09, 0x01, 0xFF, 0x01, 0x01, 0x00, 0x00, 0x00}));
    ASSERT_TRUE(both.accepted);
    EXPECT_EQ(both.message.GetInputStates(4).size(), 9u);
    EXPECT_TRUE(both.message.GetInputStates(4)[8]);
    EXPECT_TRUE(both.message.GetOutputStates(4)[0]);
    EXPECT_FALSE(both.message.GetOutputStates(5)[0]);
    // Three bytes after the counts are enough for port 4 alone, and the missing bytes of port 5
    // refuse the reply.
    EXPECT_FALSE(replyTo(request, bytes({0x09, 0x01, 0xFF, 0x01, 0x01})).accepted);
}

TEST(PortPriorityMessages, Volumes) {
    VolumeRequest request;
    request.SetPortNumber(3);
    request.SetVolumeType(VolumeRequest::PartyLine);
    EXPECT_FALSE(replyTo(request, bytes({0x10})).accepted); // range 0, 0
    request.SetRange(0, 1);
    const auto reply = replyTo(request, bytes({0x10}));
    ASSERT_TRUE(reply.accepted);
    // The reply payload is only the volume byte, so the type must come over from the request. The
    // clone checked below has to keep it as well.
    EXPECT_EQ(reply.message.GetVolumeType(), VolumeRequest::PartyLine);
    EXPECT_EQ(reply.message.GetValues().at(0), 0x10);
    EXPECT_EQ(dynamic_cast<const VolumeRequest&>(*request.clone()).GetVolumeType(), VolumeRequest::PartyLine);

    RemoteVolumeQuery remote;
    remote.SetPortNumber(7);
    // After the two-byte count each entry takes four bytes. In 0x01, 0x21, 0x2C the upper half of
    // the second byte is 2, and its lower half joins the third as 0x12C = 300; the fourth byte is
    // the volume. Both entries have the same key, and the first one, 0x40, is kept.
    const auto remoteReply = replyTo(remote, bytes({0x00, 0x02, 0x01, 0x21, 0x2C, 0x40, 0x01, 0x21, 0x2C, 0x50}));
    ASSERT_TRUE(remoteReply.accepted);
    ASSERT_EQ(remoteReply.message.GetValues().size(), 1u);
    EXPECT_EQ(remoteReply.message.GetValues().at(Tessel::Model::FunctionKey(1, 2, 300)), 0x40);
    // A count the payload cannot hold.
    EXPECT_FALSE(replyTo(remote, bytes({0x10, 0x00, 0x01, 0x21, 0x2C, 0x40})).accepted);
    // Even a count of zero is refused while the port number has not been given.
    EXPECT_FALSE(received<RemoteVolumeQuery>(bytes({0x00, 0x00})).Deserialize());
}

TEST(PortPriorityMessages, TallyDefinitions) {
    TallyDefinitionRequest none;
    // This reply depends on no parameter, so a plain request is enough to read it. The three
    // header bytes alone are a valid, empty list.
    const auto empty = replyTo(none, bytes({0x00, 0x00, 0x00}));
    EXPECT_TRUE(empty.accepted);
    EXPECT_TRUE(empty.message.GetDefinitions().empty());

    Bytes payload = bytes({0x00, 0x02, 0x00});
    // Entry 0, kind 1.
    Bytes kind1 = wideName("Studio", 16);
    // The second of these bytes is the kind. Four words of four bytes follow, high byte first,
    // with the values 1 to 4, and then one more byte ahead of the code.
    for (const int b : {0x07, 0x01, 0, 0, 0, 1, 0, 0, 0, 2, 0, 0, 0, 3, 0, 0, 0, 4, 0x08}) {
        kind1.push_back(static_cast<std::uint8_t>(b));
    }
    const Bytes code = wideName("AB", 4);
    kind1.insert(kind1.end(), code.begin(), code.end());
    for (const int b : {0x09, 0x0A, 0x0B, 0x0C}) {
        kind1.push_back(static_cast<std::uint8_t>(b));
    }
    // Entry 1, kind 2, whose skipped tail holds bytes that travel escaped.
    Bytes kind2 = wideName("B", 16);
    for (const int b : {0x01, 0x02, 0x11, 0x12}) {
        kind2.push_back(static_cast<std::uint8_t>(b));
    }
    // The skip must count decoded bytes: these 24 take 48 on the wire, and skipping only 24 of
    // those would leave valueB reading 0xDD instead of 0x21.
    for (int i = 0; i < 24; ++i) {
        kind2.push_back(0xDD);
    }
    for (const int b : {0x21, 0x22, 0x23}) {
        kind2.push_back(static_cast<std::uint8_t>(b));
    }
    // Both kinds fill the same 63 bytes, 32 of them for the name, so the second entry starts at a
    // fixed place whatever the kind of the first.
    ASSERT_EQ(kind1.size(), 63u);
    ASSERT_EQ(kind2.size(), 63u);
    payload.insert(payload.end(), kind1.begin(), kind1.end());
    payload.insert(payload.end(), kind2.begin(), kind2.end());
    const auto reply = replyTo(none, payload);
    ASSERT_TRUE(reply.accepted);
    const auto& defs = reply.message.GetDefinitions();
    ASSERT_EQ(defs.size(), 2u);
    EXPECT_EQ(*defs[0].index, 0);
    EXPECT_EQ(*defs[0].name, "Studio");
    EXPECT_EQ(*defs[0].wordD, 4u);
    EXPECT_EQ(*defs[0].code, "AB");
    EXPECT_EQ(*defs[0].byteF, 0x09);
    EXPECT_EQ(*defs[0].valueD, 0x0C);
    // Fields that belong to the other kind stay unset, which is how a caller tells them from
    // fields that were read as zero. The name and the last value bytes are common to both kinds.
    EXPECT_FALSE(defs[0].byteG.isSet());
    EXPECT_EQ(*defs[1].index, 1);
    EXPECT_EQ(*defs[1].byteH, 0x12);
    EXPECT_FALSE(defs[1].wordA.isSet());
    EXPECT_EQ(*defs[1].valueB, 0x21);
    EXPECT_EQ(*defs[1].valueD, 0x23);
    // Two entries announced, one sent.
    Bytes shortPayload(payload.begin(), payload.begin() + 3 + 63);
    EXPECT_FALSE(replyTo(none, shortPayload).accepted);
}

TEST(PortPriorityMessages, TextForms) {
    expectTexts({
        {build<IFBPriorityRequest>(), "IFBP_RQST"},
        {build<TrunkPriorityRequest>(), "TK_PRI_RQST"},
        {build<TrunkIFBPriorityRequest>(), "TK_IFBP_RQST"},
        {build<IFBListenDestinationRequest>(), "IFB_LSTN_DEST_RQST"},
        {build<PollDelayRequest>(), "POLL_DELAY_RQST"},
        {build<TrunkPortRequest>(), "TRUNK_PORT_RQST"},
        {build<VoxEnableRequest>(), "VOX_ENABLE_RQST"},
        {build<VoxThresholdRequest>(), "VOX_THRESHOLD_RQST"},
        {build<VoxHoldTimeRequest>(), "VOX_HOLDTIME_RQST"},
        {build<LocalLogicRequest>(), "LOCAL_LOGIC_RQST"},
        {build<VolumeRequest>([](auto& m) {
             // The volume type is shown by name, and a message whose type was not set shows
             // Unknown. The range is left out of the text.
             m.SetPortNumber(3);
             m.SetVolumeType(VolumeRequest::PartyLine);
         }),
         "VOL_RQST{PortIndex=3, Type=PartyLine}"},
        {build<VolumeRequest>([](auto& m) { m.SetPortNumber(3); }), "VOL_RQST{PortIndex=3, Type=Unknown}"},
        {build<VolumeRequest>([](auto& m) {
             m.SetPortNumber(1);
             m.SetVolumeType(VolumeRequest::Crosspoint);
         }),
         "VOL_RQST{PortIndex=1, Type=Crosspoint}"},
        {build<RemoteVolumeQuery>(), "REMVOL_QUERY"},
        {build<TallyDefinitionRequest>(), "TALLY_DEF_RQST"},
    });
}
