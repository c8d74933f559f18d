/*
 * Plays the server side of the protocol from the test's own thread. Incoming messages are split
 * into a routing id and the remaining frames; outgoing ones are the reverse, with the id first so
 * the ROUTER can pick the client. The static builders touch no socket, so a test can alter their
 * frames before sending.
 */
#include "testing/mox-peer/mox_peer.h"

namespace ardo::testing {

MoxPeer::MoxPeer() : context_(1), router_(context_, zmq::socket_type::router) {
    router_.set(zmq::sockopt::linger, 0);
    // Without this a ROUTER silently drops messages for unknown ids.
    router_.set(zmq::sockopt::router_mandatory, 1);
    // Zero means no limit, so flood can queue its full count while the client reads slowly.
    router_.set(zmq::sockopt::sndhwm, 0);
    router_.set(zmq::sockopt::rcvhwm, 0);
    router_.bind("tcp://127.0.0.1:*");
    endpoint_ = router_.get(zmq::sockopt::last_endpoint);
}

std::optional<ReceivedMessage> MoxPeer::receive(std::chrono::milliseconds timeout) {
    zmq::pollitem_t item{router_.handle(), 0, ZMQ_POLLIN, 0};
    if (zmq::poll(&item, 1, timeout) == 0) return std::nullopt;
    ReceivedMessage message;
    bool first = true;
    bool more = true;
    while (more) {
        zmq::message_t frame;
        (void)router_.recv(frame);
        more = frame.more();
        if (first)
            message.routingId = frame.to_string();
        else
            message.frames.push_back(frame.to_string());
        first = false;
    }
    return message;
}

void MoxPeer::send(const std::string& routingId, const Frames& frames) {
    // With no frames the id must end the message; a dangling sndmore would join the next send to
    // it.
    router_.send(zmq::buffer(routingId), frames.empty() ? zmq::send_flags::none : zmq::send_flags::sndmore);
    for (std::size_t i = 0; i < frames.size(); ++i)
        router_.send(zmq::buffer(frames[i]), i + 1 < frames.size() ? zmq::send_flags::sndmore : zmq::send_flags::none);
}

void MoxPeer::flood(const std::string& routingId, const Frames& frames, int count) {
    for (int i = 0; i < count; ++i) send(routingId, frames);
}

// Seven frames even when data is empty: the flag is then 0, the length 0 and the last frame empty.
// For "abc" the flag is 1 and the length bytes are 03 00 00 00.
Frames MoxPeer::response(const std::string& responseId, std::uint16_t status, const std::string& data) {
    return {std::string(1, '\x02'),
            std::string(1, '\x02'),
            responseId,
            littleEndian(status),
            std::string(1, data.empty() ? '\0' : '\x01'),
            littleEndian(static_cast<std::uint32_t>(data.size())),
            data};
}

Frames MoxPeer::event(std::uint8_t type, const std::string& name, const std::string& id, const std::string& data) {
    return {std::string(1, '\x02'),
            std::string(1, '\x03'),
            std::string(1, static_cast<char>(type)),
            name,
            id,
            std::string(1, data.empty() ? '\0' : '\x01'),
            littleEndian(static_cast<std::uint32_t>(data.size())),
            data};
}

} // namespace ardo::testing
