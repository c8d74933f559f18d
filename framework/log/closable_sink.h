#pragma once
// The one sink of the library's logger: forwards each line to the file and
// console sinks it was built with until close(), and drops lines from then
// on, so a logger that another thread still holds after termination neither
// writes to a closed file nor keeps it open.
//
// Thread safety: every member runs under base_sink's mutex, which spdlog
// takes around sink_it_, flush_ and the formatter calls; close() takes it too.

#include <spdlog/sinks/base_sink.h>

#include <cstdint>
#include <memory>
#include <mutex>
#include <string_view>
#include <vector>

namespace dravikcommon {

class ClosableSink final : public spdlog::sinks::base_sink<std::mutex> {
public:
    struct Limits {
        std::size_t maxMessageSize = 0; // 0: messages are never cut
        std::uint64_t flushEvery = 0;   // 0: only explicit flushes
    };

    // `targets` are used under this sink's mutex only, so single-threaded
    // sinks (the _st variants) suffice.
    ClosableSink(std::vector<spdlog::sink_ptr> targets, Limits limits);

    // Flushes and releases the targets; later lines are dropped.
    void close();

private:
    void sink_it_(const spdlog::details::log_msg& message) override;
    void flush_() override;
    void set_pattern_(const std::string& pattern) override;
    void set_formatter_(std::unique_ptr<spdlog::formatter> formatter) override;

    std::vector<spdlog::sink_ptr> targets_;
    const Limits limits_;
    std::uint64_t linesSinceFlush_ = 0;
};

// The longest prefix of `text` of at most `limit` bytes that does not end
// inside a UTF-8 sequence.
std::size_t utf8PrefixLength(std::string_view text, std::size_t limit);

} // namespace dravikcommon
