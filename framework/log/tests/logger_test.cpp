#include "framework/log/logger.h"

#include "testing/support/temporary_folder.h"

#include <gtest/gtest.h>
#include <spdlog/logger.h>

#include <sys/stat.h>

#include <atomic>
#include <thread>
#include <vector>

namespace dravikcommon {
namespace {

using ArdoTesting::ReadFile;

class LoggerTest : public testing::Test {
protected:
    void TearDown() override {
        terminateLogger();
        setLogLevel(SeverityLevel::Debug);
    }

    LoggerConfig fileOnly(const std::filesystem::path& path) const {
        LoggerConfig config;
        config.filePath = path.string();
        config.logToConsole = false;
        return config;
    }

    ArdoTesting::TemporaryFolder folder_;
};

TEST_F(LoggerTest, WritesToANewFolderUntilTerminatedAndHandsOutNothingAfterwards) {
    const auto path = folder_.Path() / "ardo" / "logs" / "client.log";
    EXPECT_EQ(getLogger(0), nullptr);
    initializeLogger(fileOnly(path));
    ASSERT_NE(getLogger(0), nullptr);
    EXPECT_EQ(getLogger(1), nullptr);

    const auto held = getLogger(0);
    held->info("first line");
    flushLogger();
    EXPECT_NE(ReadFile(path).find("[info] first line"), std::string::npos);

    terminateLogger();
    terminateLogger();
    flushLogger();
    EXPECT_EQ(getLogger(0), nullptr);
    held->error("after the end");
    held->flush();
    EXPECT_EQ(ReadFile(path).find("after the end"), std::string::npos);
}

TEST_F(LoggerTest, HandsTheLoggerOutUnderTheConfiguredId) {
    auto config = fileOnly(folder_.Path() / "client.log");
    config.loggerId = 3;
    initializeLogger(config);
    EXPECT_EQ(getLogger(0), nullptr);
    EXPECT_NE(getLogger(3), nullptr);
}

TEST_F(LoggerTest, MapsEverySeverityOntoSpdlogAndKeepsTheLevelForAnUnknownNumber) {
    const auto path = folder_.Path() / "client.log";
    initializeLogger(fileOnly(path));
    const struct {
        std::int32_t severity;
        spdlog::level::level_enum expected;
    } table[] = {
        {1, spdlog::level::trace}, {2, spdlog::level::debug},    {3, spdlog::level::info}, {4, spdlog::level::warn},
        {5, spdlog::level::err},   {6, spdlog::level::critical}, {7, spdlog::level::off},
    };
    for (const auto& row : table) {
        setLogLevel(static_cast<SeverityLevel>(row.severity));
        EXPECT_EQ(getLogger(0)->level(), row.expected) << "severity " << row.severity;
    }

    setLogLevel(SeverityLevel::Warning);
    for (const std::int32_t unknown : {0, 8, -1}) {
        setLogLevel(static_cast<SeverityLevel>(unknown));
        EXPECT_EQ(getLogger(0)->level(), spdlog::level::warn) << "severity " << unknown;
    }
    flushLogger();
    EXPECT_NE(ReadFile(path).find("Ignoring unknown log level 8"), std::string::npos);
}

TEST_F(LoggerTest, ALevelSetBeforeInitialisationHoldsForTheNewLogger) {
    setLogLevel(SeverityLevel::Error);
    initializeLogger(fileOnly(folder_.Path() / "client.log"));
    EXPECT_EQ(getLogger(0)->level(), spdlog::level::err);
}

TEST_F(LoggerTest, RotatesAtTheConfiguredSizeKeepingTheConfiguredArchives) {
    const auto path = folder_.Path() / "client.log";
    auto config = fileOnly(path);
    config.maxFileSize = 1000;
    config.maxFiles = 2;
    initializeLogger(config);
    const std::string text(60, 'x');
    for (int line = 0; line < 60; ++line) getLogger(0)->info(text);
    terminateLogger();

    for (const char* name : {"client.log", "client.1.log", "client.2.log"}) {
        ASSERT_TRUE(std::filesystem::exists(folder_.Path() / name)) << name;
        EXPECT_LE(std::filesystem::file_size(folder_.Path() / name), 1000u) << name;
        EXPECT_GT(std::filesystem::file_size(folder_.Path() / name), 900u) << name;
    }
    EXPECT_FALSE(std::filesystem::exists(folder_.Path() / "client.3.log"));
}

TEST_F(LoggerTest, CutsLongMessagesWithoutSplittingACharacter) {
    const auto path = folder_.Path() / "client.log";
    auto config = fileOnly(path);
    config.maxMessageSize = 5;
    initializeLogger(config);
    getLogger(0)->info("abcd\xC3\xA9z"); // "abcdéz": the cut falls inside é
    flushLogger();
    EXPECT_NE(ReadFile(path).find("[info] abcd\n"), std::string::npos);
}

TEST_F(LoggerTest, FlushesByItselfAfterTheConfiguredNumberOfLines) {
    const auto path = folder_.Path() / "client.log";
    auto config = fileOnly(path);
    config.flushEvery = 2;
    initializeLogger(config);
    getLogger(0)->info("one");
    getLogger(0)->info("two");
    EXPECT_NE(ReadFile(path).find("two"), std::string::npos);
}

TEST_F(LoggerTest, AFolderThatCannotBeMadeIsReportedAndLoggingGoesOn) {
    ArdoTesting::WriteFile(folder_.Path() / "blocker", "a file, not a folder");
    testing::internal::CaptureStderr();
    initializeLogger(fileOnly(folder_.Path() / "blocker" / "logs" / "client.log"));
    const std::string report = testing::internal::GetCapturedStderr();
    EXPECT_NE(report.find("cannot create the log folder"), std::string::npos) << report;
    ASSERT_NE(getLogger(0), nullptr);
    getLogger(0)->info("still running");
    flushLogger();
}

// A FIFO in the log file's place would hold the open until a reader came.
TEST_F(LoggerTest, AFifoInTheLogFilesPlaceIsReportedAndNeverOpened) {
    const std::filesystem::path path = folder_.Path() / "client.log";
    ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
    testing::internal::CaptureStderr();
    initializeLogger(fileOnly(path));
    const std::string report = testing::internal::GetCapturedStderr();
    EXPECT_NE(report.find("is not a regular file"), std::string::npos) << report;
    ASSERT_NE(getLogger(0), nullptr);
    getLogger(0)->info("still running");
    flushLogger();
}

// Under ThreadSanitizer: loggers in use on other threads while the main
// thread flushes, restarts and terminates the library.
TEST_F(LoggerTest, ThreadsKeepLoggingWhileTheLibraryIsRestartedAndTerminated) {
    const auto path = folder_.Path() / "client.log";
    initializeLogger(fileOnly(path));
    std::atomic<bool> stop{false};
    std::atomic<int> lines{0};
    std::vector<std::thread> writers;
    for (int writer = 0; writer < 4; ++writer) {
        writers.emplace_back([&, writer] {
            const auto held = getLogger(0);
            while (!stop.load()) {
                if (const auto logger = getLogger(0)) logger->info("writer {} line", writer);
                if (held) held->warn("held by writer {}", writer);
                flushLogger();
                lines.fetch_add(1);
            }
        });
    }
    auto waitForLines = [&](int count) {
        while (lines.load() < count) std::this_thread::yield();
    };
    waitForLines(200);
    initializeLogger(fileOnly(path));
    waitForLines(400);
    terminateLogger();
    waitForLines(600);
    terminateLogger();
    stop = true;
    for (auto& writer : writers) writer.join();
    EXPECT_EQ(getLogger(0), nullptr);
    EXPECT_NE(ReadFile(path).find("writer"), std::string::npos);
}

} // namespace
} // namespace dravikcommon
