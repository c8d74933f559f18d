#pragma once
// Records what the "Ardo.Comm" logger writes while the capture lives, from
// any thread, and lets a test wait for a line. Install it before starting
// the threads under test: the logger's channel is swapped unguarded.

#include "protocol/model/comm_log.h"

#include <Poco/AutoPtr.h>
#include <Poco/Channel.h>
#include <Poco/Logger.h>
#include <Poco/Message.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

namespace CommTest {

class CommLogCapture {
public:
    CommLogCapture() : channel_(new Recorder) {
        Poco::Logger& logger = Tessel::commLogger();
        previousChannel_ = logger.getChannel();
        previousLevel_ = logger.getLevel();
        logger.setChannel(channel_);
        logger.setLevel(Poco::Message::PRIO_TRACE);
    }
    ~CommLogCapture() {
        Poco::Logger& logger = Tessel::commLogger();
        logger.setChannel(previousChannel_);
        logger.setLevel(previousLevel_);
    }

    std::vector<std::string> lines() const {
        std::lock_guard lock(channel_->mutex);
        return channel_->lines;
    }
    /// Lines equal to `text`.
    std::size_t count(const std::string& text) const {
        const auto all = lines();
        return static_cast<std::size_t>(std::count(all.begin(), all.end(), text));
    }
    /// Lines that begin with `prefix`.
    std::size_t countPrefix(const std::string& prefix) const {
        const auto all = lines();
        return static_cast<std::size_t>(
            std::count_if(all.begin(), all.end(), [&](const std::string& line) { return line.starts_with(prefix); }));
    }
    /// Waits until at least `n` lines begin with `prefix`.
    bool waitFor(const std::string& prefix, std::size_t n = 1,
                 std::chrono::milliseconds timeout = std::chrono::seconds(5)) const {
        std::unique_lock lock(channel_->mutex);
        return channel_->changed.wait_for(lock, timeout, [&] {
            return static_cast<std::size_t>(
                       std::count_if(channel_->lines.begin(), channel_->lines.end(),
                                     [&](const std::string& line) { return line.starts_with(prefix); })) >= n;
        });
    }

private:
    struct Recorder : Poco::Channel {
        void log(const Poco::Message& message) override {
            {
                std::lock_guard lock(mutex);
                lines.push_back(message.getText());
            }
            changed.notify_all();
        }
        mutable std::mutex mutex;
        mutable std::condition_variable changed;
        std::vector<std::string> lines;
    };

    Poco::AutoPtr<Recorder> channel_;
    Poco::Channel::Ptr previousChannel_;
    int previousLevel_;
};

} // namespace CommTest
