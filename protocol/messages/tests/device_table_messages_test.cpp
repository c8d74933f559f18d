#include "protocol/messages/device_table_messages.h"
#include "protocol/messages/factory.h"
#include "test_support.h"

#include <gtest/gtest.h>

using namespace TestSupport;
using namespace Tessel;
using namespace Tessel::Message;

TEST(DeviceTableMessages, RequestPayloads) {
    RelayRequestExtended relays;
    relays.SetRange(128, 128);
    ISORequestExtended isos;
    isos.SetRange(0, 256);
    ISOSelfRequestExtended self;
    self.SetRange(0, 64);
    UPLRequest upl;
    upl.SetRange(10, 10);
    UPLResourceRequest resources;
    resources.SetRange(0, 128);
    GPIOConfigRequest gpio;
    gpio.SetRange(0, 4);
    KeypanelScreensaverRequest narrow;
    narrow.SetUnicode(false);
    KeypanelScreensaverRequest wide;
    wide.SetUnicode(true);
    wide.SetRange(3, 1);
    KeypanelPasswordRequest passwords;
    struct Case {
        TesselMessage* message;
        Bytes payload;
    } cases[] = {
        {&relays, bytes({0x00, 0x80, 0x00, 0x80})},    {&isos, bytes({0x00, 0x00, 0x01, 0x00})},
        {&self, bytes({0x00, 0x00, 0x00, 0x40})},      {&upl, bytes({0x00, 0x0A, 0x00, 0x0A})},
        {&resources, bytes({0x00, 0x00, 0x00, 0x80})}, {&gpio, bytes({0x00, 0x00, 0x00, 0x04})},
        {&narrow, bytes({0x00, 0x00, 0x00, 0x01})},    {&wide, bytes({0x80, 0x03, 0x00, 0x01})},
        {&passwords, bytes({0x00, 0x00, 0x00, 0x02})},
    };
    for (auto& c : cases) {
        EXPECT_EQ(written(*c.message), c.payload) << c.message->ToString();
    }
}

TEST(DeviceTableMessages, EntryReplies) {
    RelayRequestExtended relays;
    relays.SetRange(128, 128);
    Bytes relayWords;
    for (unsigned i = 0; i < 128; ++i) {
        relayWords = join({relayWords, be16({i, i + 1000})});
    }
    ASSERT_EQ(relayWords.size(), 512u);
    const auto relayReply = replyTo(relays, relayWords);
    ASSERT_TRUE(relayReply.accepted);
    ASSERT_EQ(relayReply.message.GetEntries().size(), 128u);
    const RelayEntry& first = relayReply.message.GetEntries().at(128);
    EXPECT_EQ(first.index.value(), 128);
    EXPECT_EQ(first.firstWord.value(), 0);
    EXPECT_EQ(first.secondWord.value(), 1000);

    UPLResourceRequest resources;
    resources.SetRange(7, 1);
    const auto resourceReply = replyTo(resources, bytes({0x00, 0x00, 0x00, 0x05, 0x01}));
    ASSERT_TRUE(resourceReply.accepted);
    const UPLResourceEntry& resource = resourceReply.message.GetEntries().at(7);
    EXPECT_EQ(resource.firstReference.value(), 0xFFFF);
    EXPECT_EQ(resource.secondReference.value(), 4);
    EXPECT_TRUE(resource.flag.value());

    GPIOConfigRequest gpio;
    gpio.SetRange(0, 1);
    const auto gpioReply = replyTo(gpio, bytes({0x00, 0x00, 0x01, 0x00, 0x00}));
    ASSERT_TRUE(gpioReply.accepted);
    EXPECT_FALSE(gpioReply.message.GetEntries().at(0).flag.value());
    EXPECT_EQ(gpioReply.message.GetEntries().at(0).configurationWord.value(), 65536u);

    ISOSelfRequestExtended self;
    self.SetRange(4, 10);
    const auto selfReply = replyTo(self, bytes({0x05, 0x02}));
    ASSERT_TRUE(selfReply.accepted);
    EXPECT_TRUE(selfReply.message.GetEntries().at(4));
    EXPECT_TRUE(selfReply.message.GetEntries().at(13));
    EXPECT_FALSE(selfReply.message.GetEntries().at(5));
}

