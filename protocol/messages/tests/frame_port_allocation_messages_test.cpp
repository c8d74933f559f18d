#include "protocol/messages/frame_port_allocation_messages.h"
#include "test_support.h"

using namespace Tessel::Message;
using namespace TestSupport;

namespace {
Bytes withCards(Bytes head, std::size_t cards) {
    for (std::size_t c = 0; c < cards; ++c) {
        const Bytes card = bytes({0x07, 0x04, 0x01, 0x02, 0, 0, 0, 0, 0, 0});
        head.insert(head.end(), card.begin(), card.end());
    }
    return head;
}
} // namespace

TEST(FramePortAllocationMessages, RequestAndTextForm) {
    expectWrites({{"request", build<PortAllocationRequest>(), Bytes{}}});
    expectTexts({{build<PortAllocationRequest>(), "PORT_ALLOC_RQST"}});
}

TEST(FramePortAllocationMessages, ReplyLayout) {
    const PortAllocationRequest request;
    const auto oneFrame = replyTo(request, withCards(bytes({0x01, 0x02}), 2));
    ASSERT_TRUE(oneFrame.accepted);
    const auto& frames = oneFrame.message.GetFrames();
    ASSERT_EQ(frames.size(), 1u);
    ASSERT_EQ(frames[0].GetCards().size(), 2u);
    const auto& card = frames[0].GetCards()[0];
    EXPECT_EQ(frames[0].GetCards()[1].GetCardIndex(), 1);
    EXPECT_EQ(card.GetCardByte(), 7);
    EXPECT_EQ(card.GetPortCount(), 32);
    EXPECT_EQ(card.GetGroups()[0].GetFirstValue(), 8);
    EXPECT_EQ(card.GetGroups()[0].GetSecondValue(), 16);
    EXPECT_EQ(card.GetGroups()[3].GetSecondValue(), 0);

    const auto twoFrames = replyTo(request, withCards(bytes({0x02, 0x00, 0x01}), 1));
    ASSERT_TRUE(twoFrames.accepted);
    ASSERT_EQ(twoFrames.message.GetFrames().size(), 2u);
    EXPECT_TRUE(twoFrames.message.GetFrames()[0].GetCards().empty());
    EXPECT_EQ(twoFrames.message.GetFrames()[1].GetCards().size(), 1u);

    const auto copy = oneFrame.message.clone();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(dynamic_cast<const PortAllocationRequest&>(*copy).GetFrames(), frames);

    const auto none = replyTo(request, bytes({0x00}));
    EXPECT_TRUE(none.accepted);
    EXPECT_TRUE(none.message.GetFrames().empty());
    EXPECT_FALSE(replyTo(request, {}).accepted);
    // Counts the payload cannot hold: 255 frames, or 200 cards of 10 bytes.
    EXPECT_FALSE(replyTo(request, bytes({0xFF, 0x01})).accepted);
    EXPECT_FALSE(replyTo(request, withCards(bytes({0x01, 0xC8}), 1)).accepted);
}
