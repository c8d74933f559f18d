/*
 * Sends Qt messages through the installed handler and checks what reaches a spdlog logger. A
 * message goes to the handler, which asks captureLogger for the logger, writes the line with the
 * thread's tag and then calls captureFlush. The sink records both steps in one list, so their
 * order can be compared. The two callbacks are free functions and reach the fixture's objects
 * through two global slots, which are filled before the handler is installed and emptied after it
 * is removed.
 */
#include "desktop/app/log_message_handler.h"

#include <QThread>

#include <spdlog/logger.h>
#include <spdlog/sinks/base_sink.h>

#include <gtest/gtest.h>

#include <atomic>
#include <iostream>
#include <mutex>
#include <thread>

namespace tavro_desktopclient {
namespace {

// Records "<level> <line>" for each line and "flush" for each flush, in order.
class CaptureSink : public spdlog::sinks::base_sink<std::mutex> {
public:
    // Returns a copy made under the lock, so the caller can read it while other threads log.
    std::vector<std::string> events() {
        std::lock_guard lock(mutex_);
        return events_;
    }
    // Comes from outside the sink's own calls, so it takes the lock itself.
    void addFlush() {
        std::lock_guard lock(mutex_);
        events_.push_back("flush");
    }

protected:
    // base_sink already holds mutex_ here; locking it again would deadlock. The raw payload is
    // kept, without spdlog's time and level pattern.
    void sink_it_(const spdlog::details::log_msg& message) override {
        events_.push_back(std::to_string(message.level) + " " +
                          std::string(message.payload.data(), message.payload.size()));
    }
    // Records nothing, so a "flush" event can only come from the handler's flush callback.
    void flush_() override {}

private:
    std::vector<std::string> events_;
};

// The logger the handler asks for: set and reset while other threads log.
// (A mutex rather than std::atomic<std::shared_ptr>, whose lock bit
// ThreadSanitizer cannot see.)
template <class T>
class SharedSlot {
public:
    // The caller shares ownership, so a logger taken from the slot stays alive while in use even
    // if the slot is emptied meanwhile.
    std::shared_ptr<T> load() {
        std::lock_guard lock(mutex_);
        return value_;
    }
    void store(std::shared_ptr<T> value) {
        std::lock_guard lock(mutex_);
        // The old value moves into the parameter and is released after the lock, so no destructor
        // runs under it.
        value_.swap(value);
    }

private:
    std::mutex mutex_;
    std::shared_ptr<T> value_;
};
SharedSlot<spdlog::logger> currentLogger;
SharedSlot<CaptureSink> currentSink;

std::shared_ptr<spdlog::logger> captureLogger() { return currentLogger.load(); }
void captureFlush() {
    if (const auto sink = currentSink.load()) sink->addFlush();
}

class LogMessageHandlerTest : public ::testing::Test {
protected:
    void SetUp() override {
        sink_ = std::make_shared<CaptureSink>();
        auto logger = std::make_shared<spdlog::logger>("capture", sink_);
        // A new logger starts at info, which would drop the debug line.
        logger->set_level(spdlog::level::trace);
        currentSink.store(sink_);
        currentLogger.store(logger);
        LogMessageHandler::install({&captureLogger, &captureFlush});
    }
    void TearDown() override {
        LogMessageHandler::uninstall();
        currentLogger.store(nullptr);
        currentSink.store(nullptr);
    }

    // Gives the calling thread's tag, so it has to run on the thread that logs.
    static std::string threadTag() {
        return "[" + std::to_string(reinterpret_cast<quintptr>(QThread::currentThreadId())) + "] ";
    }

    std::shared_ptr<CaptureSink> sink_;
};

TEST_F(LogMessageHandlerTest, WarningOnAWorkerThreadCarriesThatThreadsIdThenFlushes) {
    std::string tag;
    std::thread worker([&] {
        tag = threadTag();
        qWarning() << "link lost";
    });
    // Joining first makes the worker's write to tag visible here.
    worker.join();
    EXPECT_NE(tag, threadTag());
    EXPECT_EQ(sink_->events(), (std::vector<std::string>{"3 " + tag + "link lost", "flush"}));
}

TEST_F(LogMessageHandlerTest, EachMessageTypeHasItsLevel) {
    qDebug("d");
    qInfo("i");
    qCritical("c");
    const std::string tag = threadTag();
    EXPECT_EQ(sink_->events(), (std::vector<std::string>{"1 " + tag + "d", "flush", "2 " + tag + "i", "flush",
                                                         "4 " + tag + "c", "flush"}));
    // Asked directly, because sending a fatal message would end the process.
    EXPECT_EQ(LogMessageHandler::levelOf(QtFatalMsg), 5);
}

// The text ends in one blank and the stream adds another between its items, which makes two.
TEST_F(LogMessageHandlerTest, LauncherLineHasTwoBlanksAfterTheTag) {
    qInfo() << "[LAUNCHER] "
            << "Start Client...";
    EXPECT_EQ(sink_->events().front(), "2 " + threadTag() + "[LAUNCHER]  Start Client...");
}

TEST_F(LogMessageHandlerTest, NoLoggerDropsTheLineAndAfterUninstallNothingArrives) {
    currentLogger.store(nullptr);
    qWarning("dropped");
    // The sink is still in its slot, so an empty list shows that a dropped line causes no flush
    // either.
    EXPECT_TRUE(sink_->events().empty());

    // With a logger back in place, only the uninstall can explain the silence that follows.
    currentLogger.store(std::make_shared<spdlog::logger>("capture", sink_));
    LogMessageHandler::uninstall();
    qInfo("to Qt's own output");
    EXPECT_TRUE(sink_->events().empty());
}

// Prints what reaches the logger, so the dying child shows it on stderr.
class StderrSink : public spdlog::sinks::base_sink<std::mutex> {
protected:
    void sink_it_(const spdlog::details::log_msg& message) override {
        std::cerr << "level=" << message.level << " "
                  << std::string_view(message.payload.data(), message.payload.size()) << std::endl;
    }
    void flush_() override {}
};

TEST_F(LogMessageHandlerTest, FatalIsLoggedAtCriticalBeforeTheProcessEnds) {
    // This style starts the test program afresh for the child instead of only forking it, so the
    // fixture's set-up runs there too.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(
        {
            currentLogger.store(std::make_shared<spdlog::logger>("stderr", std::make_shared<StderrSink>()));
            qFatal("cannot go on");
        },
        "level=5 \\[[0-9]+\\] cannot go on");
}

TEST_F(LogMessageHandlerTest, LoggingGoesOnWhileTheLoggerIsTakenAway) {
    std::atomic<bool> stop{false};
    std::vector<std::thread> writers;
    for (int i = 0; i < 3; ++i)
        writers.emplace_back([&] {
            while (!stop.load()) qWarning("busy");
        });
    for (int i = 0; i < 200; ++i) {
        // The writers meet both an empty slot and a fresh logger, whose predecessor may still be
        // in use.
        currentLogger.store(nullptr);
        currentLogger.store(std::make_shared<spdlog::logger>("capture", sink_));
    }
    currentLogger.store(nullptr);
    stop.store(true);
    // No writer may still be logging when the fixture removes the handler.
    for (std::thread& writer : writers) writer.join();
    // Nothing is compared: the test passes when all threads end without a crash or a hang.
    SUCCEED();
}

} // namespace
} // namespace tavro_desktopclient
