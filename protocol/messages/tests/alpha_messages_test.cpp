#include "protocol/messages/alpha_messages.h"
#include "test_support.h"

#include <gtest/gtest.h>

using namespace TestSupport;
using namespace Tessel::Message;

namespace {

Bytes textBytes(const std::string& text) { return Bytes(text.begin(), text.end()); }

} // namespace

TEST(AlphaRequest, RangeIsLimitedByAlphaSize) {
    struct Case {
        std::uint8_t alphaSize;
        std::uint16_t start, end, expectedCount;
    };
    const Case cases[] = {{1, 0, 500, 144}, {2, 0, 500, 96}, {3, 0, 500, 48}, {4, 0, 500, 48},
                          {1, 10, 20, 10},  {2, 10, 20, 10}, {3, 10, 20, 10}, {4, 10, 20, 10}};
    for (const auto& c : cases) {
        AlphaRequest r(0, 0, c.alphaSize);
        r.setRange(c.start, c.end);
        EXPECT_EQ(r.GetRangeStart(), c.start);
        EXPECT_EQ(r.GetRangeCount(), c.expectedCount) << int(c.alphaSize);
        AliasRequest a(0, c.alphaSize);
        a.setRange(c.start, c.end);
        EXPECT_EQ(a.GetRangeCount(), c.expectedCount);
    }
}

TEST(AlphaRequest, RequestPayloadAndText) {
    AlphaRequest r(0, 2, 1);
    r.setRange(0x123, 0x123 + 500);
    ASSERT_TRUE(r.Serialize());
    EXPECT_EQ(payloadOf(r), bytes({0x00, 0x21, 0x23, 0x10, 0x90}));
    EXPECT_EQ(r.ToString(), "ALPHA_RQST{MatrixIndex=0, FunctionType=IFB, AlphaSize=4, Range={291 - 434}}");

    AliasRequest alias(3, 3);
    EXPECT_EQ(alias.ToString(), "ALIAS_RQST{FunctionType=SpecialList, AlphaSize=8}");
    alias.SetRange(0x0201, 0x0203);
    ASSERT_TRUE(alias.Serialize());
    EXPECT_EQ(payloadOf(alias), bytes({0x00, 0x32, 0x01, 0x32, 0x03}));

    LogCapture log;
    AlphaRequest dim(0, 32, 1); // function type 32 does not fit its 4 bits
    dim.SetRange(0, 4);
    EXPECT_FALSE(dim.Serialize());
    AlphaRequest wideCount(0, 0, 1);
    wideCount.SetRange(0, 0x400); // the request carries 10 bits of count
    EXPECT_FALSE(wideCount.Serialize());
    EXPECT_EQ(log.texts().size(), 2u);
}

TEST(AlphaRequest, ReplyIsTrimmedToAvailableCount) {
    AlphaRequest request(0, 0, 1);
    request.SetRange(288, 144);
    Bytes payload = be16({300});
    for (int i = 0; i < 14; ++i) {
        const std::string name = "N" + std::to_string(288 + i);
        payload.insert(payload.end(), name.begin(), name.end());
    }
    const auto reply = replyTo(request, payload);
    ASSERT_TRUE(reply.accepted);
    ASSERT_EQ(reply.message.GetAlphas().size(), 12u);
    EXPECT_EQ(reply.message.GetAlphas().front().GetIndex(), 288);
    EXPECT_EQ(reply.message.GetAlphas().front().GetAlpha(), "N288");
    EXPECT_EQ(reply.message.GetAlphas().back().GetIndex(), 299);
    EXPECT_EQ(reply.message.GetAvailableCount(), 300);
    EXPECT_EQ(reply.message.ToString(),
              "ALPHA_RQST{MatrixIndex=0, FunctionType=Port, AlphaSize=4, Range={288 - 431}, AvailableCount=300}");
}

