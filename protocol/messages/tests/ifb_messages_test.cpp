#include "protocol/messages/ifb_messages.h"
#include "test_support.h"

using namespace Tessel::Message;
using namespace TestSupport;

TEST(IFBMessages, GoldenPayloads) {
    expectWrites({
        {"ports set", build<IFBSetExtended>([](auto& m) {
             m.SetRange(4, 1);
             m.SetPorts(4, IFBPorts(10, 0xFFFF, 20));
         }),
         bytes({0x00, 0x04, 0x00, 0x01, 0x01, 0x00, 0x0A, 0xFF, 0xFF, 0x00, 0x14})},
        {"DIM set", build<IFBDIMSet>([](auto& m) {
             m.SetRange(0, 3);
             m.SetDimLevel(0, 3);
             m.SetDimLevel(2, 5);
         }),
         bytes({0x00, 0x00, 0x00, 0x03, 0x05, 0x03, 0x05})},
        {"DIM set, IFB outside the range", build<IFBDIMSet>([](auto& m) {
             m.SetRange(0, 3);
             m.SetDimLevel(3, 5);
         }),
         std::nullopt},
        {"trunk tally set", build<IFBTrunkTallySet>([](auto& m) {
             m.SetRange(1, 2);
             m.SetTally(1, 1);
             m.SetTally(2, 0);
         }),
         bytes({0x00, 0x01, 0x00, 0x02, 0x03, 0x01})},
        {"special list set", build<IFBSpecialListSet>([](auto& m) {
             m.SetFunctionIndex(1);
             m.SetRange(0, 2);
             m.SetMember(0, 1);
             m.SetMember(1, 0);
         }),
         bytes({0x00, 0x01, 0x00, 0x00, 0x00, 0x02, 0x03, 0x01})},
        {"listen source set", build<IFBListenSourceSet>([](auto& m) {
             m.SetRange(2, 2);
             m.SetListenSource(3, 0x0102);
         }),
         bytes({0x00, 0x02, 0x00, 0x02, 0x02, 0x01, 0x02})},
        {"special list listen source set", build<IFBSpecialListListenSourceSet>([](auto& m) {
             m.SetRange(0, 1);
             m.SetListenSource(0, 7);
         }),
         bytes({0x00, 0x00, 0x00, 0x01, 0x01, 0x00, 0x07})},
        {"special list trunk tally set", build<IFBSpecialListTrunkTallySet>([](auto& m) {
             m.SetRange(0, 1);
             m.SetTally(0, 1);
         }),
         bytes({0x00, 0x00, 0x00, 0x01, 0x01, 0x01})},
        {"ports request", build<IFBRequestExtended>([](auto& m) { m.SetRange(128, 2); }),
         bytes({0x00, 0x80, 0x00, 0x02})},
        {"special list request", build<IFBSpecialListRequest>([](auto& m) {
             m.SetFunctionIndex(3);
             m.SetRange(0, 10);
         }),
         bytes({0x00, 0x03, 0x00, 0x00, 0x00, 0x0A})},
        {"listen sources of a whole frame do not fit one set", build<IFBListenSourceSet>([](auto& m) {
             m.SetRange(0, 1200);
             for (std::uint16_t i = 0; i < 1200; ++i) {
                 m.SetListenSource(i, i);
             }
         }),
         std::nullopt},
    });
}

