#pragma once
// Helpers shared by the frame message tests, in one namespace: byte
// literals, frames around a payload, a channel that records what the
// "Ardo.Comm" logger writes, and the family helpers. Payloads in the tests
// are unescaped, as the layouts give them; the helpers escape and frame them
// and undo the escapes of what a message writes.

#include "protocol/messages/tessel_message.h"
#include "protocol/model/comm_log.h"
#include "protocol/wire/frame_cursors.h"

#include <Poco/AutoPtr.h>
#include <Poco/Channel.h>
#include <Poco/Logger.h>
#include <Poco/Message.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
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

/// Big-endian 16-bit values.
inline Bytes be16(std::initializer_list<unsigned> values) {
    Bytes out;
    for (const unsigned v : values) {
        out.push_back(static_cast<std::uint8_t>(v >> 8));
        out.push_back(static_cast<std::uint8_t>(v));
    }
    return out;
}

/// The parts one after another.
inline Bytes join(std::initializer_list<Bytes> parts) {
    Bytes out;
    for (const auto& p : parts) {
        out.insert(out.end(), p.begin(), p.end());
    }
    return out;
}

inline Bytes repeat(std::uint8_t value, std::size_t n) { return Bytes(n, value); }

inline Bytes ascii(const std::string& text) { return Bytes(text.begin(), text.end()); }

/// The bytes with an escape byte before each special byte.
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

/// D5, session, the three header bytes, the already escaped payload, a
/// zero checksum (receivers ignore it) and DD.
inline Bytes frame(std::uint16_t session, std::uint8_t typeLow, std::uint8_t flags, std::uint8_t sequenceLow,
                   const Bytes& escapedPayload) {
    return join({bytes({0xD5, session >> 8, session & 0xFF, typeLow, flags, sequenceLow}), escapedPayload,
                 bytes({0x00, 0xDD})});
}

/// A frame of `type` (session 1, sequence 0) around the escaped payload.
inline Bytes frameOf(std::uint16_t type, const Bytes& escapedPayload, std::uint8_t flags = 0) {
    return frame(0x0001, static_cast<std::uint8_t>(type), static_cast<std::uint8_t>(flags | ((type >> 4) & 0x30)), 0x00,
                 escapedPayload);
}

/// The payload of a serialised message as it travels (escaped).
inline Bytes payloadOf(const Tessel::TesselMessage& serialized) {
    auto copy = Tessel::TesselMessage(serialized.data(), serialized.size());
    const auto cursor = copy.parseHeader();
    if (!cursor) {
        return {};
    }
    return Bytes(cursor->position(), cursor->end());
}

/// Serialises the message and returns its payload with the escapes undone;
/// empty with `ok` false when the message is refused.
inline Bytes written(Tessel::TesselMessage& message, bool* ok = nullptr) {
    const bool serialized = message.Serialize();
    if (ok) {
        *ok = serialized;
    }
    if (!serialized) {
        return {};
    }
    const Bytes raw = payloadOf(message);
    Bytes out;
    for (std::size_t i = 0; i < raw.size(); ++i) {
        if (raw[i] == Tessel::kEscapeByte && i + 1 < raw.size()) {
            ++i;
        }
        out.push_back(raw[i]);
    }
    return out;
}

/// A received frame of the message's type carrying `payload`, not yet read.
template <typename Message>
Message received(const Bytes& payload) {
    const Bytes f = frameOf(Message::kType, escaped(payload));
    return Message(f.data(), f.size());
}

/// A reply read the way the session reads it, and whether it was accepted.
template <typename Message>
struct Reply {
    Message message;
    bool accepted = false;
};

/// The reply to `request`: parameters copied in, then deserialised.
template <typename Message>
Reply<Message> replyTo(const Message& request, const Bytes& payload) {
    Reply<Message> reply{received<Message>(payload)};
    reply.message.copyParameters(request);
    reply.accepted = reply.message.Deserialize();
    return reply;
}

using MessageBuilder = std::function<std::unique_ptr<Tessel::TesselMessage>()>;

template <typename T, typename Fill>
MessageBuilder build(Fill fill) {
    return [fill] {
        auto m = std::make_unique<T>();
        fill(*m);
        return std::unique_ptr<Tessel::TesselMessage>(std::move(m));
    };
}

template <typename T>
MessageBuilder build() {
    return [] { return std::unique_ptr<Tessel::TesselMessage>(std::make_unique<T>()); };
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

/// One golden vector: a message built by `make` writes `expected` (none:
/// the writer must refuse the message).
struct WriteCase {
    const char* name;
    MessageBuilder make;
    std::optional<Bytes> expected;
};

inline void expectWrites(std::initializer_list<WriteCase> cases) {
    LogCapture quiet;
    for (const auto& c : cases) {
        auto message = c.make();
        bool ok = false;
        const Bytes payload = written(*message, &ok);
        EXPECT_EQ(ok ? std::optional<Bytes>(payload) : std::nullopt, c.expected) << c.name;
    }
}

/// One text form: a message and the text it shows.
struct TextCase {
    MessageBuilder make;
    std::string expected;
};

inline void expectTexts(std::initializer_list<TextCase> cases) {
    for (const auto& c : cases) {
        EXPECT_EQ(c.make()->ToString(), c.expected);
    }
}

} // namespace TestSupport
