/*
 * Checks how per-port setting messages travel in both directions. Outgoing tests fix a range of
 * ports, add entries and compare the payload byte for byte. Incoming tests decode reply bytes
 * against the range already stored in the request, so SetRange has to come before the reply. Range
 * words are 16-bit and big-endian, and flags are packed lowest bit first, counted from the start
 * of the range. The remaining tests cover refused input, text forms and clones.
 */
#include "protocol/messages/port_setting_messages.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace TestSupport;
using namespace Tessel::Message;

TEST(PortSettingMessages, GoldenPayloads) {
    // In the set rows, range start and count lead as two words, then comes a mask of the ports
    // that have an entry, then the values of just those ports. In the first row the range is 10 to
    // 12, entries for 10 and 12 give mask 0x05, and their values 1 and 0 pack into 0x01.
    expectWrites({
        {"tone set", build<ToneSet>([](ToneSet& m) {
             m.SetRange(10, 3);
             m.SetValue(10, 1);
             m.SetValue(12, 0);
         }),
         bytes({0x00, 0x0A, 0x00, 0x03, 0x05, 0x01})},
        {"tone request", build<ToneRequest>([](ToneRequest& m) { m.SetRange(0, 10); }),
         bytes({0x00, 0x00, 0x00, 0x0A})},
        {"display option 2 travels as 0", build<KeypanelDisplayOptionSet>([](KeypanelDisplayOptionSet& m) {
             // Port 4 is bit 0 and port 5 is bit 1. Option 2 becomes a clear bit and option 1 a
             // set bit, which makes the value byte 0x02.
             m.SetRange(4, 2);
             m.SetValue(4, 2);
             m.SetValue(5, 1);
         }),
         bytes({0x00, 0x04, 0x00, 0x02, 0x03, 0x02})},
        {"minimum volume", build<VolumePriorityMinimumSet>([](VolumePriorityMinimumSet& m) {
             m.SetRange(4, 1);
             m.SetValue(4, 0x20);
         }),
         bytes({0x00, 0x04, 0x00, 0x01, 0x01, 0x20})},
        {"special value byte escaped", build<VolumePriorityMinimumSet>([](VolumePriorityMinimumSet& m) {
             m.SetRange(4, 1);
             // Volumes take a whole byte per entry. The expected payload holds 0xD5 once, so the
             // comparison is made on unescaped bytes.
             m.SetValue(4, 0xD5);
         }),
         bytes({0x00, 0x04, 0x00, 0x01, 0x01, 0xD5})},
        {"trims", build<TrimSetSave>([](TrimSetSave& m) {
             m.SetRange(4, 1);
             m.SetGains(4, 0x10, 0xF0);
         }),
         bytes({0x00, 0x04, 0x00, 0x01, 0x01, 0x10, 0xF0})},
        {"empty set", build<DoNotInterruptSet>([](DoNotInterruptSet& m) { m.SetRange(0, 10); }),
         bytes({0x00, 0x00, 0x00, 0x0A, 0x00, 0x00})},
        {"uncloneable set", build<SoftwareRestrictionSet>([](SoftwareRestrictionSet& m) {
             // Nine ports need a two-byte mask, and port 16 has offset 8, the lowest bit of the
             // second byte. Values are packed by entry and not by offset: the single entry yields
             // one value byte, 0x01, where packing by offset would yield 0x00, 0x01.
             m.SetRange(8, 9);
             m.SetValue(16, 1);
         }),
         bytes({0x00, 0x08, 0x00, 0x09, 0x00, 0x01, 0x01})},
        {"tone on", build<ForwardToKeypanel>([](ForwardToKeypanel& m) {
             m.SetPortNumber(5);
             m.SetCommand(3);
             m.SetCommandFlag(true);
         }),
         bytes({0x00, 0x05, 0x03, 0x01})},
        {"other command", build<ForwardToKeypanel>([](ForwardToKeypanel& m) {
             // With command 1 and no flag set, the payload ends after the command byte; the row
             // above has a fourth byte for the flag.
             m.SetPortNumber(5);
             m.SetCommand(1);
         }),
         bytes({0x00, 0x05, 0x01})},
    });
}

