#include "protocol/messages/system_configuration_messages.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace FamilyTest;
using namespace Tessel::Message;
using TestSupport::bytes;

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
    const WriteCase cases[] = {
        {"capabilities", plain<CapabilityRequest>(), {}},
        {"volume table", plain<VolumeTableRequest>(), {}},
        {"priority ranges", plain<PriorityRangeRequest>(), {}},
        {"colours", build<SystemColorRequest>([](SystemColorRequest& m) { m.SetRange(0, 2); }),
         bytes({0x00, 0x00, 0x00, 0x02})},
        {"mapping request, plain",
         build<FrameMappingRequest>([](FrameMappingRequest& m) {
             m.SetRedundancyOption(false);
             m.SetBehindNatOption(false);
         }),
         {}},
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
    };
    for (const auto& c : cases) {
        auto message = c.make();
        EXPECT_EQ(written(*message), c.expected) << c.name;
    }
}

TEST(SystemConfigurationMessages, CapabilityReplies) {
    bool ok = false;
    Bytes bits(26, 0x00);
    bits[23] = 0x40; // position 190
    bits[14] = 0x10; // position 116
    auto full = received<CapabilityRequest>(bits, ok);
    ASSERT_TRUE(ok);
    EXPECT_EQ(full->GetCapabilityBitCount(), 208u);
    EXPECT_TRUE(full->HasCapability(190));
    EXPECT_TRUE(full->HasCapability(116));
    EXPECT_FALSE(full->HasCapability(189));
    EXPECT_FALSE(full->HasCapability(208));

    auto shortReply = received<CapabilityRequest>(Bytes(10, 0xFF), ok);
    ASSERT_TRUE(ok);
    EXPECT_EQ(shortReply->GetCapabilityBitCount(), 201u);
    EXPECT_TRUE(shortReply->HasCapability(79));
    EXPECT_FALSE(shortReply->HasCapability(80));
    EXPECT_FALSE(shortReply->HasCapability(200));

    auto longReply = received<CapabilityRequest>(Bytes(40, 0x01), ok);
    ASSERT_TRUE(ok);
    EXPECT_EQ(longReply->GetCapabilityBitCount(), 240u);
    EXPECT_TRUE(longReply->HasCapability(232));
}

TEST(SystemConfigurationMessages, Replies) {
    bool ok = false;
    auto ranges = received<PriorityRangeRequest>(bytes({0x05, 0x04, 0x00, 0x01, 0x10, 0x00}), ok);
    ASSERT_TRUE(ok);
    EXPECT_EQ(ranges->GetFirstRange(), (PriorityRangeRequest::Range{5, 8}));
    EXPECT_EQ(ranges->GetSecondRange(), (PriorityRangeRequest::Range{0, 0}));
    EXPECT_EQ(ranges->GetThirdRange(), (PriorityRangeRequest::Range{16, 15}));
    received<PriorityRangeRequest>(bytes({0x05, 0x04, 0x00}), ok);
    EXPECT_FALSE(ok);

    SystemColorRequest colors;
    colors.SetRange(0, 2);
    auto c = replyTo<SystemColorRequest>(colors, bytes({0x00, 0x11, 0x22, 0x33, 0x00, 0x44, 0x55, 0x66}), ok);
    ASSERT_TRUE(ok);
    EXPECT_EQ(c->GetColor(0), 0x00112233u);
    EXPECT_EQ(c->GetColor(1), 0x00445566u);
    EXPECT_THROW(c->GetColor(2), std::out_of_range);
    received<SystemColorRequest>(bytes({0x00, 0x11, 0x22, 0x33}), ok);
    EXPECT_FALSE(ok);

    VolumeTableRequest volumes;
    volumes.SetSelectorA(0);
    volumes.SetSelectorB(0);
    auto empty = replyTo<VolumeTableRequest>(volumes, bytes({0x00, 0x00}), ok);
    ASSERT_TRUE(ok);
    EXPECT_TRUE(empty->GetEntries().empty());
    auto table = replyTo<VolumeTableRequest>(
        volumes, bytes({0x00, 0x02, 0x00, 0x10, '-', '6', 0x00, 0x00, 0x01, 0x00, '0', 'd', 'B', ' '}), ok);
    ASSERT_TRUE(ok);
    ASSERT_EQ(table->GetEntries().size(), 2u);
    EXPECT_EQ(table->GetEntries()[0].GetLevel(), 0x10);
    EXPECT_EQ(table->GetEntries()[0].GetLabel(), "-6");
    EXPECT_EQ(table->GetEntries()[1].GetIndex(), 1);
    EXPECT_EQ(table->GetEntries()[1].GetLabel(), "0dB ");
    // A count beyond what the payload holds, and a request without selectors.
    replyTo<VolumeTableRequest>(volumes, bytes({0x00, 0x03, 0x00, 0x10, '-', '6', 0x00, 0x00}), ok);
    EXPECT_FALSE(ok);
    received<VolumeTableRequest>(bytes({0x00, 0x00}), ok);
    EXPECT_FALSE(ok);

    auto result = received<FrameMappingSet>(bytes({0x00}), ok);
    ASSERT_TRUE(ok);
    EXPECT_EQ(result->GetResult(), 0);
    EXPECT_EQ(FrameMappingSet().GetResult(), 255);
}

