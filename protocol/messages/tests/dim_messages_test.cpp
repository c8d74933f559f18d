#include "protocol/messages/dim_messages.h"
#include "test_support.h"

#include <gtest/gtest.h>

using namespace TestSupport;
using namespace Tessel;
using namespace Tessel::Message;

TEST(DIMMessages, RequestPayloads) {
    DigitalInputRequestExtended inputs;
    inputs.SetRange(128, 3);
    DIMMembershipRequestExtended membership;
    membership.SetDIMIndex(2);
    membership.SetRange(0, 10);
    DIMVolumeRequestExtended volume;
    volume.SetDIMIndex(0x0102);
    DIMNameRequestExtended name;
    name.SetDIMIndex(7);
    struct Case {
        TesselMessage* message;
        Bytes payload;
    } cases[] = {
        {&inputs, bytes({0x00, 0x80, 0x00, 0x03})},
        {&membership, bytes({0x00, 0x02, 0x00, 0x00, 0x00, 0x0A})},
        {&volume, bytes({0x01, 0x02})},
        {&name, bytes({0x00, 0x07})},
    };
    for (auto& c : cases) {
        EXPECT_EQ(written(*c.message), c.payload) << c.message->ToString();
    }
}

TEST(DIMMessages, Replies) {
    DigitalInputRequestExtended inputs;
    inputs.SetRange(128, 3);
    const Bytes inputBytes = join({be16({1, 2}), bytes({3}), be16({4, 5}), bytes({6}), be16({7, 8}), bytes({9})});
    const auto inputReply = replyTo(inputs, inputBytes);
    ASSERT_TRUE(inputReply.accepted);
    ASSERT_EQ(inputReply.message.GetValues().size(), 3u);
    const Model::DigitalInputModel& last = inputReply.message.GetValues().at(130);
    EXPECT_EQ(last.index.value(), 130);
    EXPECT_EQ(last.firstNumber.value(), 7);
    EXPECT_EQ(last.secondNumber.value(), 8);
    EXPECT_EQ(last.setting.value(), 9);
    EXPECT_FALSE(replyTo(inputs, Bytes(inputBytes.begin(), inputBytes.end() - 1)).accepted);
    EXPECT_FALSE(received<DigitalInputRequestExtended>(inputBytes).Deserialize()); // range 0, 0

    DIMMembershipRequestExtended membership;
    membership.SetDIMIndex(2);
    membership.SetRange(0, 10);
    const auto members = replyTo(membership, bytes({0x05, 0x02}));
    ASSERT_TRUE(members.accepted);
    EXPECT_EQ(members.message.GetValues(), (std::map<std::uint16_t, bool>{{0, true},
                                                                          {1, false},
                                                                          {2, true},
                                                                          {3, false},
                                                                          {4, false},
                                                                          {5, false},
                                                                          {6, false},
                                                                          {7, false},
                                                                          {8, false},
                                                                          {9, true}}));
    // Ports past 65535 would wrap onto port 0.
    membership.SetRange(0xFFFF, 2);
    EXPECT_FALSE(replyTo(membership, bytes({0xC0})).accepted);

    DIMVolumeRequestExtended volume;
    volume.SetDIMIndex(1);
    const auto volumeReply = replyTo(volume, bytes({0x01, 0x2C}));
    EXPECT_TRUE(volumeReply.accepted);
    EXPECT_EQ(volumeReply.message.GetVolume(), 300);
    EXPECT_FALSE(received<DIMVolumeRequestExtended>(bytes({0x01, 0x2C})).Deserialize()); // DIM index none

    DIMNameRequestExtended name;
    name.SetDIMIndex(1);
    const std::pair<Bytes, std::string> names[] = {
        {join({ascii("ABC"), repeat(0, 5)}), "ABC"},
        {ascii("ABCDEFGH"), "ABCDEFGH"},
        {join({ascii("AB"), repeat(' ', 6)}), "AB      "},
    };
    for (const auto& [wire, text] : names) {
        const auto reply = replyTo(name, wire);
        EXPECT_TRUE(reply.accepted);
        EXPECT_EQ(reply.message.GetName(), text);
    }
}

TEST(DIMMessages, TextForms) {
    EXPECT_EQ(DigitalInputRequestExtended().ToString(), "DIG_INP_RQST_EX");
    EXPECT_EQ(DIMMembershipRequestExtended().ToString(), "DIM_MEM_RQST_EX");
    EXPECT_EQ(DIMVolumeRequestExtended().ToString(), "DIM_VOL_RQST_EX");
    EXPECT_EQ(DIMNameRequestExtended().ToString(), "DIM_NAME_RQST_EX");
}
