#pragma once
// The framework's logging library: one process-wide spdlog logger that writes
// to a size-rotated file and, optionally, the console. Every call is safe from
// any thread; loggers handed out stay valid after terminateLogger() but drop
// what they are given from then on.

#include "dravikcommon_log_export.h"

#include <cstdint>
#include <memory>
#include <string>

namespace spdlog {
class logger;
}

namespace dravikcommon {

using LoggerID = std::int32_t;

// Severity numbers as the program's settings store them; each maps onto one
// spdlog level (Trace logs everything, None switches logging off).
enum class SeverityLevel : std::int32_t {
    Trace = 1,
    Debug = 2,
    Info = 3,
    Warning = 4,
    Error = 5,
    Fatal = 6,
    None = 7,
};

// Fields in the order callers fill them. A size or count of 0 or less turns
// its feature off.
struct LoggerConfig {
    std::string filePath;                  // log file (UTF-8); missing folders are created
    LoggerID loggerId = 0;                 // the id getLogger() hands the logger out under
    bool logToFile = true;                 // write to filePath
    bool logToConsole = true;              // echo every line to standard error
    std::int64_t maxMessageSize = 1048576; // longer messages are cut to this many bytes
    std::int64_t maxFileSize = 5242880;    // the file is rotated before it grows past this
    std::int32_t maxFiles = 16;            // numbered archives kept by rotation
    std::int64_t flushEvery = 10;          // lines written between automatic flushes
};

// Starts (or restarts with a new configuration) the logger. Problems with
// the file are reported on standard error; logging goes on without the file.
DRAVIKCOMMON_LOG_EXPORT void initializeLogger(const LoggerConfig& config);

// The logger for `id`, or an empty pointer before initializeLogger(), after
// terminateLogger() and for any other id.
DRAVIKCOMMON_LOG_EXPORT std::shared_ptr<spdlog::logger> getLogger(LoggerID id);

// Sets the threshold of the current logger and of any later one. An unknown
// number is reported through the logger and changes nothing.
DRAVIKCOMMON_LOG_EXPORT void setLogLevel(SeverityLevel level);

// Writes buffered lines to the file. Does nothing without a logger.
DRAVIKCOMMON_LOG_EXPORT void flushLogger();

// Flushes and closes the log; later calls do nothing.
DRAVIKCOMMON_LOG_EXPORT void terminateLogger();

} // namespace dravikcommon
