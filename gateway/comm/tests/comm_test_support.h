#pragma once
// Test helpers of the communication layer: a transport that records the
// datagrams it receives, a bounded wait, and the capture of the comm log.

#include "gateway/comm/tests/log_capture.h"
#include "gateway/comm/udp_transport.h"

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

namespace CommTest {

using Bytes = std::vector<std::uint8_t>;
using namespace std::chrono_literals;

/// Polls `done` until it holds; false after the time-out.
template <typename Done>
bool eventually(Done done, std::chrono::milliseconds timeout = 5s) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        std::this_thread::sleep_for(1ms);
    }
    return true;
}

class RecordingTransport : public ArdoComm::UDPTransport {
public:
    using UDPTransport::UDPTransport;
    ~RecordingTransport() override { Stop(); }

    void ProcessReceivedData(const std::uint8_t* data, std::size_t size) override {
        std::lock_guard lock(mutex_);
        datagrams_.emplace_back(data, data + size);
        arrived_.notify_all();
    }
    /// Waits until `count` datagrams arrived; false after the time-out.
    bool waitForCount(std::size_t count, std::chrono::milliseconds timeout = 2s) {
        std::unique_lock lock(mutex_);
        return arrived_.wait_for(lock, timeout, [&] { return datagrams_.size() >= count; });
    }
    std::vector<Bytes> datagrams() const {
        std::lock_guard lock(mutex_);
        return datagrams_;
    }

private:
    mutable std::mutex mutex_;
    std::condition_variable arrived_;
    std::vector<Bytes> datagrams_;
};

} // namespace CommTest
