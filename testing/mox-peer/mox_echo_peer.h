#pragma once
// A ROUTER peer on a thread of its own that answers every request with a
// response carrying the request's response id and data: the other end of
// round-trip benchmarks.
//
// Thread safety: the socket belongs to the peer's thread; the owner only
// constructs and destroys the peer.
#include <zmq.hpp>

#include <atomic>
#include <string>
#include <thread>

namespace ardo::testing {

class MoxEchoPeer {
public:
    MoxEchoPeer();
    ~MoxEchoPeer();
    MoxEchoPeer(const MoxEchoPeer&) = delete;
    MoxEchoPeer& operator=(const MoxEchoPeer&) = delete;

    const std::string& endpoint() const { return endpoint_; }

private:
    void run();

    zmq::context_t context_;
    zmq::socket_t router_;
    std::string endpoint_;
    std::atomic<bool> stopping_{false};
    std::thread thread_;
};

} // namespace ardo::testing
