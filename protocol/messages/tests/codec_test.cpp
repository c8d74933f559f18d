#include "protocol/messages/factory.h"
#include "protocol/messages/message_shapes.h"
#include "protocol/messages/session_control_messages.h"
#include "test_support.h"

#include <gtest/gtest.h>

using namespace TestSupport;
using Tessel::DecodeFailure;
using Tessel::TesselMessage;

namespace {

/// A message that reads one byte of payload.
class OneByteMessage : public TesselMessage {
public:
    using TesselMessage::TesselMessage;
    bool ReadPayload(Tessel::ReadCursor& c) override {
        Tessel::readU8(c);
        return c.ok();
    }
};

/// A message whose payload is a given byte run.
class RawMessage : public TesselMessage {
public:
    RawMessage(std::uint16_t type, Bytes payload) : TesselMessage(type), payload_(std::move(payload)) {}
    void setPayload(Bytes payload) { payload_ = std::move(payload); }
    bool WritePayload(Tessel::WriteCursor& c) const override {
        Tessel::writeBytes(c, payload_);
        return true;
    }

private:
    Bytes payload_;
};

Bytes serialized(std::uint16_t type, Bytes payload, std::uint16_t session = 0xFFFF, std::uint16_t sequence = 0) {
    RawMessage m(type, std::move(payload));
    m.setSession(session);
    m.assignSequenceNumber(sequence);
    EXPECT_TRUE(m.Serialize());
    return m.bytes();
}

} // namespace

TEST(FrameCodec, GoldenFrames) {
    struct Case {
        const char* what;
        Bytes actual;
        Bytes expected;
    };
    const Case cases[] = {
        {"type 222, no payload", serialized(222, {}), bytes({0xD5, 0xFF, 0xFF, 0xDE, 0x00, 0x00, 0x24, 0xDD})},
        {"type 280, escaped checksum", serialized(280, {}),
         bytes({0xD5, 0xFF, 0xFF, 0x18, 0x10, 0x00, 0xDA, 0xDA, 0xDD})},
        {"payload DD escaped", serialized(222, {0xDD}),
         bytes({0xD5, 0xFF, 0xFF, 0xDE, 0x00, 0x00, 0xDA, 0xDD, 0x47, 0xDD})},
        {"payload DA escaped", serialized(222, {0xDA}),
         bytes({0xD5, 0xFF, 0xFF, 0xDE, 0x00, 0x00, 0xDA, 0xDA, 0x4A, 0xDD})},
        {"payload 1B bare", serialized(222, {0x1B}), bytes({0xD5, 0xFF, 0xFF, 0xDE, 0x00, 0x00, 0x1B, 0x09, 0xDD})},
        {"each special byte escaped", serialized(222, {0x1A, 0x9E, 0xA5, 0xAD, 0xD5}),
         bytes({0xD5, 0xFF, 0xFF, 0xDE, 0x00, 0x00, 0xDA, 0x1A, 0xDA, 0x9E, 0xDA, 0xA5, 0xDA, 0xAD, 0xDA, 0xD5, 0x45,
                0xDD})},
        {"session escaped", serialized(4, {}, 0xD5DA),
         bytes({0xD5, 0xDA, 0xD5, 0xDA, 0xDA, 0x04, 0x00, 0x00, 0x4D, 0xDD})},
        {"sequence escaped", serialized(4, {}, 0x0001, 0x01A5),
         bytes({0xD5, 0x00, 0x01, 0x04, 0x01, 0xDA, 0xA5, 0x55, 0xDD})},
        {"type 1023, sequence 2047", serialized(1023, {}, 0x0001, 2047),
         bytes({0xD5, 0x00, 0x01, 0xFF, 0x37, 0xFF, 0xCA, 0xDD})},
        {"type 218 escaped in the header", serialized(218, {}, 0x0001),
         bytes({0xD5, 0x00, 0x01, 0xDA, 0xDA, 0x00, 0x00, 0x25, 0xDD})},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.actual, c.expected) << c.what;
    }
}

