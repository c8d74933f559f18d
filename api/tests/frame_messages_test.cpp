// Frames, redundancy frames and the frame mapping.

#include "api/frame_messages.h"

#include "api/tests/golden_support.h"

namespace {

using namespace QuenbyMessages;
using ApiTest::As;

// Exercises the frame mapping messages in both directions. The golden rows pair a received text
// with getter checks and the JSON expected back, a list of texts that must be refused covers the
// stricter fields, and a last test fills records through their setters and sends them through the
// factory again. Together they fix which wrong values fall back to a default, which are dropped
// and which refuse the whole message.
TEST(FrameMessages, Golden) {
    ApiTest::RunGoldenRows({
        {"FrameMappingResponse without result or mapping", R"({"messageType": 91, "frameMapping": [1]})",
         As<FrameMappingResponse>([](const FrameMappingResponse& m) {
             // With no result in the text the getter gives 6, and the array [1] counts as no
             // mapping, so it is written back as null.
             EXPECT_EQ(m.GetResult(), 6);
             EXPECT_EQ(m.GetFrameMapping(), Data::FrameMapping());
         }),
         R"({"messageType": 91, "frameMapping": null, "result": 6})"},
        {"bare test request gives an empty mapping", R"({"messageType": 92})",
         As<FrameMappingChangeRequest>(
             [](const FrameMappingChangeRequest& m) { EXPECT_EQ(m.GetFrameMapping(), Data::FrameMapping()); }),
         R"({"messageType": 92, "frameMapping": null})"},
        {"FrameMappingUpdate has no result", R"({"messageType": 94, "frameMapping": null, "result": 1})",
         As<FrameMappingUpdate>([](const FrameMappingUpdate&) {}), R"({"messageType": 94, "frameMapping": null})"},
        {"FrameMappingChangeResponse with frames",
         R"({"messageType": 93, "result": 5, "frameMapping": {"redundancy": 1, "isBehindNat": 0,
            "frames": [{"frameIndex": 1, "type": 7, "frameIP": 10, "frameMAC": null, "portCount": true,
              "isCloud": "yes", "availableConnectionTypes": [1, "x", 4.5, 4, false],
              "portAllocationTable": [{"portIndex": 0, "connection": 3, "reserve": 1}]},
              {"frameIndex": 2, "portCount": 2.5}],
            "redundancyFrames": [{"frameIndex": 3, "guardBitmap": 3, "frameMappingWarnings": [{}, {"warningCode": 1,
              "frameIndex": 2.7}]}]}})",
         As<FrameMappingChangeResponse>([](const FrameMappingChangeResponse& m) {
             EXPECT_EQ(m.GetResult(),
                       static_cast<int>(FrameMappingChangeResult::PREVIEW_FAILURE_CORE_FRAME_NOT_GUARDED));
             const auto& mapping = m.GetFrameMapping();
             EXPECT_EQ(*mapping.GetRedundancy(), 1);
             // The received number 0 reads as false and is written back as false, not as 0.
             EXPECT_EQ(mapping.GetIsBehindNat(), HeldOptional<bool>(false, true));
             EXPECT_FALSE(mapping.GetRedundancyFailover().has_value());
             ASSERT_EQ(mapping.GetFrames().size(), 2u);
             const auto& frame = mapping.GetFrames()[0];
             EXPECT_EQ(frame.GetFrameIP(), HeldOptional<std::string>("10", ""));
             // A null text is held as an empty one, so frameMAC is written as "", while a field
             // that was absent is left out.
             EXPECT_EQ(frame.GetFrameMAC(), HeldOptional<std::string>("", ""));
             EXPECT_EQ(frame.GetPortCount(), HeldOptional<int>(1, 0));
             // The text "yes" is no boolean here: the field stays unset and its key is not written
             // back.
             EXPECT_FALSE(frame.GetIsCloud().has_value());
             // The text "x" and the fraction 4.5 are dropped from the list, while false stays as
             // 0, so five entries become 1, 4, 0.
             EXPECT_EQ(frame.GetAvailableConnectionTypes(), (std::vector<int>{1, 4, 0}));
             const auto& row = frame.GetPortAllocationTable()[0];
             EXPECT_EQ(row.GetConnection(), HeldOptional<int>(3, 0));
             EXPECT_EQ(row.GetReserve(), HeldOptional<bool>(true, false));
             EXPECT_EQ(row.GetCloudConnection(), HeldOptional<int>(std::nullopt, 6));
             // Dereferencing a field that was never received gives its default, -1, yet the key
             // stays out of the written row.
             EXPECT_EQ(*row.GetAllocationIndex(), -1);
             EXPECT_EQ(*row.GetWarning(), -1);
             const auto& second = mapping.GetFrames()[1];
             // 2.5 is not a whole number, so the port count stays unset; compare the frame index
             // of a warning below, where 2.7 becomes 2.
             EXPECT_FALSE(second.GetPortCount().has_value());
             EXPECT_FALSE(second.GetFrameIP().has_value());
             const auto warnings = mapping.GetRedundancyFrames()[0].GetFrameMappingWarnings();
             ASSERT_EQ(warnings.size(), 2u);
             // An empty warning object is kept, not skipped: its code is 0 and gets written, its
             // frame index is unset and does not.
             EXPECT_EQ(warnings[0].GetWarningCode(), 0);
             EXPECT_FALSE(warnings[0].GetFrameIndex().has_value());
             EXPECT_EQ(warnings[1].GetFrameIndex(), HeldOptional<int>(2, 0));
         }),
         R"({"messageType": 93, "result": 5, "frameMapping": {"redundancy": 1, "isBehindNat": false,
            "frames": [{"frameIndex": 1, "type": 7, "frameIP": "10", "frameMAC": "", "portCount": 1,
              "availableConnectionTypes": [1, 4, 0], "availableCloudConnectionTypes": [],
              "portAllocationTable": [{"portIndex": 0, "connection": 3, "reserve": true}]},
              {"frameIndex": 2, "type": 0, "availableConnectionTypes": [], "availableCloudConnectionTypes": []}],
            "redundancyFrames": [{"frameIndex": 3, "guardBitmap": 3, "frameMappingWarnings": [{"warningCode": 0},
              {"warningCode": 1, "frameIndex": 2}]}]}})"},
    });
}

