#include "gateway/transport/log_allowance.h"

#include <algorithm>

namespace ArdoVizedo {

namespace {

constexpr std::chrono::nanoseconds kDay = std::chrono::hours(24);
// "2026-01-31 12:00:00 Ardo.Vizedo: " and the line's end, with room for a
// longer source.
constexpr std::size_t kLineFrame = 40;
// "\xNN" for one byte, the longest escape per byte.
constexpr std::size_t kEscapedByte = 4;

} // namespace

LogAllowance::LogAllowance(Rate rate)
    // Rounded up, so that a day holds no more than the rate says.
    : perByte_((kDay.count() + static_cast<Clock::rep>(std::max<std::size_t>(rate.perDay, 1)) - 1) /
               static_cast<Clock::rep>(std::max<std::size_t>(rate.perDay, 1))),
      depth_(perByte_ * static_cast<Clock::rep>(rate.burst)) {}

bool LogAllowance::HasRoom(Clock::time_point now) const { return wholeAgain_ <= now || wholeAgain_ - now < depth_; }

void LogAllowance::Spend(std::size_t bytes, Clock::time_point now) {
    wholeAgain_ = std::max(wholeAgain_, now) + perByte_ * static_cast<Clock::rep>(bytes);
}

std::size_t LogAllowance::LineBytes(std::string_view text) {
    std::size_t bytes = kLineFrame;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        bytes += byte >= 0x20 && byte < 0x7f ? 1 : kEscapedByte;
    }
    return bytes;
}

} // namespace ArdoVizedo
