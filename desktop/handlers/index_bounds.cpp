#include "desktop/handlers/index_bounds.h"

#include <QDebug>

namespace tavro_desktopclient {

bool IndexBounds::admits(const char* kind, std::int64_t index, std::int64_t size) {
    if (index >= 0 && index < size) return true;
    Report& report = reports_[kind];
    ++report.dropped;
    const Clock::time_point now = Clock::now();
    if (report.written && now - report.last < interval_) return false;
    qWarning().nospace() << "Dropped " << report.dropped << " " << kind << (report.dropped == 1 ? "" : "s")
                         << " naming an index outside the intercom (the last: " << index << ", of " << size << ")";
    report = {now, 0, true};
    return false;
}

} // namespace tavro_desktopclient
