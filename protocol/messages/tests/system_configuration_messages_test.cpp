#include "protocol/messages/system_configuration_messages.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace TestSupport;
using namespace Tessel::Message;

namespace {

// Frame 01:02:03:04:05:06 at 0x0A000001, partner 11:12:..:16 at 0x0A000002.
const Bytes kEntryControllers = bytes({0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x0A, 0x00, 0x00, 0x01,
                                       0x11, 0x12, 0x13, 0x14, 0x15, 0x16, 0x0A, 0x00, 0x00, 0x02});

FrameMappingEntry mappingEntry() {
    FrameMappingEntry entry;
    entry.GetController(0).SetMacAddress(Tessel::Model::MACAddress("01:02:03:04:05:06"));
    entry.GetController(0).SetAddressValue(0x0A000001);
    entry.GetController(1).SetMacAddress(Tessel::Model::MACAddress("11:12:13:14:15:16"));
    entry.GetController(1).SetAddressValue(0x0A000002);
    entry.SetFrameByte(0x07);
    entry.SetPartnerByte(0x08);
    return entry;
}

} // namespace

TEST(SystemConfigurationMessages, GoldenPayloads) {
    expectWrites({
        {"capabilities", build<CapabilityRequest>(), Bytes{}},
        {"volume table", build<VolumeTableRequest>(), Bytes{}},
        {"priority ranges", build<PriorityRangeRequest>(), Bytes{}},
        {"colours", build<SystemColorRequest>([](SystemColorRequest& m) { m.SetRange(0, 2); }),
         bytes({0x00, 0x00, 0x00, 0x02})},
        {"mapping request, plain", build<FrameMappingRequest>([](FrameMappingRequest& m) {
             m.SetRedundancyOption(false);
             m.SetBehindNatOption(false);
         }),
         Bytes{}},
        {"mapping request, redundant", build<FrameMappingRequest>([](FrameMappingRequest& m) {
             m.SetRedundancyOption(true);
             m.SetBehindNatOption(false);
         }),
         bytes({0x01})},
        {"mapping set, redundant", build<FrameMappingSet>([](FrameMappingSet& m) {
             m.SetFirstOption(false);
             m.SetRedundancyOption(true);
             m.SetMappingFlags(0x0003);
             m.GetEntries().push_back(mappingEntry());
         }),
         join({bytes({0x80, 0x00, 0x03}), kEntryControllers, bytes({0x08})})},
        {"mapping set, plain", build<FrameMappingSet>([](FrameMappingSet& m) {
             m.SetFirstOption(true);
             m.SetRedundancyOption(false);
             m.SetFourthOption(true);
             m.GetEntries().push_back(mappingEntry());
         }),
         join({bytes({0x01, 0x01}), kEntryControllers, bytes({0x07})})},
    });
}

TEST(SystemConfigurationMessages, CapabilityReplies) {
    bool ok = false;
    Bytes bits(26, 0x00);
    bits[23] = 0x40; // position 190
    bits[14] = 0x10; // position 116
    auto full = received<CapabilityRequest>(bits);
    ok = full.Deserialize();
    ASSERT_TRUE(ok);
    EXPECT_EQ(full.GetCapabilityBitCount(), 208u);
    EXPECT_TRUE(full.HasCapability(190));
    EXPECT_TRUE(full.HasCapability(116));
    EXPECT_FALSE(full.HasCapability(189));
    EXPECT_FALSE(full.HasCapability(208));

    auto shortReply = received<CapabilityRequest>(Bytes(10, 0xFF));

    ok = shortReply.Deserialize();
    ASSERT_TRUE(ok);
    EXPECT_EQ(shortReply.GetCapabilityBitCount(), 201u);
    EXPECT_TRUE(shortReply.HasCapability(79));
    EXPECT_FALSE(shortReply.HasCapability(80));
    EXPECT_FALSE(shortReply.HasCapability(200));

    auto longReply = received<CapabilityRequest>(Bytes(40, 0x01));

    ok = longReply.Deserialize();
    ASSERT_TRUE(ok);
    EXPECT_EQ(longReply.GetCapabilityBitCount(), 240u);
    EXPECT_TRUE(longReply.HasCapability(232));
}

