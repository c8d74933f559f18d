#pragma once
// Records what a Poco logger ("Ardo.Comm" unless told) writes while the
// capture lives, from any thread, and lets a test wait for a line. Install
// it before starting the threads under test: the channel is swapped unguarded.

#include <Poco/AutoPtr.h>
#include <Poco/Channel.h>
#include <Poco/Logger.h>
#include <Poco/Message.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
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
        {
            const std::lock_guard lock(mutex_);
            lines_.push_back({message.getPriority(), message.getText()});
        }
        logged_.notify_all();
    }
    std::vector<LoggedLine> lines() const {
        const std::lock_guard lock(mutex_);
        return lines_;
    }
    /// Lines that contain `text`.
    std::size_t count(const std::string& text) const {
        const std::lock_guard lock(mutex_);
        return countLocked(text);
    }
    /// Waits until at least `n` lines contain `text`; false after the time-out.
    bool waitFor(const std::string& text, std::size_t n, std::chrono::milliseconds timeout) const {
        std::unique_lock lock(mutex_);
        return logged_.wait_for(lock, timeout, [&] { return countLocked(text) >= n; });
    }

private:
    std::size_t countLocked(const std::string& text) const {
        return static_cast<std::size_t>(std::count_if(lines_.begin(), lines_.end(), [&](const LoggedLine& line) {
            return line.text.find(text) != std::string::npos;
        }));
    }

    mutable std::mutex mutex_;
    mutable std::condition_variable logged_;
    std::vector<LoggedLine> lines_;
};

class LogCapture {
public:
    explicit LogCapture(const std::string& loggerName = "Ardo.Comm")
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
    std::size_t count(const std::string& text) const { return channel_->count(text); }
    bool waitFor(const std::string& text, std::size_t n = 1,
                 std::chrono::milliseconds timeout = std::chrono::seconds(5)) const {
        return channel_->waitFor(text, n, timeout);
    }

private:
    Poco::Logger& logger_;
    Poco::AutoPtr<RecordingChannel> channel_;
    Poco::Channel::Ptr previous_;
    int previousLevel_;
};

} // namespace CommTest
