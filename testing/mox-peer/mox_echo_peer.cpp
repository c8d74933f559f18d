/*
 * Answers requests on a background thread: each ten-frame message becomes one response built by
 * MoxPeer and sent back under the same routing id. The constructor binds and stores the endpoint
 * before the thread starts, so the owner reads it without a lock. The destructor sets an atomic
 * flag that the loop checks between polls, then joins.
 */
#include "testing/mox-peer/mox_echo_peer.h"

#include "testing/mox-peer/mox_peer.h"

namespace ardo::testing {
namespace {
// Counts frames after the routing id, so a request arrives as 10 frames, 0 to 9.
constexpr std::size_t requestFrames = 9;
constexpr std::size_t responseIdFrame = 4; // frame 0 is the routing id
constexpr std::size_t dataFrame = 9;
} // namespace

MoxEchoPeer::MoxEchoPeer() : context_(1), router_(context_, zmq::socket_type::router) {
    router_.set(zmq::sockopt::linger, 0);
    router_.set(zmq::sockopt::sndhwm, 0);
    router_.set(zmq::sockopt::rcvhwm, 0);
    router_.bind("tcp://127.0.0.1:*");
    endpoint_ = router_.get(zmq::sockopt::last_endpoint);
    thread_ = std::thread([this] { run(); });
}

MoxEchoPeer::~MoxEchoPeer() {
    stopping_ = true;
    thread_.join();
}

void MoxEchoPeer::run() {
    zmq::pollitem_t item{router_.handle(), 0, ZMQ_POLLIN, 0};
    while (!stopping_) {
        // The 20 ms limit lets an idle loop notice stopping_.
        if (zmq::poll(&item, 1, std::chrono::milliseconds(20)) == 0) continue;
        std::vector<zmq::message_t> frames;
        bool more = true;
        while (more) {
            zmq::message_t frame;
            (void)router_.recv(frame);
            more = frame.more();
            frames.push_back(std::move(frame));
        }
        // Checked after the whole message is read, so the next recv starts at a routing id.
        if (frames.size() != requestFrames + 1) continue;
        const std::string routingId = frames[0].to_string();
        const Frames reply = MoxPeer::response(frames[responseIdFrame].to_string(), 0, frames[dataFrame].to_string());
        router_.send(zmq::buffer(routingId), zmq::send_flags::sndmore);
        for (std::size_t i = 0; i < reply.size(); ++i)
            router_.send(zmq::buffer(reply[i]),
                         i + 1 < reply.size() ? zmq::send_flags::sndmore : zmq::send_flags::none);
    }
}

} // namespace ardo::testing
