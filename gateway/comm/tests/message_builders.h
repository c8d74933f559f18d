#pragma once
// Received frame messages for the tests: payload bytes as the protocol's
// layouts give them, framed, read by the protocol library as the session
// reads them (the request's parameters copied in first), and a builder of the
// frame's identification reply.

#include "protocol/messages/identification_messages.h"
#include "protocol/messages/tessel_message.h"
#include "protocol/messages/tests/test_support.h"
#include "protocol/wire/frame_cursors.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace CommTest {

// The protocol tests' byte literals, so that tests using both helpers see one.
using TestSupport::Bytes;
using TestSupport::bytes;

inline Bytes be16(std::initializer_list<unsigned> values) {
    Bytes out;
    for (const unsigned v : values) {
        out.push_back(static_cast<std::uint8_t>(v >> 8));
        out.push_back(static_cast<std::uint8_t>(v));
    }
    return out;
}

inline Bytes be32(std::initializer_list<std::uint32_t> values) {
    Bytes out;
    for (const std::uint32_t v : values) {
        for (const int shift : {24, 16, 8, 0}) out.push_back(static_cast<std::uint8_t>(v >> shift));
    }
    return out;
}

/// A text in a field of `width` bytes, padded with `pad`.
inline Bytes text(const std::string& value, std::size_t width, char pad = ' ') {
    std::string field = value.substr(0, width);
    field.resize(width, pad);
    return Bytes(field.begin(), field.end());
}

inline Bytes join(std::initializer_list<Bytes> parts) {
    Bytes out;
    for (const auto& part : parts) out.insert(out.end(), part.begin(), part.end());
    return out;
}

/// The frame of a message of `type` (session 1, sequence 0) around the payload,
/// escaped as on the wire; receivers do not check the checksum.
inline Bytes frameOf(std::uint16_t type, const Bytes& payload) {
    const Bytes header{0x00, 0x01, static_cast<std::uint8_t>(type), static_cast<std::uint8_t>((type >> 4) & 0x30),
                       0x00};
    Bytes out{Tessel::kStartByte};
    for (const Bytes* part : {&header, &payload}) {
        for (const std::uint8_t b : *part) {
            if (Tessel::isSpecialByte(b)) out.push_back(Tessel::kEscapeByte);
            out.push_back(b);
        }
    }
    out.push_back(0x00);
    out.push_back(Tessel::kEndByte);
    return out;
}

/// The reply to `request` carrying `payload`, read as the session reads it.
template <typename Message>
std::unique_ptr<Message> replyTo(const Message& request, const Bytes& payload) {
    const Bytes frame = frameOf(Message::kType, payload);
    auto reply = std::make_unique<Message>(frame.data(), frame.size());
    reply->copyParameters(request);
    EXPECT_TRUE(reply->Deserialize()) << Tessel::messageTypeName(Message::kType) << " refused its payload";
    return reply;
}

/// A request for `count` items from `start`.
template <typename Message>
Message range(std::uint16_t start, std::uint16_t count) {
    Message request;
    request.SetRange(start, count);
    return request;
}

/// Bit position of TARNEL_INTERCOM (177) in a capability reply.
constexpr unsigned kTarnelBit = 180;

/// A message the frame sends without a request of ours.
template <typename Message>
std::unique_ptr<Message> received(const Bytes& payload) {
    const Bytes frame = frameOf(Message::kType, payload);
    auto message = std::make_unique<Message>(frame.data(), frame.size());
    EXPECT_TRUE(message->Deserialize()) << Tessel::messageTypeName(Message::kType) << " refused its payload";
    return message;
}

/// The frame's NewIDRequest reply, written in its newest layout (version 24).
/// The defaults describe a one-frame Cadwin intercom of 64 ports.
struct Identification {
    std::uint16_t flags = 0;
    std::uint16_t ports = 64, partyLines = 8, ifbs = 8, specialLists = 8, relays = 4, isos = 4, groups = 0,
                  uplResources = 4, spcls = 12, digitalInputs = 4, blockValue10 = 0, upls = 4, dims = 4,
                  blockValue13 = 1, frames = 1, blockValue15 = 20, panels = 4, keypanels = 2, pages = 4, keys = 16,
                  talkLevels = 2, listenLevels = 1;
    std::uint32_t options = 0;
    std::uint16_t autoDials = 4, alphaBytes = 8;
    std::array<std::uint16_t, 4> extra{};
    std::uint16_t group5 = 31, assignmentGroups = 4, ifbSpecialLists = 4;
    std::array<std::uint16_t, 10> frameA{64};
    std::uint16_t portsWithLabels = 0, labelsPerPort = 0;
    std::string name = "ICOM";
    std::uint16_t group11 = 0, tramsel5032Tables = 0, tramsel5032Panels = 0;
    std::array<std::uint16_t, 10> frameB{};
    std::array<std::uint8_t, 10> frameC{};
    std::uint16_t group17 = 0, group18 = 0, group22a = 0, group22b = 0, portsWithRemoteVolumes = 0,
                  remoteVolumesPerPort = 0;
    std::uint8_t frameType = 0; ///< 0: derived from the values

    Bytes payload() const {
        Bytes out = join({bytes({0xAD}), be16({flags, 24})});
        out = join({out, be16({ports,  partyLines,   ifbs,       specialLists,  relays,       isos,
                               groups, uplResources, spcls,      digitalInputs, blockValue10, upls,
                               dims,   blockValue13, frames,     blockValue15,  panels,       keypanels,
                               pages,  keys,         talkLevels, listenLevels})});
        out = join({out, be16({options & 0xFFFF, autoDials, alphaBytes, extra[0], extra[1], extra[2], group5, extra[3],
                               assignmentGroups, ifbSpecialLists})});
        for (std::size_t f = 0; f < 8; ++f) out = join({out, be16({frameA[f]})});
        out = join({out, be16({portsWithLabels, labelsPerPort}), text(name, 4),
                    be16({group11, tramsel5032Tables, tramsel5032Panels})});
        for (std::size_t f = 0; f < 8; ++f) out = join({out, be16({frameB[f]})});
        for (std::size_t f = 0; f < 8; ++f) out = join({out, be16({frameC[f]})});
        out = join({out, be16({options >> 16})});
        for (std::size_t f = 8; f < 10; ++f) out = join({out, be16({frameA[f], frameC[f], frameB[f]})});
        out = join({out, be16({group17, /* SIP entry 0 */ 0, group18, 0, 0, /* SIP count */ 1, 0, group22a, group22b,
                               portsWithRemoteVolumes, remoteVolumesPerPort, frameType})});
        return out;
    }

    std::unique_ptr<Tessel::Message::SingleByteRequest> reply() const {
        return replyTo(Tessel::Message::SingleByteRequest(Tessel::Message::SingleByteRequest::NewIDRequest), payload());
    }
};

} // namespace CommTest