TEST(FrameCodec, ParsesHeaderAndTrailerLength) {
    struct Case {
        const char* what;
        Bytes frame;
        std::uint16_t type;
        std::uint16_t session;
        std::uint16_t sequence;
        std::uint16_t payloadSize;
    };
    const Case cases[] = {
        {"escaped checksum: three-byte trailer", bytes({0xD5, 0xFF, 0xFF, 0x18, 0x10, 0x00, 0xDA, 0xDA, 0xDD}), 280,
         0xFFFF, 0, 0},
        {"payload ends DA DA, plain checksum", bytes({0xD5, 0xFF, 0xFF, 0xDE, 0x00, 0x00, 0xDA, 0xDA, 0x4A, 0xDD}), 222,
         0xFFFF, 0, 2},
        {"type 1023, sequence 2047", bytes({0xD5, 0x00, 0x01, 0xFF, 0x37, 0xFF, 0xCA, 0xDD}), 1023, 1, 2047, 0},
        {"escaped session", bytes({0xD5, 0xDA, 0xD5, 0xDA, 0xDA, 0x04, 0x00, 0x00, 0x4D, 0xDD}), 4, 0xD5DA, 0, 0},
    };
    for (const auto& c : cases) {
        TesselMessage m(c.frame.data(), c.frame.size());
        ASSERT_TRUE(m.parseHeader()) << c.what;
        EXPECT_EQ(m.messageType(), c.type) << c.what;
        EXPECT_EQ(m.session(), c.session) << c.what;
        EXPECT_EQ(m.sequenceNumber(), c.sequence) << c.what;
        EXPECT_EQ(m.payloadSize(), c.payloadSize) << c.what;
    }

    const Bytes malformed[] = {
        bytes({0xD5, 0xFF, 0xFF, 0xDE, 0x00, 0x00, 0x24, 0xDC}), // no end byte
        bytes({0xD4, 0xFF, 0xFF, 0xDE, 0x00, 0x00, 0x24, 0xDD}), // no start byte
        bytes({0xD5, 0xFF, 0xFF, 0xDE, 0x00, 0x24, 0xDD}),       // too short
        bytes({0xD5, 0xDA, 0xDA, 0xDA, 0xDA, 0xDA, 0xDA, 0xDD}), // escapes run into the trailer
        Bytes{},
    };
    for (const auto& frame : malformed) {
        TesselMessage m(frame.data(), frame.size());
        EXPECT_FALSE(m.parseHeader());
        EXPECT_FALSE(m.Deserialize());
        EXPECT_EQ(m.decodeFailure(), DecodeFailure::NotAFrame);
    }
}

TEST(FrameCodec, NakAndAuthAcceptance) {
    struct Case {
        std::uint8_t typeLow;
        bool typeEscaped;
        std::uint8_t flags;
        DecodeFailure failure;
        const char* log;
    };
    const Case cases[] = {
        {0x2F, false, 0x88, DecodeFailure::None, nullptr}, // 47 with NAK and Auth
        {0x2F, false, 0x08, DecodeFailure::None, nullptr}, // 47 with Auth
        {0xDA, true, 0x80, DecodeFailure::None, nullptr},  // 218 with NAK
        {0xDA, true, 0x08, DecodeFailure::AuthFlag,
         "TesselMessage Deserialize() failure: Auth flag set. MessageType=ESTABLISH_CONNECT"},
        {0x2E, false, 0x80, DecodeFailure::NakFlag,
         "TesselMessage Deserialize() failure: NAK flag set. MessageType=EXCL_CTL_RQST"},
        {0x04, false, 0x80, DecodeFailure::NakFlag,
         "TesselMessage Deserialize() failure: NAK flag set. MessageType=ABORT_ALL"},
    };
    for (const auto& c : cases) {
        Bytes f{0xD5, 0x00, 0x01};
        if (c.typeEscaped) {
            f.push_back(0xDA);
        }
        f.insert(f.end(), {c.typeLow, c.flags, 0x00, 0x00, 0xDD});
        LogCapture log;
        TesselMessage m(f.data(), f.size());
        EXPECT_EQ(m.Deserialize(), c.failure == DecodeFailure::None) << int(c.typeLow) << '/' << int(c.flags);
        EXPECT_EQ(m.decodeFailure(), c.failure) << int(c.typeLow) << '/' << int(c.flags);
        if (c.log) {
            ASSERT_EQ(log.texts().size(), 1u);
            EXPECT_EQ(log.texts()[0], c.log);
        } else {
            EXPECT_TRUE(log.texts().empty());
        }
    }
}

