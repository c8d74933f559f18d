#pragma once
// Counts of pending changes the gateway sends for the person to read, held to
// what the connected intercom can hold: a count of 1e9 from a faulty or
// hostile gateway is shown as the intercom's bound, and one below 0 as 0.
//
// Threads: the main thread only (reads the intercom entity).

#include "framework/model/entity_context.h"

#include <cstdint>

namespace tavro_desktopclient {

// Values of one resource a change can touch, beyond its keys: names in every
// form, descriptions, flags, gains and members.
constexpr std::int64_t kChangeableValuesPerResource = 64;
// The most setup pages the intercom's configuration allows a port (a port
// answer with more is refused).
constexpr int kMaxSetupPages = 15;

// The most pending changes the connected intercom could hold: every value of
// each of its resources and every key level on each page of each port.
std::int64_t PendingChangeBound(const dravikclient::EntityContext& context);
// `count` held to [0, PendingChangeBound()].
int ShownCount(const dravikclient::EntityContext& context, std::int64_t count);

} // namespace tavro_desktopclient
