#include "protocol/messages/key_bits_messages.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace TestSupport;
using namespace Tessel::Message;

namespace {

template <typename T>
void sizes(T& m, std::uint16_t start, std::uint16_t count, std::uint8_t pages, std::uint16_t keys) {
    m.SetRange(start, count);
    m.SetPageCount(pages);
    m.SetKeyCount(keys);
}

} // namespace

TEST(KeyBitsMessages, GoldenPayloads) {
    Bytes allKeys = bytes({0x00, 0x00, 0x00, 0x01, 0x01});
    allKeys.insert(allKeys.end(), 31, 0x00);
    allKeys.push_back(0x80);
    allKeys.insert(allKeys.end(), 32, 0x00);

    expectWrites({
        {"one port, two pages", build<DigitalLockSet>([](DigitalLockSet& m) {
             sizes(m, 3, 1, 2, 12);
             m.SetTalkKey(3, 0, 1, 1);
             m.SetListenKey(3, 1, 9, 1);
         }),
         bytes({0x00, 0x03, 0x00, 0x01, 0x01, 0x02, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x02})},
        {"zero values keep the port present", build<KeyRestrictedSet>([](KeyRestrictedSet& m) {
             sizes(m, 0, 2, 1, 8);
             m.SetTalkKey(1, 0, 3, 0);
         }),
         bytes({0x00, 0x00, 0x00, 0x02, 0x02, 0x00, 0x00})},
        {"key count 0 makes no port present", build<KeyRestrictedSet>([](KeyRestrictedSet& m) {
             sizes(m, 0, 1, 1, 0);
             m.SetTalkKey(0, 0, 0, 1);
         }),
         bytes({0x00, 0x00, 0x00, 0x01, 0x00})},
        {"key 255 of 256", build<DigitalLockSet>([](DigitalLockSet& m) {
             sizes(m, 0, 1, 1, 256);
             m.SetTalkKey(0, 0, 255, 1);
         }),
         allKeys},
        {"request", build<KeyRestrictedRequest>([](KeyRestrictedRequest& m) { sizes(m, 0, 16, 4, 32); }),
         bytes({0x00, 0x00, 0x00, 0x10})},
    });
}

TEST(KeyBitsMessages, ReplyNeedsEveryPortAndPage) {
    KeyRestrictedRequest request;
    sizes(request, 0, 16, 4, 32);
    EXPECT_FALSE(replyTo(request, Bytes(511, 0x00)).accepted);
    Bytes payload(512, 0x00);
    payload[0] = 0x01;   // port 0, page 0, talk key 0
    payload[4] = 0x80;   // port 0, page 0, listen key 7
    payload[511] = 0x40; // port 15, page 3, listen key 30
    const auto reply = replyTo(request, payload);
    ASSERT_TRUE(reply.accepted);
    EXPECT_TRUE(reply.message.GetTalkKeys(0, 0)[0]);
    EXPECT_FALSE(reply.message.GetTalkKeys(0, 0)[1]);
    EXPECT_TRUE(reply.message.GetListenKeys(0, 0)[7]);
    EXPECT_TRUE(reply.message.GetListenKeys(15, 3)[30]);
    EXPECT_EQ(reply.message.GetTalkKeys(15, 3).size(), 32u);
    EXPECT_THROW(reply.message.GetTalkKeys(16, 0), std::out_of_range);
    EXPECT_THROW(reply.message.GetTalkKeys(0, 4), std::out_of_range);

    DigitalLockRequest noKeys;
    sizes(noKeys, 5, 2, 3, 0);
    const auto empty = replyTo(noKeys, {});
    ASSERT_TRUE(empty.accepted);
    EXPECT_TRUE(empty.message.GetTalkKeys(6, 2).empty());

    // No key count yet: refused, as is a frame-built reply.message.
    DigitalLockRequest partial;
    partial.SetRange(0, 1);
    partial.SetPageCount(1);
    EXPECT_FALSE(replyTo(partial, bytes({0x00, 0x00})).accepted);
    EXPECT_FALSE(received<DigitalLockRequest>(bytes({0x00, 0x00})).Deserialize());
}

TEST(KeyBitsMessages, RefusedSets) {
    TestSupport::LogCapture log;
    bool ok = true;
    DigitalLockSet outside;
    sizes(outside, 3, 1, 1, 8);
    outside.SetListenKey(4, 0, 0, 1); // a port the range does not hold would be lost
    written(outside, &ok);
    EXPECT_FALSE(ok);

    KeyRestrictedSet tooManyKeys;
    sizes(tooManyKeys, 0, 1, 1, 257); // key numbers are bytes
    tooManyKeys.SetTalkKey(0, 0, 1, 1);
    written(tooManyKeys, &ok);
    EXPECT_FALSE(ok);

    KeyRestrictedSet tooLarge; // more than one frame holds
    sizes(tooLarge, 0, 200, 8, 32);
    for (std::uint16_t port = 0; port < 200; ++port) {
        tooLarge.SetTalkKey(port, 0, 0, 1);
    }
    written(tooLarge, &ok);
    EXPECT_FALSE(ok);
    EXPECT_EQ(log.texts().size(), 3u);
}

TEST(KeyBitsMessages, TextFormsAndClones) {
    const TextCase cases[] = {
        {build<DigitalLockRequest>(), "DIGI_LOCK_RQST"},
        {build<DigitalLockSet>(), "DIGI_LOCK_SET"},
        {build<KeyRestrictedRequest>(), "KEY_RES_RQST"},
        {build<KeyRestrictedSet>(), "KEY_RES_SET"},
    };
    for (const auto& c : cases) {
        auto message = c.make();
        EXPECT_EQ(message->ToString(), c.expected);
        EXPECT_NE(message->clone(), nullptr);
    }
    DigitalLockSet set;
    sizes(set, 1, 1, 1, 8);
    set.SetTalkKey(1, 0, 2, 1);
    auto copy = set.clone();
    auto& typed = dynamic_cast<DigitalLockSet&>(*copy);
    EXPECT_EQ(typed.GetTalkValues(), set.GetTalkValues());
    EXPECT_EQ(typed.GetKeyCount(), 8);
}
