/*
 * Cuts overlong messages, passes each line to the targets that accept its level, and flushes after
 * a set number of lines. An empty target list is the closed state: once close has cleared it, the
 * loops over the targets have nothing to do.
 */
#include "framework/log/closable_sink.h"

#include <spdlog/details/log_msg.h>
#include <spdlog/formatter.h>

#include <utility>

namespace dravikcommon {

ClosableSink::ClosableSink(std::vector<spdlog::sink_ptr> targets, Limits limits)
    : targets_(std::move(targets)), limits_(limits) {}

void ClosableSink::close() {
    std::lock_guard<std::mutex> lock(mutex_);
    for (const auto& target : targets_) target->flush();
    targets_.clear();
}

void ClosableSink::sink_it_(const spdlog::details::log_msg& message) {
    if (targets_.empty()) return;
    // The payload is a view, so shortening it in this copy leaves the caller's message whole.
    spdlog::details::log_msg line = message;
    if (limits_.maxMessageSize != 0 && line.payload.size() > limits_.maxMessageSize) {
        const std::string_view payload(line.payload.data(), line.payload.size());
        line.payload = spdlog::string_view_t(payload.data(), utf8PrefixLength(payload, limits_.maxMessageSize));
    }
    for (const auto& target : targets_) {
        if (target->should_log(line.level)) target->log(line);
    }
    // Calls flush_ rather than flush, which would lock the mutex already held here.
    if (limits_.flushEvery != 0 && ++linesSinceFlush_ >= limits_.flushEvery) flush_();
}

void ClosableSink::flush_() {
    linesSinceFlush_ = 0;
    for (const auto& target : targets_) target->flush();
}

void ClosableSink::set_pattern_(const std::string& pattern) {
    for (const auto& target : targets_) target->set_pattern(pattern);
}

void ClosableSink::set_formatter_(std::unique_ptr<spdlog::formatter> formatter) {
    for (const auto& target : targets_) target->set_formatter(formatter->clone());
}

std::size_t utf8PrefixLength(std::string_view text, std::size_t limit) {
    if (text.size() <= limit) return text.size();
    // Indexes the first byte to be dropped. For "aé" (3 bytes) and limit 2, that is a continuation
    // byte, so length steps back to 1 and "a" remains.
    std::size_t length = limit;
    // Step back over continuation bytes (10xxxxxx) to the start of the cut sequence.
    while (length > 0 && (static_cast<unsigned char>(text[length]) & 0xC0) == 0x80) --length;
    return length;
}

} // namespace dravikcommon
