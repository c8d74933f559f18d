#include "protocol/messages/description_messages.h"
#include "test_support.h"

#include <gtest/gtest.h>

using namespace TestSupport;
using namespace Tessel::Message;

namespace {

Bytes field(const std::string& text, std::size_t width, std::uint8_t fill) {
    Bytes out(text.begin(), text.end());
    out.resize(width, fill);
    return out;
}

Bytes wideField(const std::string& ascii, std::size_t units, std::uint8_t fillLow) {
    Bytes out;
    for (std::size_t i = 0; i < units; ++i) {
        out.push_back(0x00);
        out.push_back(i < ascii.size() ? static_cast<std::uint8_t>(ascii[i]) : fillLow);
    }
    return out;
}

} // namespace

TEST(DescriptionMessages, GoldenPayloads) {
    expectWrites({
        {"request", build<FastDescriptionRequest>([](FastDescriptionRequest& m) {
             m.SetFunctionType(3);
             m.SetRange(100, 20);
         }),
         bytes({0x03, 0x00, 0x64, 0x00, 0x14})},
        {"extended second description", build<FastDescriptionRequest>([](FastDescriptionRequest& m) {
             m.SetFunctionType(3);
             m.SetRange(100, 20);
             m.SetExtended(true);
             m.SetDescriptionType(5);
         }),
         bytes({0x83, 0x00, 0x64, 0x80, 0x14})},
        {"byte text filled with NUL", build<DescriptionSet>([](DescriptionSet& m) {
             m.SetKeyAssignmentFunctionType(0);
             m.SetRange(0, 1);
             m.SetDescription(0, "ABC");
         }),
         join({bytes({0x00, 0x00, 0x00, 0x00, 0x01, 0x01}), field("ABC", 24, 0x00)})},
        {"unicode text cut to its field", build<DescriptionSet>([](DescriptionSet& m) {
             m.SetKeyAssignmentFunctionType(2);
             m.SetUnicode(true);
             m.SetRange(8, 2);
             m.SetDescription(9, std::string(30, 'x'));
         }),
         join({bytes({0x82, 0x00, 0x08, 0x00, 0x02, 0x02}), wideField(std::string(24, 'x'), 24, 0x20)})},
        {"extended text padded with blanks", build<DescriptionSet>([](DescriptionSet& m) {
             m.SetKeyAssignmentFunctionType(1);
             m.SetExtended(true);
             m.SetDescriptionType(5);
             m.SetRange(1, 1);
             m.SetDescription(1, "PL");
         }),
         join({bytes({0x81, 0x00, 0x01, 0x80, 0x01, 0x01}), wideField("PL", 32, 0x20)})},
    });
}

TEST(DescriptionMessages, ReplyGivesEveryIndexOfTheRange) {
    FastDescriptionRequest request;
    request.SetFunctionType(0);
    request.SetRange(10, 3);
    const Bytes payload = join({bytes({0x05}), field("ABC", 24, ' '), field("Twelve", 24, 0x00)});
    const auto reply = replyTo(request, payload);
    ASSERT_TRUE(reply.accepted);
    EXPECT_EQ(reply.message.GetDescriptions().size(), 3u);
    EXPECT_EQ(reply.message.GetDescription(10), "ABC");
    EXPECT_EQ(reply.message.GetDescription(11), "");
    EXPECT_EQ(reply.message.GetDescription(12), "Twelve");
    EXPECT_EQ(reply.message.GetDescription(13), "");
    EXPECT_EQ(reply.message.GetDescription(9), "");

    // Short of its second text.
    EXPECT_FALSE(replyTo(request, Bytes(payload.begin(), payload.end() - 1)).accepted);
    // Before the request's parameters are copied in.
    EXPECT_FALSE(received<FastDescriptionRequest>(payload).Deserialize());

    FastDescriptionRequest wide;
    wide.SetFunctionType(2);
    wide.SetRange(0, 1);
    wide.SetUnicode(true);
    const auto wideReply = replyTo(wide, join({bytes({0x01}), wideField("IFB", 24, 0x20)}));
    ASSERT_TRUE(wideReply.accepted);
    EXPECT_EQ(wideReply.message.GetDescription(0), "IFB");
}

TEST(DescriptionMessages, PagingAndRefusals) {
    FastDescriptionRequest request;
    request.SetFunctionType(0);
    request.SetRange(0, 20);
    request.SetRequestNextRange(true);
    request.SetExtended(true);
    auto next = request.nextRangeRequest(45);
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->GetRangeStart(), 20);
    EXPECT_EQ(next->GetRangeCount(), 20);
    EXPECT_TRUE(next->GetExtended());
    auto last = next->nextRangeRequest(45);
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->GetRangeStart(), 40);
    EXPECT_EQ(last->GetRangeCount(), 5);
    EXPECT_EQ(last->nextRangeRequest(45), nullptr);

    TestSupport::LogCapture log;
    bool ok = true;
    DescriptionSet outside; // its text would land on another index
    outside.SetKeyAssignmentFunctionType(0);
    outside.SetRange(0, 2);
    outside.SetDescription(2, "lost");
    written(outside, &ok);
    EXPECT_FALSE(ok);
    FastDescriptionRequest hugeCount; // bit 15 of the count word marks the description type
    hugeCount.SetFunctionType(0);
    hugeCount.SetRange(0, 0x8000);
    written(hugeCount, &ok);
    EXPECT_FALSE(ok);
    EXPECT_EQ(log.texts().size(), 2u);
}

TEST(DescriptionMessages, TextFormsAndClones) {
    FastDescriptionRequest request;
    EXPECT_EQ(request.ToString(), "FAST_DESC_RQST{ ResourceType=Description}");
    request.SetFunctionType(3);
    request.SetRange(100, 20);
    request.SetDescriptionType(5);
    EXPECT_EQ(request.ToString(),
              "FAST_DESC_RQST{ FunctionType=SpecialList Range={100 - 119} ResourceType=Description2}");
    DescriptionSet set;
    set.SetDescription(0, "x");
    EXPECT_EQ(set.ToString(), "DESC_SET");

    request.SetUnicode(true);
    auto copy = request.clone();
    auto& typed = dynamic_cast<FastDescriptionRequest&>(*copy);
    EXPECT_TRUE(typed.GetUnicode());
    EXPECT_EQ(typed.GetDescriptionType(), 5);
    EXPECT_NE(set.clone(), nullptr);
}