TEST(FrameCodec, ShortPayloadIsAPayloadFailure) {
    const Bytes empty = bytes({0xD5, 0x00, 0x01, 0x04, 0x00, 0x00, 0x00, 0xDD});
    OneByteMessage refused(empty.data(), empty.size());
    EXPECT_FALSE(refused.Deserialize());
    EXPECT_EQ(refused.decodeFailure(), DecodeFailure::Payload);

    const Bytes one = bytes({0xD5, 0x00, 0x01, 0x04, 0x00, 0x00, 0x07, 0x00, 0xDD});
    OneByteMessage read(one.data(), one.size());
    EXPECT_TRUE(read.Deserialize());
    EXPECT_EQ(read.decodeFailure(), DecodeFailure::None);
}

TEST(FrameCodec, OversizedDatagramIsLoggedAndStillParses) {
    Bytes f{0xD5, 0xFF, 0xFF, 0xDE, 0x00, 0x00};
    f.resize(2399, 0x00);
    f.push_back(0x24);
    f.push_back(0xDD);
    ASSERT_EQ(f.size(), 2401u);
    LogCapture log;
    TesselMessage m(f.data(), f.size());
    ASSERT_EQ(log.texts().size(), 1u);
    EXPECT_EQ(log.texts()[0], "TesselMessage creation failure: Maximum size exceeded. Size=2401");
    EXPECT_TRUE(m.Deserialize());
    EXPECT_EQ(m.payloadSize(), 2393);
}

TEST(FrameCodec, PayloadThatDoesNotFitIsRefused) {
    LogCapture log;
    RawMessage tooBig(222, Bytes(1200, 0xDD)); // 2400 bytes once escaped
    EXPECT_FALSE(tooBig.Serialize());
    EXPECT_TRUE(tooBig.bytes().empty());
    ASSERT_EQ(log.texts().size(), 1u);
    EXPECT_EQ(log.texts()[0],
              "TesselMessage Serialize() failure: Maximum size exceeded. MessageType=TRIGGER_NET_BCAST");

    RawMessage fits(222, Bytes(2390, 0x01));
    EXPECT_TRUE(fits.Serialize());
    EXPECT_EQ(fits.size(), 2398u);
}

// Serialize writes over what the buffer held without clearing it first: one
// message serialised again and again, through frames larger and smaller than
// the one before, a refused one and an empty one, gives each time the bytes
// of a fresh message.
TEST(FrameCodec, ReusedBufferGivesTheFrameOfAFreshOne) {
    LogCapture log; // the refused frame's line
    RawMessage reused(222, {});
    for (const Bytes& payload : {Bytes(1100, 0xDD), Bytes(3, 0x01), Bytes(2000, 0x42), Bytes(1200, 0xDD), Bytes{},
                                 Bytes(700, 0xDA), Bytes(2390, 0x01)}) {
        reused.setPayload(payload);
        RawMessage fresh(222, payload);
        const bool sent = fresh.Serialize();
        EXPECT_EQ(reused.Serialize(), sent) << payload.size();
        EXPECT_EQ(reused.bytes(), fresh.bytes()) << payload.size();
    }
}

// A message given the next datagram reads it as a new message would: nothing
// of the frame before survives, whether the new bytes are a frame or not.
TEST(FrameCodec, ReceivedDatagramReplacesTheFrameHeld) {
    const Bytes first = serialized(4, {0x07}, 0x0102, 5);
    OneByteMessage m(first.data(), first.size());
    ASSERT_TRUE(m.Deserialize());

    const Bytes notAFrame = bytes({0xD5, 0x01});
    m.receive(notAFrame.data(), notAFrame.size());
    EXPECT_EQ(m.bytes(), notAFrame);
    EXPECT_EQ(m.session(), 0xFFFF);
    EXPECT_EQ(m.sequenceNumber(), 0);
    EXPECT_FALSE(m.payloadStart());
    EXPECT_FALSE(m.Deserialize());
    EXPECT_EQ(m.decodeFailure(), DecodeFailure::NotAFrame);

    const Bytes second = serialized(4, {0x09}, 0x0304, 6);
    m.receive(second.data(), second.size());
    ASSERT_TRUE(m.Deserialize());
    EXPECT_EQ(m.session(), 0x0304);
    EXPECT_EQ(m.sequenceNumber(), 6);
    EXPECT_EQ(m.decodeFailure(), DecodeFailure::None);
}

