#include "protocol/messages/frame_table_messages.h"
#include "test_support.h"

#include <gtest/gtest.h>

using namespace TestSupport;
using namespace Tessel;
using namespace Tessel::Message;

TEST(FrameTableMessages, RequestPayloads) {
    CrosspointForceInhibitInputRequest crosspoint;
    crosspoint.SetPortNumber(3);
    crosspoint.SetRange(0, 12);
    AutoDialPhoneNumberRequest autoDial;
    autoDial.SetRange(16, 16);
    AutoDialPhoneNumberRequestExtended autoDialWide;
    autoDialWide.SetRange(0, 4);
    ProgramListenSourceRequest listen;
    listen.SetRange(256, 17);
    MasterControllerToTrunkmasterMapRequest trunkmaster;
    trunkmaster.SetRange(0, 2);
    MADIConfigRequest madi;
    madi.SetFunctionIndex(1);
    struct Case {
        TesselMessage* message;
        Bytes payload;
    } cases[] = {
        {&crosspoint, bytes({0x00, 0x03, 0x00, 0x00, 0x00, 0x0C})},
        {&autoDial, bytes({0x00, 0x10, 0x00, 0x10})},
        {&autoDialWide, bytes({0x00, 0x00, 0x00, 0x04})},
        {&listen, bytes({0x01, 0x00, 0x00, 0x11})},
        {&trunkmaster, bytes({0x00, 0x02})},
        {&madi, bytes({0x00, 0x01})},
    };
    for (auto& c : cases) {
        EXPECT_EQ(written(*c.message), c.payload) << c.message->ToString();
    }
}

TEST(FrameTableMessages, CrosspointFlags) {
    CrosspointForceInhibitInputRequest request;
    request.SetPortNumber(3);
    request.SetRange(0, 12);
    const auto reply = replyTo(request, bytes({0x01, 0x08, 0xFF, 0x0F}));
    ASSERT_TRUE(reply.accepted);
    for (std::uint16_t i = 0; i < 12; ++i) {
        EXPECT_EQ(reply.message.GetValues().at(i), i == 0 || i == 11) << i;
        EXPECT_TRUE(reply.message.GetSecondValues().at(i));
    }
    EXPECT_EQ(reply.message.GetValues().size(), 12u);
    EXPECT_FALSE(replyTo(request, bytes({0x01, 0x08, 0xFF})).accepted);
}

TEST(FrameTableMessages, AutoDialListenAndTrunkmasterReplies) {
    AutoDialPhoneNumberRequest autoDial;
    autoDial.SetRange(0, 2);
    const Bytes numbers = join({ascii("123"), repeat(' ', 5), repeat(0, 24), ascii("12 34"), repeat(' ', 27)});
    const auto dial = replyTo(autoDial, numbers);
    ASSERT_TRUE(dial.accepted);
    EXPECT_EQ(dial.message.GetValues().at(0), "123");
    EXPECT_EQ(dial.message.GetValues().at(1), "12 34");

    AutoDialPhoneNumberRequestExtended wide;
    wide.SetRange(5, 1);
    const auto full = replyTo(wide, repeat('9', 64));
    ASSERT_TRUE(full.accepted);
    EXPECT_EQ(full.message.GetValues().at(5), std::string(64, '9'));
    EXPECT_FALSE(replyTo(wide, repeat('9', 63)).accepted);

    ProgramListenSourceRequest listen;
    listen.SetRange(10, 2);
    const auto sources = replyTo(listen, be16({0x0102, 0xFFFF}));
    ASSERT_TRUE(sources.accepted);
    EXPECT_EQ(sources.message.GetValues().at(10), 0x0102);
    EXPECT_EQ(sources.message.GetValues().at(11), 0xFFFF);

    MasterControllerToTrunkmasterMapRequest trunkmaster;
    trunkmaster.SetRange(0, 2);
    const auto map = replyTo(trunkmaster, bytes({0x81, 0x05, 0x00, 0x02}));
    ASSERT_TRUE(map.accepted);
    EXPECT_EQ(map.message.GetValues().at(0), (std::pair<std::uint8_t, std::uint8_t>{0x81, 0x05}));
    EXPECT_EQ(map.message.GetValues().at(1), (std::pair<std::uint8_t, std::uint8_t>{0x00, 0x02}));

    EXPECT_FALSE(received<AutoDialPhoneNumberRequest>(numbers).Deserialize());
    EXPECT_FALSE(received<ProgramListenSourceRequest>(be16({1, 2})).Deserialize());
    EXPECT_FALSE(received<MasterControllerToTrunkmasterMapRequest>(bytes({1, 2})).Deserialize());
}