TEST(AlphaRequest, EntriesPlaceholdersAndPadding) {
    struct Case {
        const char* what;
        std::uint8_t alphaSize;
        Bytes entries;
        std::vector<std::pair<std::string, bool>> expected;
    };
    const Case cases[] = {
        {"blank padded", 2, textBytes("AB    "), {{"AB", false}}},
        {"nul padded", 2, bytes({0x41, 0x42, 0, 0, 0, 0}), {{"AB", false}}},
        {"placeholder then text",
         1,
         join({bytes({0, 0x51, 0x52, 0x53}), textBytes("XY  ")}),
         {{"", true}, {"XY", false}}},
        {"wide placeholder then text",
         4,
         join({Bytes(16, 0), bytes({0, 0x43, 0, 0x44, 0, 0x20, 0, 0x20, 0, 0x20, 0, 0x20, 0, 0x20, 0, 0x20})}),
         {{"", true}, {"CD", false}}},
        {"wide with escaped unit",
         4,
         join({bytes({0x30, 0xDD, 0x30, 0xDA}), Bytes(12, 0)}),
         {{"\xE3\x83\x9D\xE3\x83\x9A", false}}},
        {"entry cut by the payload end is dropped",
         3,
         join({textBytes("ABCDEFGH"), textBytes("IJK")}),
         {{"ABCDEFGH", false}}},
    };
    for (const auto& c : cases) {
        AlphaRequest request(0, 1, c.alphaSize);
        request.SetRange(0, 2);
        const auto reply = replyTo(request, join({be16({2}), c.entries}));
        ASSERT_TRUE(reply.accepted) << c.what;
        ASSERT_EQ(reply.message.GetAlphas().size(), c.expected.size()) << c.what;
        for (std::size_t i = 0; i < c.expected.size(); ++i) {
            EXPECT_EQ(reply.message.GetAlphas()[i].GetAlpha(), c.expected[i].first) << c.what;
            EXPECT_EQ(reply.message.GetAlphas()[i].IsPlaceholder(), c.expected[i].second) << c.what;
            EXPECT_EQ(reply.message.GetAlphas()[i].GetIndex(), i);
            EXPECT_EQ(reply.message.GetAlphas()[i].GetFunctionType(), 1);
        }
    }
}

TEST(AlphaRequest, ReplyNeedsTheRequestParameters) {
    const Bytes f = frame(0x0001, 0x09, 0, 0, join({be16({4}), textBytes("ABCD")}));
    AlphaRequest bare(f.data(), f.size());
    EXPECT_FALSE(bare.Deserialize()); // parameters not copied in yet

    AlphaRequest request(0, 0, 1);
    request.SetRange(0, 4);
    const auto noAvailable = replyTo(request, join({be16({0}), textBytes("ABCDEFGH")}));
    EXPECT_TRUE(noAvailable.accepted);
    EXPECT_EQ(noAvailable.message.GetAlphas().size(), 2u); // up to the range count
}

TEST(AlphaRequest, PagesUntilAvailableCount) {
    AlphaRequest request(0, 0, 3);
    request.setRange(0, 1000);
    request.SetRequestNextRange(true);
    request.assignSequenceNumber(7);
    request.setKeepSequenceNumber(true);

    const auto last = replyTo(request, be16({48}));
    ASSERT_TRUE(last.accepted);
    EXPECT_EQ(last.message.nextRangeRequest(), nullptr);

    const auto more = replyTo(request, be16({100}));
    const auto next = more.message.nextRangeRequest();
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->GetRangeStart(), 48);
    EXPECT_EQ(next->GetRangeCount(), 48);
    EXPECT_FALSE(next->keepSequenceNumber());
    EXPECT_TRUE(next->GetRequestNextRange());
    EXPECT_EQ(next->GetMatrixIndex(), 0);
    EXPECT_EQ(next->GetAlphaSize(), 3);

    request.SetRequestNextRange(false);
    EXPECT_EQ(replyTo(request, be16({100})).message.nextRangeRequest(), nullptr);
}