TEST(PortSettingMessages, RepliesFillEveryPortOfTheRange) {
    ToneRequest tone;
    // Ten ports need two reply bytes. 0x01 sets bit 0 for port 0, and 0x02 in the second byte sets
    // bit 9 for port 9. Ports whose bit is clear still get an entry of 0, which is why ten values
    // come back, and port 10 is the first one outside.
    tone.SetRange(0, 10);
    const auto reply = replyTo(tone, bytes({0x01, 0x02}));
    ASSERT_TRUE(reply.accepted);
    ASSERT_EQ(reply.message.GetValues().size(), 10u);
    EXPECT_EQ(reply.message.GetValue(0), 1);
    EXPECT_EQ(reply.message.GetValue(8), 0);
    EXPECT_EQ(reply.message.GetValue(9), 1);
    EXPECT_THROW(reply.message.GetValue(10), std::out_of_range);

    KeypanelDisplayOptionRequest option;
    // Bits count from the range start, not from port 0: 0x02 leaves bit 0 clear for port 7 and
    // sets bit 1 for port 8.
    option.SetRange(7, 2);
    const auto optionReply = replyTo(option, bytes({0x02}));
    ASSERT_TRUE(optionReply.accepted);
    EXPECT_EQ(optionReply.message.GetValue(7), 0u);
    EXPECT_EQ(optionReply.message.GetValue(8), 1u);

    VolumePriorityMinimumRequest minimum;
    minimum.SetRange(3, 2);
    const auto minimumReply = replyTo(minimum, bytes({0x11, 0xD5}));
    ASSERT_TRUE(minimumReply.accepted);
    EXPECT_EQ(minimumReply.message.GetValue(3), 0x11);
    EXPECT_EQ(minimumReply.message.GetValue(4), 0xD5);

    TrimRequest trim;
    // Gains arrive interleaved by port, input before output: 0x10 and 0xF0 belong to port 4, 0x01
    // and 0x02 to port 5. Port 6 lies past the range and throws.
    trim.SetRange(4, 2);
    const auto trimReply = replyTo(trim, bytes({0x10, 0xF0, 0x01, 0x02}));
    ASSERT_TRUE(trimReply.accepted);
    EXPECT_EQ(trimReply.message.GetInputGain(4), 0x10);
    EXPECT_EQ(trimReply.message.GetOutputGain(4), 0xF0);
    EXPECT_EQ(trimReply.message.GetOutputGain(5), 0x02);
    EXPECT_THROW(trimReply.message.GetInputGain(6), std::out_of_range);
}

TEST(PortSettingMessages, RefusedReplies) {
    // Built by the factory: no range yet.
    EXPECT_FALSE(received<ToneRequest>(bytes({0x01})).Deserialize());

    // Shorter than the range needs.
    ToneRequest tone;
    // Ten one-bit flags need two bytes, so a single byte is one short.
    tone.SetRange(0, 10);
    const auto reply = replyTo(tone, bytes({0x01}));
    EXPECT_FALSE(reply.accepted);
    TrimRequest trim;
    // Two ports with two gains apiece need four bytes; three would leave port 1 without its output
    // gain.
    trim.SetRange(0, 2);
    EXPECT_FALSE(replyTo(trim, bytes({0x01, 0x02, 0x03})).accepted);
    // A range running past the last port number.
    ToneRequest wrapping;
    // 0xFFF0 plus 0x20 is 0x10010, which no longer fits a 16-bit port number. The reply has the
    // four bytes that 32 flags need, so its length is not what gets it refused.
    wrapping.SetRange(0xFFF0, 0x20);
    EXPECT_FALSE(replyTo(wrapping, bytes({0xFF, 0xFF, 0xFF, 0xFF})).accepted);
}

TEST(PortSettingMessages, SetsThatFramesSend) {
    bool ok = false;
    // The payload carries its own range, start 4 and count 2, so no SetRange is needed before
    // reading. The flag byte 0x01 gives port 4 a 0 and port 5 a 1, the opposite of what the same
    // bytes give RemoteVolumeEnableSet below.
    auto label = received<KeyLabelStateSet>(bytes({0x00, 0x04, 0x00, 0x02, 0x01}));
    ok = label.Deserialize();
    ASSERT_TRUE(ok);
    EXPECT_EQ(label.GetValues().at(4), 0);
    EXPECT_EQ(label.GetValues().at(5), 1);
    // The range from the frame decides the keys of the values but is not stored in the message:
    // both getters still return 0xFFFF. RemoteVolumeEnableSet does store it.
    EXPECT_EQ(label.GetRangeStart(), 0xFFFF);
    EXPECT_EQ(label.GetRangeCount(), 0xFFFF);

    auto remote = received<RemoteVolumeEnableSet>(bytes({0x00, 0x04, 0x00, 0x02, 0x01}));

    ok = remote.Deserialize();
    ASSERT_TRUE(ok);
    EXPECT_EQ(remote.GetValues().at(4), 1);
    EXPECT_EQ(remote.GetValues().at(5), 0);
    EXPECT_EQ(remote.GetRangeStart(), 4);
    EXPECT_EQ(remote.GetRangeCount(), 2);

    // Other sets read nothing back.
    auto tone = received<ToneSet>(bytes({0x01}));
    // Success here does not mean that values were read, so the result and the map are checked
    // separately.
    ok = tone.Deserialize();
    EXPECT_TRUE(ok);
    EXPECT_TRUE(tone.GetValues().empty());
}

