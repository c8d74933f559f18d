/*
 * Checks status, logging and redundancy messages, from port flags to single-byte answers. Most
 * port replies can be decoded only after the request has its range, and some need further fields
 * such as a selector or function index. Other messages are built straight from a frame and take
 * what they need from the payload itself. Single bytes start at a marker value where one is
 * checked, so an unread answer can be told from a real one.
 */
#include "protocol/messages/status_report_messages.h"
#include "test_support.h"

using namespace Tessel::Message;
using namespace TestSupport;

TEST(StatusReportMessages, GoldenPayloads) {
    using namespace std::chrono;
    expectWrites({
        {"crosspoint output", build<CrosspointForceInhibitOutputRequest>([](auto& m) {
             m.SetPortNumber(3);
             m.SetRange(0, 10);
         }),
         bytes({0x00, 0x03, 0x00, 0x00, 0x00, 0x0A})},
        {"find by key assignment", build<FindByKeyAssignment>([](auto& m) {
             // The port count goes out as a range starting at 0, followed by a three-byte address:
             // matrix 1, then type 2 sharing the byte 0x21 with the top digit of 300, which is
             // 0x12C.
             m.SetPortCount(10);
             m.SetMatrixIndex(1);
             m.SetFunctionType(2);
             m.SetFunctionIndex(300);
         }),
         bytes({0x00, 0x00, 0x00, 0x0A, 0x01, 0x21, 0x2C})},
        {"find by key assignment, index beyond 12 bits", build<FindByKeyAssignment>([](auto& m) {
             m.SetPortCount(10);
             m.SetMatrixIndex(1);
             m.SetFunctionType(2);
             // 0x1000 is the first index that needs a thirteenth bit, so the write fails instead
             // of sending index 0.
             m.SetFunctionIndex(0x1000);
         }),
         std::nullopt},
        {"logging status request", build<LoggingStatusRequest>(), Bytes{}},
        {"logging status set", build<LoggingStatusSet>([](auto& m) { m.SetLoggingStatus(1); }), bytes({0x01})},
        {"log date and time", build<LogDTSet>([](auto& m) {
             // The year is sent as an offset from 1900, so 2024 becomes 124 or 0x7C; month, day,
             // hour, minute and second follow as plain binary bytes, one apiece.
             m.SetDateTime(sys_days{year{2024} / 3 / 5} + hours{14} + minutes{7} + seconds{9});
         }),
         bytes({0x7C, 0x03, 0x05, 0x0E, 0x07, 0x09})},
        {"active master controller", build<ActiveMasterControllerRequest>(), bytes({0x00, 0x00, 0x00})},
        {"log token", build<LogTokenAcquire>(), Bytes{}},
        {"TIF status", build<TIFStatusRequest>([](auto& m) { m.SetRange(0, 16); }), bytes({0, 0, 0, 0x10})},
        {"headset status", build<HeadsetStatusRequest>([](auto& m) { m.SetRange(0, 16); }), bytes({0, 0, 0, 0x10})},
        {"away from keypanel", build<AFKRequest>([](auto& m) { m.SetRange(0, 16); }), bytes({0, 0, 0, 0x10})},
        {"mirror status", build<MirrorStatusRequest>([](auto& m) {
             // The selector is one extra byte after the usual range words.
             m.SetRange(0, 8);
             m.SetMirrorSelector(1);
         }),
         bytes({0x00, 0x00, 0x00, 0x08, 0x01})},
        {"SIP ports", build<SIPPortRequestExtended>([](auto& m) { m.SetRange(4, 2); }), bytes({0, 4, 0, 2})},
        {"microphone mute", build<MicMuteRequest>([](auto& m) { m.SetRange(0, 32); }), bytes({0, 0, 0, 0x20})},
        {"UPL conflict", build<UPLConflictRequest>(), Bytes{}},
        {"auth table", build<AuthTableRequest>(), Bytes{}},
        {"alarm pool", build<AlarmPoolRequest>(), Bytes{}},
        {"alarm text", build<AlarmTextRequest>(), Bytes{}},
        {"last filename", build<LastFilenameRequest>(), Bytes{}},
        {"audit log complete", build<AuditLogCompleteSet>(), Bytes{}},
        {"audit log user", build<AuditLogUserSet>(), Bytes{}},
        {"redundancy status", build<PexleyRedundancyStatus>(), Bytes{}},
    });
}

