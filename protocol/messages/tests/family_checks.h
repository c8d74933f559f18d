#pragma once
// Helpers for the message family tests: the payload a message writes, a
// reply read with its request's parameters, and tables of golden payloads.

#include "protocol/wire/frame_cursors.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace FamilyCheck {

using TestSupport::Bytes;

/// The payload bytes as written (escapes undone), or none when refused.
inline std::optional<Bytes> writtenPayload(Tessel::TesselMessage& message) {
    if (!message.Serialize()) {
        return std::nullopt;
    }
    Tessel::TesselMessage copy(message.data(), message.size());
    auto cursor = copy.parseHeader();
    if (!cursor) {
        return std::nullopt;
    }
    Bytes out;
    while (!cursor->atEnd()) {
        out.push_back(cursor->take());
    }
    return out;
}

/// A received frame of `type` around the (unescaped) payload.
inline Bytes replyFrame(std::uint16_t type, const Bytes& payload) {
    Bytes escaped;
    for (const std::uint8_t b : payload) {
        if (Tessel::isSpecialByte(b)) {
            escaped.push_back(Tessel::kEscapeByte);
        }
        escaped.push_back(b);
    }
    return TestSupport::frame(0x0001, static_cast<std::uint8_t>(type), static_cast<std::uint8_t>((type >> 4) & 0x30),
                              0x00, escaped);
}

/// The reply built from bytes, given the request's parameters, then read.
template <typename Message>
struct Reply {
    Reply(const Message& request, const Bytes& payload)
        : bytes(replyFrame(request.messageType(), payload)), message(bytes.data(), bytes.size()) {
        message.copyParameters(request);
        accepted = message.Deserialize();
    }
    Bytes bytes;
    Message message;
    bool accepted = false;
};

/// Whether a reply read without any request's parameters is accepted.
template <typename Message>
bool acceptedWithoutRequest(const Bytes& payload) {
    const Bytes bytes = replyFrame(Message().messageType(), payload);
    Message message(bytes.data(), bytes.size());
    return message.Deserialize();
}

/// One golden payload: a message builder and the bytes it must write
/// (none: the writer must refuse the message).
struct GoldenWrite {
    const char* name;
    std::function<std::unique_ptr<Tessel::TesselMessage>()> build;
    std::optional<Bytes> expected;
};

inline void expectGoldenWrites(std::initializer_list<GoldenWrite> cases) {
    TestSupport::LogCapture quiet;
    for (const auto& c : cases) {
        auto message = c.build();
        EXPECT_EQ(writtenPayload(*message), c.expected) << c.name;
    }
}

/// One text form: a message builder and its ToString.
struct TextCase {
    std::function<std::unique_ptr<Tessel::TesselMessage>()> build;
    std::string expected;
};

inline void expectTexts(std::initializer_list<TextCase> cases) {
    for (const auto& c : cases) {
        EXPECT_EQ(c.build()->ToString(), c.expected);
    }
}

template <typename T, typename Fill>
std::function<std::unique_ptr<Tessel::TesselMessage>()> build(Fill fill) {
    return [fill] {
        auto m = std::make_unique<T>();
        fill(*m);
        return std::unique_ptr<Tessel::TesselMessage>(std::move(m));
    };
}

template <typename T>
std::function<std::unique_ptr<Tessel::TesselMessage>()> build() {
    return [] { return std::unique_ptr<Tessel::TesselMessage>(std::make_unique<T>()); };
}

} // namespace FamilyCheck
