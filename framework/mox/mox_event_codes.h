#pragma once
// What the client makes of event types, and the compaction of a transaction.
#include "framework/mox/mox_messages.h"

#include <QLatin1String>

namespace dravikclient {

inline constexpr QLatin1String transactionMarkerTarget("dravikcommon::Transaction");
inline constexpr std::uint8_t transactionOpenType = 3;
inline constexpr std::uint8_t transactionCloseType = 4;
inline constexpr std::uint8_t removalType = 4;

inline std::uint8_t typeCode(const MoxEvent& event) { return static_cast<std::uint8_t>(event.type); }
// Types 1 to 3 carry an entity's current state.
inline bool isStateType(std::uint8_t type) { return type >= 1 && type <= 3; }
inline bool isTransactionMarker(const MoxEvent& event) { return event.target == transactionMarkerTarget; }

// The key of an event handler: the type in decimal, "#" and the name.
QString moxEventKey(std::uint8_t type, const QString& name);

using MoxEventList = QList<QSharedPointer<MoxEvent>>;

// Keeps every removal and, per entity, its newest state event unless a
// removal follows it; kept events stay in arrival order. An event of another
// type is dropped when the next newer kept event of its entity has a type
// from 1 to 4, and hides no older event itself.
MoxEventList compactEvents(const MoxEventList& events);

} // namespace dravikclient