TEST(FrameTableMessages, MADIItems) {
    MADIConfigRequest request;
    request.SetFunctionIndex(0);
    const auto reply =
        replyTo(request, bytes({0x03, 0x00, 0x01, 0x05, 0x06, 0x0A, 0x03, 0x02, 0x09, 0x02, 0xAA, 0xBB}));
    ASSERT_TRUE(reply.accepted);
    const auto& config = reply.message.GetConfiguration();
    EXPECT_EQ(config.option0.value(), 5);
    EXPECT_TRUE(config.option0.isSet());
    const bool flags[] = {true, true, false, false, false, false, false, false, false, true};
    for (std::size_t i = 0; i < std::size(flags); ++i) {
        EXPECT_TRUE(config.channelFlags[i].isSet());
        EXPECT_EQ(config.channelFlags[i].value(), flags[i]) << i;
    }
    EXPECT_FALSE(config.channelFlags[10].isSet());
    EXPECT_FALSE(config.option1.isSet());

    const auto empty = replyTo(request, bytes({0x00}));
    ASSERT_TRUE(empty.accepted);
    EXPECT_FALSE(empty.message.GetConfiguration().option0.isSet());

    // An unknown item is skipped by its unescaped length even when its bytes
    // travel escaped; the next item still reads.
    const auto skipped = replyTo(request, bytes({0x02, 0x09, 0x02, 0xDD, 0xDA, 0x05, 0x01, 0x07}));
    ASSERT_TRUE(skipped.accepted);
    EXPECT_EQ(skipped.message.GetConfiguration().option5.value(), 7);

    // A channel item longer than 64 fills 64 entries and skips the rest.
    const auto longItem =
        replyTo(request, join({bytes({0x02, 0x04, 70}), repeat(0x11, 70), bytes({0x01, 0x01, 0x02})}));
    ASSERT_TRUE(longItem.accepted);
    EXPECT_EQ(longItem.message.GetConfiguration().channelValues[63].value(), 0x11);
    EXPECT_EQ(longItem.message.GetConfiguration().option1.value(), 2);

    // Counts the payload cannot hold, and an absent MADI index, fail.
    EXPECT_FALSE(replyTo(request, bytes({0x02, 0x00, 0x01, 0x05})).accepted);
    EXPECT_FALSE(replyTo(request, bytes({0x01, 0x09, 0x10, 0x00})).accepted);
    EXPECT_FALSE(received<MADIConfigRequest>(bytes({0x00})).Deserialize());
}

TEST(FrameTableMessages, TextForms) {
    CrosspointForceInhibitInputRequest crosspoint;
    crosspoint.SetPortNumber(7);
    EXPECT_EQ(crosspoint.ToString(), "XPTFI_I_RQST{PortIndex=7}");
    EXPECT_EQ(AutoDialPhoneNumberRequest().ToString(), "AD_PHONE_NUM_RQST");
    EXPECT_EQ(AutoDialPhoneNumberRequestExtended().ToString(), "AD_PHONENUM_RQST_EX");
    EXPECT_EQ(ProgramListenSourceRequest().ToString(), "PGM_LSTN_SRC_RQST");
    EXPECT_EQ(MasterControllerToTrunkmasterMapRequest().ToString(), "MCTM_MAP_RQST");
    EXPECT_EQ(MADIConfigRequest().ToString(), "MADI_CONFIG_RQST");
}
