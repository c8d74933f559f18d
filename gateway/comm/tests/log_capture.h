#pragma once
// Records what a Poco logger writes while the capture lives, from any thread.

#include <Poco/AutoPtr.h>
#include <Poco/Channel.h>
#include <Poco/Logger.h>
#include <Poco/Message.h>

#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace CommTest {

struct LoggedLine {
    Poco::Message::Priority priority;
    std::string text;
};

class RecordingChannel : public Poco::Channel {
public:
    void log(const Poco::Message& message) override {
        const std::lock_guard lock(mutex_);
        lines_.push_back({message.getPriority(), message.getText()});
    }
    std::vector<LoggedLine> lines() const {
        const std::lock_guard lock(mutex_);
        return lines_;
    }

private:
    mutable std::mutex mutex_;
    std::vector<LoggedLine> lines_;
};

class LogCapture {
public:
    explicit LogCapture(const std::string& loggerName)
        : logger_(Poco::Logger::get(loggerName)), channel_(new RecordingChannel) {
        previous_ = logger_.getChannel();
        previousLevel_ = logger_.getLevel();
        logger_.setChannel(channel_);
        logger_.setLevel(Poco::Message::PRIO_TRACE);
    }
    ~LogCapture() {
        logger_.setChannel(previous_);
        logger_.setLevel(previousLevel_);
    }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<LoggedLine> lines() const { return channel_->lines(); }
    std::vector<std::string> texts() const {
        std::vector<std::string> out;
        for (auto& line : lines()) out.push_back(std::move(line.text));
        return out;
    }

private:
    Poco::Logger& logger_;
    Poco::AutoPtr<RecordingChannel> channel_;
    Poco::Channel::Ptr previous_;
    int previousLevel_;
};

} // namespace CommTest
