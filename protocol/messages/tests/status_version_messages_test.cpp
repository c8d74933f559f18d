#include "protocol/messages/status_version_messages.h"
#include "test_support.h"

using namespace Tessel::Message;
using namespace TestSupport;

TEST(StatusVersionMessages, GoldenPayloads) {
    expectWrites({
        {"machine status", build<MachineStatusRequest>([](auto& m) {
             m.SetMachineType(5);
             m.SetRange(0, 3);
         }),
         bytes({0x05, 0x00, 0x00, 0x00, 0x03})},
        {"machine status, count none", build<MachineStatusRequest>([](auto& m) {
             m.SetMachineType(5);
             m.SetRange(0, 0xFFFF);
         }),
         Bytes{}},
        {"machine version", build<MachineVersionRequest>([](auto& m) {
             m.SetMachineType(0x102);
             m.SetFunctionIndex(7);
         }),
         bytes({0x02, 0x00, 0x07})},
        {"Brask version, selector 0", build<BraskVersionInspect>([](auto& m) {
             m.SetFrameIndex(0x85);
             m.SetInspectSelector(0);
         }),
         bytes({0x05})},
        {"Brask version, selector 3", build<BraskVersionInspect>([](auto& m) {
             m.SetFrameIndex(0x85);
             m.SetInspectSelector(3);
         }),
         bytes({0x00})},
        {"alpha counters", build<AlphaCounterRequest>([](auto& m) {
             m.SetAlphaSize(1);
             m.SetRange(4, 2);
         }),
         bytes({0x01, 0x00, 0x04, 0x00, 0x02})},
        {"alpha counters extended", build<AlphaCounterRequestExtended>([](auto& m) {
             m.SetAlphaSize(4);
             m.SetRange(0, 1);
         }),
         bytes({0x04, 0x00, 0x00, 0x00, 0x01})},
        {"description counters", build<DescriptionCounterRequest>([](auto& m) { m.SetFunctionTypeRange(0, 15); }),
         bytes({0x00, 0x00, 0x00, 0x0F})},
        {"matrix colours", build<MatrixFunctionColorRequest>([](auto& m) {
             m.SetColorMask(5);
             m.SetMatrixIndex(1);
             m.SetFunctionTypeRange(0, 3);
             m.AddFunctionListTypes();
             m.SetFunctionTypeRange(0, 15);
         }),
         bytes({0x05, 0x01, 0x00, 0x0F, 0x07, 0x00})},
        {"matrix colours, type past the range end", build<MatrixFunctionColorRequest>([](auto& m) {
             m.SetColorMask(1);
             m.SetMatrixIndex(1);
             m.AddFunctionListTypes(); // 0-6, 9 and 14
             m.SetFunctionTypeRange(0, 10);
         }),
         std::nullopt},
        {"intercom name, sizes 4 and 8W", build<IntercomNameSet>([](auto& m) {
             m.SetName(1, "AB");
             m.SetName(4, "MAIN");
         }),
         bytes({0x09, 'A', 'B', ' ', ' ', 0, 'M', 0, 'A', 0, 'I', 0, 'N', 0, ' ', 0, ' ', 0, ' ', 0, ' '})},
        {"intercom name, wide name longer than its field",
         build<IntercomNameSet>([](auto& m) { m.SetName(4, "ÄÄÄÄÄÄÄÄÄÄ"); }),
         bytes({0x08, 0, 0xC4, 0, 0xC4, 0, 0xC4, 0, 0xC4, 0, 0xC4, 0, 0xC4, 0, 0xC4, 0, 0xC4})},
        {"intercom name, size 3 cut to 8 bytes", build<IntercomNameSet>([](auto& m) { m.SetName(3, "INTERCOM-1"); }),
         bytes({0x04, 'I', 'N', 'T', 'E', 'R', 'C', 'O', 'M'})},
    });
}

TEST(StatusVersionMessages, StatusAndVersionReplies) {
    MachineStatusRequest status;
    status.SetMachineType(5);
    status.SetRange(0, 3);
    const auto reply = replyTo(status, bytes({0x80, 0x00, 0x81}));
    ASSERT_TRUE(reply.accepted);
    EXPECT_EQ(statusHighBit(reply.message.GetStatus(0)), 1);
    EXPECT_EQ(statusHighBit(reply.message.GetStatus(1)), 0);
    EXPECT_EQ(statusHighBit(reply.message.GetStatus(2)), 1);
    EXPECT_THROW(reply.message.GetStatus(3), std::out_of_range);
    EXPECT_FALSE(received<MachineStatusRequest>(bytes({0x80})).Deserialize());

    MachineVersionRequest version;
    version.SetMachineType(2);
    version.SetFunctionIndex(0);
    const auto versionReply = replyTo(version, bytes({'1', '.', '2', 0, 'x'}));
    ASSERT_TRUE(versionReply.accepted);
    EXPECT_EQ(versionReply.message.GetVersion(), "1.2");

    BraskVersionInspect inspect;
    inspect.SetFrameIndex(1);
    EXPECT_FALSE(replyTo(inspect, bytes({0x01, 0x41, 0x00})).accepted);
    inspect.SetInspectSelector(0);
    const auto inspectReply = replyTo(inspect, bytes({0x01, 0x41, 0x00, 0x02, 0x42, 0x00}));
    ASSERT_TRUE(inspectReply.accepted);
    const BraskVersionInspect::Versions expected{{1, "A"}, {2, "B"}};
    EXPECT_EQ(inspectReply.message.GetVersions(), expected);
    // Text bytes travel escaped like any other payload byte.
    const auto escaped = replyTo(inspect, bytes({0x03, 0x41, 0xDD, 0x00}));
    ASSERT_TRUE(escaped.accepted);
    EXPECT_EQ(escaped.message.GetVersions().at(3), std::string("A\xDD"));
    // A text without its terminating zero.
    EXPECT_FALSE(replyTo(inspect, bytes({0x01, 0x41})).accepted);
}