TEST(IFBMessages, RangeReplies) {
    IFBRequestExtended ports;
    ports.SetRange(128, 2);
    const auto portsReply =
        replyTo(ports, bytes({0x00, 0x01, 0xFF, 0xFF, 0x00, 0x02, 0x00, 0x03, 0x00, 0x00, 0x00, 0x04}));
    ASSERT_TRUE(portsReply.accepted);
    EXPECT_EQ(portsReply.message.GetPorts(128), IFBPorts(1, 0xFFFF, 2));
    EXPECT_EQ(portsReply.message.GetPorts(129), IFBPorts(3, 0, 4));
    EXPECT_THROW(portsReply.message.GetPorts(130), std::out_of_range);
    // 12 bytes are due for two IFBs.
    EXPECT_FALSE(replyTo(ports, bytes({0x00, 0x01, 0xFF, 0xFF, 0x00, 0x02})).accepted);

    IFBListenSourceRequest sources;
    sources.SetRange(0, 1);
    const auto sourceReply = replyTo(sources, bytes({0x00, 0x09}));
    ASSERT_TRUE(sourceReply.accepted);
    EXPECT_EQ(sourceReply.message.GetListenSource(0), 9);
    EXPECT_THROW(sourceReply.message.GetListenSource(1), std::out_of_range);
    // Range 0, 0: the request's parameters never arrived.
    EXPECT_FALSE(received<IFBListenSourceRequest>(bytes({0x00, 0x09})).Deserialize());

    IFBDIMRequest dim;
    dim.SetRange(5, 2);
    const auto dimReply = replyTo(dim, bytes({0x03, 0x04}));
    ASSERT_TRUE(dimReply.accepted);
    EXPECT_EQ(dimReply.message.GetDimLevel(6), 4);

    IFBSpecialListListenSourceRequest listSources;
    listSources.SetRange(1, 1);
    const auto listReply = replyTo(listSources, bytes({0x01, 0x00}));
    ASSERT_TRUE(listReply.accepted);
    EXPECT_EQ(listReply.message.GetListenSource(1), 0x100);

    IFBTrunkTallyRequest tally;
    tally.SetRange(0, 3);
    const auto tallyReply = replyTo(tally, bytes({0x04}));
    ASSERT_TRUE(tallyReply.accepted);
    EXPECT_EQ(tallyReply.message.GetTally(2), 1);
    EXPECT_EQ(tallyReply.message.GetTally(0), 0);

    IFBSpecialListTrunkTallyRequest listTally;
    listTally.SetRange(2, 1);
    const auto listTallyReply = replyTo(listTally, bytes({0x01}));
    ASSERT_TRUE(listTallyReply.accepted);
    EXPECT_EQ(listTallyReply.message.GetTally(2), 1);
}

TEST(IFBMessages, SpecialListMembers) {
    IFBSpecialListRequest request;
    request.SetFunctionIndex(1);
    EXPECT_FALSE(replyTo(request, bytes({0xFF, 0x03})).accepted);
    request.SetRange(0, 10);
    const auto reply = replyTo(request, bytes({0x01, 0x02}));
    ASSERT_TRUE(reply.accepted);
    const auto members = reply.message.GetMembers();
    EXPECT_EQ(members.size(), 10u);
    EXPECT_EQ(members.at(0), 1);
    EXPECT_EQ(members.at(9), 1);
    EXPECT_EQ(members.at(5), 0);
    EXPECT_FALSE(received<IFBSpecialListRequest>(bytes({0x01, 0x02})).Deserialize());
}

TEST(IFBMessages, TextForms) {
    expectTexts({
        {build<IFBRequestExtended>(), "IFB_RQST_EX"},
        {build<IFBSetExtended>(), "IFB_SET_EX"},
        {build<IFBListenSourceRequest>(), "IFB_LSTN_SRC_RQST"},
        {build<IFBListenSourceSet>(), "IFB_LSTN_SRC_SET"},
        {build<IFBDIMRequest>(), "IFB_DIM_RQST"},
        {build<IFBDIMSet>(), "IFB_DIM_SET"},
        {build<IFBTrunkTallyRequest>(), "IFB_TK_TALLY_RQST"},
        {build<IFBTrunkTallySet>(), "IFB_TK_TALLY_SET"},
        {build<IFBSpecialListRequest>(), "IFBSL_RQST"},
        {build<IFBSpecialListSet>(), "IFBSL_SET"},
        {build<IFBSpecialListTrunkTallyRequest>(), "IFBSL_TK_TALLY_RQST"},
        {build<IFBSpecialListTrunkTallySet>(), "IFBSL_TK_TALLY_SET"},
        {build<IFBSpecialListListenSourceRequest>(), "IFBSL_LSTN_SRC_RQST"},
        {build<IFBSpecialListListenSourceSet>(), "IFBSL_LSTN_SRC_SET"},
    });
}