TEST(AliasRequest, InputAndLookupAliasesAnswerAsPorts) {
    AliasRequest request(11, 1);
    request.SetRange(0, 4);
    const auto reply = replyTo(request, join({be16({2}), textBytes("ABCDEFGHIJKL")}));
    ASSERT_TRUE(reply.accepted);
    EXPECT_EQ(reply.message.GetFunctionType(), 0);
    ASSERT_EQ(reply.message.GetAlphas().size(), 2u); // AvailableCount entries, not the range
    EXPECT_EQ(reply.message.GetAlphas()[1].GetFunctionType(), 0);
    EXPECT_EQ(reply.message.GetAlphas()[1].GetAlpha(), "EFGH");

    const auto none = replyTo(request, join({be16({0}), textBytes("ABCD")}));
    EXPECT_TRUE(none.accepted);
    EXPECT_TRUE(none.message.GetAlphas().empty());

    const Bytes f = frame(0x0001, 0x32, 0, 0, be16({1}));
    AliasRequest fromFrame(f.data(), f.size());
    EXPECT_FALSE(fromFrame.HasMatrixIndex());
    EXPECT_TRUE(AliasRequest().HasMatrixIndex());
}

TEST(AlphaSet, WritesBitmapAndTexts) {
    struct Case {
        const char* what;
        std::uint8_t alphaSize;
        std::uint16_t start, count;
        std::vector<std::pair<std::uint16_t, std::string>> alphas;
        Bytes expected;
    };
    const Case cases[] = {
        {"entries 5 and 7 of 5..7",
         1,
         5,
         3,
         {{5, "P5"}, {7, "P7LONGER"}},
         bytes({0x00, 0x05, 0x10, 0x03, 0x05, 0x50, 0x35, 0x20, 0x20, 0x50, 0x37, 0x4C, 0x4F})},
        {"six characters",
         2,
         0,
         1,
         {{0, "AB"}},
         bytes({0x00, 0x00, 0x20, 0x01, 0x01, 0x41, 0x42, 0x20, 0x20, 0x20, 0x20})},
        {"wide", 4, 0x0A1, 1, {{0x0A1, "AB"}}, bytes({0x00, 0xA1, 0x40, 0x01, 0x01, 0x00, 0x41, 0x00, 0x42, 0x00, 0x20,
                                                      0x00, 0x20, 0x00, 0x20, 0x00, 0x20, 0x00, 0x20, 0x00, 0x20})},
        {"wide cut to eight units", 4, 0, 1, {{0, "ABCDEFGHIJ"}}, bytes({0x00, 0x00, 0x40, 0x01, 0x01, 0x00, 0x41,
                                                                         0x00, 0x42, 0x00, 0x43, 0x00, 0x44, 0x00,
                                                                         0x45, 0x00, 0x46, 0x00, 0x47, 0x00, 0x48})},
        {"escaped text",
         1,
         0,
         1,
         {{0, "\xDD\xDA"}},
         bytes({0x00, 0x00, 0x10, 0x01, 0x01, 0xDA, 0xDD, 0xDA, 0xDA, 0x20, 0x20})},
    };
    for (const auto& c : cases) {
        AlphaSet set;
        set.SetKeyAssignmentFunctionType(0);
        set.SetAlphaSize(c.alphaSize);
        set.SetRange(c.start, c.count);
        for (const auto& [index, text] : c.alphas) {
            set.SetAlpha(index, text);
        }
        ASSERT_TRUE(set.Serialize()) << c.what;
        EXPECT_EQ(payloadOf(set), c.expected) << c.what;
        EXPECT_EQ(set.ToString(), "ALPHA_SET");
    }
    AliasSet alias;
    EXPECT_EQ(alias.ToString(), "ALIAS_SET");
    EXPECT_EQ(alias.messageType(), 51);
}

TEST(AlphaSet, RefusesWhatTheFrameWouldMisread) {
    LogCapture log;
    AlphaSet outside;
    outside.SetKeyAssignmentFunctionType(0);
    outside.SetAlphaSize(1);
    outside.SetRange(5, 3);
    outside.SetAlpha(9, "LOST");
    EXPECT_FALSE(outside.Serialize());
    ASSERT_EQ(log.texts().size(), 1u);
    EXPECT_EQ(log.texts()[0], "TesselMessage Serialize() failure: alpha outside the range. MessageType=ALPHA_SET");

    AlphaSet noSize;
    noSize.SetKeyAssignmentFunctionType(0);
    noSize.SetRange(0, 1);
    noSize.SetAlpha(0, "A");
    EXPECT_FALSE(noSize.Serialize());
}
