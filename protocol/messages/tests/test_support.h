#pragma once
// Helpers shared by the message tests: byte literals, frames around a
// payload, a channel that records what the "Ardo.Comm" logger writes, and
// the family helpers (FamilyTest: escaped payloads, messages held by
// pointer; ReplyTest: unescaped golden payloads escaped and framed here, so
// the tables hold the bytes as the layouts give them).

#include "protocol/messages/tessel_message.h"
#include "protocol/model/comm_log.h"
#include "protocol/wire/frame_cursors.h"

#include <Poco/AutoPtr.h>
#include <Poco/Channel.h>
#include <Poco/Logger.h>
#include <Poco/Message.h>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace TestSupport {

using Bytes = std::vector<std::uint8_t>;

inline Bytes bytes(std::initializer_list<int> values) {
    Bytes out;
    for (const int v : values) {
        out.push_back(static_cast<std::uint8_t>(v));
    }
    return out;
}

/// D5, session, the three header bytes, the already escaped payload, a
/// zero checksum (receivers ignore it) and DD.
inline Bytes frame(std::uint16_t session, std::uint8_t typeLow, std::uint8_t flags, std::uint8_t sequenceLow,
                   const Bytes& escapedPayload) {
    Bytes out;
    out.reserve(escapedPayload.size() + 8);
    for (const std::uint8_t b : {std::uint8_t{0xD5}, static_cast<std::uint8_t>(session >> 8),
                                 static_cast<std::uint8_t>(session), typeLow, flags, sequenceLow}) {
        out.push_back(b);
    }
    for (const std::uint8_t b : escapedPayload) {
        out.push_back(b);
    }
    out.push_back(0x00);
    out.push_back(0xDD);
    return out;
}

/// Big-endian 16-bit values (callers keep them free of special bytes).
inline Bytes be16(std::initializer_list<unsigned> values) {
    Bytes out;
    for (const unsigned v : values) {
        out.push_back(static_cast<std::uint8_t>(v >> 8));
        out.push_back(static_cast<std::uint8_t>(v));
    }
    return out;
}

inline Bytes payloadOf(const Tessel::TesselMessage& serialized) {
    auto copy = Tessel::TesselMessage(serialized.data(), serialized.size());
    const auto cursor = copy.parseHeader();
    if (!cursor) {
        return {};
    }
    return Bytes(cursor->position(), cursor->end());
}

class RecordingChannel : public Poco::Channel {
public:
    void log(const Poco::Message& msg) override { texts.push_back(msg.getText()); }
    std::vector<std::string> texts;
};

/// Records the comm log for the lifetime of the object.
class LogCapture {
public:
    LogCapture() : channel_(new RecordingChannel) {
        previous_ = Tessel::commLogger().getChannel();
        Tessel::commLogger().setChannel(channel_);
    }
    ~LogCapture() { Tessel::commLogger().setChannel(previous_); }
    const std::vector<std::string>& texts() const { return channel_->texts; }

private:
    Poco::AutoPtr<RecordingChannel> channel_;
    Poco::Channel::Ptr previous_;
};

} // namespace TestSupport

namespace FamilyTest {

using TestSupport::Bytes;

/// The parts one after another.
inline Bytes join(std::initializer_list<Bytes> parts) {
    Bytes out;
    for (const auto& p : parts) {
        out.insert(out.end(), p.begin(), p.end());
    }
    return out;
}

/// A frame of `type` (session 1, sequence 0) around the escaped payload.
inline Bytes frameOf(std::uint16_t type, const Bytes& escapedPayload, std::uint8_t flags = 0) {
    return TestSupport::frame(0x0001, static_cast<std::uint8_t>(type),
                              static_cast<std::uint8_t>(flags | ((type >> 4) & 0x30)), 0x00, escapedPayload);
}

/// The reply as the session reads it: built from the bytes, the request's
/// parameters copied in, then deserialised.
template <typename Message>
std::unique_ptr<Message> replyTo(const Tessel::TesselMessage& request, const Bytes& payload, bool& accepted) {
    const Bytes f = frameOf(request.messageType(), payload);
    auto reply = std::make_unique<Message>(f.data(), f.size());
    reply->copyParameters(request);
    accepted = reply->Deserialize();
    return reply;
}

/// A message built from the bytes alone (as the factory does), deserialised.
template <typename Message>
std::unique_ptr<Message> received(const Bytes& payload, bool& accepted) {
    const Bytes f = frameOf(Message::kType, payload);
    auto message = std::make_unique<Message>(f.data(), f.size());
    accepted = message->Deserialize();
    return message;
}

/// The escaped payload a message writes; empty with `ok` false when refused.
inline Bytes written(Tessel::TesselMessage& message, bool* ok = nullptr) {
    const bool serialized = message.Serialize();
    if (ok) {
        *ok = serialized;
    }
    return serialized ? TestSupport::payloadOf(message) : Bytes{};
}

/// One golden vector: a message built by `make` writes `expected`.
struct WriteCase {
    const char* name;
    std::function<std::unique_ptr<Tessel::TesselMessage>()> make;
    Bytes expected;
};

/// One text form: a message and the text it shows.
struct TextCase {
    std::function<std::unique_ptr<Tessel::TesselMessage>()> make;
    std::string expected;
};

template <typename T, typename Fn>
std::function<std::unique_ptr<Tessel::TesselMessage>()> build(Fn fill) {
    return [fill] {
        auto m = std::make_unique<T>();
        fill(*m);
        return std::unique_ptr<Tessel::TesselMessage>(std::move(m));
    };
}

template <typename T>
std::function<std::unique_ptr<Tessel::TesselMessage>()> plain() {
    return [] { return std::unique_ptr<Tessel::TesselMessage>(std::make_unique<T>()); };
}

} // namespace FamilyTest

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

using FamilyTest::join;

inline Bytes repeat(std::uint8_t value, std::size_t n) { return Bytes(n, value); }

inline Bytes ascii(const std::string& text) { return Bytes(text.begin(), text.end()); }

/// A received frame of the message's type carrying `payload` (unescaped).
template <typename Message>
Message received(const Bytes& payload) {
    const Bytes f = FamilyTest::frameOf(Message::kType, escaped(payload));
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
