#pragma once
// Helpers for the message family tests: frames of any type code around a
// payload, replies read after a request's parameters were copied in, and
// the payload a message writes.

#include "TestSupport.h"

#include <functional>
#include <memory>
#include <string>

namespace FamilyTest {

using TestSupport::Bytes;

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
