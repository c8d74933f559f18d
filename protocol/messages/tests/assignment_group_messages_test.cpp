#include "protocol/messages/assignment_group_messages.h"
#include "test_support.h"

using namespace Tessel::Message;
using namespace TestSupport;

TEST(AssignmentGroupMessages, GoldenPayloads) {
    expectWrites({
        {"request", build<AssignmentGroupRequest>([](auto& m) { m.SetFunctionIndex(3); }), bytes({0x00, 0x03})},
        {"set removing one", build<AssignmentGroupSet>([](auto& m) {
             m.SetFunctionIndex(3);
             m.RemoveFunction(FunctionAddress(0, 4, 7));
         }),
         bytes({0x00, 0x03, 0x00, 0x00, 0x01, 0x00, 0x40, 0x07, 0x00, 0x00})},
        {"set adding one", build<AssignmentGroupSet>([](auto& m) {
             m.SetFunctionIndex(3);
             m.AddFunction(FunctionAddress(1, 2, 300));
         }),
         bytes({0x00, 0x03, 0x00, 0x00, 0x00, 0x00, 0x01, 0x01, 0x21, 0x2C})},
        {"set adding a function type beyond 4 bits", build<AssignmentGroupSet>([](auto& m) {
             m.SetFunctionIndex(3);
             m.AddFunction(FunctionAddress(0, 32, 1));
         }),
         std::nullopt},
        {"self request", build<AssignmentGroupSelfRequest>([](auto& m) { m.SetRange(2, 1); }),
         bytes({0x00, 0x02, 0x00, 0x01})},
        {"self set", build<AssignmentGroupSelfSet>([](auto& m) {
             m.SetRange(2, 1);
             m.SetMemberOnlyScroll(2, 1);
         }),
         bytes({0x00, 0x02, 0x00, 0x01, 0x01, 0x01})},
    });
}

TEST(AssignmentGroupMessages, Replies) {
    AssignmentGroupRequest request;
    request.SetFunctionIndex(3);
    const auto reply = replyTo(request, bytes({0x00, 0x02, 0x00, 0x40, 0x07, 0x01, 0x21, 0x2C}));
    ASSERT_TRUE(reply.accepted);
    ASSERT_EQ(reply.message.GetFunctions().size(), 2u);
    EXPECT_EQ(reply.message.GetFunctions()[0], FunctionAddress(0, 4, 7));
    EXPECT_EQ(reply.message.GetFunctions()[1], FunctionAddress(1, 2, 300));

    const auto empty = replyTo(request, bytes({0x00, 0x00}));
    EXPECT_TRUE(empty.accepted);
    EXPECT_TRUE(empty.message.GetFunctions().empty());
    // A count the payload cannot hold is refused before anything is allocated.
    EXPECT_FALSE(replyTo(request, bytes({0xFF, 0xF0, 0x00, 0x40, 0x07})).accepted);
    EXPECT_FALSE(received<AssignmentGroupRequest>(bytes({0x00, 0x00})).Deserialize());

    AssignmentGroupSelfRequest self;
    self.SetRange(2, 1);
    const auto selfReply = replyTo(self, bytes({0x01}));
    ASSERT_TRUE(selfReply.accepted);
    EXPECT_EQ(selfReply.message.GetMemberOnlyScroll().at(2), 1);
    EXPECT_FALSE(received<AssignmentGroupSelfRequest>(bytes({0x01})).Deserialize());

    AssignmentGroupSet set;
    set.AddFunction(FunctionAddress(1, 2, 300));
    const auto copy = set.clone();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(dynamic_cast<const AssignmentGroupSet&>(*copy).GetAddedFunctions(), set.GetAddedFunctions());
}

TEST(AssignmentGroupMessages, TextForms) {
    expectTexts({
        {build<AssignmentGroupRequest>(), "AGRP_RQST"},
        {build<AssignmentGroupSet>(), "AGRP_SET"},
        {build<AssignmentGroupSelfRequest>(), "AGRP_SELF_RQST"},
        {build<AssignmentGroupSelfSet>(), "AGRP_SELF_SET"},
    });
}
