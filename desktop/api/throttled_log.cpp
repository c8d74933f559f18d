/*
 * Adds up events per kind and, when that kind's interval has passed, returns the sum and starts
 * again from zero.
 */
#include "desktop/api/throttled_log.h"

namespace tavro_desktopclient {

std::uint64_t ThrottledLog::due(const char* kind, std::uint64_t events) {
    Report& report = reports_[kind];
    report.count += events;
    const Clock::time_point now = Clock::now();
    if (report.written && now - report.last < interval_) return 0;
    const std::uint64_t count = report.count;
    report = {now, 0, true};
    return count;
}

} // namespace tavro_desktopclient