TEST(StatusReportMessages, LogDateTimeOfJulianDayZeroBecomesNow) {
    LogDTSet set;
    // This date acts as a marker: the current time is written in its place. Only the length and
    // the year byte are checked, since the rest depends on when the test runs.
    set.SetDateTime(LogDTSet::kJulianDayZero);
    bool ok = false;
    const Bytes payload = written(set, &ok);
    ASSERT_TRUE(ok);
    ASSERT_EQ(payload.size(), 6u);
    EXPECT_GE(payload[0], 124); // 2024 or later
}

TEST(StatusReportMessages, PortReplies) {
    CrosspointForceInhibitOutputRequest xpt;
    xpt.SetPortNumber(3);
    // Ten ports take two bytes per flag group, so four are needed; the first pair fills the first
    // flags and the second pair the second flags.
    xpt.SetRange(8, 10);
    const auto xptReply = replyTo(xpt, bytes({0x01, 0x02, 0x00, 0x01}));
    ASSERT_TRUE(xptReply.accepted);
    EXPECT_EQ(xptReply.message.GetFirstFlags().size(), 10u);
    // The flags are keyed by offset in the range and not by port number: the range starts at port
    // 8, yet bit 0 is found at 0 and bit 9 at 9. AFKRequest below is keyed by port number instead.
    EXPECT_TRUE(xptReply.message.GetFirstFlags().at(0));
    EXPECT_TRUE(xptReply.message.GetFirstFlags().at(9));
    EXPECT_TRUE(xptReply.message.GetSecondFlags().at(8));
    EXPECT_FALSE(replyTo(xpt, bytes({0x01, 0x02, 0x00})).accepted);

    // The port count travels with no request: the session fills it in.
    const Bytes frame = frameOf(41, escaped(bytes({0x05, 0x02})));
    FindByKeyAssignment find(frame.data(), frame.size());
    // Refused until port count, matrix index, function type and function index are all set. A
    // refusal does not spoil the object: the same frame is read successfully once the last field
    // is there.
    EXPECT_FALSE(find.Deserialize());
    find.SetPortCount(10);
    find.SetMatrixIndex(0);
    find.SetFunctionType(0);
    EXPECT_FALSE(find.Deserialize()); // function index still missing
    find.SetFunctionIndex(4);
    ASSERT_TRUE(find.Deserialize());
    // 0x05 marks ports 0 and 2, and 0x02 in the second byte marks port 9. Just the matching ports
    // are listed, in ascending order.
    EXPECT_EQ(find.GetPorts(), (std::vector<std::uint16_t>{0, 2, 9}));

    MirrorStatusRequest mirror;
    mirror.SetRange(0, 3);
    EXPECT_FALSE(replyTo(mirror, bytes({0x05})).accepted); // selector still none
    // Selector 0 is a real choice and not the same as none: the same reply is accepted after this
    // call.
    mirror.SetMirrorSelector(0);
    const auto mirrorReply = replyTo(mirror, bytes({0x05}));
    ASSERT_TRUE(mirrorReply.accepted);
    EXPECT_TRUE(mirrorReply.message.GetValues().at(2));

    AFKRequest afk;
    // Nine ports need two bytes. The lowest bit of the second byte is offset 8, which is port 16 +
    // 8 = 24.
    afk.SetRange(16, 9);
    const auto afkReply = replyTo(afk, bytes({0x00, 0x01}));
    ASSERT_TRUE(afkReply.accepted);
    EXPECT_TRUE(afkReply.message.GetValues().at(24));
    // Neither message has been given a range, so the number of expected flags is unknown and the
    // reply is refused.
    EXPECT_FALSE(received<HeadsetStatusRequest>(bytes({0x00})).Deserialize());
    EXPECT_FALSE(received<TIFStatusRequest>(bytes({0x00})).Deserialize());

    SIPPortRequestExtended sip;
    sip.SetRange(7, 2);
    // Four bytes per port, as two big-endian words. The record 0x0005, 0xFFFF for port 7 comes out
    // with both values 0xFFFF, so its 5 is dropped, while 0x0005, 0x0002 for port 8 is kept as it
    // is.
    const auto sipReply = replyTo(sip, bytes({0x00, 0x05, 0xFF, 0xFF, 0x00, 0x05, 0x00, 0x02}));
    ASSERT_TRUE(sipReply.accepted);
    EXPECT_EQ(sipReply.message.GetValues().at(7), std::make_pair(std::uint16_t{0xFFFF}, std::uint16_t{0xFFFF}));
    EXPECT_EQ(sipReply.message.GetValues().at(8), std::make_pair(std::uint16_t{5}, std::uint16_t{2}));
    // One record where the range calls for two.
    EXPECT_FALSE(replyTo(sip, bytes({0x00, 0x05, 0xFF, 0xFF})).accepted);
}

