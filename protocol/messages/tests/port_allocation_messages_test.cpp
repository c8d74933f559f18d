/*
 * Checks the port allocation, reserved port, table and network setting messages by comparing
 * written payloads and reading prepared replies. The cloud and reserved port messages work with
 * absolute port numbers in memory but send them relative to the first port of their frame, so both
 * the range and that first port must be set before writing or reading. The table replies need no
 * parameters and take their size from the payload, while the network replies start with a bitmap
 * that tells which ports of the range have an entry.
 */
#include "protocol/messages/port_allocation_messages.h"
#include "test_support.h"

using namespace Tessel::Message;
using namespace TestSupport;

namespace {
// Gives a message its range and the first port of its frame. Note the argument order: the frame's
// first port stands between the start and the count.
template <typename T>
void cloudRange(T& m, std::uint16_t start, std::uint16_t first, std::uint16_t count) {
    m.SetRange(start, count);
    m.SetCloudFrameStartingPortIndex(first);
}
} // namespace

TEST(PortAllocationMessages, GoldenPayloads) {
    // The start on the wire is the range start minus the frame's first port, here 96 - 96 = 0.
    expectWrites({
        {"cloud request", build<PortAllocationCloudRequest>([](auto& m) { cloudRange(m, 96, 96, 32); }),
         bytes({0x00, 0x00, 0x00, 0x20})},
        {"cloud set", build<PortAllocationCloudSet>([](auto& m) {
             // Ports 97 and 100 lie at offsets 1 and 4, so the bitmap is 0x12. The values follow
             // in port order, 0x11 before 0x22, although they were set the other way round.
             cloudRange(m, 96, 96, 8);
             m.SetValue(100, 0x22);
             m.SetValue(97, 0x11);
         }),
         bytes({0x00, 0x00, 0x00, 0x08, 0x12, 0x11, 0x22})},
        {"cloud set, port of another frame", build<PortAllocationCloudSet>([](auto& m) {
             // The range covers ports 96 to 103, so 104 is the first port outside it.
             cloudRange(m, 96, 96, 8);
             m.SetValue(104, 1);
         }),
         std::nullopt},
        {"cloud set, range before the frame", build<PortAllocationCloudSet>([](auto& m) { cloudRange(m, 90, 96, 8); }),
         std::nullopt},
        {"reserved request", build<ReservedPortRequest>([](auto& m) { cloudRange(m, 96, 96, 8); }), Bytes{}},
        {"reserved set", build<ReservedPortSet>([](auto& m) {
             // Offsets 0 and 2 give the bitmap 0x05, and the flags are packed after it at one bit
             // per given port: true then false is 0x01.
             cloudRange(m, 96, 96, 8);
             m.SetReserved(96, true);
             m.SetReserved(98, false);
         }),
         bytes({0x00, 0x00, 0x00, 0x08, 0x05, 0x01})},
        {"table request", build<PexleyPortAllocationTableRequest>(), Bytes{}},
        {"table set", build<PexleyPortAllocationTableSet>([](auto& m) {
             // The payload holds just the pairs, two bytes per allocation, without the count in
             // front.
             m.SetCorePortCount(2);
             m.AddAllocation({1, 2});
             m.AddAllocation({3, 4});
         }),
         bytes({0x01, 0x02, 0x03, 0x04})},
        {"Valtrix request", build<PexleyValtrixRequest>([](auto& m) { m.SetRange(8, 4); }),
         bytes({0x00, 0x08, 0x00, 0x04})},
        {"WAN request", build<PexleyWANRequest>([](auto& m) { m.SetRange(0, 16); }), bytes({0x00, 0x00, 0x00, 0x10})},
        {"Tramsel5032 table", build<Tramsel5032TableRequest>(), Bytes{}},
    });
}

TEST(PortAllocationMessages, CloudReplies) {
    PortAllocationCloudRequest request;
    cloudRange(request, 96, 96, 32);
    // The reply has one byte per port and is filed under absolute numbers, 96 to 127, not under
    // the offsets of the request.
    const auto reply = replyTo(request, Bytes(32, 0x07));
    ASSERT_TRUE(reply.accepted);
    EXPECT_EQ(reply.message.GetValues().size(), 32u);
    EXPECT_EQ(reply.message.GetValues().begin()->first, 96);
    EXPECT_EQ(reply.message.GetValues().rbegin()->first, 127);
    EXPECT_FALSE(replyTo(request, Bytes(31, 0x07)).accepted);

    EXPECT_FALSE(received<PortAllocationCloudRequest>(Bytes(32, 0x07)).Deserialize());

    ReservedPortRequest reserved;
    cloudRange(reserved, 96, 96, 8);
    // Bits 0 and 7 are set, which are the first and last port of the eight.
    const auto reservedReply = replyTo(reserved, bytes({0x81}));
    ASSERT_TRUE(reservedReply.accepted);
    EXPECT_TRUE(reservedReply.message.GetValues().at(96));
    EXPECT_FALSE(reservedReply.message.GetValues().at(97));
    EXPECT_TRUE(reservedReply.message.GetValues().at(103));
}

