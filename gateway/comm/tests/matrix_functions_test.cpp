// Function data replies published as function and function list records.

#include "gateway/comm/intercom_configuration.h"

#include "event_log.h"
#include "message_builders.h"

#include "protocol/messages/alpha_messages.h"
#include "protocol/messages/description_messages.h"
#include "protocol/messages/function_attribute_messages.h"
#include "protocol/messages/status_version_messages.h"

#include <gtest/gtest.h>

using namespace CommTest;
using namespace Tessel::Message;
using ArdoComm::IntercomConfiguration;
using Lines = std::vector<std::string>;

namespace {

class FunctionData : public ::testing::Test {
protected:
    FunctionData() {
        configuration.Apply(*Identification{}.reply());
        log.take();
    }
    Lines apply(const Tessel::TesselMessage& message) {
        EXPECT_TRUE(configuration.ApplyMessage(message));
        return log.take();
    }

    IntercomConfiguration configuration;
    EventLog log{configuration};
};

} // namespace

TEST_F(FunctionData, AlphasPublishTheCountOnlyWhenItChanges) {
    AlphaRequest ports(0, 0, 1);
    ports.setRange(0, 64);
    EXPECT_EQ(apply(*replyTo(ports, join({be16({64}), text("P1", 4), bytes({0, 0, 0, 0})}))),
              (Lines{"function 0/0/0 alpha1=\"P1\"", "function 0/0/1 alpha1=\"\" placeholder=true"}));
    ports.setRange(0, 70);
    EXPECT_EQ(apply(*replyTo(ports, join({be16({70}), text("P1", 4)}))),
              (Lines{"functionList 0/0 count=70", "function 0/0/0 alpha1=\"P1\""}));
    EXPECT_EQ(configuration.Matrix0FunctionCount(0), 70);
}

TEST_F(FunctionData, AliasesOfAnUnknownMatrixCreateItsRecord) {
    ASSERT_EQ(configuration.FindMatrix(2), nullptr);
    AliasRequest aliases(3, 1);
    aliases.SetMatrixIndex(2);
    aliases.setRange(0, 2);
    EXPECT_EQ(apply(*replyTo(aliases, join({be16({2}), text("AB", 4), text("CD", 4)}))),
              (Lines{"function 2/3/0 trunked1=\"AB\"", "function 2/3/1 trunked1=\"CD\""}));
    ASSERT_NE(configuration.FindMatrix(2), nullptr);
    EXPECT_FALSE(configuration.MatrixIsPrimary(2)); // exists, but its name has not arrived
}

TEST_F(FunctionData, DescriptionsByKind) {
    const std::pair<std::int32_t, Lines> kinds[] = {
        {2, {"function 0/1/4 description=\"FIRST\"", "function 0/1/5 description=\"\""}},
        {5, {"function 0/1/4 extendedDescription=\"FIRST\"", "function 0/1/5 extendedDescription=\"\""}},
        {3, {"function 0/1/4", "function 0/1/5"}},
    };
    for (const auto& [kind, expected] : kinds) {
        FastDescriptionRequest request;
        request.SetFunctionType(1);
        request.SetRange(4, 2);
        request.SetDescriptionType(kind);
        EXPECT_EQ(apply(*replyTo(request, join({bytes({0b01}), text("FIRST", 24)}))), expected) << kind;
    }
}

TEST_F(FunctionData, RestrictionsOfAFrameWithoutTheScrollGroupAllowOnlyLocalScroll) {
    FunctionRestrictionRequest request;
    request.SetKeyAssignmentFunctionType(2);
    request.SetRange(0, 2);
    EXPECT_EQ(apply(*replyTo(request, bytes({0x00, 0x0F}))),
              (Lines{"function 0/2/0 localScroll=true trunkScroll=false tesselEditScroll=false tramselScroll=false",
                     "function 0/2/1 localScroll=false trunkScroll=false tesselEditScroll=false tramselScroll=false"}));
}

TEST_F(FunctionData, ColoursAndLatchDisable) {
    KeyAssignmentColorRequest colors;
    colors.SetFunctionType(0);
    colors.SetRange(3, 1);
    colors.SetColorMask(0x05);
    EXPECT_EQ(apply(*replyTo(colors, be32({0x112233, 0x445566}))),
              (Lines{"function 0/0/3 background=1122867 text=4478310"}));

    KeyAssignmentLatchDisableRequest latch;
    latch.SetKeyAssignmentFunctionType(1);
    latch.SetRange(0, 2);
    EXPECT_EQ(apply(*replyTo(latch, bytes({0b10}))),
              (Lines{"function 0/1/0 latchDisable=false", "function 0/1/1 latchDisable=true"}));

    MatrixFunctionColorRequest defaults;
    defaults.SetMatrixIndex(0);
    defaults.SetFunctionTypeRange(5, 10); // types 5, 6 and 9 have function lists
    defaults.AddFunctionListTypes();
    defaults.SetColorMask(0x01);
    EXPECT_EQ(
        apply(*replyTo(defaults, be32({1, 2, 3}))),
        (Lines{"functionList 0/5 background=1", "functionList 0/6 background=2", "functionList 0/9 background=3"}));
}
