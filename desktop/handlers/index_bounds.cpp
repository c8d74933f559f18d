#include "desktop/handlers/index_bounds.h"

#include <QDebug>

namespace tavro_desktopclient {

bool IndexBounds::admits(const char* kind, std::int64_t index, std::int64_t size) {
    if (index >= 0 && index < size) return true;
    std::uint64_t dropped = 0;
    if (reportDue(kind, dropped)) {
        qWarning().nospace() << "Dropped " << dropped << " " << kind << (dropped == 1 ? "" : "s")
                             << " naming an index outside the intercom (the last: " << index << ", of " << size << ")";
    }
    return false;
}

bool IndexBounds::belowCap(const char* kind, std::int64_t count, std::int64_t cap) {
    if (count < cap) return true;
    std::uint64_t dropped = 0;
    if (reportDue(kind, dropped)) {
        qWarning().nospace() << "Dropped " << dropped << " " << kind << (dropped == 1 ? "" : "s")
                             << " beyond the list's cap of " << cap;
    }
    return false;
}

bool IndexBounds::reportDue(const char* kind, std::uint64_t& dropped) {
    Report& report = reports_[kind];
    ++report.dropped;
    const Clock::time_point now = Clock::now();
    if (report.written && now - report.last < interval_) return false;
    dropped = report.dropped;
    report = {now, 0, true};
    return true;
}

} // namespace tavro_desktopclient
