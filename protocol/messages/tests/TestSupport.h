#pragma once
// Helpers shared by the message tests: byte literals, frames around a
// payload, and a channel that records what the "Ardo.Comm" logger writes.

#include "protocol/messages/TesselMessage.h"
#include "protocol/model/CommLog.h"

#include <Poco/AutoPtr.h>
#include <Poco/Channel.h>
#include <Poco/Logger.h>
#include <Poco/Message.h>

#include <cstdint>
#include <initializer_list>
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
