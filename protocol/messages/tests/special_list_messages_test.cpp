/*
 * Checks special list messages, which address a list by function index and carry either member
 * ports or up to four general functions. The general functions are stored as three-byte function
 * addresses, so that packing is tested first by itself and then inside the messages. Requests keep
 * the function index and range they were sent with, and replies are decoded against these.
 */
#include "protocol/messages/special_list_messages.h"
#include "test_support.h"

using namespace Tessel::Message;
using namespace TestSupport;

TEST(SpecialListMessages, FunctionAddressWireForm) {
    TestSupport::LogCapture quiet;
    struct Case {
        FunctionAddress address;
        Bytes wire;
    };
    // The first byte is the matrix index, the high nibble of the second is the type, and the
    // remaining 12 bits are the function index. For (1, 2, 300) the index is 0x12C, so type 2 and
    // the top digit 1 share the byte 0x21, followed by 0x2C.
    const Case cases[] = {
        {FunctionAddress(1, 2, 300), bytes({0x01, 0x21, 0x2C})},
        {FunctionAddress(0, 4, 7), bytes({0x00, 0x40, 0x07})},
        {FunctionAddress(0, 0, 0x1234), bytes({0x00, 0x02, 0x34})}, // bits 12-15 do not travel
        {FunctionAddress(), bytes({0x00, 0xF0, 0x00})},             // fresh type 0xFF: nibble F
    };
    for (const auto& c : cases) {
        std::uint8_t buffer[8] = {};
        Tessel::WriteCursor w(buffer, buffer + sizeof buffer);
        c.address.Serialize(w);
        // Comparing up to written() also checks the length: three bytes of the eight-byte buffer.
        EXPECT_EQ(Bytes(buffer, buffer + w.written()), c.wire);
    }
    const Bytes wire = bytes({0x01, 0x21, 0x2C});
    Tessel::ReadCursor r(wire.data(), wire.data() + wire.size());
    FunctionAddress read;
    ASSERT_TRUE(read.Deserialize(r));
    // The index 300 fits in 12 bits, so this address survives the round trip unchanged; 0x1234
    // above would come back as 0x234.
    EXPECT_EQ(read, FunctionAddress(1, 2, 300));
    EXPECT_TRUE(read.HasMatrixIndex() && read.HasFunctionIndex());
}

TEST(SpecialListMessages, GoldenPayloads) {
    expectWrites({
        {"member request", build<SpecialListRequestExtended>([](auto& m) {
             m.SetFunctionIndex(5);
             m.SetRange(0, 10);
         }),
         bytes({0x00, 0x05, 0x00, 0x00, 0x00, 0x0A})},
        {"member set", build<SpecialListSetExtended>([](auto& m) {
             // After the function index and the range, mask 0x03 marks both ports as having an
             // entry, and 0x01 gives port 8 a 1 and port 9 a 0.
             m.SetFunctionIndex(5);
             m.SetRange(8, 2);
             m.SetMember(8, 1);
             m.SetMember(9, 0);
         }),
         bytes({0x00, 0x05, 0x00, 0x08, 0x00, 0x02, 0x03, 0x01})},
        {"member set, port below the range", build<SpecialListSetExtended>([](auto& m) {
             // Port 7 has no bit in a mask that starts at 8. An expected payload of nullopt means
             // that the write has to fail.
             m.SetFunctionIndex(5);
             m.SetRange(8, 2);
             m.SetMember(7, 1);
         }),
         std::nullopt},
        {"general function request",
         build<SpecialListGeneralFunctionRequestExtended>([](auto& m) { m.SetFunctionIndex(5); }),
         bytes({0x00, 0x05, 0x00, 0x04})},
        {"general function set, slot 0", build<SpecialListGeneralFunctionSetExtended>([](auto& m) {
             // The count of 4 is written even though one slot is filled; the mask 0x01 tells which
             // records follow. The request above sends the same count without any slots.
             m.SetFunctionIndex(5);
             m.SetGeneralFunction(0, FunctionAddress(0, 4, 7));
         }),
         bytes({0x00, 0x05, 0x00, 0x04, 0x01, 0x00, 0x40, 0x07})},
        {"general function set, slots 1 and 3", build<SpecialListGeneralFunctionSetExtended>([](auto& m) {
             // The slots are set in reverse, but the records go out in ascending slot order to
             // match the mask: bits 1 and 3 give 0x0A.
             m.SetFunctionIndex(5);
             m.SetGeneralFunction(3, FunctionAddress(1, 2, 300));
             m.SetGeneralFunction(1, FunctionAddress(0, 4, 7));
         }),
         bytes({0x00, 0x05, 0x00, 0x04, 0x0A, 0x00, 0x40, 0x07, 0x01, 0x21, 0x2C})},
        {"general function set, slot 4", build<SpecialListGeneralFunctionSetExtended>([](auto& m) {
             // Slots run from 0 to 3, so 4 is the first one refused.
             m.SetFunctionIndex(5);
             m.SetGeneralFunction(4, FunctionAddress(0, 4, 7));
         }),
         std::nullopt},
        {"general function set, index beyond 12 bits", build<SpecialListGeneralFunctionSetExtended>([](auto& m) {
             // A lone FunctionAddress drops the bits above 12, which would turn 0x1007 into 7, a
             // different function. The message refuses to write it instead.
             m.SetFunctionIndex(5);
             m.SetGeneralFunction(0, FunctionAddress(0, 4, 0x1007));
         }),
         std::nullopt},
    });
}