TEST(StatusVersionMessages, CounterReplies) {
    AlphaCounterRequest alpha;
    alpha.SetAlphaSize(1);
    alpha.SetRange(4, 2);
    const auto reply = replyTo(alpha, bytes({3, 0, 1, 0, 2, 0, 3, 0, 4, 0, 5, 0, 6}));
    ASSERT_TRUE(reply.accepted);
    EXPECT_EQ(reply.message.GetFunctionTypeCount(), 3);
    EXPECT_EQ(reply.message.GetCounter(4, 0), 1);
    EXPECT_EQ(reply.message.GetCounter(4, 2), 3);
    EXPECT_EQ(reply.message.GetCounter(5, 0), 4);
    EXPECT_EQ(reply.message.GetCounter(5, 2), 6);
    EXPECT_EQ(reply.message.GetCounter(6, 0), 0);
    // Six counters announced, five sent.
    EXPECT_FALSE(replyTo(alpha, bytes({3, 0, 1, 0, 2, 0, 3, 0, 4, 0, 5})).accepted);

    AlphaCounterRequestExtended extended;
    extended.SetAlphaSize(4);
    extended.SetRange(1, 2);
    const auto extendedReply = replyTo(extended, bytes({0, 7, 0, 8}));
    ASSERT_TRUE(extendedReply.accepted);
    EXPECT_EQ(extendedReply.message.GetCounter(2), 8);
    EXPECT_EQ(extendedReply.message.GetCounter(3), 0);

    DescriptionCounterRequest descriptions;
    descriptions.SetFunctionTypeRange(0, 15);
    Bytes counters;
    for (int i = 0; i < 30; ++i) {
        counters.push_back(0);
        counters.push_back(static_cast<std::uint8_t>(i));
    }
    // The type range does not travel with the request's parameters: the
    // reply reads with its own (0 to 65 unless set).
    auto defaultRange = replyTo(descriptions, counters);
    EXPECT_FALSE(defaultRange.accepted);
    auto& descriptionReply = defaultRange;
    descriptionReply.message.SetFunctionTypeRange(0, 15);
    ASSERT_TRUE(descriptionReply.message.Deserialize());
    EXPECT_EQ(descriptionReply.message.GetCounter(0, 2), 0);
    EXPECT_EQ(descriptionReply.message.GetCounter(14, 2), 14);
    EXPECT_EQ(descriptionReply.message.GetCounter(0, 5), 15);
    EXPECT_EQ(descriptionReply.message.GetCounter(14, 5), 29);
    EXPECT_THROW(descriptionReply.message.GetCounter(15, 2), std::out_of_range);
}

TEST(StatusVersionMessages, ColourReply) {
    MatrixFunctionColorRequest request;
    request.SetColorMask(5);
    request.SetMatrixIndex(1);
    request.SetFunctionTypeRange(0, 3);
    request.AddFunctionListTypes();
    request.SetFunctionTypeRange(0, 15);
    Bytes colours;
    for (int i = 1; i <= 6; ++i) {
        for (const int b : {0, 0, 0, i}) {
            colours.push_back(static_cast<std::uint8_t>(b));
        }
    }
    const auto reply = replyTo(request, colours);
    ASSERT_TRUE(reply.accepted);
    EXPECT_EQ(reply.message.GetColors().size(), 6u);
    EXPECT_EQ(reply.message.GetColor(0, 1), 1u);
    EXPECT_EQ(reply.message.GetColor(0, 4), 2u);
    EXPECT_EQ(reply.message.GetColor(2, 4), 6u);
    EXPECT_THROW(reply.message.GetColor(3, 1), std::out_of_range);
    colours.pop_back();
    EXPECT_FALSE(replyTo(request, colours).accepted);
    EXPECT_FALSE(received<MatrixFunctionColorRequest>(colours).Deserialize());
}

TEST(StatusVersionMessages, TextForms) {
    expectTexts({
        {build<MachineStatusRequest>(), "MACH_STAT_RQST"},
        {build<MachineVersionRequest>(), "MACH_VER_RQST"},
        {build<BraskVersionInspect>(), "BRASK_VER_INSPECT"},
        {build<AlphaCounterRequest>([](auto& m) {
             m.SetAlphaSize(4);
             m.SetRange(0, 2);
         }),
         "ALPHA_CNTR_RQST{MatrixRange=0-1, AlphaSize=8W}"},
        {build<AlphaCounterRequestExtended>([](auto& m) {
             m.SetAlphaSize(1);
             m.SetRange(3, 0);
         }),
         "ALPHA_CNTR_RQST_EX{MatrixRange=3-2, AlphaSize=4}"},
        {build<DescriptionCounterRequest>([](auto& m) { m.SetFunctionTypeRange(0, 15); }),
         "DESC_CNTR_RQST{FunctionState=Port, FunctionEnd=Unknown}"},
        {build<MatrixFunctionColorRequest>(), "MTX_COLOR_RQST"},
        {build<IntercomNameSet>(), "ICOM_NAME_SET"},
        {build<IntercomNameSet>([](auto& m) {
             m.SetName(1, "AB");
             m.SetName(4, "MAIN");
         }),
         "ICOM_NAME_SET (Names={4=AB,8W=MAIN})"},
    });
    IntercomNameSet request;
    const auto reply = replyTo(request, bytes({0x00}));
    ASSERT_TRUE(reply.accepted);
    EXPECT_EQ(reply.message.ToString(), "ICOM_NAME_SET(Result=0)");
}
