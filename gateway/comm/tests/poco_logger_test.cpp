#include "gateway/comm/poco_logger.h"

#include "log_capture.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

constexpr const char* kTestLogger = "Ardo.Vizedo.LoggerTest";

class LoggingOwner : public PocoLogger {
public:
    LoggingOwner() : PocoLogger(kTestLogger) {}
};

} // namespace

TEST(PocoLogger, PriorityStaysInForceUntilChanged) {
    CommTest::LogCapture capture(kTestLogger);
    LoggingOwner owner;
    owner.logStream() << "starts at information" << std::endl;
    owner.logStream().error() << "failed" << std::endl;
    owner.logStream() << "still an error" << std::endl;
    owner.logStream().debug() << "detail" << std::endl;

    const auto lines = capture.lines();
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0].priority, Poco::Message::PRIO_INFORMATION);
    EXPECT_EQ(lines[1].priority, Poco::Message::PRIO_ERROR);
    EXPECT_EQ(lines[2].text, "still an error");
    EXPECT_EQ(lines[2].priority, Poco::Message::PRIO_ERROR);
    EXPECT_EQ(lines[3].priority, Poco::Message::PRIO_DEBUG);
}

TEST(PocoLogger, OwnersAndThreadsKeepTheirOwnPriorityAndLine) {
    CommTest::LogCapture capture(kTestLogger);
    LoggingOwner first;
    LoggingOwner second;
    first.logStream().warning() << "warned" << std::endl;
    second.logStream() << "independent" << std::endl;

    // A half-written line and a chosen priority stay with the thread.
    first.logStream().error() << "first half ";
    std::thread other([&] {
        for (int i = 0; i < 100; ++i) first.logStream() << "other thread " << i << std::endl;
    });
    other.join();
    first.logStream() << "second half" << std::endl;

    const auto lines = capture.lines();
    ASSERT_EQ(lines.size(), 103u);
    EXPECT_EQ(lines[0].priority, Poco::Message::PRIO_WARNING);
    EXPECT_EQ(lines[1].priority, Poco::Message::PRIO_INFORMATION);
    for (std::size_t i = 2; i < 102; ++i) {
        EXPECT_EQ(lines[i].priority, Poco::Message::PRIO_INFORMATION) << lines[i].text;
    }
    EXPECT_EQ(lines[102].text, "first half second half");
    EXPECT_EQ(lines[102].priority, Poco::Message::PRIO_ERROR);
}
