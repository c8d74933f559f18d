#include "protocol/messages/function_attribute_messages.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace TestSupport;
using namespace Tessel::Message;

TEST(FunctionAttributeMessages, GoldenPayloads) {
    expectWrites({
        {"restriction request", build<FunctionRestrictionRequest>([](FunctionRestrictionRequest& m) {
             m.SetKeyAssignmentFunctionType(0);
             m.SetRange(0x234, 512);
         }),
         bytes({0x02, 0x34, 0x02, 0x00})},
        {"restriction set", build<FunctionRestrictionSet>([](FunctionRestrictionSet& m) {
             m.SetKeyAssignmentFunctionType(0);
             m.SetRange(10, 3);
             m.SetRestriction(10, 0x01, 0x0E);
             m.SetRestriction(12, 0x02, 0x0D);
         }),
         bytes({0x00, 0x0A, 0x00, 0x03, 0x05, 0x01, 0x0E, 0x02, 0x0D})},
        {"colour request", build<KeyAssignmentColorRequest>([](KeyAssignmentColorRequest& m) {
             m.SetColorMask(0x05);
             m.SetFunctionType(2);
             m.SetRange(0x101, 128);
         }),
         bytes({0x05, 0x21, 0x01, 0x00, 0x80})},
        {"colour set rounds the count", build<KeyAssignmentColorSet>([](KeyAssignmentColorSet& m) {
             m.SetColorMask(0x01);
             m.SetFunctionType(1);
             m.SetRange(3, 1);
             m.SetColors(3, 0x11223344, 0x01020304);
         }),
         bytes({0x01, 0x10, 0x03, 0x00, 0x08, 0x01, 0x11, 0x22, 0x33, 0x44, 0x01, 0x02, 0x03, 0x04})},
        {"latch request", build<KeyAssignmentLatchDisableRequest>([](KeyAssignmentLatchDisableRequest& m) {
             m.SetKeyAssignmentFunctionType(2);
             m.SetRange(5, 3);
         }),
         bytes({0x02, 0x00, 0x05, 0x00, 0x03})},
        {"latch set", build<KeyAssignmentLatchDisableSet>([](KeyAssignmentLatchDisableSet& m) {
             m.SetKeyAssignmentFunctionType(0);
             m.SetRange(0, 10);
             m.SetLatchDisable(0, true);
             m.SetLatchDisable(3, false);
         }),
         bytes({0x00, 0x00, 0x00, 0x00, 0x0A, 0x09, 0x00, 0x01, 0x00})},
    });
}

TEST(FunctionAttributeMessages, Replies) {
    FunctionRestrictionRequest restrictions;
    restrictions.SetKeyAssignmentFunctionType(1);
    restrictions.SetRange(7, 3);
    const auto r = replyTo(restrictions, bytes({0x0F, 0x00, 0x05}));
    ASSERT_TRUE(r.accepted);
    EXPECT_EQ(r.message.GetRestriction(7), 0x0F);
    EXPECT_EQ(r.message.GetRestriction(9), 0x05);
    EXPECT_THROW(r.message.GetRestriction(10), std::out_of_range);
    EXPECT_FALSE(replyTo(restrictions, bytes({0x0F, 0x00})).accepted);

    KeyAssignmentColorRequest colors;
    colors.SetColorMask(0x05);
    colors.SetFunctionType(0);
    colors.SetRange(20, 2);
    const Bytes payload = bytes({0, 0, 0, 1, 0, 0, 0, 2, 0, 0, 0, 3, 0, 0, 0, 4});
    const auto c = replyTo(colors, payload);
    ASSERT_TRUE(c.accepted);
    EXPECT_EQ(c.message.GetColor(20, 0x01), 1u);
    EXPECT_EQ(c.message.GetColor(20, 0x04), 2u);
    EXPECT_EQ(c.message.GetColor(21, 0x01), 3u);
    EXPECT_EQ(c.message.GetColor(21, 0x04), 4u);
    EXPECT_THROW(c.message.GetColor(21, 0x02), std::out_of_range);
    EXPECT_FALSE(replyTo(colors, Bytes(payload.begin(), payload.end() - 1)).accepted);
    KeyAssignmentColorRequest noMask;
    noMask.SetFunctionType(0);
    noMask.SetRange(20, 2);
    EXPECT_FALSE(replyTo(noMask, payload).accepted);

    KeyAssignmentLatchDisableRequest latch;
    latch.SetKeyAssignmentFunctionType(2);
    latch.SetRange(5, 3);
    const auto l = replyTo(latch, bytes({0x05}));
    ASSERT_TRUE(l.accepted);
    EXPECT_TRUE(l.message.GetLatchDisable(5));
    EXPECT_FALSE(l.message.GetLatchDisable(6));
    EXPECT_TRUE(l.message.GetLatchDisable(7));
    EXPECT_FALSE(received<KeyAssignmentLatchDisableRequest>(bytes({0x05})).Deserialize());
}

