#include "framework/mox/mox_event_codes.h"

#include <QHash>

#include <algorithm>

namespace dravikclient {

QString moxEventKey(std::uint8_t type, const QString& name) { return QString::number(type) + QLatin1Char('#') + name; }

MoxEventList compactEvents(const MoxEventList& events) {
    MoxEventList kept;
    kept.reserve(events.size());
    QHash<QUuid, std::uint8_t> newerType; // absent: no newer kept event of that entity
    for (auto it = events.crbegin(); it != events.crend(); ++it) {
        const MoxEvent& event = **it;
        const std::uint8_t type = typeCode(event);
        if (type == removalType) {
            kept.append(*it);
            newerType.insert(event.id, removalType);
            continue;
        }
        const auto found = newerType.constFind(event.id);
        if (found == newerType.cend() || *found == 0 || *found > removalType) {
            kept.append(*it);
            newerType.insert(event.id, type);
        }
    }
    std::reverse(kept.begin(), kept.end());
    return kept;
}

} // namespace dravikclient
