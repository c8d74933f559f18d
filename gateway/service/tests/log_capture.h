/*
 * Puts a recording channel on a named Poco logger for the object's lifetime, so a test can read
 * what was logged as whole messages or as bare texts. Both readers return copies, taken under the
 * lock that guards the recording.
 */
#pragma once
// Collects the messages of one logger for a test and detaches on destruction.

#include <Poco/AutoPtr.h>
#include <Poco/Channel.h>
#include <Poco/Logger.h>
#include <Poco/Message.h>

#include <mutex>
#include <string>
#include <vector>

namespace ServiceTest {

class LogCapture {
public:
    explicit LogCapture(const std::string& name, int level = Poco::Message::PRIO_TRACE)
        : logger_(Poco::Logger::get(name)), channel_(new Recorder) {
        logger_.setChannel(channel_);
        logger_.setLevel(level);
    }
    // The logger belongs to Poco's registry and outlives this object, so the channel is taken off
    // here; otherwise later messages would still be recorded.
    ~LogCapture() { logger_.setChannel(nullptr); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    Poco::Logger& Logger() { return logger_; }
    std::vector<Poco::Message> Messages() const { return channel_->Messages(); }
    std::vector<std::string> Texts() const {
        std::vector<std::string> texts;
        for (const auto& message : Messages()) texts.push_back(message.getText());
        return texts;
    }

private:
    class Recorder : public Poco::Channel {
    public:
        void log(const Poco::Message& message) override {
            const std::lock_guard lock(mutex_);
            messages_.push_back(message);
        }
        std::vector<Poco::Message> Messages() const {
            const std::lock_guard lock(mutex_);
            return messages_;
        }

    private:
        // Held for writing and for copying, since the code under test may log from another thread.
        mutable std::mutex mutex_;
        std::vector<Poco::Message> messages_;
    };

    Poco::Logger& logger_;
    Poco::AutoPtr<Recorder> channel_;
};

} // namespace ServiceTest