TEST(PortAllocationMessages, Tables) {
    PexleyPortAllocationTableRequest table;
    // The number of allocations comes from the length alone: six bytes are three pairs. Index 3
    // then throws, and an empty payload is a valid table without ports.
    const auto reply = replyTo(table, bytes({1, 2, 3, 4, 5, 6}));
    ASSERT_TRUE(reply.accepted);
    EXPECT_EQ(reply.message.GetPortCount(), 3);
    EXPECT_EQ(reply.message.GetAllocation(2), PexleyPortAllocationTablePortAllocation(5, 6));
    EXPECT_THROW(reply.message.GetAllocation(3), std::out_of_range);
    const auto empty = replyTo(table, {});
    EXPECT_TRUE(empty.accepted);
    EXPECT_EQ(empty.message.GetPortCount(), 0);

    Tramsel5032TableRequest tramsel;
    // Entries are two bytes, high byte first, so 0xDD, 0x02 is the single entry 0xDD02.
    const auto entries = replyTo(tramsel, bytes({0x00, 0x01, 0xDD, 0x02, 0x03}));
    ASSERT_TRUE(entries.accepted);
    EXPECT_EQ(entries.message.GetCount(), 2u); // the odd last byte is no entry
    EXPECT_EQ(entries.message.GetEntry(1), 0xDD02);
    // An index past the end gives 0 here, where the allocation table above throws.
    EXPECT_EQ(entries.message.GetEntry(2), 0);
}

TEST(PortAllocationMessages, NetworkSettings) {
    PexleyValtrixRequest valtrix;
    valtrix.SetRange(8, 4);
    // Four ports need one bitmap byte. With no bit set, no entry follows and the reply is
    // complete.
    const auto none = replyTo(valtrix, bytes({0x00}));
    ASSERT_TRUE(none.accepted);
    EXPECT_TRUE(none.message.GetValues().empty());

    // One entry is 256 + 9 + 64 = 329 bytes long. The nine numeric bytes begin with number32 as
    // 0x00000100, then option1 as 7, and end with number16b as 3.
    Bytes entry(256, 0);
    entry[0] = 'h';
    entry[1] = 'i';
    for (const int b : {0, 0, 1, 0, 7, 0, 2, 0, 3}) {
        entry.push_back(static_cast<std::uint8_t>(b));
    }
    entry.resize(entry.size() + 64, 0);
    // Bit 1 of the bitmap means the second port of the range, 8 + 1 = 9.
    Bytes payload = bytes({0x02});
    payload.insert(payload.end(), entry.begin(), entry.end());
    const auto one = replyTo(valtrix, payload);
    ASSERT_TRUE(one.accepted);
    ASSERT_EQ(one.message.GetValues().count(9), 1u);
    const auto& settings = one.message.GetValues().at(9);
    EXPECT_EQ(*settings.text1, "hi");
    EXPECT_EQ(*settings.number32, 0x100u);
    EXPECT_EQ(*settings.option1, 7);
    EXPECT_EQ(*settings.number16b, 3);
    EXPECT_TRUE(settings.text2.isSet());
    // An entry that is one byte short makes the whole reply unreadable.
    payload.pop_back();
    EXPECT_FALSE(replyTo(valtrix, payload).accepted);

    PexleyWANRequest wan;
    wan.SetRange(0, 1);
    // The leading 0x01 announces an entry for port 0. Its first four bytes are number32, high byte
    // first, and 0x00, 0x05 ahead of the 64 zero bytes is number16.
    Bytes wanPayload = bytes({0x01, 0, 0, 0, 9, 0x07, 0x01, 0x23, 0x00, 0x04, 0x00, 0x05});
    wanPayload.resize(wanPayload.size() + 64, 0);
    const auto wanReply = replyTo(wan, wanPayload);
    ASSERT_TRUE(wanReply.accepted);
    const auto& wanSettings = wanReply.message.GetValues().at(0);
    EXPECT_EQ(*wanSettings.number32, 9u);
    EXPECT_EQ(*wanSettings.option2, 0x23);
    EXPECT_EQ(*wanSettings.option3, 0x04);
    EXPECT_EQ(*wanSettings.number16, 5);
    EXPECT_FALSE(received<PexleyWANRequest>(wanPayload).Deserialize());
}

TEST(PortAllocationMessages, TextForms) {
    expectTexts({
        {build<PortAllocationCloudRequest>(), "PORT_ALLOC_CLOUD_RQST"},
        {build<PortAllocationCloudSet>(), "PORT_ALLOC_CLOUD_SET"},
        {build<ReservedPortRequest>(), "RESERVED_PORT_RQST"},
        {build<ReservedPortSet>(), "RESERVED_PORT_SET"},
        {build<PexleyPortAllocationTableRequest>(), "PEXLEY_PAT_RQST"},
        {build<PexleyPortAllocationTableSet>(), "PEXLEY_PAT_SET"},
        {build<PexleyValtrixRequest>([](auto& m) { m.SetRange(8, 4); }), "PEXLEY_VALTRIX_RQST {PortRange=8-12}"},
        {build<PexleyWANRequest>(), "PEXLEY_WAN_RQST"},
        {build<Tramsel5032TableRequest>(), "TRAMSEL5032_TABLE_RQST"},
    });
}