TEST(PortSettingMessages, ForwardToKeypanelReads) {
    bool ok = false;
    auto fresh = received<ForwardToKeypanel>(bytes({0x00, 0x05, 0x03, 0x01}));
    ok = fresh.Deserialize();
    ASSERT_TRUE(ok);
    EXPECT_EQ(fresh.GetPortNumber(), 5);
    EXPECT_EQ(fresh.GetCommand(), 3);
    EXPECT_TRUE(fresh.GetCommandFlag());

    ForwardToKeypanel portZero;
    // This object already holds port 0 when a payload for port 5 arrives, and the payload is
    // refused. The fresh object above had no port set and took 5 from its frame.
    portZero.SetPortNumber(0);
    EXPECT_FALSE(replyTo(portZero, bytes({0x00, 0x05, 0x01})).accepted);

    ForwardToKeypanel command;
    command.SetPortNumber(9);
    command.SetCommand(3);
    command.SetCommandFlag(true);
    auto copy = command.clone();
    // The clone comes back through a base type, so the getters need a cast. The pointer form
    // yields null on a wrong type, and the assertion then stops the test before the pointer is
    // used.
    auto* typed = dynamic_cast<ForwardToKeypanel*>(copy.get());
    ASSERT_NE(typed, nullptr);
    EXPECT_EQ(typed->GetPortNumber(), 9);
    EXPECT_EQ(typed->GetCommand(), 3);
    EXPECT_TRUE(typed->GetCommandFlag());
}

TEST(PortSettingMessages, EntryOutsideTheRangeIsRefused) {
    TestSupport::LogCapture log;
    ToneSet tone;
    tone.SetRange(10, 3);
    tone.SetValue(10, 1);
    tone.SetValue(13, 1); // would reach the frame as a value without its port
    // Starts as true so that the first check passes only if the write reports the failure.
    bool ok = true;
    written(tone, &ok);
    EXPECT_FALSE(ok);
    TrimSetSave trims;
    trims.SetRange(4, 1);
    // Port 3 is just below the range, while port 13 above was just past its end, so both edges are
    // covered.
    trims.SetGains(3, 1, 2);
    written(trims, &ok);
    EXPECT_FALSE(ok);
    // One logged text per refused write.
    EXPECT_EQ(log.texts().size(), 2u);
}

TEST(PortSettingMessages, TextFormsAndClones) {
    const TextCase cases[] = {
        {build<SoftwareRestrictionRequest>(), "SOFT_RES_RQST"},
        {build<SoftwareRestrictionSet>(), "SOFT_RES_SET"},
        {build<ToneRequest>(), "TONE_RQST"},
        {build<ToneSet>(), "TONE_SET"},
        {build<KeypanelPrivacyRequest>(), "KP_PRIV_RQST"},
        {build<KeypanelPrivacySet>(), "KP_PRIV_SET"},
        {build<TIFPortRequest>(), "TIF_PORT_RQST"},
        {build<TIFPortSet>(), "TIF_PORT_SET"},
        {build<TIFRestrictionRequest>(), "TIF_RES_RQST"},
        {build<TIFRestrictionSet>(), "TIF_RES_SET"},
        {build<KeyLabelStateRequest>(), "KEYLABEL_STATE_RQST"},
        {build<KeyLabelStateSet>(), "KEYLABEL_STATE_SET"},
        {build<DoNotInterruptRequest>(), "DNI_RQST"},
        {build<DoNotInterruptSet>(), "DNI_SET"},
        {build<VolumePriorityEnabledRequest>(), "VOL_PRI_EN_RQST"},
        {build<VolumePriorityEnabledSet>(), "VOL_PRI_EN_SET"},
        {build<VolumePriorityMinimumRequest>(), "VOL_PRI_MIN_RQST"},
        {build<VolumePriorityMinimumSet>(), "VOL_PRI_MIN_SET"},
        {build<MirrorSupervisorRequest>(), "MIRROR_SUPV_RQST"},
        {build<MirrorSupervisorSet>(), "MIRROR_SUPV_SET"},
        {build<RemoteVolumeEnableQuery>(), "REMVOL_ENABLE_QUERY"},
        {build<RemoteVolumeEnableSet>(), "REMVOL_ENABLE_SET"},
        {build<KeypanelDisplayOptionRequest>(), "KP_DISP_OPT_RQST"},
        {build<KeypanelDisplayOptionSet>(), "KP_DISP_OPT_SET"},
        {build<TrimRequest>(), "TRIM_RQST"},
        {build<TrimSetSave>(), "TRIM_SET_SAVE"},
        {build<ToneStatusRequest>(), "TONE_STAT_RQST"},
        {build<ForwardToKeypanel>(), "FWD_TO_KP"},
    };
    for (const auto& c : cases) {
        // The messages are built with no range or values, so both the text form and the clone have
        // to work on a fresh object.
        auto message = c.make();
        EXPECT_EQ(message->ToString(), c.expected);
        // Only the software restriction set is not kept after sending.
        EXPECT_EQ(message->clone() == nullptr, c.expected == "SOFT_RES_SET") << c.expected;
    }

    ToneSet tone;
    tone.SetRange(3, 1);
    tone.SetValue(3, 1);
    auto copy = tone.clone();
    // The reference form of the cast throws if the clone has another type, which fails the test.
    // Values and range start are both compared because the payload depends on both.
    EXPECT_EQ(dynamic_cast<ToneSet&>(*copy).GetValues(), tone.GetValues());
    EXPECT_EQ(dynamic_cast<ToneSet&>(*copy).GetRangeStart(), 3);
}
