#pragma once
// One request's log lines: "Processing" when its handler starts and
// "  Sending" when it answers, with the time taken for timed requests.
// A timer is used on one thread. Each line is one call on the logger, so
// lines of the threads that share the logger stay whole and apart.

#include <chrono>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "api/log_text.h"

namespace Poco {
class Logger;
}

namespace ArdoVizedo {

// One "key=value" of a log line: an integer, a count or a text (enumeration
// values come as their log text). Texts taken from a request are capped.
class LogEntry {
public:
    LogEntry(std::string_view key, int value) : key_(key), value_(std::to_string(value)) {}
    LogEntry(std::string_view key, std::uint64_t count) : key_(key), value_(std::to_string(count)) {}
    LogEntry(std::string_view key, std::string_view text) : key_(key), value_(QuenbyMessages::CapLogText(text)) {}
    LogEntry(std::string_view key, const char* text) : LogEntry(key, std::string_view(text)) {}

    std::string_view Key() const { return key_; }
    const std::string& Value() const { return value_; }

private:
    std::string_view key_;
    std::string value_;
};

class RequestTimer {
public:
    using Clock = std::chrono::steady_clock::time_point (*)();

    // Lines go to `log` at priority information; the stopwatch is stopped.
    RequestTimer(Poco::Logger& log, bool timed, Clock clock = &std::chrono::steady_clock::now);

    // "Processing <type>{k=v, ...}"; then a timed timer's stopwatch starts
    // unless it already runs.
    void LogProcessing(int messageType, std::span<const LogEntry> entries);
    void LogProcessing(int messageType, std::initializer_list<LogEntry> entries = {}) {
        LogProcessing(messageType, std::span(entries.begin(), entries.size()));
    }
    // "  Sending <type> {k=v, ...}", then the elapsed text when timed.
    void LogSending(int messageType, std::span<const LogEntry> entries);
    void LogSending(int messageType, std::initializer_list<LogEntry> entries = {}) {
        LogSending(messageType, std::span(entries.begin(), entries.size()));
    }
    // " (<whole milliseconds since the first Processing line> ms)".
    std::string ElapsedText() const;

private:
    Poco::Logger& log_;
    const bool timed_;
    const Clock clock_;
    std::optional<std::chrono::steady_clock::time_point> started_;
};

} // namespace ArdoVizedo