TEST(FrameCodec, SequenceNumbersAndClones) {
    TesselMessage m(4);
    EXPECT_EQ(m.assignSequenceNumber(2047), 0);
    EXPECT_EQ(m.sequenceNumber(), 2047);
    m.setKeepSequenceNumber(true);
    EXPECT_EQ(m.assignSequenceNumber(5), 0);
    EXPECT_EQ(m.sequenceNumber(), 2047);

    EXPECT_EQ(m.clone(), nullptr);
    EXPECT_EQ(Tessel::Message::ReplicateApply().clone(), nullptr);
    EXPECT_EQ(Tessel::Message::ReplicateStart().clone(), nullptr);
    EXPECT_NE(Tessel::Message::AbortAll().clone(), nullptr);
}

TEST(MessageTypeNames, Lookups) {
    EXPECT_EQ(Tessel::messageTypeName(9), "ALPHA_RQST");
    EXPECT_EQ(Tessel::messageTypeName(222), "TRIGGER_NET_BCAST");
    EXPECT_EQ(Tessel::messageTypeName(280), "WEXAM_DISCOVERY");
    EXPECT_EQ(Tessel::messageTypeName(0), "Unknown");
    EXPECT_EQ(Tessel::messageTypeName(509), "Unknown");
    EXPECT_EQ(Tessel::messageTypeName(383), "Unknown");
    EXPECT_EQ(Tessel::messageTypeName(65535), "INVALID");
    EXPECT_EQ(Tessel::messageTypeName(43), " TOVIN102_ASSN_SET");
    EXPECT_EQ(Tessel::messageTypeName(508), "RESERVED_PORT_SET");
}

TEST(MessageFactory, KnownAndUnknownCodes) {
    const Bytes broadcast = bytes({0xD5, 0xFF, 0xFF, 0xDE, 0x00, 0x00, 0x24, 0xDD});
    EXPECT_EQ(Tessel::peekMessageType(broadcast.data(), broadcast.size()), 222);
    EXPECT_STREQ(Tessel::messageClassName(222), "NetworkBroadcast");
    EXPECT_STREQ(Tessel::messageClassName(9), "AlphaRequest");
    EXPECT_EQ(Tessel::messageClassName(1), nullptr);

    const Bytes idReq = bytes({0xD5, 0xFF, 0xFF, 0x01, 0x00, 0x00, 0x01, 0xDD});
    EXPECT_EQ(Tessel::createMessage(idReq.data(), idReq.size()), nullptr);
    const Bytes noEnd = bytes({0xD5, 0xFF, 0xFF, 0x09, 0x00, 0x00, 0x01, 0xDC});
    EXPECT_EQ(Tessel::peekMessageType(noEnd.data(), noEnd.size()), Tessel::kInvalidMessageType);
    EXPECT_EQ(Tessel::createMessage(noEnd.data(), noEnd.size()), nullptr);

    int built = 0;
    for (std::uint16_t code = 0; code < 1024; ++code) {
        if (!Tessel::isMessageClassBuilt(code)) {
            continue;
        }
        ++built;
        TesselMessage request(code);
        request.setSession(0x0102);
        ASSERT_TRUE(request.Serialize());
        auto made = Tessel::createMessage(request.data(), request.size());
        ASSERT_NE(made, nullptr) << code;
        ASSERT_TRUE(made->parseHeader()) << code;
        EXPECT_EQ(made->messageType(), code);
        EXPECT_EQ(made->bytes(), request.bytes());
    }
    EXPECT_GE(built, 13);
}

TEST(FrameCodec, EveryByteValueRoundTrips) {
    Bytes all(256);
    for (int i = 0; i < 256; ++i) {
        all[i] = static_cast<std::uint8_t>(i);
    }
    const Bytes wire = serialized(222, all, 0xDADD, 0x7DA);
    EXPECT_EQ(wire.size(), 6u + 2u + 256u + 7u + 2u + 1u); // escaped session and sequence, seven escaped payload bytes

    TesselMessage back(wire.data(), wire.size());
    auto cursor = back.parseHeader();
    ASSERT_TRUE(cursor);
    EXPECT_EQ(back.session(), 0xDADD);
    EXPECT_EQ(back.sequenceNumber(), 0x7DA);
    Bytes read(256);
    Tessel::readBytes(*cursor, read.data(), read.size());
    EXPECT_TRUE(cursor->ok());
    EXPECT_TRUE(cursor->atEnd());
    EXPECT_EQ(read, all);
}
