/*
 * Checks how parameters pass between messages, from one to another through copyParameters and to a
 * duplicate through clone. The later tests drive the range and single-index shapes through small
 * message classes, in the order a caller needs: set the parameters, serialize, copy them to the
 * message built over the reply frame, then deserialize. The reply payload holds values without
 * their range or index, so reading it before the copy must fail.
 */
#include "protocol/messages/alpha_messages.h"
#include "protocol/messages/message_shapes.h"
#include "test_support.h"

#include <gtest/gtest.h>

using namespace TestSupport;
using namespace Tessel;

namespace {

// Shares the function type and the key index with TypeAndPage but not the frame index, so the copy
// test has a shared parameter that is copied, a shared one that is not, and one without a
// counterpart.
class TypeAndFrame : public BasicMessage<TypeAndFrame, 900, IUsesFunctionType, IUsesFrameIndex, IUsesKeyIndex> {
public:
    using BasicMessage::BasicMessage;
};
class TypeAndPage : public BasicMessage<TypeAndPage, 901, IUsesFunctionType, IUsesPageIndex, IUsesKeyIndex> {
public:
    using BasicMessage::BasicMessage;
};

/// A port-value request and set built from the shared shapes.
class PortBytesRequest final : public RangeValuesRequest<PortBytesRequest, 248, U8Value> {
public:
    using RangeValuesRequest::RangeValuesRequest;
};
class PortNamesSet final : public RangeValuesSet<PortNamesSet, 902, NarrowText<4>> {
public:
    using RangeValuesSet::RangeValuesSet;
};
class PortNumberRequest final
    : public SingleIndexRequest<PortNumberRequest, 903, IUsesPortNumber, &IUsesPortNumber::GetPortNumber, U16Value> {
public:
    using SingleIndexRequest::SingleIndexRequest;
};

} // namespace

TEST(Parameters, CopyTakesOnlySharedCopiedInterfaces) {
    TypeAndFrame from;
    from.SetFunctionType(3);
    from.SetFrameIndex(2);
    from.SetKeyIndex(7);
    from.assignSequenceNumber(99);
    from.setKeepSequenceNumber(true);

    TypeAndPage to;
    to.SetPageIndex(4);
    to.copyParameters(from);
    EXPECT_EQ(to.GetFunctionType(), 3);
    EXPECT_EQ(to.GetPageIndex(), 4);
    EXPECT_EQ(to.GetKeyIndex(), 0xFF); // key index is not copied
    // The sequence number and its keep flag come along with the parameters, while the session
    // stays at 0xFFFF.
    EXPECT_EQ(to.sequenceNumber(), 99);
    EXPECT_TRUE(to.keepSequenceNumber());
    EXPECT_EQ(to.session(), 0xFFFF);

    // The same pair of classes again, and the other way round: what the two
    // classes share is remembered per pair, not per target class.
    TypeAndPage again;
    again.copyParameters(from);
    EXPECT_EQ(again.GetFunctionType(), 3);
    EXPECT_EQ(again.GetKeyIndex(), 0xFF);
    TypeAndFrame back;
    back.copyParameters(to);
    EXPECT_EQ(back.GetFunctionType(), 3);
    EXPECT_EQ(back.GetFrameIndex(), 0xFF);
    Message::AlphaRequest alpha(1, 2, 3);
    TypeAndPage fromAlpha;
    fromAlpha.copyParameters(alpha);
    EXPECT_EQ(fromAlpha.GetFunctionType(), 2);
}

TEST(Parameters, FlaggedParameterBecomesSet) {
    Message::AlphaRequest unset;
    ASSERT_FALSE(unset.HasMatrixIndex());
    Message::AlphaRequest target(5, 1, 1);
    // An index that was not set is copied all the same: the 5 given above is replaced by 0, and
    // the target still reports that it has one.
    target.copyParameters(unset);
    EXPECT_TRUE(target.HasMatrixIndex());
    EXPECT_EQ(target.GetMatrixIndex(), 0);
}