TEST(SpecialListMessages, Replies) {
    SpecialListRequestExtended request;
    request.SetFunctionIndex(5);
    // Ten ports take two bytes: 0x05 marks ports 0 and 2, and 0x02 in the second byte marks port
    // 9. Unmarked ports are in the map with 0.
    request.SetRange(0, 10);
    const auto members = replyTo(request, bytes({0x05, 0x02}));
    ASSERT_TRUE(members.accepted);
    const auto map = members.message.GetMembers();
    ASSERT_EQ(map.size(), 10u);
    EXPECT_EQ(map.at(0), 1);
    EXPECT_EQ(map.at(1), 0);
    EXPECT_EQ(map.at(2), 1);
    EXPECT_EQ(map.at(9), 1);
    // An empty range needs no reply bytes, so an empty payload is accepted and leaves no members.
    request.SetRange(0, 0);
    const auto none = replyTo(request, {});
    EXPECT_TRUE(none.accepted);
    EXPECT_TRUE(none.message.GetMembers().empty());

    SpecialListGeneralFunctionRequestExtended functions;
    functions.SetFunctionIndex(5);
    // Four records of three bytes, in slot order. Slot 2 is all zeros and still counts as an
    // entry, which is why four slots come back; the last record splits into matrix 2, type 15 and
    // index 1.
    const Bytes four = bytes({0x00, 0x40, 0x07, 0x01, 0x21, 0x2C, 0x00, 0x00, 0x00, 0x02, 0xF0, 0x01});
    const auto reply = replyTo(functions, four);
    ASSERT_TRUE(reply.accepted);
    const auto slots = reply.message.GetGeneralFunctions();
    ASSERT_EQ(slots.size(), 4u);
    EXPECT_EQ(slots.at(0), FunctionAddress(0, 4, 7));
    EXPECT_EQ(slots.at(1), FunctionAddress(1, 2, 300));
    EXPECT_EQ(slots.at(3), FunctionAddress(2, 15, 1));
    // Three records where four are due, and a reply without the request's index.
    EXPECT_FALSE(replyTo(functions, Bytes(four.begin(), four.begin() + 9)).accepted);
    EXPECT_FALSE(received<SpecialListGeneralFunctionRequestExtended>(four).Deserialize());
}

TEST(SpecialListMessages, TextForms) {
    expectTexts({
        {build<SpecialListRequestExtended>(), "SL_RQST_EX"},
        {build<SpecialListSetExtended>(), "SL_SET_EX"},
        {build<SpecialListGeneralFunctionRequestExtended>(), "SL_GEN_FN_RQST_EX"},
        {build<SpecialListGeneralFunctionSetExtended>(), "SL_GEN_FN_SET_EX"},
    });
}
