/*
 * Tests an index or a list length against its limit and lets one shared throttle decide whether a
 * refusal is also logged.
 */
#include "desktop/handlers/index_bounds.h"

#include <QDebug>

namespace tavro_desktopclient {

bool IndexBounds::admits(const char* kind, std::int64_t index, std::int64_t size) {
    if (index >= 0 && index < size) return true;
    // due() yields 0 while no report is due: the refusal still returns false, just silently.
    if (const std::uint64_t dropped = reports_.due(kind)) {
        qWarning().nospace() << "Dropped " << dropped << " " << kind << (dropped == 1 ? "" : "s")
                             << " naming an index outside the intercom (the last: " << index << ", of " << size << ")";
    }
    return false;
}

bool IndexBounds::belowCap(const char* kind, std::int64_t count, std::int64_t cap) {
    // `count` is taken before the add: with a cap of 512, 511 passes and 512 does not.
    if (count < cap) return true;
    if (const std::uint64_t dropped = reports_.due(kind)) {
        qWarning().nospace() << "Dropped " << dropped << " " << kind << (dropped == 1 ? "" : "s")
                             << " beyond the list's cap of " << cap;
    }
    return false;
}

} // namespace tavro_desktopclient
