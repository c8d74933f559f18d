#pragma once
// Helpers for the message family tests: unescaped golden payloads are
// escaped and framed here, so the tables hold the bytes as the layouts give
// them.

#include "TestSupport.h"
#include "protocol/messages/Primitives.h"

#include <initializer_list>
#include <string>

namespace ReplyTest {

using namespace TestSupport;

inline Bytes escaped(const Bytes& payload) {
    Bytes out;
    for (const std::uint8_t b : payload) {
        if (Tessel::isSpecialByte(b)) {
            out.push_back(Tessel::kEscapeByte);
        }
        out.push_back(b);
    }
    return out;
}

/// Payload of a serialised message with its escapes undone.
inline Bytes unescapedPayloadOf(const Tessel::TesselMessage& serialized) {
    Bytes raw = payloadOf(serialized);
    Bytes out;
    for (std::size_t i = 0; i < raw.size(); ++i) {
        if (raw[i] == Tessel::kEscapeByte && i + 1 < raw.size()) {
            ++i;
        }
        out.push_back(raw[i]);
    }
    return out;
}

inline Bytes join(std::initializer_list<Bytes> parts) {
    Bytes out;
    for (const auto& p : parts) {
        out.insert(out.end(), p.begin(), p.end());
    }
    return out;
}

inline Bytes repeat(std::uint8_t value, std::size_t n) { return Bytes(n, value); }

inline Bytes ascii(const std::string& text) { return Bytes(text.begin(), text.end()); }

/// A received frame of the message's type carrying `payload` (unescaped).
template <typename Message>
Message received(const Bytes& payload) {
    const Bytes f = frame(0x0001, static_cast<std::uint8_t>(Message::kType),
                          static_cast<std::uint8_t>((Message::kType >> 4) & 0x30), 0x00, escaped(payload));
    return Message(f.data(), f.size());
}

/// The reply to `request` as the session reads it: parameters copied in,
/// then deserialised.
template <typename Message>
Message replyTo(const Message& request, const Bytes& payload, bool* accepted) {
    Message reply = received<Message>(payload);
    reply.copyParameters(request);
    *accepted = reply.Deserialize();
    return reply;
}

/// Serialises and returns the unescaped payload; empty when refused.
inline Bytes written(Tessel::TesselMessage& message) {
    return message.Serialize() ? unescapedPayloadOf(message) : Bytes{};
}

} // namespace ReplyTest
