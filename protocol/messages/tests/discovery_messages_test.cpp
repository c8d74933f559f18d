#include "protocol/messages/discovery_messages.h"
#include "protocol/messages/factory.h"
#include "test_support.h"

#include <gtest/gtest.h>

using namespace TestSupport;
using namespace Tessel::Message;

namespace {

template <typename T>
std::unique_ptr<T> viaFactory(const Bytes& payload) {
    const Bytes f = frameOf(T::kType, payload);
    auto message = Tessel::createMessage(f.data(), f.size());
    auto* typed = dynamic_cast<T*>(message.get());
    if (!typed) {
        return nullptr;
    }
    message.release();
    return std::unique_ptr<T>(typed);
}

// Device type 3, flag byte 0x01, frame 2 of 4, name field of 8 bytes "FRAME".
const Bytes kWexamHead = join({bytes({0x03, 0x01, 0x02, 0x04, 0x08}), bytes({'F', 'R', 'A', 'M', 'E', 0, 0, 0})});
const Bytes kWexamAddress = bytes({0x00, 0x10, 0x20, 0x30, 0x40, 0x50, 0xC0, 0xA8, 0x01, 0x0A});
const Bytes kWexamPartner = bytes({0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0xC0, 0xA8, 0x01, 0x0B});

} // namespace

TEST(DiscoveryMessages, RequestsAreBareFrames) {
    NetworkBroadcast broadcast;
    ASSERT_TRUE(broadcast.Serialize());
    EXPECT_EQ(broadcast.bytes(), bytes({0xD5, 0xFF, 0xFF, 0xDE, 0x00, 0x00, 0x24, 0xDD}));
    WexamDiscovery wexam;
    ASSERT_TRUE(wexam.Serialize());
    EXPECT_EQ(wexam.bytes(), bytes({0xD5, 0xFF, 0xFF, 0x18, 0x10, 0x00, 0xDA, 0xDA, 0xDD}));
    EXPECT_EQ(broadcast.ToString(), "TRIGGER_NET_BCAST");
    EXPECT_EQ(wexam.ToString(), "WEXAM_DISCOVERY");
}

TEST(DiscoveryMessages, BroadcastReply) {
    const Bytes payload =
        bytes({0x04, 0x01, 0x00, 0x10, 0x00, 0x08, 0x0A, 0x00, 0x00, 0x05, 0x00, 0x03, 'a', 'b', 'c', 0x01, 0x02});
    auto reply = viaFactory<NetworkBroadcast>(payload);
    ASSERT_NE(reply, nullptr);
    EXPECT_EQ(reply->GetDeviceType(), 4);
    EXPECT_TRUE(reply->GetIsActive());
    EXPECT_EQ(reply->GetMaxSessions(), 16);
    EXPECT_EQ(reply->GetAvailableSessions(), 8);
    EXPECT_EQ(reply->GetIpPartner(), 0x0A000005u);
    EXPECT_EQ(reply->GetName(), "");
    EXPECT_EQ(reply->GetDescription(), "abc");
    EXPECT_EQ(reply->GetFrameId(), 1);
    EXPECT_EQ(reply->GetFrameCount(), 2);
    EXPECT_EQ(reply->clone(), nullptr);

    // Cut inside the description: nothing half-filled.
    auto cut = viaFactory<NetworkBroadcast>(Bytes(payload.begin(), payload.begin() + 13));
    ASSERT_NE(cut, nullptr);
    EXPECT_EQ(cut->GetDeviceType(), 0);
    EXPECT_EQ(cut->GetMaxSessions(), 0);
}

TEST(DiscoveryMessages, WexamReplies) {
    struct Case {
        const char* name;
        Bytes tail; // after the partner fields
        bool partner;
        bool extension;
    };
    const Case cases[] = {
        {"ends after the status", bytes({0x01}), true, false},
        {"two more bytes", bytes({0x01, 0x07, 0x01}), true, true},
        {"one more byte", bytes({0x01, 0x07}), true, false},
        {"partner byte 0", bytes({0x00}), false, false},
    };
    for (const auto& c : cases) {
        const Bytes payload =
            join({kWexamHead, kWexamAddress, bytes({c.partner ? 0x01 : 0x00}), kWexamPartner, c.tail});
        auto reply = viaFactory<WexamDiscovery>(payload);
        ASSERT_NE(reply, nullptr) << c.name;
        EXPECT_EQ(reply->GetDeviceType(), 3) << c.name;
        EXPECT_TRUE(reply->GetFlagByte());
        EXPECT_EQ(reply->GetFrameId(), 2);
        EXPECT_EQ(reply->GetFrameCount(), 4);
        EXPECT_EQ(reply->GetName(), "FRAME");
        EXPECT_EQ(reply->GetMacAddress().toString(), "00:10:20:30:40:50");
        EXPECT_EQ(reply->GetIpAddress(), 0xC0A8010Au);
        EXPECT_EQ(reply->GetPartnerMacAddress().has_value(), c.partner) << c.name;
        EXPECT_EQ(reply->GetIpPartner().has_value(), c.partner) << c.name;
        if (c.partner) {
            EXPECT_EQ(reply->GetPartnerMacAddress()->toString(), "01:02:03:04:05:06");
            EXPECT_EQ(*reply->GetIpPartner(), 0xC0A8010Bu);
        }
        EXPECT_EQ(reply->GetStatusFlag(), c.tail[0] != 0) << c.name;
        EXPECT_EQ(reply->GetExtensionValue().has_value(), c.extension) << c.name;
        EXPECT_EQ(reply->GetExtensionFlag().has_value(), c.extension) << c.name;
        if (c.extension) {
            EXPECT_EQ(*reply->GetExtensionValue(), 7);
            EXPECT_TRUE(*reply->GetExtensionFlag());
        }
    }

    const Bytes full = join({kWexamHead, kWexamAddress, bytes({0x01}), kWexamPartner, bytes({0x01, 0x07, 0x00})});
    auto reply = viaFactory<WexamDiscovery>(full);
    ASSERT_NE(reply, nullptr);
    auto copy = reply->clone();
    auto& typed = dynamic_cast<WexamDiscovery&>(*copy);
    EXPECT_EQ(typed.GetName(), "FRAME");
    EXPECT_EQ(typed.GetIpPartner(), reply->GetIpPartner());
    EXPECT_EQ(typed.GetExtensionFlag(), std::optional<bool>(false));

    // A name length running past the payload leaves the fields as constructed.
    auto cut = viaFactory<WexamDiscovery>(bytes({0x03, 0x01, 0x02, 0x04, 0x40, 'F'}));
    ASSERT_NE(cut, nullptr);
    EXPECT_EQ(cut->GetDeviceType(), 0);
    EXPECT_EQ(cut->GetName(), "");
}