// Each text puts one bad value deep in the mapping, and that must refuse the whole message: a
// container where text belongs, a text or list for a warning code, and 3000000000, which is above
// the 32-bit limit of 2147483647.
TEST(FrameMessages, StrictAndTextRulesMakeTheMessageUnreadable) {
    ApiTest::ExpectUnreadable({
        R"({"messageType": 91, "frameMapping": {"frames": [{"frameIP": []}]}})",
        R"({"messageType": 94, "frameMapping": {"redundancyFrames": [{"frameMAC": {}}]}})",
        R"({"messageType": 93, "frameMapping": {"redundancyFrames": [{"frameMappingWarnings": [{"warningCode": "1"}]}]}})",
        R"({"messageType": 93, "frameMapping": {"redundancyFrames": [{"frameMappingWarnings": [{"frameIndex": 3000000000}]}]}})",
        R"({"messageType": 87, "frameMapping": {"redundancyFrames": [{"frameMappingWarnings": [{"warningCode": [0]}]}]}})",
    });
}

TEST(FrameMessages, RecordsRoundTripAndWriteOnlyWhatIsSet) {
    Data::PortAllocationEntry row(3);
    row.SetConnection(1);
    Json::Value out;
    row.ToJson(out);
    EXPECT_EQ(ApiTest::Canonical(out), ApiTest::CanonicalText(R"({"portIndex": 3, "connection": 1})"));
    // Records built from nullptr hold the defaults, so the port index is -1 and cannot be mistaken
    // for port 0.
    EXPECT_EQ(Data::PortAllocationEntry(nullptr).GetPortIndex(), -1);
    EXPECT_EQ(Data::Frame(nullptr), Data::Frame());

    // Records are filled from the inside out, because the braced lists given to the setters copy
    // them: a change to the frame after SetFrames would not reach the mapping.
    Data::FrameMapping mapping;
    Data::Frame frame;
    frame.SetFrameIndex(1);
    frame.SetFrameIP("10.0.0.5");
    frame.SetAvailableCloudConnectionTypes({static_cast<int>(CloudConnectionType::NDI)});
    frame.SetPortAllocationTable({row});
    Data::RedundancyFrame spare(4);
    // Binary 101 is 5, so two separate bits have to survive the round trip.
    spare.SetGuardBitmap(0b101);
    Data::FrameMappingWarning warning;
    warning.SetWarningCode(1);
    warning.SetFrameIndex(3);
    spare.SetFrameMappingWarnings({warning});
    mapping.SetFrames({frame});
    mapping.SetRedundancyFrames({spare});
    mapping.SetRedundancyFailover(static_cast<int>(IntercomFailOver::AUTOMATIC));

    FrameMappingUpdate update(mapping);
    const auto read = CreateQuenbyMessage(ApiTest::Parse(ApiTest::Written(update)));
    // Must stop the test here, as the next line dereferences the pointer.
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(static_cast<const FrameMappingUpdate&>(*read).GetFrameMapping(), mapping);

    // A frame written through its base still writes all of itself.
    const Data::BaseFrame& base = frame;
    // Starts from an empty value, so the keys written for the port row above cannot mix with those
    // of the frame.
    out = Json::Value();
    base.ToJson(out);
    // This list was never set, but a frame writes it even when empty, and the redundancy frame in
    // the golden row has no such key. Finding it shows that the call through the base reached the
    // derived writer.
    EXPECT_TRUE(out.isMember("availableConnectionTypes"));
}

} // namespace