TEST(Parameters, CloneKeepsParametersAndSequence) {
    Message::AlphaRequest request(2, 3, 4);
    // This setter takes a start and an end, unlike SetRange with its start and count: 10 and 20
    // give a count of 10.
    request.setRange(10, 20);
    request.SetRequestNextRange(true);
    request.assignSequenceNumber(1234);
    const auto copy = request.clone();
    const auto* alpha = dynamic_cast<const Message::AlphaRequest*>(copy.get());
    ASSERT_NE(alpha, nullptr);
    EXPECT_EQ(alpha->GetMatrixIndex(), 2);
    EXPECT_EQ(alpha->GetFunctionType(), 3);
    EXPECT_EQ(alpha->GetAlphaSize(), 4);
    EXPECT_EQ(alpha->GetRangeStart(), 10);
    EXPECT_EQ(alpha->GetRangeCount(), 10);
    EXPECT_TRUE(alpha->GetRequestNextRange());
    EXPECT_EQ(alpha->sequenceNumber(), 1234);
}

TEST(MessageShapes, RangeValuesRequestReadsPerIndex) {
    PortBytesRequest request;
    request.SetRange(0x0102, 3);
    ASSERT_TRUE(request.Serialize());
    EXPECT_EQ(payloadOf(request), bytes({0x01, 0x02, 0x00, 0x03}));

    // The payload is passed to frame already escaped: 0xDA marks the 0xDD after it as data, so
    // four bytes hold the three values for ports 0x102 to 0x104.
    const Bytes f = frame(0x0001, 248, 0x00, 0x00, bytes({7, 0xDA, 0xDD, 9}));
    PortBytesRequest reply(f.data(), f.size());
    EXPECT_FALSE(reply.Deserialize()); // range still at its none value
    reply.copyParameters(request);
    ASSERT_TRUE(reply.Deserialize());
    const std::map<std::uint16_t, std::uint8_t> expected{{0x102, 7}, {0x103, 0xDD}, {0x104, 9}};
    EXPECT_EQ(reply.GetValues(), expected);

    const Bytes shortFrame = frame(0x0001, 248, 0x00, 0x00, bytes({7, 8}));
    PortBytesRequest shortReply(shortFrame.data(), shortFrame.size());
    shortReply.copyParameters(request);
    EXPECT_FALSE(shortReply.Deserialize());
}

TEST(MessageShapes, RangeValuesSetWritesBitmapAndReadsBack) {
    PortNamesSet set;
    set.SetRange(8, 10);
    set.SetValue(8, "AB");
    set.SetValue(17, "LONGNAME");
    ASSERT_TRUE(set.Serialize());
    // After start and count comes one bit per port of the range, lowest bit first. Port 8 is bit 0
    // of the first byte and port 17, at offset 9, is bit 1 of the second, giving 0x01, 0x02. Text
    // follows for those two ports only, padded with spaces or cut to four characters.
    EXPECT_EQ(payloadOf(set),
              bytes({0x00, 0x08, 0x00, 0x0A, 0x01, 0x02, 0x41, 0x42, 0x20, 0x20, 0x4C, 0x4F, 0x4E, 0x47}));

    PortNamesSet back(set.data(), set.size());
    ASSERT_TRUE(back.Deserialize());
    EXPECT_EQ(back.GetValues().at(8), "AB");
    EXPECT_EQ(back.GetValues().at(17), "LONG");

    LogCapture log;
    // The range 8 with count 10 ends at port 17, so port 18 has no bit in the bitmap. Serialize
    // refuses the whole message and logs one line.
    set.SetValue(18, "OUT");
    EXPECT_FALSE(set.Serialize());
    EXPECT_EQ(log.texts().size(), 1u);
}

TEST(MessageShapes, SingleIndexRequest) {
    PortNumberRequest request;
    request.SetPortNumber(0x00DD);
    ASSERT_TRUE(request.Serialize());
    // The payload is compared as it is sent, so the low byte 0xDD appears behind its escape byte.
    EXPECT_EQ(payloadOf(request), bytes({0x00, 0xDA, 0xDD}));

    // Type 903 is 0x387: the low byte 0x87 is passed on its own and the top two bits travel as
    // 0x30 in the byte after it.
    const Bytes f = frame(0x0001, 0x87, 0x30, 0x00, bytes({0x12, 0x34}));
    PortNumberRequest reply(f.data(), f.size());
    EXPECT_FALSE(reply.Deserialize());
    reply.copyParameters(request);
    ASSERT_TRUE(reply.Deserialize());
    EXPECT_EQ(reply.GetValue(), 0x1234);
}