TEST(StatusReportMessages, ByteReplies) {
    const Bytes logging = frameOf(67, escaped(bytes({0x03})));
    LoggingStatusRequest status(logging.data(), logging.size());
    // 0xFF marks a status that has not been read yet.
    EXPECT_EQ(status.GetLoggingStatus(), 0xFF);
    ASSERT_TRUE(status.Deserialize());
    EXPECT_EQ(status.GetLoggingStatus(), 3);
    const Bytes master = frameOf(91, escaped(bytes({0x02})));
    ActiveMasterControllerRequest active(master.data(), master.size());
    ASSERT_TRUE(active.Deserialize());
    EXPECT_EQ(active.GetActiveMasterController(), 2);
    const Bytes token = frameOf(380, escaped(bytes({0x01})));
    LogTokenAcquire acquire(token.data(), token.size());
    ASSERT_TRUE(acquire.Deserialize());
    EXPECT_EQ(acquire.GetAnswer(), 1);
    const Bytes empty = frameOf(380, Bytes{});
    LogTokenAcquire none(empty.data(), empty.size());
    // The answer byte is required: an empty payload is a failure and not an answer of 0.
    EXPECT_FALSE(none.Deserialize());
}

TEST(StatusReportMessages, MicMuteReadsEightFlagsPerByte) {
    const Bytes frame = frameOf(349, escaped(bytes({0x01, 0x80})));
    // There is no range and no call to Deserialize here. The constructor decodes the payload, and
    // the flag count follows from its length, two bytes giving 16.
    MicMuteRequest mute(frame.data(), frame.size()); // reads at once
    ASSERT_EQ(mute.GetFlags().size(), 16u);
    for (std::size_t i = 0; i < 16; ++i) {
        // 0x01 is flag 0, and 0x80 is bit 7 of the second byte, flag 8 + 7 = 15.
        EXPECT_EQ(mute.GetFlags()[i], i == 0 || i == 15) << i;
    }
}

