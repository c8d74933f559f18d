#include "gateway/service/request_timer.h"

#include <Poco/Logger.h>

#include "gateway/service/log_texts.h"

namespace ArdoVizedo {
namespace {

// `opening` + the entries joined by ", " + "}", or nothing without entries.
void AppendEntries(std::string& line, std::string_view opening, std::span<const LogEntry> entries) {
    if (entries.empty()) return;
    line += opening;
    const char* separator = "";
    for (const LogEntry& entry : entries) {
        line += separator;
        line += entry.Key();
        line += '=';
        line += entry.Value();
        separator = ", ";
    }
    line += '}';
}

} // namespace

RequestTimer::RequestTimer(Poco::Logger& log, bool timed, Clock clock) : log_(log), timed_(timed), clock_(clock) {}

void RequestTimer::LogProcessing(int messageType, std::span<const LogEntry> entries) {
    std::string line = "Processing ";
    line += MessageTypeName(messageType);
    AppendEntries(line, "{", entries);
    log_.information(line);
    if (timed_ && !started_) started_ = clock_();
}

void RequestTimer::LogSending(int messageType, std::span<const LogEntry> entries) {
    std::string line = "  Sending ";
    line += MessageTypeName(messageType);
    AppendEntries(line, " {", entries);
    if (timed_) line += ElapsedText();
    log_.information(line);
}

std::string RequestTimer::ElapsedText() const {
    const auto elapsed = started_ ? clock_() - *started_ : std::chrono::steady_clock::duration::zero();
    const auto micros = std::chrono::duration_cast<std::chrono::microseconds>(elapsed).count();
    return " (" + std::to_string(micros / 1000) + " ms)";
}

} // namespace ArdoVizedo
