/*
 * Checks the logger configuration built for a path, then runs the logger for real on a temporary
 * file. The second test logs from its own thread and from a worker, stops the library while the
 * worker is still logging, and reads the file only after the worker has joined.
 */
#include "desktop/app/program_logging.h"

#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace tavro_desktopclient {
namespace {

TEST(ProgramLogging, ConfigurationKeepsTheLibraryDefaultsButTheFileAndItsSize) {
    const dravikcommon::LoggerConfig config = ProgramLogging::loggerConfig("/home/u/ardo/logs/ardo-pell.log");
    EXPECT_EQ(config.filePath, "/home/u/ardo/logs/ardo-pell.log");
    EXPECT_EQ(config.loggerId, 0);
    EXPECT_TRUE(config.logToFile);
    EXPECT_TRUE(config.logToConsole);
    EXPECT_EQ(config.maxMessageSize, 1048576);
    EXPECT_EQ(config.maxFileSize, 1024000);
    EXPECT_EQ(config.maxFiles, 16);
    EXPECT_EQ(config.flushEvery, 10);
}

// Lines reach the profile's log file; a thread that keeps logging while the
// library shuts down loses its late lines, nothing more.
TEST(ProgramLogging, LinesReachTheFileAndLoggingSurvivesTermination) {
    QTemporaryDir folder;
    const QString path = folder.filePath("ardo/logs/ardo-pell.log");
    ProgramLogging::start(path);
    ProgramLogging::applyLevel(2);
    qInfo() << "[LAUNCHER] "
            << "Start Client...";

    std::atomic<bool> stop{false};
    std::atomic<int> lines{0};
    std::thread worker([&] {
        while (!stop.load()) {
            qWarning("still busy");
            ++lines;
        }
    });
    while (lines.load() < 50) QThread::yieldCurrentThread();
    ProgramLogging::stop();
    // Counted after stop() has returned, so five more lines mean that whole calls to qWarning
    // began and ended after the shutdown.
    const int atStop = lines.load();
    while (lines.load() < atStop + 5) QThread::yieldCurrentThread();
    stop.store(true);
    worker.join();

    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    const QByteArray tag = "[" + QByteArray::number(reinterpret_cast<quintptr>(QThread::currentThreadId())) + "] ";
    // QDebug puts a space after each streamed item, so "[LAUNCHER] " with its own space gives two
    // before "Start".
    EXPECT_TRUE(text.contains(tag + "[LAUNCHER]  Start Client...")) << text.left(400).toStdString();
    EXPECT_TRUE(text.contains("] still busy"));
}

} // namespace
} // namespace tavro_desktopclient
