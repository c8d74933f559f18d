#include "protocol/messages/keypanel_software_messages.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

using namespace TestSupport;
using namespace Tessel::Message;

TEST(KeypanelSoftwareMessages, GoldenPayloads) {
    expectWrites({
        {"software set", build<SoftwareSet>([](SoftwareSet& m) {
             m.SetRange(10, 1);
             m.SetPortCount(16);
             m.SetKeypanelCount(3);
             m.SetSoftware(12, 0, 1);
             m.SetSoftware(12, 1, 2);
             m.SetSoftware(12, 2, 3);
         }),
         bytes({0x00, 0x0A, 0x00, 0x06, 0x04, 0x21, 0x03})},
        {"only the low nibble travels", build<SoftwareSet>([](SoftwareSet& m) {
             m.SetRange(10, 1);
             m.SetPortCount(16);
             m.SetKeypanelCount(1);
             m.SetSoftware(10, 0, 0x1F);
         }),
         bytes({0x00, 0x0A, 0x00, 0x06, 0x01, 0x0F})},
        {"software request", build<SoftwareRequestExtended>([](SoftwareRequestExtended& m) { m.SetRange(7, 200); }),
         bytes({0x00, 0x07, 0x00, 0xC8})},
        {"default type request", build<ConfigurableKeypanelTypeRequestExtended2>(), bytes({0x00, 0x00, 0x00, 0x40})},
        {"type set", build<ConfigurableKeypanelTypeSetExtended2>([](ConfigurableKeypanelTypeSetExtended2& m) {
             m.SetRange(5, 2);
             m.SetKeypanelCount(2);
             m.SetKeypanelType(6, 0, 0x0102);
             m.SetKeypanelType(6, 1, 0x0001);
         }),
         bytes({0x00, 0x05, 0x00, 0x02, 0x02, 0x01, 0x02, 0x00, 0x01})},
    });
}

TEST(KeypanelSoftwareMessages, SoftwareReply) {
    SoftwareRequestExtended request;
    request.SetRange(4, 2);
    request.SetKeypanelCount(3);
    const auto reply = replyTo(request, bytes({0x21, 0x43, 0x65, 0x07}));
    ASSERT_TRUE(reply.accepted);
    EXPECT_EQ(reply.message.GetSoftware(4, 0), 1);
    EXPECT_EQ(reply.message.GetSoftware(4, 1), 2);
    EXPECT_EQ(reply.message.GetSoftware(4, 2), 3);
    EXPECT_EQ(reply.message.GetSoftware(5, 0), 5);
    EXPECT_EQ(reply.message.GetSoftware(5, 2), 7);
    EXPECT_THROW(reply.message.GetSoftware(4, 3), std::out_of_range);

    EXPECT_FALSE(replyTo(request, bytes({0x21, 0x43, 0x65})).accepted);
    // The constructor's own read fails harmlessly: no parameters yet.
    const Bytes f = frameOf(329, bytes({0x21}));
    SoftwareRequestExtended fromFrame(f.data(), f.size());
    EXPECT_TRUE(fromFrame.GetSoftwareMap().empty());
}

TEST(KeypanelSoftwareMessages, TypeReplyMarksNoKeypanelBehindAModel) {
    struct Case {
        std::vector<unsigned> wire;
        std::vector<std::uint16_t> recorded;
    };
    const Case cases[] = {
        {{55, 1, 1}, {55, 108, 108}},
        {{52, 1, 40}, {52, 108, 40}},
        {{1, 1, 1}, {1, 1, 1}},
        {{40, 55, 1}, {40, 55, 1}},
    };
    for (const auto& c : cases) {
        ConfigurableKeypanelTypeRequestExtended2 request;
        request.SetRange(9, 2);
        request.SetKeypanelCount(3);
        Bytes payload;
        for (const unsigned type : c.wire) {
            payload.push_back(static_cast<std::uint8_t>(type >> 8));
            payload.push_back(static_cast<std::uint8_t>(type));
        }
        // The second port reports 1s: the first port's model does not carry over.
        for (int i = 0; i < 3; ++i) {
            payload.push_back(0x00);
            payload.push_back(0x01);
        }
        const auto reply = replyTo(request, payload);
        ASSERT_TRUE(reply.accepted);
        for (std::uint8_t j = 0; j < 3; ++j) {
            EXPECT_EQ(reply.message.GetKeypanelType(9, j), c.recorded[j]) << c.wire[0] << " index " << int(j);
            EXPECT_EQ(reply.message.GetKeypanelType(10, j), 1);
        }
    }
}

TEST(KeypanelSoftwareMessages, BadSetsAreRefusedNotThrown) {
    TestSupport::LogCapture log;
    bool ok = true;
    ConfigurableKeypanelTypeSetExtended2 missing;
    missing.SetRange(5, 2);
    missing.SetKeypanelCount(2);
    missing.SetKeypanelType(5, 0, 3); // index 1 has no type
    written(missing, &ok);
    EXPECT_FALSE(ok);

    SoftwareSet software;
    EXPECT_FALSE(software.SetSoftware(3, 8, 1));
    EXPECT_TRUE(software.GetSoftwareMap().empty());
    software.SetRange(0, 1);
    software.SetPortCount(16);
    software.SetKeypanelCount(9);
    ASSERT_TRUE(software.SetSoftware(3, 7, 1));
    written(software, &ok);
    EXPECT_FALSE(ok);
    EXPECT_EQ(log.texts().size(), 2u);
}

TEST(KeypanelSoftwareMessages, TextFormsAndClones) {
    const TextCase cases[] = {
        {build<SoftwareRequestExtended>(), "SOFT_RQST_EX"},
        {build<SoftwareSet>(), "SOFT_SET"},
        {build<ConfigurableKeypanelTypeRequestExtended2>(), "KP_HARD_TYP_RQST_EX2"},
        {build<ConfigurableKeypanelTypeSetExtended2>(), "KP_HARD_TYP_SET_EX2"},
    };
    for (const auto& c : cases) {
        auto message = c.make();
        EXPECT_EQ(message->ToString(), c.expected);
        // The two sets are not kept after sending.
        EXPECT_EQ(message->clone() == nullptr, c.expected.find("SET") != std::string::npos) << c.expected;
    }
}
