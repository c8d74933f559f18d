#pragma once
// Test helpers of the communication layer: a transport that records the
// datagrams it receives, and a thread-safe capture of the comm log.

#include "gateway/comm/udp_transport.h"
#include "protocol/model/comm_log.h"

#include <Poco/AutoPtr.h>
#include <Poco/Channel.h>
#include <Poco/Logger.h>
#include <Poco/Message.h>

#include <algorithm>
#include <string>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <vector>

namespace CommTest {

using Bytes = std::vector<std::uint8_t>;
using namespace std::chrono_literals;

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

/// Records what the "Ardo.Comm" logger writes, from any thread, while it lives.
class LogCapture {
public:
    LogCapture() : channel_(new Channel) {
        previous_ = Tessel::commLogger().getChannel();
        previousLevel_ = Tessel::commLogger().getLevel();
        Tessel::commLogger().setChannel(channel_);
        Tessel::commLogger().setLevel(Poco::Message::PRIO_TRACE);
    }
    ~LogCapture() {
        Tessel::commLogger().setChannel(previous_);
        Tessel::commLogger().setLevel(previousLevel_);
    }
    std::vector<std::string> lines() const {
        std::lock_guard lock(channel_->mutex);
        return channel_->lines;
    }
    /// Lines that contain `text`.
    std::size_t count(const std::string& text) const {
        const auto all = lines();
        return static_cast<std::size_t>(std::count_if(
            all.begin(), all.end(), [&](const std::string& line) { return line.find(text) != std::string::npos; }));
    }

private:
    struct Channel : Poco::Channel {
        void log(const Poco::Message& message) override {
            std::lock_guard lock(mutex);
            lines.push_back(message.getText());
        }
        mutable std::mutex mutex;
        std::vector<std::string> lines;
    };
    Poco::AutoPtr<Channel> channel_;
    Poco::Channel::Ptr previous_;
    int previousLevel_ = 0;
};

} // namespace CommTest
