#pragma once
// Log lines a flood would repeat (an update received, an index dropped),
// written at most once per kind and interval with how many came since the
// last: the first at once, the rest counted into the next line due.
//
// Threads: one thread per instance (the response handler's on the main
// thread, the link's on its connection thread); no locks.

#include <chrono>
#include <cstdint>
#include <map>
#include <string>

namespace tavro_desktopclient {

class ThrottledLog {
public:
    using Clock = std::chrono::steady_clock;
    explicit ThrottledLog(Clock::duration interval) : interval_(interval) {}

    // Counts `events` events of `kind` (one by default); when its line is
    // due, how many events of `kind` that line stands for (these included),
    // else 0.
    std::uint64_t due(const char* kind, std::uint64_t events = 1);

    // What a due line adds to its text for `count` events: nothing for one.
    static std::string countNote(std::uint64_t count) {
        return count > 1 ? " (" + std::to_string(count) + " in all since the last such line)" : std::string();
    }

private:
    struct Report {
        Clock::time_point last;
        std::uint64_t count = 0; // since the last line
        bool written = false;
    };
    const Clock::duration interval_;
    std::map<std::string, Report> reports_;
};

} // namespace tavro_desktopclient