TEST(DeviceTableMessages, UPLStatements) {
    const Bytes entry = join({bytes({0x01}), bytes({1, 2, 3, 4, 5}), bytes({6, 7, 8, 9, 10}), bytes({0x2A}),
                              repeat(0x0E, 14), repeat(0xAD, 6), // reserved bytes travel escaped
                              ascii("LOGIC 1"), repeat(' ', 20), repeat(0, 5)});
    ASSERT_EQ(entry.size(), 64u);
    UPLRequest request;
    request.SetRange(0, 2);
    const auto reply = replyTo(request, join({entry, entry}));
    ASSERT_TRUE(reply.accepted);
    const UPLEntry& statement = reply.message.GetEntries().at(1);
    EXPECT_EQ(statement.index.value(), 1);
    EXPECT_TRUE(statement.flag.value());
    EXPECT_EQ(statement.valueByte.value(), 0x2A);
    EXPECT_EQ(statement.secondBlock[4], 10);
    EXPECT_EQ(statement.longBlock[13], 0x0E);
    EXPECT_EQ(statement.text.value(), "LOGIC 1");
    EXPECT_FALSE(replyTo(request, join({entry, Bytes(entry.begin(), entry.end() - 1)})).accepted);
}

TEST(DeviceTableMessages, ScreensaverTexts) {
    KeypanelScreensaverRequest request;
    request.SetUnicode(false);
    request.SetRange(0, 2);
    const Bytes block1 = join({ascii("FIRST"), repeat(0, 11), ascii("SECOND"), repeat(0, 10)});
    const Bytes block2 = join({ascii("THIRD"), repeat(0, 11), ascii("FOURTH"), repeat(0, 10)});
    const auto reply = replyTo(request, join({bytes({2, 16}), block1, block2}));
    ASSERT_TRUE(reply.accepted);
    EXPECT_EQ(reply.message.GetEntries(), (std::map<std::uint16_t, std::string>{{0, "THIRD"}, {1, "FOURTH"}}));

    // Counts from the frame that the payload cannot hold are refused.
    EXPECT_FALSE(replyTo(request, join({bytes({200, 200}), block1})).accepted);

    KeypanelScreensaverRequest wide;
    wide.SetUnicode(true);
    const auto wideReply = replyTo(wide, join({bytes({1, 4}), be16({0x48, 0x49, 0, 0})}));
    ASSERT_TRUE(wideReply.accepted);
    EXPECT_EQ(wideReply.message.GetEntries().at(0), "HI");
    // Wider than the reader's 40 units.
    EXPECT_FALSE(replyTo(wide, join({bytes({1, 41}), Bytes(82, 0x41)})).accepted);

    KeypanelScreensaverRequest noOption; // Unicode option absent
    EXPECT_FALSE(replyTo(noOption, join({bytes({1, 4}), ascii("ABCD")})).accepted);
}

TEST(DeviceTableMessages, PasswordsAreKeptWholeAndNeverShown) {
    const Bytes first = join({ascii("pw"), bytes({0, 0x41}), repeat(0, 28)});
    const Bytes second = repeat(0x55, 32);
    KeypanelPasswordRequest request;
    const auto reply = replyTo(request, join({first, second}));
    ASSERT_TRUE(reply.accepted);
    ASSERT_EQ(reply.message.GetEntries().size(), 2u);
    const auto& bytes0 = reply.message.GetEntries().at(0).bytes();
    EXPECT_EQ(Bytes(bytes0.begin(), bytes0.end()), first); // zero bytes included
    EXPECT_EQ(reply.message.GetEntries().at(1).bytes()[31], 0x55);
    EXPECT_EQ(reply.message.ToString(), "KP_PASSWORD_RQST");
}

TEST(DeviceTableMessages, EmptyRangesRefuseAndTexts) {
    std::unique_ptr<TesselMessage> messages[] = {
        std::make_unique<RelayRequestExtended>(),       std::make_unique<ISORequestExtended>(),
        std::make_unique<ISOSelfRequestExtended>(),     std::make_unique<UPLRequest>(),
        std::make_unique<UPLResourceRequest>(),         std::make_unique<GPIOConfigRequest>(),
        std::make_unique<KeypanelScreensaverRequest>(), std::make_unique<KeypanelPasswordRequest>()};
    const char* names[] = {"RELAY_RQST_EX", "ISO_RQST_EX",         "ISO_SLF_RQST_EX",  "UPL_RQST",
                           "UPL_RSRC_RQST", "PLIMMET_CONFIG_RQST", "KP_SCRN_SAV_RQST", "KP_PASSWORD_RQST"};
    for (std::size_t i = 0; i < std::size(messages); ++i) {
        EXPECT_EQ(messages[i]->ToString(), names[i]);
        auto* range = dynamic_cast<IUsesRange16x16*>(messages[i].get());
        ASSERT_NE(range, nullptr);
        range->SetRange(0, 0);
        const Bytes f = frame(1, static_cast<std::uint8_t>(messages[i]->messageType()),
                              static_cast<std::uint8_t>((messages[i]->messageType() >> 4) & 0x30), 0, Bytes(200, 0x01));
        auto fresh = createMessage(f.data(), f.size());
        ASSERT_NE(fresh, nullptr) << names[i];
        fresh->copyParameters(*messages[i]);
        EXPECT_FALSE(fresh->Deserialize()) << names[i];
    }
}