TEST(SystemConfigurationMessages, Replies) {
    bool ok = false;
    auto ranges = received<PriorityRangeRequest>(bytes({0x05, 0x04, 0x00, 0x01, 0x10, 0x00}));
    ok = ranges.Deserialize();
    ASSERT_TRUE(ok);
    EXPECT_EQ(ranges.GetFirstRange(), (PriorityRangeRequest::Range{5, 8}));
    EXPECT_EQ(ranges.GetSecondRange(), (PriorityRangeRequest::Range{0, 0}));
    EXPECT_EQ(ranges.GetThirdRange(), (PriorityRangeRequest::Range{16, 15}));
    EXPECT_FALSE(received<PriorityRangeRequest>(bytes({0x05, 0x04, 0x00})).Deserialize());

    SystemColorRequest colors;
    colors.SetRange(0, 2);
    const auto c = replyTo(colors, bytes({0x00, 0x11, 0x22, 0x33, 0x00, 0x44, 0x55, 0x66}));
    ASSERT_TRUE(c.accepted);
    EXPECT_EQ(c.message.GetColor(0), 0x00112233u);
    EXPECT_EQ(c.message.GetColor(1), 0x00445566u);
    EXPECT_THROW(c.message.GetColor(2), std::out_of_range);
    EXPECT_FALSE(received<SystemColorRequest>(bytes({0x00, 0x11, 0x22, 0x33})).Deserialize());

    VolumeTableRequest volumes;
    volumes.SetSelectorA(0);
    volumes.SetSelectorB(0);
    const auto empty = replyTo(volumes, bytes({0x00, 0x00}));
    ASSERT_TRUE(empty.accepted);
    EXPECT_TRUE(empty.message.GetEntries().empty());
    const auto table =
        replyTo(volumes, bytes({0x00, 0x02, 0x00, 0x10, '-', '6', 0x00, 0x00, 0x01, 0x00, '0', 'd', 'B', ' '}));
    ASSERT_TRUE(table.accepted);
    ASSERT_EQ(table.message.GetEntries().size(), 2u);
    EXPECT_EQ(table.message.GetEntries()[0].GetLevel(), 0x10);
    EXPECT_EQ(table.message.GetEntries()[0].GetLabel(), "-6");
    EXPECT_EQ(table.message.GetEntries()[1].GetIndex(), 1);
    EXPECT_EQ(table.message.GetEntries()[1].GetLabel(), "0dB ");
    // A count beyond what the payload holds, and a request without selectors.
    EXPECT_FALSE(replyTo(volumes, bytes({0x00, 0x03, 0x00, 0x10, '-', '6', 0x00, 0x00})).accepted);
    EXPECT_FALSE(received<VolumeTableRequest>(bytes({0x00, 0x00})).Deserialize());

    auto result = received<FrameMappingSet>(bytes({0x00}));

    ok = result.Deserialize();
    ASSERT_TRUE(ok);
    EXPECT_EQ(result.GetResult(), 0);
    EXPECT_EQ(FrameMappingSet().GetResult(), 255);
}

TEST(SystemConfigurationMessages, FrameMappingReplies) {
    FrameMappingRequest plainRequest;
    plainRequest.SetRedundancyOption(false);
    plainRequest.SetBehindNatOption(false);
    const Bytes entryBytes = join({kEntryControllers, bytes({0x07})});
    const auto plainReply = replyTo(plainRequest, join({bytes({0x01, 0x09}), entryBytes, entryBytes}));
    ASSERT_TRUE(plainReply.accepted);
    EXPECT_TRUE(plainReply.message.GetMappingFlag());
    EXPECT_EQ(plainReply.message.GetMappingByte(), 0x09);
    EXPECT_EQ(plainReply.message.GetEntryCount(), 2);
    ASSERT_NE(plainReply.message.GetEntry(1), nullptr);
    EXPECT_EQ(plainReply.message.GetEntry(1)->GetFrameByte(), 0x07);
    EXPECT_EQ(plainReply.message.GetEntry(1)->GetController(1).GetAddressValue(), 0x0A000002u);
    EXPECT_EQ(plainReply.message.GetEntry(0)->GetController(0).GetMacAddress().toString(), "01:02:03:04:05:06");
    EXPECT_EQ(plainReply.message.GetEntry(2), nullptr);
    EXPECT_THROW(plainReply.message.GetEntry(0)->GetController(2), std::out_of_range);

    FrameMappingRequest redundant;
    redundant.SetRedundancyOption(true);
    redundant.SetBehindNatOption(false);
    const auto redundantReply = replyTo(redundant, join({bytes({0x00, 0x12, 0x34}), entryBytes}));
    ASSERT_TRUE(redundantReply.accepted);
    EXPECT_TRUE(redundantReply.message.GetMappingFlag());
    EXPECT_EQ(redundantReply.message.GetMappingWord(), 0x1234);
    EXPECT_EQ(redundantReply.message.GetEntry(0)->GetPartnerByte(), 0x07);

    // An entry cut short, and a reply read before the options were copied in.
    EXPECT_FALSE(replyTo(plainRequest, join({bytes({0x01, 0x09}), kEntryControllers})).accepted);
    EXPECT_FALSE(received<FrameMappingRequest>(bytes({0x01, 0x09})).Deserialize());
}

TEST(SystemConfigurationMessages, TextFormsAndClones) {
    const TextCase cases[] = {
        {build<CapabilityRequest>(), "CAPABILITY_RQST"},      {build<SystemColorRequest>(), "SYS_COLOR_RQST"},
        {build<VolumeTableRequest>(), "VOL_TBL_RQST"},        {build<PriorityRangeRequest>(), "PRI_RANGE_RQST"},
        {build<FrameMappingRequest>(), "FRAME_MAPPING_RQST"}, {build<FrameMappingSet>(), "FRAME_MAPPING_SET"},
    };
    for (const auto& c : cases) {
        auto message = c.make();
        EXPECT_EQ(message->ToString(), c.expected);
        EXPECT_NE(message->clone(), nullptr);
    }
    VolumeTableRequest volumes;
    volumes.SetSelectorA(1);
    volumes.SetSelectorB(2);
    auto copy = volumes.clone();
    // The copy kept both selectors.
    EXPECT_TRUE(replyTo(dynamic_cast<const VolumeTableRequest&>(*copy), bytes({0x00, 0x00})).accepted);
}
