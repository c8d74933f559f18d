#pragma once
// What the comm benchmarks measure a session against: the same UDP
// transport in a bare request/response loop, one datagram out, then a wait
// for the answer.

#include "gateway/comm/udp_transport.h"
#include "protocol/messages/session_control_messages.h"

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace CommBench {

class BareClient : public ArdoComm::UDPTransport {
public:
    using UDPTransport::UDPTransport;
    ~BareClient() override { Stop(); }

    void ProcessReceivedData(const std::uint8_t*, std::size_t) override {
        {
            std::lock_guard lock(mutex_);
            ++replies_;
        }
        answered_.notify_one();
    }
    void roundTrip(const std::vector<std::uint8_t>& request) {
        std::unique_lock lock(mutex_);
        const int expected = replies_ + 1;
        Send(request.data(), request.size());
        answered_.wait(lock, [&] { return replies_ >= expected; });
    }

private:
    std::mutex mutex_;
    std::condition_variable answered_;
    int replies_ = 0;
};

/// An activation query of the emulator's session: the request of the bare loop.
inline std::vector<std::uint8_t> activateQueryBytes() {
    Tessel::Message::ActivateQuery query;
    query.setSession(0x0042);
    query.Serialize();
    return {query.data(), query.data() + query.size()};
}

/// Polled, so the benchmark's own thread is no extra wake-up per request.
inline bool waitUntil(const std::function<bool()>& done, std::chrono::seconds timeout,
                      std::chrono::milliseconds step = std::chrono::milliseconds(1)) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        std::this_thread::sleep_for(step);
    }
    return true;
}

} // namespace CommBench