TEST(FunctionAttributeMessages, RefusedSets) {
    TestSupport::LogCapture log;
    bool ok = true;
    FunctionRestrictionSet outside; // its bytes would be read as the next index's
    outside.SetKeyAssignmentFunctionType(0);
    outside.SetRange(10, 3);
    outside.SetRestriction(13, 1, 1);
    written(outside, &ok);
    EXPECT_FALSE(ok);
    KeyAssignmentColorSet wideType; // the function type travels in 4 bits
    wideType.SetFunctionType(32);
    wideType.SetRange(0, 1);
    written(wideType, &ok);
    EXPECT_FALSE(ok);
    KeyAssignmentLatchDisableSet latch;
    latch.SetKeyAssignmentFunctionType(0);
    latch.SetRange(0, 2);
    latch.SetLatchDisable(2, true);
    written(latch, &ok);
    EXPECT_FALSE(ok);
    EXPECT_EQ(log.texts().size(), 3u);
}

TEST(FunctionAttributeMessages, TextFormsAndClones) {
    const TextCase cases[] = {
        {build<FunctionRestrictionRequest>([](FunctionRestrictionRequest& m) {
             m.SetKeyAssignmentFunctionType(0);
             m.SetRange(0x234, 512);
         }),
         "FUNC_RES_RQST{FunctionType=Port, Range={564 - 1075}}"},
        {build<FunctionRestrictionSet>([](FunctionRestrictionSet& m) { m.SetRange(1, 1); }), "FUNC_RES_SET"},
        {build<KeyAssignmentColorRequest>([](KeyAssignmentColorRequest& m) { m.SetColorMask(5); }), "KA_COLOR_RQST"},
        {build<KeyAssignmentColorSet>([](KeyAssignmentColorSet& m) { m.SetColorMask(5); }), "KA_COLOR_SET"},
        {build<KeyAssignmentLatchDisableRequest>([](KeyAssignmentLatchDisableRequest& m) {
             m.SetKeyAssignmentFunctionType(2);
             m.SetRange(5, 3);
         }),
         "KA_LATCH_DIS_RQST{FunctionType=IFB, Range={5 - 7}}"},
        {build<KeyAssignmentLatchDisableSet>([](KeyAssignmentLatchDisableSet& m) { m.SetRange(1, 1); }),
         "KA_LATCH_DIS_SET"},
    };
    for (const auto& c : cases) {
        auto message = c.make();
        EXPECT_EQ(message->ToString(), c.expected);
        EXPECT_EQ(message->clone() == nullptr, c.expected == "KA_COLOR_SET") << c.expected;
    }
    FunctionRestrictionRequest empty;
    empty.SetKeyAssignmentFunctionType(3);
    EXPECT_EQ(empty.ToString(), "FUNC_RES_RQST{FunctionType=SpecialList}");

    KeyAssignmentColorRequest request;
    request.SetColorMask(5);
    request.SetFunctionType(1);
    auto copy = request.clone();
    EXPECT_EQ(dynamic_cast<KeyAssignmentColorRequest&>(*copy).GetColorMask(), 5);
}
