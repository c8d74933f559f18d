/*
 * Checks the messages that open a session and control activation. Outgoing messages are serialized
 * and their payload inspected, while replies are built from raw frames and show their fields after
 * Deserialize. The last test fixes the numeric type codes and what a clone carries over.
 */
#include "protocol/messages/session_control_messages.h"
#include "test_support.h"

#include <gtest/gtest.h>

using namespace TestSupport;
using namespace Tessel::Message;

TEST(SessionControl, ActivateAllPayload) {
    ActivateAll empty;
    ASSERT_TRUE(empty.Serialize());
    EXPECT_EQ(payloadOf(empty), Bytes{});

    ActivateAll five;
    five.SetActivationBytePresent(true);
    five.SetActivationByte(5);
    ASSERT_TRUE(five.Serialize());
    EXPECT_EQ(payloadOf(five), bytes({0x05}));

    ActivateAll zero;
    // Setting the byte does not put it in the payload; the presence flag does. Because 0 is a
    // value that can be sent, it cannot also stand for "no byte". The same object is then
    // serialized again and yields just the new payload.
    zero.SetActivationByte(0);
    ASSERT_TRUE(zero.Serialize());
    EXPECT_EQ(payloadOf(zero), Bytes{});
    zero.SetActivationBytePresent(true);
    ASSERT_TRUE(zero.Serialize());
    EXPECT_EQ(payloadOf(zero), bytes({0x00}));
    EXPECT_EQ(zero.ToString(), "ACTIVATE_ALL");
}

TEST(SessionControl, ActivateQueryStates) {
    struct Case {
        Bytes payload;
        std::uint32_t state;
    };
    // The whole byte is compared, not single bits: 0x07 contains the bits of 0x03 but gives state
    // 3 and not 2. An empty payload is accepted and has its own state, 4.
    const Case cases[] = {{bytes({0x00}), 1}, {bytes({0x01}), 1}, {bytes({0x03}), 2},
                          {bytes({0x02}), 3}, {bytes({0x07}), 3}, {Bytes{}, 4}};
    for (const auto& c : cases) {
        // 0x38 is 56, the type code that ActivateQuery reports below.
        const Bytes f = frame(0x0001, 0x38, 0x00, 0x00, c.payload);
        ActivateQuery reply(f.data(), f.size());
        // State 0 means nothing has been read yet; none of the payloads in the table produces it.
        EXPECT_EQ(reply.GetActivationState(), 0u);
        ASSERT_TRUE(reply.Deserialize());
        EXPECT_EQ(reply.GetActivationState(), c.state);
    }
}

TEST(SessionControl, EstablishConnectionReplies) {
    const Bytes refused = bytes({0xD5, 0xFF, 0xFE, 0xDA, 0xDA, 0x80, 0x00, 0x00, 0xDD});
    EstablishConnection reply(refused.data(), refused.size());
    // Parsing succeeds for this answer too, so success alone does not say that a session was
    // granted. The session number has to be checked; it is the big-endian pair after the first
    // byte, here 0xFF, 0xFE.
    ASSERT_TRUE(reply.Deserialize());
    EXPECT_EQ(reply.GetSession(), 0xFFFE);

    const Bytes granted = bytes({0xD5, 0x00, 0x2A, 0xDA, 0xDA, 0x00, 0x00, 0x00, 0xDD});
    EstablishConnection ok(granted.data(), granted.size());
    ASSERT_TRUE(ok.Deserialize());
    EXPECT_EQ(ok.ToString(), "ESTABLISH_CONNECT{Session=002a}");
    // A fresh object shows ffff, which keeps it apart from the fffe read above.
    EXPECT_EQ(EstablishConnection().ToString(), "ESTABLISH_CONNECT{Session=ffff}");
}

TEST(SessionControl, TypeCodesAndClones) {
    EXPECT_EQ(ActivateAll().messageType(), 3);
    EXPECT_EQ(AbortAll().messageType(), 4);
    EXPECT_EQ(ExclusiveControlRequest().messageType(), 46);
    EXPECT_EQ(ExclusiveControlClear().messageType(), 47);
    EXPECT_EQ(ActivateQuery().messageType(), 56);
    // From here the codes exceed 255 and no longer fit in one byte.
    EXPECT_EQ(ReplicateStart().messageType(), 488);
    EXPECT_EQ(ReplicateApply().messageType(), 489);
    EXPECT_EQ(ReplicateApply().clone(), nullptr);

    ActivateAll original;
    original.SetActivationBytePresent(true);
    original.SetActivationByte(9);
    // The sequence number must survive cloning along with the activation byte and its presence
    // flag.
    original.assignSequenceNumber(33);
    const auto copy = original.clone();
    ASSERT_NE(copy, nullptr);
    ASSERT_TRUE(copy->Serialize());
    EXPECT_EQ(payloadOf(*copy), bytes({0x09}));
    EXPECT_EQ(copy->sequenceNumber(), 33);
}
