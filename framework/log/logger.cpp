#include "framework/log/logger.h"

#include "framework/log/closable_sink.h"
#include "framework/log/severity_level.h"

#include <spdlog/logger.h>
#include <spdlog/sinks/basic_file_sink.h>
#include <spdlog/sinks/rotating_file_sink.h>
#include <spdlog/sinks/stdout_sinks.h>

#include <cstdio>
#include <filesystem>
#include <mutex>
#include <system_error>

namespace dravikcommon {

namespace {

constexpr const char* linePattern = "[%Y-%m-%d %H:%M:%S.%e] [%l] %v";

void reportProblem(const std::string& text) { std::fprintf(stderr, "dravikcommon-log: %s\n", text.c_str()); }

// The file sink for `config`, or null (reported) when its folder or file
// cannot be made.
spdlog::sink_ptr makeFileSink(const LoggerConfig& config) {
    const std::filesystem::path path = std::filesystem::u8path(config.filePath);
    if (path.has_parent_path()) {
        std::error_code error;
        std::filesystem::create_directories(path.parent_path(), error);
        if (error) {
            reportProblem("cannot create the log folder \"" + path.parent_path().string() + "\": " + error.message() +
                          "; logging goes on without a file");
            return nullptr;
        }
    }
    // A FIFO or a device in its place would hold the open, and the program's
    // start, until a reader came: only a regular file (or none) is logged to.
    std::error_code statusError;
    const std::filesystem::file_status status = std::filesystem::status(path, statusError);
    if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) {
        reportProblem("the log file \"" + path.string() + "\" is not a regular file; logging goes on without a file");
        return nullptr;
    }
    try {
        if (config.maxFileSize <= 0) return std::make_shared<spdlog::sinks::basic_file_sink_st>(path.string());
        const auto archives = static_cast<std::size_t>(std::max<std::int32_t>(config.maxFiles, 0));
        return std::make_shared<spdlog::sinks::rotating_file_sink_st>(
            path.string(), static_cast<std::size_t>(config.maxFileSize), archives);
    } catch (const std::exception& error) {
        reportProblem("cannot open the log file \"" + path.string() + "\": " + error.what() +
                      "; logging goes on without a file");
        return nullptr;
    }
}

std::shared_ptr<ClosableSink> makeSink(const LoggerConfig& config) {
    std::vector<spdlog::sink_ptr> targets;
    if (config.logToFile) {
        if (auto file = makeFileSink(config)) targets.push_back(std::move(file));
    }
    if (config.logToConsole) targets.push_back(std::make_shared<spdlog::sinks::stderr_sink_st>());
    ClosableSink::Limits limits;
    limits.maxMessageSize = static_cast<std::size_t>(std::max<std::int64_t>(config.maxMessageSize, 0));
    limits.flushEvery = static_cast<std::uint64_t>(std::max<std::int64_t>(config.flushEvery, 0));
    auto sink = std::make_shared<ClosableSink>(std::move(targets), limits);
    sink->set_pattern(linePattern);
    return sink;
}

// Deletes a logger after taking its sinks out, so the last reference to a
// sink is dropped in code built with the program's flags (ThreadSanitizer
// cannot see releases inside Debian's uninstrumented spdlog).
struct LoggerDeleter {
    void operator()(spdlog::logger* logger) const {
        const std::vector<spdlog::sink_ptr> sinks = std::move(logger->sinks());
        delete logger;
    }
};

// The process's one logger. Any thread may call any member; mutex_ guards
// every field. Closing and flushing the sink happen outside mutex_, under
// the sink's own lock.
class LoggerSlot {
public:
    ~LoggerSlot() { terminate(); }

    void initialize(const LoggerConfig& config) {
        auto sink = makeSink(config);
        std::shared_ptr<spdlog::logger> logger(new spdlog::logger("dravikcommon", sink), LoggerDeleter{});
        std::shared_ptr<ClosableSink> previous;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            logger->set_level(level_);
            previous = std::exchange(sink_, std::move(sink));
            logger_ = std::move(logger);
            id_ = config.loggerId;
        }
        if (previous) previous->close();
    }

    std::shared_ptr<spdlog::logger> logger(LoggerID id) const {
        std::lock_guard<std::mutex> lock(mutex_);
        return id == id_ ? logger_ : nullptr;
    }

    void setLevel(SeverityLevel level) {
        const auto mapped = spdlogLevel(level);
        std::shared_ptr<spdlog::logger> current;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            if (mapped) {
                level_ = *mapped;
                if (logger_) logger_->set_level(level_);
                return;
            }
            current = logger_;
        }
        if (current) current->warn("Ignoring unknown log level {}", static_cast<std::int32_t>(level));
    }

    void flush() const {
        std::shared_ptr<ClosableSink> sink;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            sink = sink_;
        }
        if (sink) sink->flush();
    }

    void terminate() {
        std::shared_ptr<ClosableSink> sink;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            logger_.reset();
            sink = std::move(sink_);
        }
        if (sink) sink->close();
    }

private:
    mutable std::mutex mutex_;
    std::shared_ptr<spdlog::logger> logger_;
    std::shared_ptr<ClosableSink> sink_;
    LoggerID id_ = 0;
    spdlog::level::level_enum level_ = spdlog::level::debug;
};

LoggerSlot& slot() {
    static LoggerSlot instance;
    return instance;
}

} // namespace

void initializeLogger(const LoggerConfig& config) { slot().initialize(config); }

std::shared_ptr<spdlog::logger> getLogger(LoggerID id) { return slot().logger(id); }

void setLogLevel(SeverityLevel level) { slot().setLevel(level); }

void flushLogger() { slot().flush(); }

void terminateLogger() { slot().terminate(); }

} // namespace dravikcommon