TEST(StatusReportMessages, RedundancyStatus) {
    Bytes payload;
    for (int entry = 0; entry < 4; ++entry) {
        // One entry is 11 bytes: a four-byte value, a six-byte MAC address and a state byte. The
        // loop number goes into all three parts, so a decoding that is off by a byte or an entry
        // shows.
        const Bytes one = bytes({0, 0, 0, entry, 0x00, 0x11, 0x22, 0x33, 0x44, entry, 0x30 + entry});
        payload.insert(payload.end(), one.begin(), one.end());
    }
    const Bytes frame = frameOf(493, escaped(payload));
    PexleyRedundancyStatus status(frame.data(), frame.size());
    ASSERT_TRUE(status.Deserialize());
    // The count is per group and not the total: of the four entries, 0 and 1 form the first group,
    // 2 and 3 the second.
    EXPECT_EQ(status.GetEntryCount(), 2);
    EXPECT_EQ(status.GetFirstEntries()[1].GetValue(), 1u);
    EXPECT_EQ(status.GetSecondEntries()[0].GetValue(), 2u);
    EXPECT_EQ(status.GetSecondEntries()[1].GetState(), 0x33);
    EXPECT_EQ(status.GetSecondEntries()[1].GetMACAddress().toString(), "00:11:22:33:44:03");

    // Escaped bytes do not count twice: 0xDD values still give two entry pairs.
    Bytes withSpecialBytes = payload;
    // Offset 10 is the state byte of the first entry. Escaping makes the frame longer, so the
    // entry count has to come from the unescaped length of 44 bytes.
    withSpecialBytes[10] = 0xDD;
    const Bytes escapedFrame = frameOf(493, escaped(withSpecialBytes));
    PexleyRedundancyStatus withEscapes(escapedFrame.data(), escapedFrame.size());
    ASSERT_TRUE(withEscapes.Deserialize());
    EXPECT_EQ(withEscapes.GetEntryCount(), 2);
    EXPECT_EQ(withEscapes.GetFirstEntries()[0].GetState(), 0xDD);

    // 242 bytes are exactly 22 entries, or 11 per group, so the refusal is due to their number and
    // not to a partial entry. The count stays 0.
    const Bytes tooMany = frameOf(493, escaped(Bytes(242, 0x01)));
    PexleyRedundancyStatus refused(tooMany.data(), tooMany.size());
    EXPECT_FALSE(refused.Deserialize());
    EXPECT_EQ(refused.GetEntryCount(), 0);
}

TEST(StatusReportMessages, TextFormsAndCopies) {
    expectTexts({
        {build<CrosspointForceInhibitOutputRequest>(), "XPTFI_O_RQST"},
        {build<FindByKeyAssignment>(), "FIND_BY_KA"},
        {build<LoggingStatusRequest>(), "LOG_STAT_RQST"},
        {build<LoggingStatusSet>(), "LOG_STAT_SET"},
        {build<LogDTSet>(), "LOG_DT_SET"},
        {build<ActiveMasterControllerRequest>(), "ACTIVE_MC_RQST"},
        {build<LogTokenAcquire>(), "LOG_TOKEN_ACQUIRE"},
        {build<TIFStatusRequest>(), "TIF_STAT_RQST"},
        {build<HeadsetStatusRequest>(), "HEADSET_STAT_RQST"},
        {build<AFKRequest>(), "AFK_RQST"},
        {build<MirrorStatusRequest>(), "MIRROR_STAT_RQST"},
        {build<SIPPortRequestExtended>(), "SIP_PORT_RQST_EX"},
        {build<MicMuteRequest>(), "MIC_MUTE_RQST"},
        {build<UPLConflictRequest>(), "UPL_CONFLICT_RQST"},
        {build<AuthTableRequest>(), "AUTH_TABLE_RQST"},
        {build<AlarmPoolRequest>(), "ALARM_POOL_RQST"},
        {build<AlarmTextRequest>(), "ALARM_TEXT_RQST"},
        {build<LastFilenameRequest>(), "LAST_FILENAME_RQST"},
        {build<AuditLogCompleteSet>(), "AUDIT_LOG_COMP_SET"},
        {build<AuditLogUserSet>(), "AUDIT_LOG_USER_SET"},
        {build<PexleyRedundancyStatus>(), "PEXLEY_REDUND_STATUS"},
    });
    // These three sets cannot be copied, so code that clones a message has to handle a null
    // result.
    EXPECT_EQ(LoggingStatusSet().clone(), nullptr);
    EXPECT_EQ(LogDTSet().clone(), nullptr);
    EXPECT_EQ(AuditLogUserSet().clone(), nullptr);
    MirrorStatusRequest mirror;
    mirror.SetMirrorSelector(1);
    // The selector is read within this one expression because the clone is a temporary that ends
    // with the statement; a reference kept for later would dangle.
    EXPECT_EQ(dynamic_cast<const MirrorStatusRequest&>(*mirror.clone()).GetMirrorSelector(), 1);
}
