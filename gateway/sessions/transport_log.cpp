/*
 * Thins out repeated log lines: each kind of report is written at most once per interval, with a
 * count of those held back. Note counts and may write at once, while Flush and FlushAll write what
 * is still waiting.
 */
#include "gateway/sessions/transport_log.h"

#include <utility>

namespace ArdoVizedo {

namespace {

// Where the kinds past the cap are counted.
const std::string kOtherKinds = "other";

} // namespace

ThrottledReports::ThrottledReports(TransportLog log, Clock::duration interval)
    : log_(std::move(log)), interval_(interval) {}

void ThrottledReports::Note(const std::string& kind, TransportLogLevel level, std::string text, Clock::time_point now) {
    auto found = kinds_.find(kind);
    if (found == kinds_.end()) {
        // Past the cap, new kinds share one entry, so the map holds at most kMaxKinds + 1.
        found = kinds_.size() < kMaxKinds ? kinds_.try_emplace(kind).first : kinds_.try_emplace(kOtherKinds).first;
    }
    Kind& entry = found->second;
    entry.level = level;
    entry.text = std::move(text);
    ++entry.count;
    // With an interval of 10 s, notes at 0, 3 and 12 s write at 0 (count 1) and 12 (count 2).
    if (!entry.everSaid || now - entry.said >= interval_) Say(entry, now);
}

void ThrottledReports::Flush(Clock::time_point now) {
    for (auto& [name, kind] : kinds_) {
        if (kind.count > 0 && now - kind.said >= interval_) Say(kind, now);
    }
}

void ThrottledReports::FlushAll() {
    const Clock::time_point now = Clock::now();
    for (auto& [name, kind] : kinds_) {
        if (kind.count > 0) Say(kind, now);
    }
}

void ThrottledReports::Say(Kind& kind, Clock::time_point now) {
    const std::size_t count = std::exchange(kind.count, 0);
    kind.said = now;
    kind.everSaid = true;
    if (log_) log_(kind.level, kind.text + " (" + std::to_string(count) + " since the last report)");
}

} // namespace ArdoVizedo
