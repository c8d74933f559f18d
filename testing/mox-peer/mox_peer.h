#pragma once
// A ROUTER peer bound to tcp://127.0.0.1 on a free port, driven from the
// test's thread: it receives the client's requests (routing id first) and
// sends any frames back, well-formed or not, prefixed by the routing id.
//
// Thread safety: one thread uses a peer at a time.
#include <zmq.hpp>

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace ardo::testing {

using Frames = std::vector<std::string>;

struct ReceivedMessage {
    std::string routingId;
    Frames frames; // after the routing id
};

class MoxPeer {
public:
    MoxPeer();

    const std::string& endpoint() const { return endpoint_; }

    // The next message from any client, or nothing after timeout.
    std::optional<ReceivedMessage> receive(std::chrono::milliseconds timeout = std::chrono::seconds(5));
    // Sends frames to the client with that routing id; raises zmq::error_t
    // when no such client is connected.
    void send(const std::string& routingId, const Frames& frames);
    // Sends the same message count times in one go.
    void flood(const std::string& routingId, const Frames& frames, int count);

    // Frames of a response and of an event, laid out as the client reads them.
    static Frames response(const std::string& responseId, std::uint16_t status, const std::string& data);
    static Frames event(std::uint8_t type, const std::string& name, const std::string& id, const std::string& data);
    // The value as little-endian bytes of its width.
    template <typename T>
    static std::string littleEndian(T value) {
        std::string bytes(sizeof(T), '\0');
        for (std::size_t i = 0; i < sizeof(T); ++i) bytes[i] = static_cast<char>((value >> (8 * i)) & 0xff);
        return bytes;
    }

private:
    zmq::context_t context_;
    zmq::socket_t router_;
    std::string endpoint_;
};

} // namespace ardo::testing
