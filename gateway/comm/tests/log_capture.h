#pragma once
// Records what a Poco logger writes while the capture lives, from any thread:
// by default the communication layer's "Ardo.Comm" logger.

#include "protocol/model/comm_log.h"

#include <Poco/AutoPtr.h>
#include <Poco/Channel.h>
#include <Poco/Logger.h>
#include <Poco/Message.h>

#include <algorithm>
#include <mutex>
#include <string>
#include <vector>

namespace CommTest {

struct LoggedLine {
    Poco::Message::Priority priority;
    std::string text;
};

class LogCapture {
public:
    LogCapture() : LogCapture(Tessel::commLogger()) {}
    explicit LogCapture(const std::string& loggerName) : LogCapture(Poco::Logger::get(loggerName)) {}
    ~LogCapture() {
        logger_.setChannel(previous_);
        logger_.setLevel(previousLevel_);
    }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<LoggedLine> entries() const {
        const std::lock_guard lock(channel_->mutex);
        return channel_->entries;
    }
    std::vector<std::string> lines() const {
        std::vector<std::string> texts;
        for (auto& entry : entries()) texts.push_back(std::move(entry.text));
        return texts;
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
            const std::lock_guard lock(mutex);
            entries.push_back({message.getPriority(), message.getText()});
        }
        mutable std::mutex mutex;
        std::vector<LoggedLine> entries;
    };

    explicit LogCapture(Poco::Logger& logger) : logger_(logger), channel_(new Channel) {
        previous_ = logger_.getChannel();
        previousLevel_ = logger_.getLevel();
        logger_.setChannel(channel_);
        logger_.setLevel(Poco::Message::PRIO_TRACE);
    }

    Poco::Logger& logger_;
    Poco::AutoPtr<Channel> channel_;
    Poco::Channel::Ptr previous_;
    int previousLevel_ = 0;
};

} // namespace CommTest