TEST(SystemConfigurationMessages, FrameMappingReplies) {
    bool ok = false;
    FrameMappingRequest plainRequest;
    plainRequest.SetRedundancyOption(false);
    plainRequest.SetBehindNatOption(false);
    const Bytes entryBytes = join({kEntryControllers, bytes({0x07})});
    auto plainReply =
        replyTo<FrameMappingRequest>(plainRequest, join({bytes({0x01, 0x09}), entryBytes, entryBytes}), ok);
    ASSERT_TRUE(ok);
    EXPECT_TRUE(plainReply->GetMappingFlag());
    EXPECT_EQ(plainReply->GetMappingByte(), 0x09);
    EXPECT_EQ(plainReply->GetEntryCount(), 2);
    ASSERT_NE(plainReply->GetEntry(1), nullptr);
    EXPECT_EQ(plainReply->GetEntry(1)->GetFrameByte(), 0x07);
    EXPECT_EQ(plainReply->GetEntry(1)->GetController(1).GetAddressValue(), 0x0A000002u);
    EXPECT_EQ(plainReply->GetEntry(0)->GetController(0).GetMacAddress().toString(), "01:02:03:04:05:06");
    EXPECT_EQ(plainReply->GetEntry(2), nullptr);
    EXPECT_THROW(plainReply->GetEntry(0)->GetController(2), std::out_of_range);

    FrameMappingRequest redundant;
    redundant.SetRedundancyOption(true);
    redundant.SetBehindNatOption(false);
    auto redundantReply = replyTo<FrameMappingRequest>(redundant, join({bytes({0x00, 0x12, 0x34}), entryBytes}), ok);
    ASSERT_TRUE(ok);
    EXPECT_TRUE(redundantReply->GetMappingFlag());
    EXPECT_EQ(redundantReply->GetMappingWord(), 0x1234);
    EXPECT_EQ(redundantReply->GetEntry(0)->GetPartnerByte(), 0x07);

    // An entry cut short, and a reply read before the options were copied in.
    replyTo<FrameMappingRequest>(plainRequest, join({bytes({0x01, 0x09}), kEntryControllers}), ok);
    EXPECT_FALSE(ok);
    received<FrameMappingRequest>(bytes({0x01, 0x09}), ok);
    EXPECT_FALSE(ok);
}

TEST(SystemConfigurationMessages, TextFormsAndClones) {
    const TextCase cases[] = {
        {plain<CapabilityRequest>(), "CAPABILITY_RQST"},      {plain<SystemColorRequest>(), "SYS_COLOR_RQST"},
        {plain<VolumeTableRequest>(), "VOL_TBL_RQST"},        {plain<PriorityRangeRequest>(), "PRI_RANGE_RQST"},
        {plain<FrameMappingRequest>(), "FRAME_MAPPING_RQST"}, {plain<FrameMappingSet>(), "FRAME_MAPPING_SET"},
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
    bool ok = false;
    replyTo<VolumeTableRequest>(*copy, bytes({0x00, 0x00}), ok);
    EXPECT_TRUE(ok); // the copy kept both selectors
}
